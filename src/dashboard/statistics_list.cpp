/*
 * Renders one image per learning statistics row for the list box, on alternating backgrounds.
 * listbox_createBitmaps rebuilds the whole vector and numbers the rows; drawEntry lays out each
 * entry at scaled positions. An entry shows its number, type, method, query and direction icons,
 * its time and duration, and either a date or a lesson line. Only entries of method 1 also get
 * their result figures and a proportion bar. Lesson names come from the given callback, or else
 * from db_getLessonName.
 */
#include "dashboard/statistics_list.h"

#include <QDate>
#include <QPainter>

#include "base/formatting.h"
#include "base/program_icons.h"
#include "dashboard/picture_canvas.h"
#include "data/lessons.h"
#include "resources/resource_strings.h"

namespace {

const QColor kCorrect(0, 153, 0);
const QColor kAccepted(239, 191, 0);
const QColor kWrong(255, 51, 0);

// Icon of each learning type 1..16 in the learning pictures; -1 for none.
int typeIcon(int type) {
  static constexpr int icons[] = {2, 3, 4, 5, 6, 8, 7, 2, 3, 4, 5, 6, 8, 7, 9, 10};
  // Types outside 1..16 give -1, and icon() then draws nothing.
  return type >= 1 && type <= 16 ? icons[type - 1] : -1;
}

QString typeText(int type) {
  switch (type) {
    case 1: return rs::rslearningtype1lb1();
    case 2: return rs::rslearningtype1lb2();
    case 3: return rs::rslearningtype1lb3();
    case 4: return rs::rslearningtype1lb4();
    case 5: return rs::rslearningtype1lb5();
    case 6: return rs::rslearningtype1lb45();
    case 7: return rs::rslearningtype1lb12345();
    case 8: return rs::rslearningtypelsb1();
    case 9: return rs::rslearningtypelsb2();
    case 10: return rs::rslearningtypelsb3();
    case 11: return rs::rslearningtypelsb4();
    case 12: return rs::rslearningtypelsb5();
    case 13: return rs::rslearningtypelsb45();
    case 14: return rs::rslearningtypelsb12345();
    case 15: return rs::rslearningtypeatrandom();
    case 16: return rs::rslearningtypewizard();
    default: return {};
  }
}

// Same shift as the diary's day names: Qt's Monday (1) maps to rsdiaryday02, and Sunday (7) wraps
// to rsdiaryday01.
QString weekdayName(int dayOfWeek) {  // 1 = Monday .. 7 = Sunday
  switch (dayOfWeek) {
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

// Any value these mappings do not know gives -1, so its icon is skipped.
int methodIcon(int method) { return method == 1 ? 0 : method == 2 ? 1 : -1; }
int queryTypeIcon(int queryType) { return queryType == 1 ? 15 : queryType == 2 ? 14 : -1; }
int directionIcon(int direction) { return direction >= 1 && direction <= 3 ? 10 + direction : -1; }

void drawEntry(QImage& image, const TStatistics& row, int number, bool odd, bool newestFirst, double scale,
               const std::function<QString(int)>& lessonName) {
  // Odd indexes get the grey background, which gives alternating stripes.
  image.fill(odd ? QColor(238, 238, 238) : QColor(Qt::white));
  QPainter painter(&image);
  const auto S = [scale](int v) { return truncatedLength(scale, v); };
  const int iconSize = S(16);
  const auto icon = [&](int index, int x) {
    if (index >= 0) painter.drawImage(S(x), S(4), learningIcon(index, iconSize));
  };
  painter.setFont(pictureFont(scale));
  painter.setPen(Qt::black);

  // The number's x position of 4 is not scaled, unlike the other positions.
  textOut(painter, 4, S(4), rs::rsmiscabbreviationnumber() + QLatin1Char(' ') + QString::number(number));
  icon(typeIcon(row.Type), 46);
  textOut(painter, S(68), S(4), typeText(row.Type));
  icon(methodIcon(row.Method), 300);
  icon(queryTypeIcon(row.QueryType), 320);
  icon(directionIcon(row.Direction), 340);

  // Hours and minutes come from characters 11..15, and only when the stamp is exactly 19
  // characters long.
  if (row.Datetime.size() == 19)
    textOut(painter, S(46), S(26), rs::rsmiscuhrzeit() + QStringLiteral(": ") + row.Datetime.mid(11, 5));
  textOut(painter, S(160), S(26), rs::rsmiscduration() + QStringLiteral(": ") + formatDuration(row.Duration, false));

  QString third;
  // Newest-first lists show the weekday and date on the third line; otherwise it names the lesson.
  // A LessonsID of -1 stands for a selection of lessons.
  if (newestFirst) {
    const QDate date(row.Datetime.mid(0, 4).toInt(), row.Datetime.mid(5, 2).toInt(), row.Datetime.mid(8, 2).toInt());
    third = weekdayName(date.dayOfWeek()) + QStringLiteral(", ") +
            formatDate(row.Datetime.mid(0, 4).toInt(), row.Datetime.mid(5, 2).toInt(), row.Datetime.mid(8, 2).toInt());
  } else if (row.LessonsID == -1) {
    third = rs::rslearninglessonsnumberselection();
  } else {
    third = rs::rsmisclesson() + QStringLiteral(": ") +
            (lessonName ? lessonName(row.LessonsID) : db_getLessonName(row.LessonsID));
  }
  textOut(painter, S(46), S(46), third);

  if (row.Method != 1) return;
  painter.setFont(pictureFont(scale, kPictureDefaultPointSize, true));
  int x = S(300);
  // Each part advances x by its own width, so the three figures and two slashes line up side by
  // side in their colours.
  const auto part = [&](const QString& text, const QColor& colour) {
    painter.setPen(colour);
    textOut(painter, x, S(26), text);
    x += textWidth(painter, text);
  };
  part(QString::number(row.NumberCorrect), kCorrect);
  part(QStringLiteral("/"), Qt::black);
  part(QString::number(row.NumberAccepted), kAccepted);
  part(QStringLiteral("/"), Qt::black);
  part(QString::number(row.NumberWrong), kWrong);

  const int barWidth = S(50);
  // The frame's lines fall on S(300) and S(300) + barWidth + 1, leaving exactly barWidth pixels
  // inside for the fill.
  drawRectangle(painter, S(300), S(46), S(300) + barWidth + 2, S(61), QColor(85, 85, 85), QColor(128, 0, 0));
  const int sum = row.NumberCorrect + row.NumberAccepted + row.NumberWrong;
  if (sum <= 0) return;  // no results, no proportions: the bar stays empty
  // Integer division truncates, and the wrong share takes the remainder, so the three parts always
  // add up to barWidth. For 1/1/1 with a width of 50 the parts are 16, 16 and 18.
  const int correct = row.NumberCorrect * barWidth / sum;
  const int accepted = row.NumberAccepted * barWidth / sum;
  const int left = S(300) + 1;
  const int top = S(46) + 1;
  // The fill stops above the frame's bottom line at S(61) - 1.
  const int height = S(61) - 1 - top;
  painter.fillRect(QRect(left, top, correct, height), kCorrect);
  painter.fillRect(QRect(left + correct, top, accepted, height), kAccepted);
  painter.fillRect(QRect(left + correct + accepted, top, barWidth - correct - accepted, height), kWrong);
}

}  // namespace

// The vector is cleared first, so it matches rows one to one. Newest-first lists number the first
// row count and count down, so 5 rows show 5..1; otherwise they show 1..count. An empty itemSize
// is raised to 1 x 1, so no image is null.
void listbox_createBitmaps(const TStatisticsArray& rows, std::vector<QImage>& bitmaps, QSize itemSize,
                           bool newestFirst, double scale, const std::function<QString(int)>& lessonName) {
  bitmaps.clear();
  bitmaps.reserve(rows.size());
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    QImage image(itemSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    drawEntry(image, rows[i], newestFirst ? count - i : i + 1, i % 2 == 1, newestFirst, scale, lessonName);
    bitmaps.push_back(std::move(image));
  }
}
