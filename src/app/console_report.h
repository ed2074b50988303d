#pragma once

#include <QString>

// Prints the report on the vocabulary file named by the first argument to
// standard output (console mode, no window, no display needed).
void printConsoleReport(bool showMessages);
// The same report on a file named by the caller (made absolute and clean).
void printConsoleReport(const QString& fileName, bool showMessages);
