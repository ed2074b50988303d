#include "editing/lesson_names.h"

#include <QDate>

#include <algorithm>

#include "base/helper_functions.h"
#include "resources/resource_strings.h"

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int digitsAt(const QString& text, int from, int length) {
  int value = 0;
  for (int i = from; i < from + length; ++i) value = value * 10 + (text.at(i).unicode() - '0');
  return value;
}

}  // namespace

QString proposeYearMonthDayName(const QString& name) {
  if (name.size() < 10) return name;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!isAsciiDigit(name.at(i))) return name;
  if (name.at(2) != QLatin1Char('.') || name.at(5) != QLatin1Char('.')) return name;
  const int day = digitsAt(name, 0, 2);
  const int month = digitsAt(name, 3, 2);
  const int year = digitsAt(name, 6, 4);
  // QDate has no year 0; such a name stays as it is.
  if (year == 0 || !QDate::isValid(year, month, day)) return name;
  return QStringLiteral("%1-%2-%3")
             .arg(year, 4, 10, QLatin1Char('0'))
             .arg(month, 2, 10, QLatin1Char('0'))
             .arg(day, 2, 10, QLatin1Char('0')) +
         name.mid(10);
}

int defaultSplitSize(int count) { return std::max(1, std::min(count / 2, 25)); }

SplitPlan planSplit(const QString& lessonName, int count, int requestedSize, const QString& before,
                    const QString& after) {
  SplitPlan plan;
  if (count < 1) return plan;
  plan.size = std::clamp(requestedSize, 1, count);
  plan.parts = count / plan.size + (count % plan.size != 0 ? 1 : 0);
  const int width = static_cast<int>(QString::number(plan.parts).size());
  // Trimmed as the lesson will be stored: a part looked up by its untrimmed
  // name would not be found, and its items would stay where they were.
  for (int i = 1; i <= plan.parts; ++i)
    plan.names << trimText(lessonName + before + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')) + after);
  return plan;
}

QString splitPreviewText(const SplitPlan& plan) {
  QStringList lines;
  lines << rs::rseditorsplitlessonbeforepart() + QStringLiteral(": ") + QString::number(plan.parts);
  lines << plan.names;
  return lines.join(QLatin1Char('\n'));
}
