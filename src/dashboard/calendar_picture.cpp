/*
 * Draws the dashboard's nine-week learning calendar into a fixed 240 x 180 image, colours each day
 * against a maximum, and maps points of that image back to days and hint texts. The grid starts at
 * (70, 18) with a 17 px pitch; row w is the week whose Monday lies 7w days before this week's
 * Monday. Lines lie on the pitch, and each 16 px cell is filled one pixel inside them. The maximum
 * is worked out separately by lastWeeksMaximum or loadDayStatisticsLastWeeks and passed to the
 * drawing. lastWeeksDayAt and lastWeeksHint use the same constants, so hints match the painted
 * cells.
 */
#include "dashboard/calendar_picture.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/formatting.h"
#include "dashboard/picture_canvas.h"
#include "resources/resource_strings.h"

namespace {

constexpr int kGridLeft = 70;
constexpr int kGridTop = 18;
constexpr int kPitch = 17;
constexpr int kWeeks = 9;

// Fields that do not form a date give an invalid QDate, which never equals a grid day.
QDate dateOf(const TEveryDayStatistics& day) { return QDate(day.Year, day.Month, day.Day); }

// When several records fall on one day, the last one counts.
std::optional<int> durationOn(const TEveryDayStatisticsArray& days, const QDate& date) {
  // A linear scan in which later matches overwrite earlier ones. nullopt tells "no record" apart
  // from a recorded zero.
  std::optional<int> found;
  for (const auto& day : days)
    if (dateOf(day) == date) found = day.SumDuration;
  return found;
}

// Qt's 1 (Monday) to 6 take the resource names 02 to 07; 7, and any other value, take 01.
QString shortDayName(int dayOfWeek) {  // 1 = Monday .. 7 = Sunday
  switch (dayOfWeek) {
    case 1: return rs::rsmiscday02short();
    case 2: return rs::rsmiscday03short();
    case 3: return rs::rsmiscday04short();
    case 4: return rs::rsmiscday05short();
    case 5: return rs::rsmiscday06short();
    case 6: return rs::rsmiscday07short();
    default: return rs::rsmiscday01short();
  }
}

}  // namespace

QColor calendarDayColour(double value, double maximum) {
  if (maximum == 0 || maximum == -1) return Qt::white;
  if (maximum == -2) return {166, 189, 219};
  if (maximum == -3) return {43, 140, 190};
  const double f = value / maximum;
  const auto r = [](double v) { return static_cast<int>(std::lround(v)); };
  if (f <= 0) return Qt::white;
  if (f <= 0.5) return {r(255 - 178 * f), r(255 - 132 * f), r(255 - 72 * f)};
  if (f < 1) {
    const double g = 2 - 2 * f;
    return {r(123 * g + 43), r(49 * g + 140), r(29 * g + 190)};
  }
  return {43, 140, 190};
}

// A Wednesday (3) goes back 2 days; a Sunday (7) goes back 6.
QDate mondayOfWeek(const QDate& today) { return today.addDays(1 - today.dayOfWeek()); }

// 49 days back is the Monday seven weeks earlier; 50 is the Sunday before it.
QDate firstCountedDay(const QDate& today) { return mondayOfWeek(today).addDays(-50); }

// Starting at 0 means no records, or only negative durations, give 0, which colours every cell
// white. Dates after today are not excluded.
int lastWeeksMaximum(const TEveryDayStatisticsArray& days, const QDate& today) {
  const QDate first = firstCountedDay(today);
  int maximum = 0;
  for (const auto& day : days) {
    const QDate date = dateOf(day);
    if (date.isValid() && date >= first) maximum = std::max(maximum, day.SumDuration);
  }
  return maximum;
}

// Both results come from the same loaded records, so the maximum matches the days drawn.
LastWeeksStatistics loadDayStatisticsLastWeeks(const QDate& today) {
  LastWeeksStatistics result;
  db_loadEveryDayStatistics(result.days);
  result.maximum = lastWeeksMaximum(result.days, today);
  return result;
}

