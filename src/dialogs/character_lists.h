#pragma once

#include <QString>
#include <QStringList>

// Character lists: text files whose lines begin with four hexadecimal digits
// naming a character; the rest of a line, and every other line, is ignored.

// The codes of a list, upper-cased, in file order, repeats kept.
QStringList characterTable_parseCodes(const QString& content);
// The codes of the list file; empty when it cannot be read.
QStringList characterTable_loadCodes(const QString& path);
// The character of a code as text; "" for 0000 or a code that is not hexadecimal.
QString characterTable_character(const QString& code);
// The Unicode name of a code (either letter case), "" when it is not known.
QString characterTable_unicodeName(const QString& code);
// "U+" and the code.
QString characterTable_codeText(const QString& code);
// Names of the "*.txt" files of the folder, sorted; empty when there is none.
QStringList characterTable_listNames(const QString& folder);
// Rows needed for count codes in columns columns.
int characterTable_rowCount(int count, int columns);
// The number of columns chosen by text; 15 when it is not a number.
int characterTable_columnCount(const QString& text);
