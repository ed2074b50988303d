#pragma once

// Prints the report on the vocabulary file named by the first argument to
// standard output (console mode, no window, no display needed).
void printConsoleReport(bool showMessages);