void dashboard_drawLastWeeks(QImage& image, const TEveryDayStatisticsArray& days, int maximum, const QDate& today) {
  // An image of the right size is reused; otherwise a new one replaces it.
  if (image.size() != QSize(kLastWeeksWidth, kLastWeeksHeight))
    image = QImage(kLastWeeksWidth, kLastWeeksHeight, QImage::Format_RGB32);
  clearPicture(image);
  QPainter painter(&image);
  // 70 + 7 * 17 = 189 and 18 + 9 * 17 = 171: the grid's inner area.
  painter.fillRect(QRect(QPoint(kGridLeft, kGridTop), QPoint(189, 171)), Qt::white);
  painter.setFont(pictureFont(1.0, 8));
  painter.setPen(Qt::black);

  for (int d = 0; d < 7; ++d) {
    const QString name = shortDayName(d + 1);
    // Each short day name is centred in its 16 px column above the grid.
    textOut(painter, kGridLeft + kPitch * d + (16 - textWidth(painter, name)) / 2, 3, name);
  }

  QHash<QDate, int> durations;
  for (const auto& day : days) durations.insert(dateOf(day), day.SumDuration);  // the last record wins

  // Dates and week numbers in a smaller size so "DD.MM.YYYY" fits left of the grid.
  painter.setFont(pictureFont(1.0, 7));
  const QDate monday = mondayOfWeek(today);
  // The week's Monday is drawn left of the grid and its ISO week number right of it.
  for (int w = 0; w < kWeeks; ++w) {
    const QDate rowMonday = monday.addDays(-7 * w);
    const int y = kGridTop + kPitch * w;
    textOut(painter, 10, y + 2, rowMonday.toString(QStringLiteral("dd.MM.yyyy")));
    textOut(painter, 194, y + 2, QString::number(rowMonday.weekNumber()));
    for (int d = 0; d < 7; ++d) {
      // Days without a record count as 0 and stay white.
      const int value = durations.value(rowMonday.addDays(d), 0);
      painter.fillRect(QRect(kGridLeft + 1 + kPitch * d, y + 1, 16, 16), calendarDayColour(value, maximum));
    }
  }
  painter.setPen(Qt::black);
  // Ten horizontal and eight vertical lines bound the nine weeks and seven days.
  for (int w = 0; w <= kWeeks; ++w)
    painter.drawLine(kGridLeft, kGridTop + kPitch * w, 190, kGridTop + kPitch * w);
  for (int d = 0; d <= 7; ++d)
    painter.drawLine(kGridLeft + kPitch * d, kGridTop, kGridLeft + kPitch * d, 172);

  // Today is always in the top row; its column is Qt's day number minus one. It gets two red
  // frames, the inner one a pixel inside the outer.
  const int d = today.dayOfWeek() - 1;
  frameRectangle(painter, kGridLeft + kPitch * d, kGridTop, kGridLeft + kPitch * d + 18, kGridTop + 18, Qt::red);
  frameRectangle(painter, kGridLeft + 1 + kPitch * d, kGridTop + 1, kGridLeft + 1 + kPitch * d + 16, kGridTop + 17,
                 Qt::red);
}

// Each cell is tested as 19 x 19 pixels, both edges included, so neighbours share two pixels. x =
// 87 lies in day 0 (70..88) and day 1 (87..105), and day 0 wins.
QDate lastWeeksDayAt(int x, int y, const QDate& today) {
  // Cells overlap on their edges; the first one found takes the point.
  for (int w = 0; w < kWeeks; ++w) {
    for (int d = 0; d < 7; ++d) {
      const int left = kGridLeft + kPitch * d;
      const int top = kGridTop + kPitch * w;
      if (x >= left && x <= left + 18 && y >= top && y <= top + 18)
        return mondayOfWeek(today).addDays(-7 * w + d);
    }
  }
  // A default QDate is invalid; callers check it with isValid.
  return {};
}

// Off the grid the hint is empty. On a day with no record, the line after the date stays empty.
QString lastWeeksHint(int x, int y, const TEveryDayStatisticsArray& days, const QDate& today) {
  const QDate date = lastWeeksDayAt(x, y, today);
  if (!date.isValid()) return {};
  const std::optional<int> duration = durationOn(days, date);
  return shortDayName(date.dayOfWeek()) + QStringLiteral(", ") + formatDate(date.year(), date.month(), date.day()) +
         QLatin1Char('\n') + (duration ? formatDuration(*duration, false) : QString());
}
