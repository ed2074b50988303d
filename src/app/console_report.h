#pragma once

#include <QString>

// Prints the report on the vocabulary file named by the first argument to
// standard output (console mode, no window, no display needed).
bool printConsoleReport(bool showMessages);
// The same report on a file named by the caller (made absolute and clean).
// Both return false when the file could not be read.
bool printConsoleReport(const QString& fileName, bool showMessages);
