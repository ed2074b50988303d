/*
 * Tests the diary window, which shows learning time per day of a month as bars in a drawn picture,
 * per year as a heat map and as month tiles, and lists one day's phases when its row is clicked. A
 * fixture builds a vocabulary file with a few timed phases, opens it and shows the diary with
 * "today" fixed by a date function passed to the constructor. Tests read the drawn pictures pixel
 * by pixel, using diaryDayRowTop and the window's metrics to find each day's row, and switch
 * months, years and tabs through the named combo boxes and buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/ui/form_main.h"
#include "base/formatting.h"
#include "dashboard/diary_pictures.h"
#include "dashboard/statistics_list.h"
#include "dashboard/ui/dashboard_page.h"
#include "dashboard/ui/form_diary.h"
#include "gui/widget_lookup.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"

namespace {

// A file with phases in December 2026 (two on the 3rd: a lesson and a
// selection; one on the 17th), on 29 February 2024 and in 2015, looked at
// on 12 December 2026.
class DiaryWindow : public ::testing::Test {
protected:
  // Members are built in order: the vocabulary file exists before it is opened, and the diary is
  // made in SetUp after it.
  VocabularyFixture file;
  ScriptedMessages messages;
  std::unique_ptr<OpenedVocabularyFile> opened;
  std::unique_ptr<TFormDiary> diary;
  // Id of the "Verbs" lesson, used to tell its phases from the lesson selection.
  int verbs = 0;

  void SetUp() override {
    const VocabularyBuilder build(file);
    verbs = build.lesson("Verbs");
    // Each phase gives a lesson id (-1 for a lesson selection), its start and, as the last number,
    // its length in seconds.
    build.phase({verbs, "2026-12-03 18:30:00", 0, 300});
    build.phase({-1, "2026-12-03 08:15:00", 0, 600});
    build.phase({verbs, "2026-12-17 12:00:00", 0, 1200});
    build.phase({verbs, "2024-02-29 07:00:00", 0, 90});
    // 2015 lies before the year list's first year, so this phase can never be shown.
    build.phase({verbs, "2015-06-01 07:00:00", 0, 90});
    opened = std::make_unique<OpenedVocabularyFile>(file.path());
    ASSERT_TRUE(opened->ok());
    // The date function fixes today at 12 December 2026, so the opening month and today's row do
    // not depend on the clock.
    diary = std::make_unique<TFormDiary>(nullptr, [] { return QDate(2026, 12, 12); });
    diary->show();
  }

  template <typename T>
  T* child(const char* name) {
    return findNamed<T>(*diary, name);
  }
  void click(const char* button) { QTest::mouseClick(child<QToolButton>(button), Qt::LeftButton); }
  QString shown() {
    return child<QComboBox>("ComboBoxMonths")->currentText() + " " + child<QComboBox>("ComboBoxYears")->currentText();
  }
  // Middle of a day's row in the month picture, at x 150 inside the bars' area.
  QPoint dayRow(int day) {
    return {150, diaryDayRowTop(day, diary->metrics()) + diary->metrics().rowHeight / 2};
  }
  // The month index counts from 0 for January.
  void choose(int monthIndex, const QString& year) {
    child<QComboBox>("ComboBoxMonths")->setCurrentIndex(monthIndex);
    child<QComboBox>("ComboBoxYears")->setCurrentText(year);
  }
};

// The year lists run from 2016 to today's year, which is 11 entries.
TEST_F(DiaryWindow, OpensOnThisMonthWithTheYearsFrom2016) {
  EXPECT_EQ(diary->windowTitle(), "Diary");
  EXPECT_EQ(shown(), "December 2026");
  auto* years = child<QComboBox>("ComboBoxYears");
  ASSERT_EQ(years->count(), 11);
  EXPECT_EQ(years->itemText(0), "2016");
  EXPECT_EQ(years->itemText(10), "2026");
  auto* yearView = child<QComboBox>("ComboBoxYearviewYears");
  EXPECT_EQ(yearView->count(), 11);
  EXPECT_EQ(yearView->currentText(), "2026");
  EXPECT_EQ(child<QTabWidget>("PageControlDiary")->currentWidget()->objectName(), "TabSheetMonth");
  EXPECT_EQ(child<QTabWidget>("PageControlYear")->currentWidget()->objectName(), "TabSheetByDays");
  // December's total is 300 + 600 + 1200 = 2100 seconds.
  EXPECT_EQ(child<QLabel>("LabelMonthTotal")->text(), formatDuration(2100, false));
  EXPECT_FALSE(child<QLabel>("ImageTotalTime")->isHidden());
  EXPECT_TRUE(child<QLabel>("LabelDay")->text().isEmpty());
  EXPECT_EQ(child<QListWidget>("ListBoxDayStatistics")->count(), 0);
  EXPECT_EQ(child<QLabel>("ImageMonthview")->pixmap().size(), QSize(360, 555));
  // Today's row.
  EXPECT_EQ(diary->monthPicture().pixelColor(350, dayRow(12).y()), QColor(255, 231, 129));
}

TEST_F(DiaryWindow, NavigationStopsAtTheEndsOfTheYearList) {
  // 2027 is not in the year list, so the next year and next month both stay on December 2026.
  click("SpeedButtonNextYear");
  EXPECT_EQ(shown(), "December 2026");
  click("SpeedButtonNextMonth");
  EXPECT_EQ(shown(), "December 2026");
  click("SpeedButtonPreviousMonth");
  EXPECT_EQ(shown(), "November 2026");
  click("SpeedButtonPreviousYear");
  EXPECT_EQ(shown(), "November 2025");
  // Two steps forward from November 2025 cross into January 2026.
  click("SpeedButtonNextMonth");
  click("SpeedButtonNextMonth");
  EXPECT_EQ(shown(), "January 2026");
  click("SpeedButtonPreviousMonth");
  EXPECT_EQ(shown(), "December 2025");

  // January 2016 is the first entry, so neither step back moves.
  choose(0, "2016");
  click("SpeedButtonPreviousMonth");
  EXPECT_EQ(shown(), "January 2016");
  click("SpeedButtonPreviousYear");
  EXPECT_EQ(shown(), "January 2016");

  click("SpeedButtonToday");
  EXPECT_EQ(shown(), "December 2026");
  EXPECT_EQ(diary->shownMonth().month, 12);
  EXPECT_EQ(diary->shownMonth().year, 2026);
}

// November 2026 has no phases, so the total label is empty and its image is hidden.
TEST_F(DiaryWindow, AMonthWithoutLearningHasNoBarsAndNoTotal) {
  click("SpeedButtonPreviousMonth");
  EXPECT_TRUE(child<QLabel>("LabelMonthTotal")->text().isEmpty());
  EXPECT_TRUE(child<QLabel>("ImageTotalTime")->isHidden());
  for (int day = 1; day <= 30; ++day)
    EXPECT_NE(diary->monthPicture().pixelColor(80, dayRow(day).y()), QColor(Qt::black)) << day;
}

// Bars are scaled to the day with most learning, the 17th with 1200 seconds.
TEST_F(DiaryWindow, TheDayWithTheMostLearningHasAFullBar) {
  const QImage& month = diary->monthPicture();
  const int y = dayRow(17).y();
  // The full bar ends at x 180, with black just after it; with the 3rd's 75 pixels ending at x
  // 155, bars start at x 81 and are 100 pixels wide at most.
  EXPECT_EQ(month.pixelColor(180, y), QColor(0, 128, 0));
  EXPECT_EQ(month.pixelColor(181, y), QColor(Qt::black));
  // 900 of 1200 seconds on the 3rd: 75 pixels.
  EXPECT_EQ(month.pixelColor(155, dayRow(3).y()), QColor(0, 128, 0));
  EXPECT_EQ(month.pixelColor(156, dayRow(3).y()), QColor(238, 238, 238));
}

// Clicking the 3rd selects a day with two phases in opposite order to the one they were added in.
TEST_F(DiaryWindow, ClickingADayListsItsPhasesInTimeOrder) {
  auto* picture = child<QLabel>("ImageMonthview");
  QTest::mouseClick(picture, Qt::LeftButton, {}, dayRow(3));
  EXPECT_EQ(child<QLabel>("LabelDay")->text(), formatDate(2026, 12, 3));
  ASSERT_EQ(diary->dayRows().size(), 2u);
  EXPECT_EQ(diary->dayRows()[0].LessonsID, -1);  // 08:15 before 18:30
  EXPECT_EQ(diary->dayRows()[1].LessonsID, verbs);
  EXPECT_EQ(child<QListWidget>("ListBoxDayStatistics")->count(), 2);

  // Numbered from 1 in that order, with "Lesson selection" and the lesson's name.
  std::vector<QImage> expected;
  const auto name = [this](int id) { return id == verbs ? QStringLiteral("Verbs") : QStringLiteral("?"); };
  // Builds the expected list pictures with the same helper, oldest first, at the diary's picture
  // size, and with a name function matching the fixture's one lesson.
  listbox_createBitmaps(diary->dayRows(), expected, diary->dayBitmaps()[0].size(), false, 1.0, name);
  ASSERT_EQ(diary->dayBitmaps().size(), 2u);
  EXPECT_EQ(diary->dayBitmaps()[0], expected[0]);
  EXPECT_EQ(diary->dayBitmaps()[1], expected[1]);
  std::vector<QImage> newestFirst;
  // The newest-first variant differs, so the list is proved to be oldest first.
  listbox_createBitmaps(diary->dayRows(), newestFirst, diary->dayBitmaps()[0].size(), true, 1.0, name);
  EXPECT_NE(diary->dayBitmaps()[0], newestFirst[0]);

  // The selected row keeps its outline while the month is shown, and only then.
  const int top = diaryDayRowTop(3, diary->metrics());
  // The selection outline is drawn red on the row's top edge.
  EXPECT_EQ(diary->monthPicture().pixelColor(100, top), QColor(Qt::red));
  click("SpeedButtonPreviousMonth");
  EXPECT_NE(diary->monthPicture().pixelColor(100, top), QColor(Qt::red));
  EXPECT_EQ(diary->dayRows().size(), 2u);  // the list stays
  click("SpeedButtonNextMonth");
  EXPECT_EQ(diary->monthPicture().pixelColor(100, top), QColor(Qt::red));

  // Clicks on the header or below a 30-day month's last row change nothing.
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(150, 10));
  click("SpeedButtonPreviousMonth");
  // November has 30 days, so the 31st's row position lies below its last row.
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(150, dayRow(31).y()));
  EXPECT_EQ(child<QLabel>("LabelDay")->text(), formatDate(2026, 12, 3));
  EXPECT_EQ(diary->dayRows().size(), 2u);
}

TEST_F(DiaryWindow, HoverOutlinesTheRowUnderTheMouse) {
  auto* picture = child<QLabel>("ImageMonthview");
  // Sends a synthetic move event directly, since the label must react to moves without a button
  // pressed.
  const auto moveTo = [](QWidget* target, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  };
  moveTo(picture, dayRow(5));
  EXPECT_EQ(diary->hoveredDay(), 5);
  const int top = diaryDayRowTop(5, diary->metrics());
  // The hover outline is checked one pixel below the row top.
  EXPECT_EQ(diary->monthPicture().pixelColor(100, top + 1), QColor(Qt::red));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(picture, &leave);
  EXPECT_EQ(diary->hoveredDay(), kDiaryNoDay);
  EXPECT_NE(diary->monthPicture().pixelColor(100, top + 1), QColor(Qt::red));

  // Moving over the rest of the window takes the outline away as well.
  moveTo(picture, dayRow(7));
  EXPECT_EQ(diary->hoveredDay(), 7);
  // A move over the month page outside the picture clears the hovered day.
  moveTo(findNamed<QWidget>(*diary, "TabSheetMonth"), QPoint(600, 400));
  EXPECT_EQ(diary->hoveredDay(), kDiaryNoDay);
}

TEST_F(DiaryWindow, LeapYearFebruaryHas29Rows) {
  choose(1, "2024");
  EXPECT_EQ(shown(), "February 2024");
  ASSERT_GE(diary->shownMonth().days.size(), 1u);
  // The first shown day with learning is the 29th, which exists only in a leap year.
  EXPECT_EQ(diary->shownMonth().days[0].Day, 29);
  QTest::mouseClick(child<QLabel>("ImageMonthview"), Qt::LeftButton, {}, dayRow(29));
  EXPECT_EQ(child<QLabel>("LabelDay")->text(), formatDate(2024, 2, 29));
  EXPECT_EQ(diary->dayRows().size(), 1u);
  EXPECT_EQ(diary->monthPicture().pixelColor(180, dayRow(29).y()), QColor(0, 128, 0));
}

// The year view takes over the month view's year, and clicks in it switch back to a chosen month.
TEST_F(DiaryWindow, YearViewFollowsTheMonthViewAndClicksSwitchBack) {
  choose(1, "2024");
  auto* pages = child<QTabWidget>("PageControlDiary");
  pages->setCurrentIndex(1);
  auto* yearView = child<QComboBox>("ComboBoxYearviewYears");
  EXPECT_EQ(yearView->currentText(), "2024");
  EXPECT_EQ(child<QLabel>("ImageHeatmap")->pixmap().size(), QSize(733, 449));
  EXPECT_EQ(child<QLabel>("ImageYearview")->pixmap().size(), QSize(733, 394));
  EXPECT_EQ(child<QLabel>("ImageHeatmapBar")->pixmap().size(), QSize(472, 24));
  EXPECT_EQ(child<QLabel>("LabelMid")->text(), "50%");
  // The only day of 2024 with learning is the maximum.
  EXPECT_EQ(diary->yearByDaysPicture().pixelColor(61 + 1 + 58, 14 * 29 + 1 + 11), QColor(43, 140, 190));

  // Three steps reach 2026; a fourth stays there as the list's last year.
  click("SpeedButtonYearviewNextYear");
  click("SpeedButtonYearviewNextYear");
  click("SpeedButtonYearviewNextYear");
  EXPECT_EQ(yearView->currentText(), "2026");
  click("SpeedButtonYearviewNextYear");
  EXPECT_EQ(yearView->currentText(), "2026");
  // December of this year has the red header strip.
  EXPECT_EQ(diary->yearByMonthsPicture().pixelColor(183 * 3 + 1 + 170, 2 * 131 + 1 + 5), QColor(Qt::red));

  // A tile: March (row 0, column 2) of 2026.
  child<QTabWidget>("PageControlYear")->setCurrentIndex(1);
  // March is column 2 of row 0, so x 183 * 2 + 1 lands just inside its tile.
  QTest::mouseClick(child<QLabel>("ImageYearview"), Qt::LeftButton, {}, QPoint(183 * 2 + 1, 1));
  EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheetMonth");
  EXPECT_EQ(shown(), "March 2026");

  // A heat map column: the line between two columns does nothing, a column switches.
  pages->setCurrentIndex(1);
  child<QTabWidget>("PageControlYear")->setCurrentIndex(0);
  click("SpeedButtonYearviewPreviousYear");
  // x 61 falls on the line between columns 0 and 1 and is ignored.
  QTest::mouseClick(child<QLabel>("ImageHeatmap"), Qt::LeftButton, {}, QPoint(61, 200));
  EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheetYear");
  // Column 10 at 61 pixels each is November, in 2025 after the step back.
  QTest::mouseClick(child<QLabel>("ImageHeatmap"), Qt::LeftButton, {}, QPoint(61 * 10 + 1, 200));
  EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheetMonth");
  EXPECT_EQ(shown(), "November 2025");
}

// The window's size is read once after layout, then must stay the same on every tab and after
// reopening.
TEST_F(DiaryWindow, KeepsOneSizeThatFitsTheSmallestScreenWhicheverTabIsShown) {
  QApplication::processEvents();
  const QSize opened = diary->size();
  EXPECT_LE(opened.width(), 900);
  EXPECT_LE(opened.height(), 750);
  auto* pages = child<QTabWidget>("PageControlDiary");
  auto* yearPages = child<QTabWidget>("PageControlYear");
  const struct { int page, yearPage; } steps[] = {{1, 0}, {1, 1}, {0, 1}, {1, 0}};
  for (const auto& step : steps) {
    pages->setCurrentIndex(step.page);
    yearPages->setCurrentIndex(step.yearPage);
    QApplication::processEvents();
    EXPECT_EQ(diary->size(), opened) << "tab " << step.page << "/" << step.yearPage;
    // The year view's pictures and legend fit without cutting.
    for (const char* name : {"ImageHeatmap", "ImageYearview", "ImageHeatmapBar", "LabelInfo"}) {
      const QWidget* part = child<QWidget>(name);
      // Hidden parts belong to the other year tab and are skipped.
      if (!part->isVisible()) continue;
      const QRect inWindow(part->mapTo(diary.get(), QPoint(0, 0)), part->size());
      EXPECT_TRUE(diary->rect().contains(inWindow)) << name;
    }
  }
  diary->hide();
  diary->show();
  QApplication::processEvents();
  EXPECT_EQ(diary->size(), opened);
}

// Escape closes the diary and clears the day list, so showing it again returns to today's month.
TEST_F(DiaryWindow, ReopeningStartsAfresh) {
  QTest::mouseClick(child<QLabel>("ImageMonthview"), Qt::LeftButton, {}, dayRow(3));
  click("SpeedButtonPreviousYear");
  child<QTabWidget>("PageControlDiary")->setCurrentIndex(1);
  QTest::keyClick(diary.get(), Qt::Key_Escape);
  EXPECT_FALSE(diary->isVisible());
  EXPECT_TRUE(diary->dayBitmaps().empty());
  diary->show();
  EXPECT_EQ(shown(), "December 2026");
  EXPECT_TRUE(child<QLabel>("LabelDay")->text().isEmpty());
  EXPECT_EQ(child<QListWidget>("ListBoxDayStatistics")->count(), 0);
  EXPECT_EQ(child<QTabWidget>("PageControlDiary")->currentWidget()->objectName(), "TabSheetMonth");
  // No day is selected, so the 3rd's row top carries no red outline.
  EXPECT_NE(diary->monthPicture().pixelColor(100, diaryDayRowTop(3, diary->metrics())), QColor(Qt::red));
}

TEST(DiaryFromDashboard, TheDiaryButtonOpensTheDiary) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  TFormMain window;
  window.show();
  ASSERT_TRUE(window.openVocabularyFile(file.path(), 1));
  bool shownModal = false;
  // The zero-delay timer runs inside the diary's modal loop, checks that the diary is visible and
  // modal, and rejects it so the click can return.
  QTimer::singleShot(0, [&] {
    TFormDiary* diary = window.formDiary();
    shownModal = diary->isVisible() && diary->isModal();
    diary->reject();
  });
  QTest::mouseClick(findNamed<QToolButton>(*window.dashboardPage(), "ToolButtonDashboardDiary"), Qt::LeftButton);
  EXPECT_TRUE(shownModal);
  // Closes the file before the window and its temporary files go away.
  window.closeVocabularyFile();
}

}  // namespace
