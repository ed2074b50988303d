#pragma once

#include <QString>

// Date and duration texts shown throughout the program.

QString twoDigits(int value);
// Pascal-style date pattern ("yyyy", "mm", "dd", "hh", "nn", "ss"; "mm" after
// an hour field means minutes; text in double or single quotes is literal),
// as the translatable date formats are written.
QString formatWithDatePattern(const QString& pattern, int year, int month, int day, int hour = 0,
                              int minute = 0, int second = 0);
QString formatDate(int year, int month, int day);
QString formatDateTime(int year, int month, int day, int hour, int minute, int second);
// From a stored "YYYY-MM-DD hh:mm:ss" text; unreadable fields count as -1 and
// are clamped like any other value.
QString formatStoredDateTime(const QString& stored);
QString formatDuration(int seconds, bool clockStyle);
