/*
 * Draws the diary's month, year-by-months, year-by-days and legend images into images the caller
 * owns, and answers hit tests against the same geometry. DiaryMetrics::forScale truncates the base
 * lengths once. The size functions, the drawing functions and the hit tests all derive their
 * positions from those metrics, so drawing and hit testing must be given the same metrics. The
 * month and year navigation helpers move indexes into the month list and the year list, and they
 * stay put at the ends. Shades of tiles, heat map cells and legend come from calendarDayColour,
 * measured against the largest duration among the given records.
 */
#include "dashboard/diary_pictures.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/formatting.h"
#include "dashboard/calendar_picture.h"
#include "dashboard/picture_canvas.h"
#include "resources/resource_strings.h"

namespace {

const QColor kHeaderColour(255, 164, 19);
const QColor kWeekendColour(255, 204, 255);
const QColor kTodayColour(255, 231, 129);
const QColor kBarFrameColour(238, 238, 238);
const QColor kBarColour(0, 128, 0);

// These x positions of the month picture are used unscaled, while row heights and offsets come
// from DiaryMetrics.
constexpr int kBarLeft = 80;
constexpr int kBarRight = 182;
constexpr int kCountLeft = 200;
constexpr int kDurationLeft = 260;
constexpr int kTitleLeft = 34;
constexpr int kTileHeaderHeight = 24;
constexpr int kHeatRows = 32;  // the month names and up to 31 days

// QDate::dayOfWeek counts Monday as 1, so 6 and 7 are Saturday and Sunday.
bool isWeekend(const QDate& date) { return date.dayOfWeek() >= 6; }

// Day numbers 1..31 of a month; years outside the list still get a calendar.
int daysInMonth(int month, int year) { return QDate(year > 0 ? year : kDiaryFirstYear, month, 1).daysInMonth(); }

// Points inside [left, left + size) of one of `count` cells spaced size + 1
// apart from 1: the cell's index, or -1 on a separating line or outside.
int cellIndex(int position, int size, int count) {
  // Position 0 is the outer frame line. With size 60 and count 12, positions 1..60 give index 0,
  // 61 gives offset 60 == size and so -1 (a separating line), and 62 starts index 1.
  if (position < 1) return -1;
  const int index = (position - 1) / (size + 1);
  const int offset = (position - 1) % (size + 1);
  return index < count && offset < size ? index : -1;
}

}  // namespace

// The arguments follow the field order of DiaryMetrics, each default length truncated. At scale
// 1.5 the row height becomes 25 (25.5 truncated) and the tile width 273.
DiaryMetrics DiaryMetrics::forScale(double scale) {
  const auto t = [scale](int v) { return truncatedLength(scale, v); };
  return {t(17), t(27), t(11), t(182), t(130), t(60), t(13)};
}

// The upper bound is at least kDiaryFirstYear + 1, so the list holds two years even while today is
// in the first year.
QList<int> diaryYears(const QDate& today) {
  QList<int> years;
  for (int year = kDiaryFirstYear; year <= std::max(today.year(), kDiaryFirstYear + 1); ++year) years.append(year);
  return years;
}

// Any value outside 1..12 gives an empty string.
QString diaryMonthName(int month) {
  switch (month) {
    case 1: return rs::rsdiarymonth01();
    case 2: return rs::rsdiarymonth02();
    case 3: return rs::rsdiarymonth03();
    case 4: return rs::rsdiarymonth04();
    case 5: return rs::rsdiarymonth05();
    case 6: return rs::rsdiarymonth06();
    case 7: return rs::rsdiarymonth07();
    case 8: return rs::rsdiarymonth08();
    case 9: return rs::rsdiarymonth09();
    case 10: return rs::rsdiarymonth10();
    case 11: return rs::rsdiarymonth11();
    case 12: return rs::rsdiarymonth12();
    default: return {};
  }
}

// Qt numbers Monday as 1, while the day strings start with Sunday at 01, so each case is shifted
// by one and Sunday wraps to rsdiaryday01.
QString diaryShortDayName(const QDate& date) {
  switch (date.dayOfWeek()) {
    case 1: return rs::rsdiaryday02();
    case 2: return rs::rsdiaryday03();
    case 3: return rs::rsdiaryday04();
    case 4: return rs::rsdiaryday05();
    case 5: return rs::rsdiaryday06();
    case 6: return rs::rsdiaryday07();
    case 7: return rs::rsdiaryday01();
    default: return {};
  }
}

// Month index 0 steps back to 11 of the previous year index, e.g. {0, 3} -> {11, 2}. At {0, 0} the
// choice comes back unchanged.
DiaryMonthChoice diaryPreviousMonth(DiaryMonthChoice choice) {
  if (choice.month > 0) return {choice.month - 1, choice.year};
  if (choice.year > 0) return {11, choice.year - 1};
  return choice;
}

