/*
 * Dispatches the tool's command line to a subcommand and provides the helpers the subcommands
 * share. run() handles help and version itself, finds the command by name in commands() and passes
 * it the remaining arguments. Subcommands usually call parseArguments, which runs Arguments::parse
 * and checks the positional count, printing the command's usage on failure. openVocabularyFile and
 * chooseLessons work on the one database connection, which the caller closes with db_free.
 */
#include "cli/cli.h"

#include "base/command_line.h"
#include "base/preferences.h"
#include "base/safe_files.h"
#include "cli/collected_messages.h"
#include "base/file_names.h"
#include "base/helper_functions.h"
#include "data/database.h"
#include "data/file_report.h"
#include "resources/resource_strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <cstdio>

namespace cli {

namespace {

// The fixed head of the tool help; printToolHelp appends one line per command after it.
const char* const kToolUsage =
    "Usage: wortholm-cli COMMAND [ARGUMENTS]\n"
    "       wortholm-cli COMMAND --help\n"
    "       wortholm-cli --version\n"
    "\n"
    "Works on Wortholm vocabulary files (.vok5) without a window.\n"
    "Exit codes: 0 success, 1 failure, 2 wrong usage.\n"
    "\n"
    "Commands:\n";

// Linear search by exact name; a name not in the table gives nullptr, which run() reports as wrong
// usage.
const Command* find(const QString& name) {
  for (const Command& command : commands())
    if (QLatin1String(command.name) == name) return &command;
  return nullptr;
}

void printToolHelp(std::FILE* out) {
  QString text = QString::fromLatin1(kToolUsage);
  // Each name is padded to 14 characters so the summaries line up; a longer name is not cut, it
  // only pushes its summary to the right.
  for (const Command& command : commands())
    text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(command.name).leftJustified(14), QString::fromUtf8(command.summary));
  std::fputs(text.toUtf8().constData(), out);
}

}  // namespace

// Walks the arguments once. An argument not starting with "--" is positional, so "-h" here is
// positional too. A lone "--" ends the options, and every later argument, even "--x" or a second
// "--", is positional. The first problem stops parsing, sets *error and returns nullopt.
std::optional<Arguments> Arguments::parse(const QStringList& args, const QStringList& valueOptions,
                                          const QStringList& flagOptions, QString* error) {
  Arguments parsed;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    if (optionsEnded || !arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
      if (arg == QLatin1String("--") && !optionsEnded) {
        optionsEnded = true;
        continue;
      }
      parsed.m_positional << arg;
      continue;
    }
    QString name = arg.mid(2);
    std::optional<QString> inlineValue;
    // Only the first '=' splits, so "--lesson=a=b" names lesson with the value "a=b".
    if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
      inlineValue = name.mid(eq + 1);
      name = name.left(eq);
    }
    if (flagOptions.contains(name)) {
      if (inlineValue) {
        *error = QStringLiteral("option --%1 takes no value").arg(name);
        return std::nullopt;
      }
      // A flag gets an empty value so has() sees it; repeating a flag adds another entry.
      parsed.m_values.emplace(name, QString());
    } else if (valueOptions.contains(name)) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          *error = QStringLiteral("option --%1 needs a value").arg(name);
          return std::nullopt;
        }
        // The next argument is consumed as the value and skipped by the loop, even when it starts
        // with "--": "--lesson --overwrite" gives lesson the value "--overwrite".
        inlineValue = args.at(++i);
      }
      parsed.m_values.emplace(name, *inlineValue);
    } else {
      *error = QStringLiteral("unknown option --%1").arg(name);
      return std::nullopt;
    }
  }
  return parsed;
}

QString Arguments::value(const QString& name) const {
  // The last occurrence wins, as on the program's own command line.
  const auto range = m_values.equal_range(name);
  // A multimap keeps equal keys in insertion order, so the loop leaves the last given value here;
  // an absent option gives an empty string, the same as a flag.
  QString last;
  for (auto it = range.first; it != range.second; ++it) last = it->second;
  return last;
}

// Every value of the option in command-line order; empty when the option never appeared, which
// chooseLessons reads as every lesson.
QStringList Arguments::values(const QString& name) const {
  QStringList all;
  const auto range = m_values.equal_range(name);
  for (auto it = range.first; it != range.second; ++it) all << it->second;
  return all;
}

void printOut(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
}

void printError(const QString& line) {
  // stdout is flushed first so that, when both streams go to one terminal or file, an error
  // appears after the lines printed before it.
  std::fflush(stdout);
  std::fputs(("wortholm-cli: " + line).toUtf8().constData(), stderr);
  std::fputc('\n', stderr);
}

// Prints the message, then the command's whole help text, and returns kUsage so a caller can
// return it directly.
int usageError(const Command& command, const QString& message) {
  printError(message);
  std::fputs(command.usage, stderr);
  return kUsage;
}

