#pragma once

#include <QString>

// Removes every character with a code below 33 (blanks, tabs, line breaks,
// other control characters) at both ends. Every text the program writes to a
// vocabulary file passes through it.
QString trimText(const QString& text);

// Texts of any length can come from a file. Labels, grid cells and hints show
// at most this many characters, then "…": laying out a megabyte in a label
// took seconds at every repaint. A surrogate pair is never cut in two.
inline constexpr qsizetype kShownTextLimit = 2000;
QString shownText(const QString& text, qsizetype limit = kShownTextLimit);

// True when the text holds more than `limit` characters in a row without a
// blank or a line break (non-breaking spaces do not count as blanks). Wrapping at word boundaries lays such a run out in
// time that grows with the square of its length, so fields wrap it anywhere.
inline constexpr qsizetype kLongestWordWrappedRun = 2000;
bool hasUnbreakableRun(const QString& text, qsizetype limit = kLongestWordWrappedRun);