// With yearCount 3, {11, 1} -> {0, 2}, while {11, 2} stays. A negative year index never crosses
// into another year.
DiaryMonthChoice diaryNextMonth(DiaryMonthChoice choice, int yearCount) {
  if (choice.month < 11) return {choice.month + 1, choice.year};
  if (choice.year >= 0 && choice.year < yearCount - 1) return {0, choice.year + 1};
  return choice;
}

// Only the year index moves; the month index is kept.
DiaryMonthChoice diaryPreviousYear(DiaryMonthChoice choice) {
  if (choice.year > 0) --choice.year;
  return choice;
}

// The year index moves only within 0..yearCount - 1.
DiaryMonthChoice diaryNextYear(DiaryMonthChoice choice, int yearCount) {
  if (choice.year >= 0 && choice.year < yearCount - 1) ++choice.year;
  return choice;
}

// ---- month picture ----

QSize diaryMonthSize(const DiaryMetrics& metrics) {
  // Day 31's row ends at rowHeight x 32 + rowOffset - 1; one more line for the frame.
  return {kDiaryMonthWidth, metrics.rowHeight * 32 + metrics.rowOffset};
}

int diaryDayRowTop(int day, const DiaryMetrics& metrics) { return metrics.rowHeight * day + metrics.rowOffset - 1; }

// Sums every entry of the array; an empty array gives 0.
int diaryMonthTotal(const TDailyDurationsArray& days) {
  int total = 0;
  for (const auto& day : days) total += day.SumDuration;
  return total;
}

// Starting at 0 makes an empty array, or one with no positive duration, give 0.
int diaryMonthMaximum(const TDailyDurationsArray& days) {
  int maximum = 0;
  for (const auto& day : days) maximum = std::max(maximum, day.SumDuration);
  return maximum;
}

// Example: duration 30 with maximum 120 gives 25. A maximum of 0 or less returns 0 before the
// division.
int diaryBarWidth(int duration, int maximum) {
  if (maximum <= 0) return 0;
  return static_cast<int>(std::lround(duration * 100.0 / maximum));
}

void diary_drawMonth(QImage& image, const DiaryMonth& month, const QDate& today, const DiaryMetrics& metrics,
                     double scale) {
  // The image is replaced only when its size differs, so a reused image keeps its buffer.
  const QSize size = diaryMonthSize(metrics);
  if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
  clearPicture(image);
  const int width = image.width();
  // The number of days bounds both the rows drawn and the outlines accepted below.
  const int n = daysInMonth(month.month, month.year);
  QPainter painter(&image);
  painter.fillRect(QRect(QPoint(1, 1), QPoint(width - 2, metrics.headerHeight - 1)), kHeaderColour);
  painter.setPen(Qt::black);
  painter.setFont(pictureFont(scale, 10, true));
  QString title = diaryMonthName(month.month);
  // A year of 0 or less leaves only the month name in the title.
  if (month.year > 0) title += QLatin1Char(' ') + QString::number(month.year);
  textOut(painter, kTitleLeft, 6, title);
  painter.setFont(pictureFont(scale, 8));

  // Every bar is scaled against this one maximum, so the busiest day gets the full bar.
  const int maximum = diaryMonthMaximum(month.days);
  for (int d = 1; d <= n; ++d) {
    const int y0 = diaryDayRowTop(d, metrics);
    const int y1 = y0 + metrics.rowHeight;
    // Text starts one line below the row top, so it clears the line shared with the row above.
    const int t = y0 + 1;
    // The same fallback year as in daysInMonth keeps weekday names and weekend shading valid when
    // the year is not set.
    const QDate date(month.year > 0 ? month.year : kDiaryFirstYear, month.month, d);
    // Today's shading takes precedence over weekend shading.
    if (date == today)
      painter.fillRect(QRect(1, y0, width - 2, y1 - y0), kTodayColour);
    else if (isWeekend(date))
      painter.fillRect(QRect(1, y0, width - 2, y1 - y0), kWeekendColour);

    const QString number = QString::number(d);
    // The day number is centred on x = 16.
    textOut(painter, 16 - textWidth(painter, number) / 2, t, number);
    textOut(painter, kTitleLeft, t, diaryShortDayName(date));

    // Only the first entry with this Day is used. A day without an entry gets no frame, bar, count
    // or duration.
    const auto record = std::find_if(month.days.begin(), month.days.end(),
                                     [d](const TDailyDurations& day) { return day.Day == d; });
    if (record == month.days.end()) continue;
    // The frame is drawn even for a zero duration, so a recorded day with no time shows an empty
    // frame.
    drawRectangle(painter, kBarLeft, y0 + 2, kBarRight, y1 - 2, Qt::black, kBarFrameColour);
    const int bar = diaryBarWidth(record->SumDuration, maximum);
    // The frame's lines lie at 80 and 181, leaving 81..180 inside. A full bar of 100 fills exactly
    // 81..kBarLeft + 100 = 180, and y0 + 3..y1 - 4 sits just inside the frame's top and bottom
    // lines.
    if (record->SumDuration > 0 && maximum > 0)
      painter.fillRect(QRect(QPoint(kBarLeft + 1, y0 + 3), QPoint(kBarLeft + bar, y1 - 4)), kBarColour);
    textOut(painter, kCountLeft, t, QStringLiteral("# ") + QString::number(record->TotalCount));
    textOut(painter, kDurationLeft, t, formatDuration(record->SumDuration, false));
  }

  // Days outside 1..n, including kDiaryNoDay, draw nothing. Each extra pass of a thicker outline
  // moves one pixel inward on every side.
  const auto outline = [&](int day, int thickness) {
    if (day < 1 || day > n) return;
    const int y0 = diaryDayRowTop(day, metrics);
    const int y1 = y0 + metrics.rowHeight;
    for (int i = 0; i < thickness; ++i) frameRectangle(painter, 1 + i, y0 + i, width - 1 - i, y1 - i, Qt::red);
  };
  // The hover outline is drawn after the selection, so when both mark the same day its double
  // frame lies on top.
  outline(month.selectedDay, 1);
  outline(month.hoveredDay, 2);
}

