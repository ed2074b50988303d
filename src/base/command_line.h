#pragma once

#include <QString>
#include <QStringList>

// The program's arguments (without the program name). Set once by main;
// tests set their own.
void setProgramArguments(const QStringList& arguments);
const QStringList& programArguments();

// Whether an argument is "-" or "--" followed by the short letter or the long
// name. Matching is case-sensitive; for "--" arguments everything from the
// first "=" on is ignored. Returns the index of the last matching argument,
// or -1.
int findOption(QChar shortName, const QString& longName = {});
bool hasOption(QChar shortName, const QString& longName = {});
// Value of an option: after "=" for "--name=value", else the next argument
// unless it begins with "-".
QString getOptionValue(QChar shortName, const QString& longName = {});

// The interface language from "--lang", "-l" or "--LANG" followed by the
// language; the last such pair wins. Empty when none.
QString languageFromCommandLine();

// The first argument made absolute against the current directory, or ""
// when there are no arguments.
QString firstArgumentAsFileName();

bool isConsoleMode();
bool isHelpRequested();
bool isPortableMode();
QString userDirectoryOption();

QString helpText();

inline constexpr const char* kApplicationTitle = "Wortholm";
inline constexpr const char* kProgramVersionText = "Wortholm 5.0 alpha 24";
