/*
 * PrintTo overloads that let GoogleTest show Qt strings, string lists, rectangles, sizes and
 * points as readable text in assertion failures, instead of raw object bytes.
 */
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in failure messages of GoogleTest.
inline void PrintTo(const QString& value, std::ostream* out) { *out << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QStringList& value, std::ostream* out) {
  *out << '{';
  // A list of "a" and "b" prints as {"a", "b"}; quotes inside the strings are not escaped.
  for (qsizetype i = 0; i < value.size(); ++i) *out << (i ? ", \"" : "\"") << value[i].toStdString() << '"';
  *out << '}';
}
// A rectangle at 1,2 of size 3 by 4 prints as (1, 2 3x4).
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << '(' << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << 'x' << s.height(); }
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << '(' << p.x() << ", " << p.y() << ')'; }
