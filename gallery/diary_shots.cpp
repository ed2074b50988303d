// The diary for the demo file: a month with learning and a selected day, and
// the year by months and by days.
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "app/ui/form_main.h"
#include "dashboard/diary_pictures.h"
#include "dashboard/ui/form_diary.h"
#include "gallery.h"

namespace {

TFormDiary* openDiary(gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 1);
  TFormDiary* diary = window.formDiary();
  diary->show();
  gallery::settle();
  // The demo's learning lies in the weeks before it was built: early in a
  // month, the month before shows more of it.
  int days = 0;
  for (const auto& day : diary->shownMonth().days) days += day.Day > 0 ? 1 : 0;
  if (days < 3) {
    QTest::mouseClick(diary->findChild<QWidget*>(QStringLiteral("SpeedButtonPreviousMonth")), Qt::LeftButton);
    gallery::settle();
  }
  return diary;
}

// The day with the most learning: its row and its phases.
void selectBusiestDay(TFormDiary* diary) {
  const TDailyDurations* busiest = nullptr;
  for (const auto& day : diary->shownMonth().days)
    if (day.Day > 0 && (!busiest || day.TotalCount > busiest->TotalCount)) busiest = &day;
  if (!busiest) return;
  const int y = diaryDayRowTop(busiest->Day, diary->metrics()) + diary->metrics().rowHeight / 2;
  QTest::mouseClick(diary->findChild<QLabel*>(QStringLiteral("ImageMonthview")), Qt::LeftButton, {}, QPoint(150, y));
  gallery::settle();
}

void showYear(TFormDiary* diary, int tab) {
  diary->findChild<QTabWidget*>(QStringLiteral("PageControlDiary"))->setCurrentIndex(1);
  diary->findChild<QTabWidget*>(QStringLiteral("PageControlYear"))->setCurrentIndex(tab);
  gallery::settle();
}

const gallery::Registration month("diary_month", [](gallery::Context& c) {
  TFormDiary* diary = openDiary(c);
  selectBusiestDay(diary);
  c.save(QStringLiteral("diary_month_selected_day"), diary);
  diary->hide();
});

const gallery::Registration yearByMonths("diary_year_by_months", [](gallery::Context& c) {
  TFormDiary* diary = openDiary(c);
  showYear(diary, 1);
  c.save(QStringLiteral("diary_year_by_months"), diary);
  diary->hide();
});

const gallery::Registration yearByDays("diary_year_by_days", [](gallery::Context& c) {
  TFormDiary* diary = openDiary(c);
  showYear(diary, 0);
  c.save(QStringLiteral("diary_year_by_days"), diary);
  diary->hide();
});

}  // namespace
