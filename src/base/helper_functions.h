#pragma once

#include <QString>

// Removes every character with a code below 33 (blanks, tabs, line breaks,
// other control characters) at both ends. Every text the program writes to a
// vocabulary file passes through it.
QString trimText(const QString& text);

// A text field shows a stored text with its line breaks (CR LF, CR, LF,
// U+2029) as paragraph breaks; `shown` is the field's raw text, paragraphs
// joined by U+2029, no-break spaces kept. Gives the stored text again where
// the field was not changed, byte for byte, and the field's text in between,
// its new breaks written as the stored text writes its first one.
QString restoreEditedText(const QString& stored, const QString& shown);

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