int diary_hitDay(int y, int daysInMonth, const DiaryMetrics& metrics) {
  for (int d = 1; d <= daysInMonth; ++d) {
    const int top = diaryDayRowTop(d, metrics);
    if (y >= top && y <= top + metrics.rowHeight) return d;
  }
  return kDiaryNoDay;
}

// ---- year pictures ----

QSize diaryYearByMonthsSize(const DiaryMetrics& metrics) {
  // Four columns and three rows of tiles with one-pixel lines between them and around them: 4 x
  // 182 + 5 = 733 by 3 x 130 + 4 = 394 with the default metrics.
  return {4 * metrics.tileWidth + 5, 3 * metrics.tileHeight + 4};
}

QSize diaryYearByDaysSize(const DiaryMetrics& metrics) {
  // Twelve columns and 32 rows, each bordered by one-pixel lines: 733 by 32 x 13 + 33 = 449 with
  // the default metrics.
  return {12 * metrics.heatColumnWidth + 13, kHeatRows * metrics.heatRowHeight + kHeatRows + 1};
}

void diary_drawYearByMonths(QImage& image, int year, const TMonthStatisticsArray& months, const QDate& today,
                            const DiaryMetrics& metrics, double scale) {
  const QSize size = diaryYearByMonthsSize(metrics);
  if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
  // The black fill remains in the one-pixel gaps between tiles and becomes the grid lines.
  image.fill(Qt::black);
  // A later record for the same month replaces an earlier one. The maximum counts every record,
  // even one whose month is out of range.
  std::array<const TMonthStatistics*, 12> byMonth{};
  int maximum = 0;
  for (const auto& record : months) {
    const int month = record.Month.toInt();
    if (month >= 1 && month <= 12) byMonth[month - 1] = &record;
    maximum = std::max(maximum, record.SumDuration);
  }

  QPainter painter(&image);
  painter.setPen(Qt::black);
  const QFont title = pictureFont(scale, 10, true);
  const QFont figures = pictureFont(scale, 10);
  for (int k = 0; k < 12; ++k) {
    // Example with the defaults: k = 5 is column 1, row 1, at x = 183 + 1 = 184, y = 131 + 1 =
    // 132.
    const int x = (metrics.tileWidth + 1) * (k % 4) + 1;
    const int y = (metrics.tileHeight + 1) * (k / 4) + 1;
    const TMonthStatistics* record = byMonth[k];
    painter.fillRect(QRect(x, y, metrics.tileWidth, metrics.tileHeight),
                     record ? calendarDayColour(record->SumDuration, maximum) : QColor(Qt::white));
    // The current month's header is red; the others use the header colour.
    const bool current = year == today.year() && k + 1 == today.month();
    painter.fillRect(QRect(x, y, metrics.tileWidth, kTileHeaderHeight), current ? QColor(Qt::red) : kHeaderColour);
    painter.setFont(title);
    textOut(painter, x + 4, y + 2, diaryMonthName(k + 1));
    if (!record) continue;
    painter.setFont(figures);
    // The figures sit at unscaled offsets 30, 60 and 90 below the tile's top.
    textOut(painter, x + 4, y + 30, formatDuration(record->SumDuration, true));
    textOut(painter, x + 4, y + 60, formatDuration(record->SumDuration, false));
    textOut(painter, x + 4, y + 90, QStringLiteral("# ") + QString::number(record->TotalCount));
  }
}