// Callers pass names from the command table; a name not in commands() aborts the process.
const Command& commandNamed(const char* name) {
  for (const Command& c : commands())
    if (qstrcmp(c.name, name) == 0) return c;
  std::abort();
}

// On success the positional count matches exactly. For example, positional 2 with three positional
// arguments prints "too many arguments" and stores kUsage in *exitCode. *exitCode is written only
// on failure.
std::optional<Arguments> parseArguments(const char* name, const QStringList& args, qsizetype positional,
                                  const QStringList& valueOptions, const QStringList& flagOptions, int* exitCode) {
  QString error;
  std::optional<Arguments> parsed = Arguments::parse(args, valueOptions, flagOptions, &error);
  if (!parsed) {
    *exitCode = usageError(commandNamed(name), error);
    return std::nullopt;
  }
  if (parsed->positional().size() != positional) {
    *exitCode = usageError(commandNamed(name), parsed->positional().size() < positional ? QStringLiteral("missing argument")
                                                                                   : QStringLiteral("too many arguments"));
    return std::nullopt;
  }
  return parsed;
}

// fileProblem gets the path and a ready message built from the path and the file-does-not-exist
// text; a non-empty result is printed and no open is tried. The open runs with a CollectedMessages
// installed, so the core's boxes are gathered and each is printed with the path in front when the
// open fails. Only on failure is the connection freed here; on success the caller must call
// db_free.
bool openVocabularyFile(const QString& path) {
  if (const QString problem = fileProblem(path, path + QStringLiteral(": ") + rs::rsmessageboxfiledoesnotexist());
      !problem.isEmpty()) {
    printError(problem);
    return false;
  }
  CollectedMessages messages;
  if (db_openDatabase(path, true)) return true;
  for (const QString& text : messages.texts()) printError(path + QStringLiteral(": ") + text);
  db_free();
  return false;
}

// Resolves against the current directory and removes "." and ".." parts; "../a/./b.vok5" run in
// /home/x gives /home/a/b.vok5.
QString absolutePath(const QString& path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

int run(const QStringList& args) {
  // No arguments at all is wrong usage, with the tool help on stderr instead of stdout.
  if (args.isEmpty()) {
    printToolHelp(stderr);
    return kUsage;
  }
  const QString& name = args.first();
  // Only the first argument is checked for tool help; the same words after a command name go to
  // that command.
  if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
    printToolHelp(stdout);
    return kOk;
  }
  if (name == QLatin1String("--version")) {
    // The folder tells which copy of the catalogues and lists a program of
    // this installation reads.
    printOut(QStringLiteral("wortholm-cli (%1)").arg(QLatin1String(kProgramVersionText)));
    printOut(QStringLiteral("Data folder: ") + getDataDirectory());
    return kOk;
  }
  const Command* command = find(name);
  if (!command) {
    printError(QStringLiteral("unknown command \"%1\"").arg(name));
    printToolHelp(stderr);
    return kUsage;
  }
  const QStringList rest = args.mid(1);
  // The raw list is searched before parsing, so --help or -h anywhere after the command wins over
  // everything else, even after "--" or as the value of an option.
  if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
    std::fputs(command->usage, stdout);
    return kOk;
  }
  return command->run(rest);
}

bool mayReplaceOutput(const Arguments& args, const QString& output, const QStringList& inputs) {
  // The input check comes before the existence check, so an output that is one of the inputs is
  // refused even with --overwrite.
  if (const QString problem = outputFileProblem(output, inputs); !problem.isEmpty()) {
    printError(problem);
    return false;
  }
  if (QFileInfo::exists(output) && !args.has(QStringLiteral("overwrite"))) {
    printError(shownFileName(output) + QStringLiteral(": the file already exists. Use --overwrite to replace it."));
    return false;
  }
  return true;
}

// Reads every lesson of the open file. With no --lesson every lesson is checked; otherwise only
// the named ones, each name passed through trimText before the match. For lessons A, B, C and
// --lesson C, checked is {0,0,1}. A name given twice is checked once. An unknown name frees the
// connection before returning.
std::optional<ChosenLessons> chooseLessons(const Arguments& args, const QString& vocabulary) {
  ChosenLessons lessons;
  db_getLessonNamesAndIds(lessons.names, lessons.ids);
  const QStringList wanted = args.values(QStringLiteral("lesson"));
  // One char per lesson in the order db_getLessonNamesAndIds returns them, so the same index
  // addresses names, ids and checked.
  lessons.checked.assign(static_cast<std::size_t>(lessons.names.size()), wanted.isEmpty() ? 1 : 0);
  for (const QString& name : wanted) {
    const qsizetype at = lessons.names.indexOf(trimText(name));
    if (at < 0) {
      db_free();
      printError(QStringLiteral("no lesson \"%1\" in %2").arg(name, vocabulary));
      return std::nullopt;
    }
    lessons.checked[static_cast<std::size_t>(at)] = 1;
  }
  return lessons;
}

}  // namespace cli
