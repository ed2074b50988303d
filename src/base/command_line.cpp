/*
 * Keeps the program's arguments in one static list set by setProgramArguments and answers option
 * queries against it. findOption scans from the end, so the last matching argument wins.
 * hasOption, getOptionValue and the console, help, portable and user-directory helpers all go
 * through findOption. languageFromCommandLine and firstArgumentAsFileName read the list directly,
 * with their own rules.
 */
#include "base/command_line.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList& arguments() {
  // A function-local static, created on first use and shared by every query.
  static QStringList args;
  return args;
}

bool matches(const QString& argument, QChar shortName, const QString& longName) {
  QString name;
  if (argument.startsWith(QLatin1String("--"))) {
    name = argument.mid(2);
    const qsizetype eq = name.indexOf(QLatin1Char('='));
    // "--userdirectory=/x" is compared as "userdirectory".
    if (eq >= 0) name.truncate(eq);
  } else if (argument.startsWith(QLatin1Char('-'))) {
    name = argument.mid(1);
  } else {
    return false;
  }
  // The short letter also matches after "--", as in "--u"; "-uv" gives the name "uv" and matches
  // nothing.
  if (name.size() == 1 && name.at(0) == shortName) return true;
  return !longName.isEmpty() && name == longName;
}

}  // namespace

void setProgramArguments(const QStringList& args) { arguments() = args; }

const QStringList& programArguments() { return arguments(); }

int findOption(QChar shortName, const QString& longName) {
  const QStringList& args = arguments();
  // Scans backwards so a repeated option reports its last occurrence.
  for (qsizetype i = args.size() - 1; i >= 0; --i)
    if (matches(args.at(i), shortName, longName)) return static_cast<int>(i);
  return -1;
}

bool hasOption(QChar shortName, const QString& longName) { return findOption(shortName, longName) >= 0; }

QString getOptionValue(QChar shortName, const QString& longName) {
  const int index = findOption(shortName, longName);
  if (index < 0) return {};
  const QStringList& args = arguments();
  const QString& argument = args.at(index);
  if (argument.startsWith(QLatin1String("--"))) {
    const qsizetype eq = argument.indexOf(QLatin1Char('='));
    // "--userdirectory" without "=" yields an empty value even when an argument follows.
    return eq < 0 ? QString() : argument.mid(eq + 1);
  }
  // "-u /home/x" yields "/home/x"; "-u -p" yields "" because the next argument looks like an
  // option.
  if (index + 1 < args.size() && !args.at(index + 1).startsWith(QLatin1Char('-'))) return args.at(index + 1);
  return {};
}

QString languageFromCommandLine() {
  const QStringList& args = arguments();
  QString language;
  // Stops one before the end, so a trailing "--lang" with no value is ignored; "--lang=de" is not
  // recognised since only whole arguments are compared.
  for (qsizetype i = 0; i + 1 < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == QLatin1String("--lang") || a == QLatin1String("-l") || a == QLatin1String("--LANG"))
      language = args.at(i + 1);
  }
  return language;
}

QString firstArgumentAsFileName() {
  const QStringList& args = arguments();
  if (args.isEmpty()) return {};
  // The first argument is taken whatever it looks like; cleanPath drops "." and ".." parts after
  // it is resolved against the current directory.
  return QDir::cleanPath(QDir::current().absoluteFilePath(args.first()));
}

bool isConsoleMode() { return hasOption(QLatin1Char('c'), QStringLiteral("console")); }

bool isHelpRequested() {
  // "-?" has no long form.
  return hasOption(QLatin1Char('h'), QStringLiteral("help")) || hasOption(QLatin1Char('?'));
}

bool isPortableMode() { return hasOption(QLatin1Char('p'), QStringLiteral("portable")); }

QString userDirectoryOption() { return getOptionValue(QLatin1Char('u'), QStringLiteral("userdirectory")); }

QString helpText() {
  return QStringLiteral(
      "Wortholm 5.0 alpha 24\n\nUsage: wortholm5 [<filename>] [<options>]\n\nset user directory:\n"
      "   -u <directoryname>\n   --userdirectory=<directoryname>\nset GUI language: \n   --lang <language>\n"
      "use portable mode:\n   -p\n   --portablemode\nconsole only version: (only Linux)\n   -c\n   --console\n"
      "show command line syntax:\n   -h\n   --help\n   -?");
}