void diary_drawYearByDays(QImage& image, int year, const TEveryDayInYearStatisticsArray& days, const QDate& today,
                          const DiaryMetrics& metrics, double scale) {
  const QSize size = diaryYearByDaysSize(metrics);
  if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  // Index 0 of each month's row is never written, so day numbers 1..31 index the array directly. A
  // later record for the same day overwrites an earlier one.
  std::array<std::array<int, 32>, 12> values{};
  int maximum = 0;
  for (const auto& record : days) {
    const int month = record.Month.toInt();
    const int day = record.Day.toInt();
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31) values[month - 1][day] = record.SumDuration;
    maximum = std::max(maximum, record.SumDuration);
  }

  QPainter painter(&image);
  painter.setPen(Qt::black);
  const QFont regular = pictureFont(scale, 7);
  const QFont bold = pictureFont(scale, 7, true);
  const int w = metrics.heatColumnWidth;
  const int h = metrics.heatRowHeight;
  QRect todayCell;
  // Row 0 of each column holds the month name, and rows 1..31 hold the days.
  for (int m = 0; m < 12; ++m) {
    const int x = (w + 1) * m + 1;
    painter.fillRect(QRect(x, 1, w, h), kHeaderColour);
    painter.setFont(regular);
    textOut(painter, x + 2, 1, diaryMonthName(m + 1));
    const int n = daysInMonth(m + 1, year);
    for (int r = 1; r < kHeatRows; ++r) {
      const int y = (h + 1) * r + 1;
      // Rows past the month's last day are white and get no number.
      if (r > n) {
        painter.fillRect(QRect(x, y, w, h), Qt::white);
        continue;
      }
      const int value = values[m][r];
      painter.fillRect(QRect(x, y, w, h), calendarDayColour(value, maximum));
      const QDate date(year, m + 1, r);
      // Today's cell is remembered and framed only after every cell is filled, so later fills
      // cannot cover its frame.
      if (date == today) todayCell = QRect(x, y, w, h);
      // Weekend day numbers are bold.
      painter.setFont(isWeekend(date) ? bold : regular);
      const QString number = QString::number(r);
      textOut(painter, x + 8 - textWidth(painter, number) / 2, y, number);
      // The value is printed as a plain number followed by the abbreviation for seconds, and only
      // for days that have time.
      if (value > 0) {
        painter.setFont(regular);
        textOut(painter, x + 20, y, QString::number(value) + QLatin1Char(' ') + rs::rsmiscabbreviationsecond());
      }
    }
  }
  // The frame sits one pixel outside the cell. QRect::right() is x + w - 1, so right() + 2 makes
  // the frame's right line fall on x + w, the separating line.
  if (todayCell.isValid())
    frameRectangle(painter, todayCell.left() - 1, todayCell.top() - 1, todayCell.right() + 2,
                   todayCell.bottom() + 2, Qt::red);
}

// With the defaults, x 1..182 is column 0, x 183 is a line giving -1, and x 184 starts column 1;
// rows work the same way with the tile height.
int diary_hitMonthTile(int x, int y, const DiaryMetrics& metrics) {
  const int column = cellIndex(x, metrics.tileWidth, 4);
  const int row = cellIndex(y, metrics.tileHeight, 3);
  return column < 0 || row < 0 ? -1 : row * 4 + column;
}

int diary_hitHeatmapColumn(int x, int y, const DiaryMetrics& metrics) {
  const int height = diaryYearByDaysSize(metrics).height();
  if (y <= 0 || y >= height - 1) return -1;
  return cellIndex(x, metrics.heatColumnWidth, 12);
}

// A null image is created at the legend constants, and an image that already exists keeps its
// size.
void diary_drawLegend(QImage& image) {
  if (image.isNull()) image = QImage(kDiaryLegendWidth, kDiaryLegendHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  // Inner column i + 1 is shaded for value i on a scale whose maximum is width - 2, so the shade
  // deepens from left to right. The outer one-pixel ring keeps the black fill.
  const int maximum = image.width() - 2;
  for (int i = 0; i <= image.width() - 3; ++i) {
    painter.setPen(calendarDayColour(i, maximum));
    painter.drawLine(i + 1, 1, i + 1, image.height() - 2);
  }
}
