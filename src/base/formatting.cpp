/*
 * Formats dates, times and durations for display. formatWithDatePattern reads a Pascal-style
 * pattern. formatDate and formatDateTime clamp their fields, then apply the translatable patterns
 * from rs. formatStoredDateTime reads fixed positions of a stored timestamp and hands the values
 * to formatDateTime. formatDuration writes either a clock text or numbers with the unit
 * abbreviations.
 */
#include "base/formatting.h"

#include <algorithm>

#include "resources/resource_strings.h"

QString twoDigits(int value) {
  // 5 gives "05", 12 gives "12"; larger values keep all their digits.
  return value <= 9 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

QString formatWithDatePattern(const QString& pattern, int year, int month, int day, int hour, int minute,
                              int second) {
  QString out;
  bool lastWasHour = false;
  qsizetype i = 0;
  const qsizetype n = pattern.size();
  // Length of the run of this letter from i, ignoring case: "YYyy" is one run of 4.
  auto runLength = [&](QChar c) {
    qsizetype len = 0;
    while (i + len < n && pattern.at(i + len).toLower() == c) ++len;
    return len;
  };
  auto number = [](int value, qsizetype width) {
    return width >= 2 ? twoDigits(value) : QString::number(value);
  };
  while (i < n) {
    const QChar c = pattern.at(i);
    const QChar lower = c.toLower();
    // Text up to the matching quote is copied literally (`'at'` gives "at"); an unclosed quote
    // runs to the end.
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype close = pattern.indexOf(c, i + 1);
      const qsizetype end = close < 0 ? n : close;
      out += pattern.mid(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    if (lower == QLatin1Char('y')) {
      const qsizetype len = runLength(lower);
      // Three or more letters give a four-digit year; one or two give year % 100, e.g. 2024 gives
      // "24".
      out += len >= 3 ? QString::number(year).rightJustified(4, QLatin1Char('0')) : twoDigits(year % 100);
      i += len;
      lastWasHour = false;
    } else if (lower == QLatin1Char('m')) {
      const qsizetype len = runLength(lower);
      // Literal characters do not clear lastWasHour, so in "hh:mm" the "mm" means minutes. Runs
      // longer than two are treated as two.
      out += number(lastWasHour ? minute : month, std::min<qsizetype>(len, 2));
      i += len;
      lastWasHour = false;
    } else if (lower == QLatin1Char('d')) {
      const qsizetype len = runLength(lower);
      out += number(day, len);
      i += len;
      lastWasHour = false;
    } else if (lower == QLatin1Char('h')) {
      const qsizetype len = runLength(lower);
      out += number(hour, len);
      i += len;
      lastWasHour = true;
    } else if (lower == QLatin1Char('n')) {
      const qsizetype len = runLength(lower);
      out += number(minute, len);
      i += len;
      lastWasHour = false;
    } else if (lower == QLatin1Char('s')) {
      const qsizetype len = runLength(lower);
      out += number(second, len);
      i += len;
      lastWasHour = false;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

namespace {

void clampDate(int& year, int& month, int& day) {
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, 31);
  // The day is clamped to 31 whatever the month.
  year = std::clamp(year, 1970, 2100);
}

}  // namespace

QString formatDate(int year, int month, int day) {
  clampDate(year, month, day);
  return formatWithDatePattern(rs::rsformatdate(), year, month, day);
}

QString formatDateTime(int year, int month, int day, int hour, int minute, int second) {
  clampDate(year, month, day);
  return formatWithDatePattern(rs::rsformatdatetime(), year, month, day, std::clamp(hour, 0, 23),
                               std::clamp(minute, 0, 59), std::clamp(second, 0, 59));
}

QString formatStoredDateTime(const QString& stored) {
  auto field = [&](int from, int length) {
    bool ok = false;
    const int value = stored.mid(from, length).toInt(&ok);
    return ok ? value : -1;
  };
  // "2024-03-05 14:07:09" is read at offsets 0, 5, 8, 11, 14 and 17; an empty text clamps to
  // 1970-01-01 00:00:00.
  return formatDateTime(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
}

QString formatDuration(int seconds, bool clockStyle) {
  // 3725 seconds gives 1 hour and a rest of 125, i.e. 2 minutes 5 seconds: "01:02:05" in clock
  // style.
  const int hours = seconds / 3600;
  int minutes = seconds / 60;
  const QString h = rs::rsmiscabbreviationhour();
  const QString min = rs::rsmiscabbreviationminute();
  const QString s = rs::rsmiscabbreviationsecond();
  const QChar blank = QLatin1Char(' ');
  if (hours > 0) {
    const int rest = seconds - hours * 3600;
    minutes = rest / 60;
    const int secs = rest % 60;
    if (clockStyle) return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
    return QString::number(hours) + blank + h + blank + QString::number(minutes) + blank + min + blank +
           QString::number(secs) + blank + s;
  }
  const int secs = seconds % 60;
  if (minutes > 0) {
    if (clockStyle) return QStringLiteral("00:") + twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
    return QString::number(minutes) + blank + min + blank + QString::number(secs) + blank + s;
  }
  // Under a minute, seconds is below 60, so two digits suffice.
  if (clockStyle) return QStringLiteral("00:00:") + twoDigits(seconds);
  return QString::number(seconds) + blank + s;
}

