#pragma once

#include <QString>

// Removes every character with a code below 33 (blanks, tabs, line breaks,
// other control characters) at both ends. Every text the program writes to a
// vocabulary file passes through it.
QString trimText(const QString& text);
