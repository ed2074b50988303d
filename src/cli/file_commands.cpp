// Subcommands on one vocabulary file: report, check, new, lessons.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

#include "app/console_report.h"
#include "base/file_names.h"
#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/safe_files.h"
#include "cli/cli.h"
#include "cli/collected_messages.h"
#include "data/database.h"
#include "data/file_infos.h"
#include "data/file_report.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "data/statistics.h"
#include "dialogs/new_file.h"
#include "resources/resource_strings.h"

namespace cli {

namespace {

// Days ahead covered by the due forecast in the JSON report; the same count is used for both
// directions.
constexpr int kForecastDays = 30;

// Turns one direction's figures into JSON: the per-box counts and per-day forecast become arrays,
// next to the due and unlearned counts. It reads through db_directionReport, so the vocabulary
// file must already be open.
QJsonObject directionObject(int direction) {
  const DirectionReport report = db_directionReport(direction, kForecastDays);
  QJsonArray boxes;
  for (int count : report.boxes) boxes.append(count);
  QJsonArray forecast;
  for (int count : report.forecast) forecast.append(count);
  return {{QStringLiteral("boxes"), boxes},
          {QStringLiteral("due"), report.due},
          {QStringLiteral("unlearned"), report.unlearned},
          {QStringLiteral("forecast"), forecast}};
}

}  // namespace

// With --json, prints an indented JSON object of the file's figures; without it, hands the whole
// job to the console report. Returns kOk or kFailure, or the parser's own exit code when the
// arguments are rejected.
int report(const QStringList& args) {
  int exitCode = kOk;
  // One positional argument (the file), no value options and the single flag "json"; when parsing
  // fails, exitCode holds the code to return.
  const std::optional<Arguments> parsed = parseArguments("report", args, 1, {}, {QStringLiteral("json")}, &exitCode);
  if (!parsed) return exitCode;
  const QString path = absolutePath(parsed->positional().first());
  if (!parsed->has(QStringLiteral("json"))) {
    return printConsoleReport(path, false) ? kOk : kFailure;
  }

  // The file is opened once, with the checks of every open; a file the
  // program could not write to is refused as the text report refuses it.
  if (QFileInfo(path).isFile() && !isWritableVocabularyFile(path)) {
    printOut(QStringLiteral("Error: The file is read-only."));
    return kFailure;
  }
  // From here the database stays open until db_free below, so every db_ read that fills the object
  // must come before that call.
  if (!openVocabularyFile(path)) return kFailure;
  const QJsonObject object{
      {QStringLiteral("file"), shownFileName(path)},
      {QStringLiteral("size"), static_cast<qint64>(QFileInfo(path).size())},
      {QStringLiteral("title"), db_getSetting(QStringLiteral("Title"))},
      {QStringLiteral("language1"), getLanguageDescription(true)},
      {QStringLiteral("language2"), getLanguageDescription(false)},
      {QStringLiteral("lessons"), db_countLessons()},
      {QStringLiteral("items"), db_countVocabulary()},
      {QStringLiteral("marked"), db_countMarkedVocabulary()},
      {QStringLiteral("directions"),
       QJsonObject{{QStringLiteral("1->2"), directionObject(1)}, {QStringLiteral("2->1"), directionObject(2)}}}};
  // Freed only after the object has taken all its values, and before anything is printed.
  db_free();
  std::fputs(QJsonDocument(object).toJson(QJsonDocument::Indented).constData(), stdout);
  return kOk;
}

// Prints "OK" and returns kOk when nothing is found; otherwise prints one line per problem and
// returns kFailure. A file that fileProblem rejects gives only that one text and is never opened.
int check(const QStringList& args) {
  int exitCode = kOk;
  const std::optional<Arguments> parsed = parseArguments("check", args, 1, {}, {}, &exitCode);
  if (!parsed) return exitCode;
  const QString path = absolutePath(parsed->positional().first());
  QStringList problems;
  if (const QString problem = fileProblem(path, rs::rsmessageboxfiledoesnotexist()); !problem.isEmpty()) {
    problems << problem;
  } else {
    // While this lives, texts sent to the message interface are gathered, so open and validation
    // errors become problems in the list.
    CollectedMessages messages;
    const bool opened = db_openDatabase(path, true);
    if (opened) {
      problems << db_integrityProblems();
      // Each item whose lesson id matches no lesson is reported by its id.
      for (qint64 id : db_itemsWithoutLesson())
        problems << QStringLiteral("Vocabulary item %1: its lesson does not exist.").arg(id);
      for (qint64 id : db_statisticsWithoutLesson())
        problems << QStringLiteral("Statistics row %1: its lesson is neither -1 nor an existing lesson.").arg(id);
    }
    // Validation and any database error reached the message interface.
    QStringList shown = messages.texts();
    // Messages from opening and validation come first, before the integrity results.
    problems = shown + problems;
    // Runs whether or not the open succeeded.
    db_free();
  }
  if (problems.isEmpty()) {
    printOut(QStringLiteral("OK"));
    return kOk;
  }
  // Carriage returns and line feeds become spaces, so each problem takes exactly one output line.
  // The loop variable is a copy, so replace changes only the printed text.
  for (QString problem : problems) printOut(problem.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  return kFailure;
}

// Creates a vocabulary file from a title and two language names, each required and trimmed. On
// success it prints the file name's raw bytes and a newline; on any refusal it prints to standard
// error and returns kFailure.
int newFile(const QStringList& args) {
  int exitCode = kOk;
  const std::optional<Arguments> parsed =
      parseArguments("new", args, 1, {QStringLiteral("title"), QStringLiteral("language1"), QStringLiteral("language2")},
               {QStringLiteral("overwrite")}, &exitCode);
  if (!parsed) return exitCode;
  // Each required option is paired with the message shown when it is missing or only whitespace.
  // The first such option stops the command with a usage error.
  const struct {
    const char* option;
    QString (*message)();
  } required[] = {{"title", &rs::rsnewentertitle},
                  {"language1", &rs::rsnewenterlanguage1},
                  {"language2", &rs::rsnewenterlanguage2}};
  for (const auto& field : required)
    if (trimText(parsed->value(QString::fromLatin1(field.option))).isEmpty())
      return usageError(commandNamed("new"), field.message());

  // The extension goes onto the name's own bytes, which need not be UTF-8.
  const QString path =
      fileNameFromBytes(withVocabularyExtension(fileNameBytes(absolutePath(parsed->positional().first()))));
  const QString shown = shownFileName(path);
  // outputFileProblem is asked before the existence test, so its objection wins even when
  // --overwrite is given.
  if (const QString problem = outputFileProblem(path, {}); !problem.isEmpty()) {
    printError(problem);
    return kFailure;
  }
  if (QFileInfo::exists(path) && !parsed->has(QStringLiteral("overwrite"))) {
    // Only the text up to the first period of the resource message is used, followed by the
    // --overwrite hint.
    printError(shown + QStringLiteral(": ") + rs::rsmiscfileexistswhattodo().section(QLatin1Char('.'), 0, 0) +
               QStringLiteral(". Use --overwrite to replace it."));
    return kFailure;
  }
  CollectedMessages messages;
  const bool created = db_createDatabase(path, trimText(parsed->value(QStringLiteral("title"))),
                                         trimText(parsed->value(QStringLiteral("language1"))),
                                         trimText(parsed->value(QStringLiteral("language2"))));
  // Freed whether or not creation succeeded; messages still holds the texts from the attempt.
  db_free();
  if (!created) {
    for (const QString& text : messages.texts()) printError(shown + QStringLiteral(": ") + text);
    return kFailure;
  }
  // The name's bytes as they are, so a script can use them.
  std::fwrite(fileNameBytes(path).constData(), 1, static_cast<size_t>(fileNameBytes(path).size()), stdout);
  std::fputc('\n', stdout);
  return kOk;
}

// Prints one tab-separated line per lesson row from the first two table columns. Lines are
// gathered before db_free and printed only when no message arrived, so an error never leaves a
// partial listing.
int lessons(const QStringList& args) {
  int exitCode = kOk;
  const std::optional<Arguments> parsed = parseArguments("lessons", args, 1, {}, {}, &exitCode);
  if (!parsed) return exitCode;
  const QString path = absolutePath(parsed->positional().first());
  if (!openVocabularyFile(path)) return kFailure;
  CollectedMessages messages;
  // One grouped query: a count per lesson would read every item once per lesson.
  TLessonTable table(2);
  db_fillLessonTable(table, false);
  QStringList lines;
  // Only columns 0 and 1 of each row are printed.
  for (const QStringList& row : table.rows) lines << row.at(0) + QLatin1Char('\t') + row.at(1);
  db_free();
  if (!messages.texts().isEmpty()) {
    for (const QString& text : messages.texts()) printError(text);
    return kFailure;
  }
  for (const QString& line : lines) printOut(line);
  return kOk;
}

}  // namespace cli
