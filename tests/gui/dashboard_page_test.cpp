/*
 * Tests DashboardPage on its own, outside the main window: which panel, captions, button states,
 * counts and tooltips it shows for different files, selections and directions, and which
 * LearningRequest each button or function key emits. showDashboard opens the fixture file, builds
 * the page, records learningRequested into requests, shows it and calls dashboard_show with a
 * direction, so a test builds lessons, items and phases before calling it. TearDown destroys the
 * page before closing the file. LearnedFile supplies a two-lesson file with learning history for
 * the tests that need one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>

#include "gui/widget_lookup.h"
#include "base/helper_functions.h"
#include "base/preferences.h"
#include "dashboard/ui/dashboard_page.h"
#include "data/settings.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"

namespace {

class DashboardPageTest : public ::testing::Test {
protected:
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  VocabularyBuilder build{file};
  // Both are optional so each test decides when they are built; QueueNumberTurnsRedFromThirty
  // resets and rebuilds them in a loop.
  std::optional<OpenedVocabularyFile> open;
  std::optional<DashboardPage> page;
  std::vector<LearningRequest> requests;

  // A direction of 0 leaves the page to the stored LastDirection setting;
  // DirectionSwitchingCyclesAndIsStored shows an invalid stored value being replaced by 1.
  void showDashboard(int direction = 0) {
    open.emplace(file.path());
    ASSERT_TRUE(open->ok());
    page.emplace();
    QObject::connect(&*page, &DashboardPage::learningRequested,
                     [this](const LearningRequest& request) { requests.push_back(request); });
    page->resize(1100, 760);
    page->show();
    page->dashboard_show(direction);
  }
  void TearDown() override {
    // The page goes first because it reads from the open file.
    page.reset();
    open.reset();
  }

  template <typename T = QToolButton>
  T* child(const char* name) {
    return findNamed<T>(*page, name);
  }
  // isHidden checks only the button's own hidden flag, so the answer does not depend on whether
  // the page or its tabs are visible; a button counts as usable only when not hidden and enabled.
  bool usable(const char* name) {
    auto* button = child<QToolButton>(name);
    return !button->isHidden() && button->isEnabled();
  }
  // The tests expect index 0 for a file without lessons, 1 for one selected lesson with
  // statistics, 2 for several selected lessons and 3 for items without statistics.
  int panelPage() { return child<QStackedWidget>("NotebookLearningProgress")->currentIndex(); }
  QString caption() { return child<QGroupBox>("GroupBoxInformationStatistics")->title(); }
  QTableWidget* grid() { return child<QTableWidget>("StringGridLessonsDashboard"); }
  // Ctrl+A on the grid selects every lesson row.
  void selectAll() { QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier); }
};

// Two lessons: "Animals" with items in boxes 1, 4 and 5 learned in both
// directions, "Colours" with two never-learned items.
class LearnedFile : public DashboardPageTest {
protected:
  void SetUp() override {
    const int animals = build.lesson("Animals");
    const int colours = build.lesson("Colours");
    build.items({testItem(animals, "cat", "Katze", 1, 2, kDay, kDay, 3, 1),
                 testItem(animals, "dog", "Hund", 4, 5, 2 * kDay, 2 * kDay, 1, 1),
                 testItem(animals, "cow", "Kuh", 5, 5, 3 * kDay, 3 * kDay, 2, 2),
                 testItem(colours, "red", "rot"),
                 testItem(colours, "blue", "blau")});
    // Only Animals gets phases, two of them; Colours has none, which is what hides its statistics
    // tab later.
    build.phase({animals, {}, kDay, 300, 1, 10});
    build.phase({animals, {}, 2 * kDay, 120, 1, 10});
  }
};

TEST_F(DashboardPageTest, FileWithoutLessonsShowsTheInstructions) {
  showDashboard();
  // With no lessons every quick-access and box-for-all button is hidden, not merely disabled.
  for (const char* name : {"SpeedButtonBox1All", "SpeedButtonBox5All", "SpeedButtonQAAuto", "SpeedButtonQARandom",
                           "SpeedButtonQAPepper"})
    EXPECT_TRUE(child(name)->isHidden()) << name;
  EXPECT_EQ(panelPage(), 0);
  EXPECT_EQ(caption(), "General information");
  EXPECT_EQ(child<QLabel>("LabelDashboardLessonsSelected")->text(), "0 lesson(s) selected.");
  EXPECT_FALSE(usable("SpeedButtonBoxTotalRange"));
  EXPECT_FALSE(usable("SpeedButtonSelectionRandom"));
  // An empty file is not an error case: no message box may appear.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DashboardPageTest, ItemsWithoutStatisticsExplainTheMethods) {
  const int lesson = build.lesson("Verbs");
  build.items({testItem(lesson, "go", "gehen"), testItem(lesson, "see", "sehen")});
  showDashboard();
  // One lesson gives one grid row.
  EXPECT_EQ(grid()->rowCount(), 1);
  // Panel 3 appears before any selection and stays after selecting all, since no item has
  // statistics yet.
  EXPECT_EQ(panelPage(), 3);
  EXPECT_EQ(caption(), "General information");
  // What to do comes before how the methods work.
  const QString explanation = QTextDocumentFragment::fromHtml(child<QLabel>("LabelNotYetLearned")->text()).toPlainText();
  EXPECT_TRUE(explanation.startsWith("You have not learned with this file yet. Select lessons in the list and start "
                                     "with a button under \"Selection\", or press F5 to let the learning wizard choose."))
      << explanation.toStdString();
  EXPECT_TRUE(explanation.contains("You can choose between two learning methods and two query types:"));
  selectAll();
  EXPECT_EQ(panelPage(), 3);
  EXPECT_TRUE(usable("SpeedButtonQAAuto"));
  EXPECT_TRUE(usable("SpeedButtonQAPepper")) << "new items wait in box 5";
  EXPECT_TRUE(usable("SpeedButtonBox5All"));
  // No item sits in box 4, so its button is disabled while box 5, holding the new items, stays
  // usable.
  EXPECT_FALSE(child("SpeedButtonBox4All")->isEnabled());
  // The direction is changed through the setting and the items are moved in the 21 boxes; after a
  // refresh the page follows that setting, so box 3 becomes usable and boxes 4 and 5 are empty.
  db_setSetting("LastDirection", "2");
  file.exec("UPDATE Vocabulary SET Box21 = 3");
  page->dashboard_update(-1);
  EXPECT_FALSE(usable("SpeedButtonQAPepper")) << "boxes 4 and 5 hold nothing";
  EXPECT_TRUE(usable("SpeedButtonBox3All"));
}

TEST_F(LearnedFile, OneLessonSelected) {
  showDashboard();
  // Showing the page selects the first lesson, Animals, without a click.
  EXPECT_EQ(page->selectedLessonNames(), QStringList{"Animals"});
  EXPECT_EQ(panelPage(), 1);
  EXPECT_EQ(caption(), "Statistics");
  auto* tabs = child<QTabWidget>("PageControlOneLesson");
  EXPECT_TRUE(tabs->isTabVisible(1));
  EXPECT_TRUE(tabs->isTabVisible(2));
  // One entry per phase, matching the two phases built for Animals.
  EXPECT_EQ(child<QListWidget>("ListBoxLessonStatistics")->count(), 2);
  // Usable range buttons follow the boxes the three Animals items occupy: 1, 4 and 5, so boxes 2
  // and 3 stay unusable.
  const bool rangeUsable[] = {true, false, false, true, true};
  const char* ranges[] = {"SpeedButtonBox1Range", "SpeedButtonBox2Range", "SpeedButtonBox3Range",
                          "SpeedButtonBox4Range", "SpeedButtonBox5Range"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(usable(ranges[i]), rangeUsable[i]) << ranges[i];
  EXPECT_TRUE(usable("SpeedButtonSelectionPepper"));
  EXPECT_EQ(child<QLabel>("LabelDashboardCountBox4")->text(), "1");
  // Box 4 holds one Animals item and the lesson has three in total.
  EXPECT_EQ(child<QLabel>("LabelDashboardCountBoxTotal")->text(), "3");
  EXPECT_EQ(child("SpeedButtonBoxTotalRange")->toolTip(), "Learn selected lesson (all vocabulary items)");
  // Random selection has no tooltip with a single lesson; SeveralLessonsSelected shows it usable
  // once two are selected.
  EXPECT_EQ(child("SpeedButtonSelectionRandom")->toolTip(), "");

  QTest::mouseClick(child("SpeedButtonBox4Range"), Qt::LeftButton);
  // The limit is switched on between the two clicks, so the first request carries no limit and the
  // second does; the tooltip text changes at once too.
  child<QCheckBox>("CheckBoxLimitTo30")->setChecked(true);
  EXPECT_EQ(child("SpeedButtonBox1Range")->toolTip(), "Learn selected lesson with box no. 1 (30 vocabulary items max)");
  QTest::mouseClick(child("SpeedButtonBox1Range"), Qt::LeftButton);
  ASSERT_EQ(requests.size(), 2u);
  // For range buttons the request type equals the box number: 4 for the first click, 1 for the
  // second.
  EXPECT_EQ(requests[0], (LearningRequest{4, false, false, "Animals", {"Animals"}}));
  EXPECT_EQ(requests[1], (LearningRequest{1, false, true, "Animals", {"Animals"}}));
}

TEST_F(LearnedFile, NeverLearnedLessonHidesItsStatisticsTab) {
  showDashboard();
  // Row 1 is the second lesson, Colours, which has no phases and only unlearned items.
  grid()->selectRow(1);
  EXPECT_EQ(page->selectedLessonNames(), QStringList{"Colours"});
  auto* tabs = child<QTabWidget>("PageControlOneLesson");
  EXPECT_FALSE(tabs->isTabVisible(1));
  EXPECT_TRUE(tabs->isTabVisible(2));
  EXPECT_FALSE(usable("SpeedButtonBox1Range"));
  // Box 5 stays usable because the new Colours items wait there, while box 1 holds none of them.
  EXPECT_TRUE(usable("SpeedButtonBox5Range"));
}

TEST_F(LearnedFile, SeveralLessonsSelected) {
  showDashboard();
  selectAll();
  EXPECT_EQ(child<QLabel>("LabelDashboardLessonsSelected")->text(), "2 lesson(s) selected.");
  EXPECT_EQ(panelPage(), 2);
  EXPECT_EQ(caption(), "Statistics");
  // Box 5 holds the Animals item in box 5 plus the two Colours items, giving 3 of the 5 items.
  EXPECT_EQ(child<QLabel>("LabelDashboardCountBox5")->text(), "3");
  EXPECT_EQ(child<QLabel>("LabelDashboardCountBoxTotal")->text(), "5");
  EXPECT_TRUE(usable("SpeedButtonSelectionRandom"));

  // The total-range click sends no limit, while the pepper and box-5-for-all clicks send limitTo30
  // without the check box being touched; only the last one covers all lessons.
  QTest::mouseClick(child("SpeedButtonBoxTotalRange"), Qt::LeftButton);
  QTest::mouseClick(child("SpeedButtonSelectionPepper"), Qt::LeftButton);
  QTest::mouseClick(child("SpeedButtonBox5All"), Qt::LeftButton);
  ASSERT_EQ(requests.size(), 3u);
  const QStringList both{"Animals", "Colours"};
  EXPECT_EQ(requests[0].type, 14);
  EXPECT_FALSE(requests[0].limitTo30);
  EXPECT_EQ(requests[0].lessons, both);
  EXPECT_EQ(requests[1].type, 13);
  EXPECT_TRUE(requests[1].limitTo30);
  EXPECT_EQ(requests[2].type, 12);
  EXPECT_TRUE(requests[2].allLessons && requests[2].limitTo30);
}

TEST_F(LearnedFile, DirectionSwitchingCyclesAndIsStored) {
  showDashboard();
  const char* expected[] = {"2", "3", "1"};
  for (const char* direction : expected) {
    // Each click moves the direction on, 1 to 2 to 3 and back to 1, and both the stored setting
    // and direction() follow it.
    QTest::mouseClick(child("SpeedButtonDashboardDirection"), Qt::LeftButton);
    EXPECT_EQ(db_getSetting("LastDirection"), direction);
    EXPECT_EQ(page->direction(), direction);
  }
  // An explicit direction passed to dashboard_show is stored as well.
  page->dashboard_show(3);
  EXPECT_EQ(db_getSetting("LastDirection"), "3");
  // A stored value outside 1 to 3 is replaced by 1 when the page is shown with direction 0.
  db_setSetting("LastDirection", "7");
  page->dashboard_show(0);
  EXPECT_EQ(db_getSetting("LastDirection"), "1");
}

TEST_F(LearnedFile, MixedDirectionOnlyOffersWholeLessonsAndRandom) {
  showDashboard(3);
  for (const char* name : {"SpeedButtonBox1All", "SpeedButtonBox5All", "SpeedButtonQAAuto", "SpeedButtonQAPepper"})
    EXPECT_TRUE(child(name)->isHidden()) << name;
  EXPECT_TRUE(usable("SpeedButtonQARandom"));
  for (const char* name : {"SpeedButtonBox1Range", "SpeedButtonBox5Range", "SpeedButtonSelectionPepper"})
    EXPECT_FALSE(child(name)->isEnabled()) << name;
  EXPECT_TRUE(usable("SpeedButtonBoxTotalRange"));
  // In the mixed direction the grid shows "-" in column 2 instead of a count, and the queue
  // figures and their icons are left empty or hidden.
  EXPECT_EQ(grid()->item(0, 2)->text(), "-");
  EXPECT_TRUE(child<QLabel>("LabelHowManyInQueue")->text().isEmpty());
  EXPECT_TRUE(child<QLabel>("ImageHowManyInQueue")->isHidden());
  EXPECT_TRUE(child<QLabel>("ImageHowManyUnlearned")->isHidden());

  page->handleFunctionKey(116);  // the wizard is hidden: nothing
  page->handleFunctionKey(117);
  // Only the second key code produces a request, of type 15 covering all lessons.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, 15);
  EXPECT_TRUE(requests[0].allLessons);
}

TEST_F(LearnedFile, FunctionKeysClickTheQuickAccessButtons) {
  showDashboard(1);
  // handleFunctionKey returns true for codes it handles and false for 115, which emits nothing;
  // two requests follow, of types 16 and 13.
  EXPECT_TRUE(page->handleFunctionKey(116));
  EXPECT_TRUE(page->handleFunctionKey(118));
  EXPECT_FALSE(page->handleFunctionKey(115));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].type, 16);
  EXPECT_EQ(requests[1].type, 13);
}

TEST_F(DashboardPageTest, QueueNumberTurnsRedFromThirty) {
  const int lesson = build.lesson("Due");
  std::vector<VocabularyBuilder::Item> items;
  // Thirty items in one lesson, each built with the same boxes and learning age so that all of
  // them count as due.
  for (int i = 0; i < 30; ++i) items.push_back(testItem(lesson, QString::number(i), "x", 5, 5, 2 * kDay));
  build.items(items);
  for (const int due : {30, 29}) {
    // The second pass clears the learning time of item 1 while no page or file is open, leaving 29
    // due items.
    if (due == 29) file.exec("UPDATE Vocabulary SET LastLearned12 = '' WHERE VocabularyID = 1");
    showDashboard(1);
    auto* label = child<QLabel>("LabelHowManyInQueue");
    EXPECT_EQ(label->text(), QString::number(due));
    // The label turns red at 30 or more and stays black at 29.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), due >= 30 ? QColor(Qt::red) : QColor(Qt::black));
    // Both are reset so the next pass opens the changed file and builds a new page.
    page.reset();
    open.reset();
  }
}

// The learning times sit right beside their clock icons, with nothing
// between them that could be read as part of the time.
TEST_F(LearnedFile, RecentlyShowsEachValueBesideItsIcon) {
  showDashboard(1);
  auto* box = child<QGroupBox>("GroupBoxRecently");
  auto* layout = qobject_cast<QGridLayout*>(box->layout());
  ASSERT_NE(layout, nullptr);
  const std::pair<const char*, const char*> rows[] = {{"ImageDashboard24", "Label24hours"},
                                                      {"ImageDashboard72", "Label72hours"},
                                                      {"ImageHowManyInQueue", "LabelHowManyInQueue"},
                                                      {"ImageHowManyUnlearned", "LabelHowManyUnlearned"}};
  for (const auto& [image, value] : rows) {
    // The value position starts different from the image position, so if neither lookup writes a
    // position the row check still fails.
    int imageRow = -1, imageColumn = -1, valueRow = -2, valueColumn = -2, span = 0;
    // span receives both row and column span and is not checked.
    layout->getItemPosition(layout->indexOf(child<QLabel>(image)), &imageRow, &imageColumn, &span, &span);
    layout->getItemPosition(layout->indexOf(child<QLabel>(value)), &valueRow, &valueColumn, &span, &span);
    EXPECT_EQ(valueRow, imageRow) << value;
    EXPECT_EQ(valueColumn, imageColumn + 1) << value;
  }
  QStringList texts;
  // Every label in the group is collected, including the value labels, so no label may read "24 h"
  // or "72 h".
  for (const QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
  EXPECT_FALSE(texts.contains("24 h")) << texts.join('|').toStdString();
  EXPECT_FALSE(texts.contains("72 h")) << texts.join('|').toStdString();
}

TEST_F(LearnedFile, FileInformationFollowsItsPreference) {
  showDashboard();
  EXPECT_FALSE(child<QGroupBox>("GroupBoxFileInfos")->isHidden());
  // The title label shows the title the fixture file carries.
  EXPECT_EQ(child<QLabel>("LabelGroupBoxInfoTitle")->text(), "Fixture");
  writePreference(pref::DashboardDontShowFileInformation, "1");
  // The preference is read on refresh, so writing it alone does not hide the group.
  page->dashboard_update(-1);
  EXPECT_TRUE(child<QGroupBox>("GroupBoxFileInfos")->isHidden());
}


// A megabyte in one line as title and lesson name (another tool may write
// that) is shown cut with "…"; laying it out whole froze the page for seconds.
// Selecting the lesson still reaches it by its full name.
TEST_F(DashboardPageTest, HugeTitleAndLessonNameAreShownCut) {
  // 1 << 20 is 1,048,576 characters, written unchanged into the Settings table and used as the
  // lesson name.
  const QString huge(1 << 20, QLatin1Char('x'));
  file.exec(QStringLiteral("UPDATE Settings SET Value = '%1' WHERE Name = 'Title'").arg(huge));
  const int lesson = build.lesson(huge);
  build.items({testItem(lesson, "one")});
  showDashboard();
  const QString title = child<QLabel>("LabelGroupBoxInfoTitle")->text();
  // The label and the grid cell both show the shortened form from shownText, ending in U+2026.
  EXPECT_EQ(title, shownText(huge));
  EXPECT_TRUE(title.endsWith(QChar(0x2026)));
  EXPECT_EQ(grid()->item(0, 0)->text(), shownText(huge));
  // The page still returns the full, uncut name for the selected lesson.
  EXPECT_EQ(page->firstSelectedLessonName(), huge);
}

// The hints of the calendar and the lesson tiles wait for the mouse to rest a
// moment, come up without a further move, and go when the mouse leaves.
TEST_F(LearnedFile, PictureHintsFollowTheMouseAfterAPause) {
  showDashboard();
  // Steps back one day at a time until Monday, so the expected hint names the Monday of the
  // current week, or today if it is Monday.
  QDate monday = QDate::currentDate();
  while (monday.dayOfWeek() != Qt::Monday) monday = monday.addDays(-1);
  struct Case {
    const char* picture;
    int tab;  // of the tab widget holding it
    const char* tabs;
    QPoint at;
    QString hintStart;
  };
  const Case cases[] = {
      {"ImageDashboardMultipleWeeks", 0, "PageControlDashboardTop", {78, 26},
       "Mo, " + monday.toString(QStringLiteral("yyyy/MM/dd")) + "\n"},
      {"ImageOneLessonBoxesImage", 2, "PageControlOneLesson", {15, 15}, "No. 1/3\nBox: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    // The tab holding the picture is made current first, because a hidden picture gets no mouse
    // events and the visibility assert would fail.
    child<QTabWidget>(c.tabs)->setCurrentIndex(c.tab);
    auto* picture = child<QLabel>(c.picture);
    ASSERT_TRUE(picture->isVisible());
    // A single move with no buttons; no further move follows, so the hint must appear from the
    // pause alone.
    QMouseEvent move(QEvent::MouseMove, c.at, picture->mapToGlobal(c.at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    EXPECT_FALSE(QToolTip::isVisible()) << "not at once";
    // Waits up to 2000 ms for the delayed hint to appear.
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_TRUE(QToolTip::text().startsWith(c.hintStart)) << QToolTip::text().toStdString();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    // A Leave event alone must hide the hint within 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  }
}

}  // namespace
