/*
 * Tests the dashboard's pure logic, which turns a lesson table of text cells into view state
 * without drawing anything. It covers the stored learning direction and its cycling, the learning
 * request a button yields for a selection, and the visibility, enabling and hint text of the
 * box-overview and selection buttons. It also covers the lower-right panel page and tabs and how
 * lesson grid columns shrink to fit. Each table comes from lessonTable, built from rows whose
 * cells follow the column order in the comment above it.
 */
#include <gtest/gtest.h>

#include "dashboard/dashboard_logic.h"

namespace {

// Lesson rows: name, items, boxes 1..5, unlearned, phases, time, last, days.
TLessonTable lessonTable(const std::vector<QStringList>& rows) {
  TLessonTable table(kLessonColumns);
  table.rows = rows;
  return table;
}

// Column sums over all three lessons are boxes 1, 2, 2, 4, 6 and 15 items. Colours alone has 1, 2,
// 2, 0, 0, and Empty has no items; the selection tests use these to enable or disable buttons.
const TLessonTable kThreeLessons = lessonTable({
    {"Animals", "10", "0", "0", "0", "4", "6", "6", "", "", "", ""},
    {"Colours", "5", "1", "2", "2", "0", "0", "0", "3", "1 min 0 s", "2024/03/01 10:00:00", "12"},
    {"Empty", "0", "0", "0", "0", "0", "0", "0", "", "", "", ""},
});

TEST(DashboardDirection, StoredValuesAndSwitching) {
  EXPECT_EQ(normalizedDirection("2"), "2");
  EXPECT_EQ(normalizedDirection("3"), "3");
  // Only the exact strings "2" and "3" are kept; a leading space or any other text falls back to
  // "1".
  for (const char* other : {"1", "", "4", " 2", "x"}) EXPECT_EQ(normalizedDirection(other), "1") << other;
  EXPECT_EQ(nextDirection("1"), "2");
  EXPECT_EQ(nextDirection("2"), "3");
  EXPECT_EQ(nextDirection("3"), "1");
  // Junk gives "1", not the successor of its normalised value, which would be "2".
  EXPECT_EQ(nextDirection("junk"), "1");
}

TEST(LearningRequests, EachButtonForNoneOneAndSeveralLessons) {
  using B = LearningButton;
  struct Case {
    B button;
    int selected;
    bool limit;
    std::optional<std::tuple<int, bool, bool>> expected;  // type, allLessons, limitTo30
  };
  // The All and QA buttons ignore the selection and always set allLessons and limitTo30. Range and
  // selection buttons need at least one selected lesson, or there is no request. Box ranges follow
  // the limit flag, while BoxTotalRange never limits even when asked. BoxTotalRange and
  // SelectionPepper change their type between one lesson and several.
  const Case cases[] = {
      {B::Box1All, 0, false, {{8, true, true}}},        {B::Box5All, 3, false, {{12, true, true}}},
      {B::Box3Range, 1, false, {{3, false, false}}},    {B::Box3Range, 1, true, {{3, false, true}}},
      {B::Box1Range, 2, true, {{8, false, true}}},      {B::Box5Range, 4, false, {{12, false, false}}},
      {B::Box2Range, 0, true, std::nullopt},            {B::BoxTotalRange, 1, true, {{7, false, false}}},
      {B::BoxTotalRange, 2, true, {{14, false, false}}}, {B::BoxTotalRange, 0, false, std::nullopt},
      {B::SelectionPepper, 1, false, {{6, false, true}}}, {B::SelectionPepper, 3, false, {{13, false, true}}},
      {B::SelectionPepper, 0, false, std::nullopt},     {B::SelectionRandom, 1, false, {{15, false, true}}},
      {B::SelectionRandom, 5, false, {{15, false, true}}}, {B::QAPepper, 0, false, {{13, true, true}}},
      {B::QARandom, 2, false, {{15, true, true}}},      {B::QAAuto, 1, false, {{16, true, true}}},
  };
  for (const Case& c : cases) {
    const auto request = learningRequestFor(c.button, c.selected, c.limit);
    SCOPED_TRACE(testing::Message() << "button " << static_cast<int>(c.button) << ", " << c.selected << " selected");
    // Presence is compared first, so the dereferences below run only when both sides hold a value.
    ASSERT_EQ(request.has_value(), c.expected.has_value());
    if (!request) continue;
    EXPECT_EQ(request->type, std::get<0>(*c.expected));
    EXPECT_EQ(request->allLessons, std::get<1>(*c.expected));
    EXPECT_EQ(request->limitTo30, std::get<2>(*c.expected));
  }
}

TEST(BoxOverviewState, CountsAndButtonsPerDirection) {
  const BoxOverviewState state = computeBoxOverview(kThreeLessons, "1");
  EXPECT_EQ(state.counts, (BoxCounts{1, 2, 2, 4, 6}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(state.boxAll[i].visible);
    EXPECT_TRUE(state.boxAll[i].enabled);
  }
  EXPECT_EQ(state.boxAll[2].hint, "Learn all lessons with box no. 3 (30 vocabulary items max)");
  EXPECT_TRUE(state.qaPepper.visible && state.qaPepper.enabled);
  EXPECT_TRUE(state.qaAuto.visible && state.qaRandom.visible);

  // Direction "2" with only boxes 1 and 2 filled: the box 3 button stays visible but disabled, and
  // the pepper quick access is likewise visible but disabled, with boxes 4 and 5 empty.
  const BoxOverviewState noHighBoxes =
      computeBoxOverview(lessonTable({{"A", "3", "1", "2", "0", "0", "0", "0", "", "", "", ""}}), "2");
  EXPECT_EQ(noHighBoxes.counts, (BoxCounts{1, 2, 0, 0, 0}));
  EXPECT_FALSE(noHighBoxes.boxAll[2].enabled);
  EXPECT_TRUE(noHighBoxes.boxAll[1].enabled);
  EXPECT_FALSE(noHighBoxes.qaPepper.enabled);
  EXPECT_TRUE(noHighBoxes.qaPepper.visible);
}

TEST(BoxOverviewState, MixedDirectionKeepsOnlyTheRandomQuickAccess) {
  // "-" box cells count as zero, so all sums are zero although the lesson has three items.
  const TLessonTable mixed = lessonTable({{"A", "3", "-", "-", "-", "-", "-", "-", "2", "1 s", "x", "1"}});
  const BoxOverviewState state = computeBoxOverview(mixed, "3");
  EXPECT_EQ(state.counts, (BoxCounts{0, 0, 0, 0, 0}));
  for (const ButtonState& button : state.boxAll) EXPECT_FALSE(button.visible);
  EXPECT_FALSE(state.qaAuto.visible);
  EXPECT_FALSE(state.qaPepper.visible);
  EXPECT_TRUE(state.qaRandom.visible && state.qaRandom.enabled);
}

TEST(BoxOverviewState, NoLessonsHidesEveryButton) {
  const BoxOverviewState state = computeBoxOverview(lessonTable({}), "1");
  for (const ButtonState& button : state.boxAll) EXPECT_FALSE(button.visible);
  EXPECT_FALSE(state.qaAuto.visible || state.qaRandom.visible || state.qaPepper.visible);
}

TEST(SelectionState, OneLesson) {
  // Index 1 is Colours, whose boxes 4 and 5 are empty. Without the limit every hint says all
  // vocabulary items, and the random-selection button gets no hint for a single lesson.
  const SelectionState state = computeSelection(kThreeLessons, {1}, "1", false);
  EXPECT_EQ(state.selectedLessons, 1);
  EXPECT_EQ(state.label, "1 lesson(s) selected.");
  EXPECT_EQ(state.boxSums, (BoxCounts{1, 2, 2, 0, 0}));
  EXPECT_EQ(state.totalSum, 5);
  EXPECT_TRUE(state.buttonImages);
  const bool enabled[] = {true, true, true, false, false};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state.boxRange[i].enabled, enabled[i]) << i;
  EXPECT_EQ(state.boxRange[0].hint, "Learn selected lesson with box no. 1 (all vocabulary items)");
  EXPECT_EQ(state.boxTotalRange, (ButtonState{true, true, "Learn selected lesson (all vocabulary items)"}));
  EXPECT_EQ(state.selectionRandom.hint, "");
  EXPECT_FALSE(state.selectionPepper.enabled);
  EXPECT_EQ(state.selectionPepper.hint, "Learn selected lesson with boxes 4 and 5 (all vocabulary items)");

  const SelectionState limited = computeSelection(kThreeLessons, {1}, "1", true);
  EXPECT_EQ(limited.boxRange[4].hint, "Learn selected lesson with box no. 5 (30 vocabulary items max)");
}

TEST(SelectionState, SeveralLessonsSumTheirColumns) {
  // Rows may be reported once per range that holds them; each lesson counts once.
  const SelectionState state = computeSelection(kThreeLessons, {0, 1, 1, 2}, "1", true);
  EXPECT_EQ(state.selectedLessons, 3);
  EXPECT_EQ(state.label, "3 lesson(s) selected.");
  // Counting index 1 once gives 15 items; counting it twice would give 20.
  EXPECT_EQ(state.boxSums, (BoxCounts{1, 2, 2, 4, 6}));
  EXPECT_EQ(state.totalSum, 15);
  for (const ButtonState& button : state.boxRange) EXPECT_TRUE(button.enabled);
  EXPECT_EQ(state.boxRange[1].hint, "Learn selected lessons with box no. 2 (30 vocabulary items max)");
  // The total-range hint keeps "all vocabulary items" with the limit on, matching the request
  // test, where BoxTotalRange never sets limitTo30.
  EXPECT_EQ(state.boxTotalRange.hint, "Learn selected lessons (all vocabulary items)");
  EXPECT_TRUE(state.selectionRandom.enabled);
  EXPECT_EQ(state.selectionRandom.hint,
            "Learn random selection of selected lessons with all boxes (30 vocabulary items max)");
  EXPECT_TRUE(state.selectionPepper.enabled);
  EXPECT_EQ(state.selectionPepper.hint, "Learn selected lessons with boxes 4 and 5 (30 vocabulary items max)");
}

TEST(SelectionState, EmptyLessonAndNoSelection) {
  // Selecting only the lesson without items disables every button, even though one lesson is
  // selected.
  const SelectionState empty = computeSelection(kThreeLessons, {2}, "1", false);
  for (const ButtonState& button : empty.boxRange) EXPECT_FALSE(button.enabled);
  EXPECT_FALSE(empty.boxTotalRange.enabled);
  EXPECT_FALSE(empty.selectionRandom.enabled);
  EXPECT_FALSE(empty.selectionPepper.enabled);

  const SelectionState none = computeSelection(kThreeLessons, {}, "1", false);
  EXPECT_EQ(none.selectedLessons, 0);
  EXPECT_EQ(none.label, "0 lesson(s) selected.");
  EXPECT_FALSE(none.buttonImages);
  EXPECT_FALSE(none.boxTotalRange.enabled || none.selectionRandom.enabled || none.selectionPepper.enabled);
}

TEST(SelectionState, MixedDirectionOnlyAllowsWholeLessonsAndRandom) {
  const TLessonTable mixed = lessonTable({{"A", "3", "-", "-", "-", "-", "-", "-", "", "", "", ""},
                                          {"B", "4", "-", "-", "-", "-", "-", "-", "", "", "", ""}});
  // The mixed cells keep box and pepper buttons disabled, while the total of 3 + 4 items still
  // allows whole lessons and the random selection.
  const SelectionState state = computeSelection(mixed, {0, 1}, "3", false);
  EXPECT_EQ(state.totalSum, 7);
  for (const ButtonState& button : state.boxRange) EXPECT_FALSE(button.enabled);
  EXPECT_FALSE(state.selectionPepper.enabled);
  EXPECT_TRUE(state.boxTotalRange.enabled);
  EXPECT_TRUE(state.selectionRandom.enabled);
}

TEST(LowerRightPanel, PageAndCaption) {
  struct Case {
    int selected;
    bool statisticsEmpty;
    bool vocabularyEmpty;
    PanelPage page;
    const char* caption;
  };
  // In these cases no selection always gives FileEmpty, and items with empty statistics give
  // NotYetLearned for any selection count. Otherwise one lesson or several decide the page,
  // including lessons without items, where both flags are set.
  const Case cases[] = {
      {0, true, true, PanelPage::FileEmpty, "General information"},
      {1, true, true, PanelPage::OneLessonSelected, "Statistics"},  // lessons without items
      {1, false, false, PanelPage::OneLessonSelected, "Statistics"},
      {3, false, false, PanelPage::MultipleLessonsSelected, "Statistics"},
      {0, false, false, PanelPage::FileEmpty, "General information"},
      {1, true, false, PanelPage::NotYetLearned, "General information"},  // items, never learned
      {4, true, false, PanelPage::NotYetLearned, "General information"},
  };
  for (const Case& c : cases) {
    const PanelPage page = selectionPanelPage(c.selected, c.statisticsEmpty, c.vocabularyEmpty);
    EXPECT_EQ(page, c.page) << c.selected << c.statisticsEmpty << c.vocabularyEmpty;
    EXPECT_EQ(panelCaption(page), c.caption);
  }
}

TEST(LowerRightPanel, TabsOfOneLesson) {
  // In these cases the boxes tab needs a non-zero first argument and the statistics tab needs both
  // arguments non-zero.
  EXPECT_FALSE(oneLessonTabs(0, 0).boxes);
  EXPECT_FALSE(oneLessonTabs(0, 3).statistics);
  EXPECT_TRUE(oneLessonTabs(5, 0).boxes);
  EXPECT_FALSE(oneLessonTabs(5, 0).statistics);
  EXPECT_TRUE(oneLessonTabs(5, 2).statistics);
}

// Natural widths: name 150, items 30, five boxes, unlearned and phases 28
// each, total time 90, learned last 130, days 28: 624 pixels in all.
const std::vector<int> kNatural = {150, 30, 28, 28, 28, 28, 28, 28, 28, 90, 130, 28};

TEST(LessonGridColumns, NamesGiveWayBeforeTheLearningTimes) {
  struct Case {
    const char* name;
    int available;
    std::vector<int> expected;
  };
  // With 80 as the name's minimum, being 50 pixels short takes the name from 150 to 100, and 70
  // short stops it at 80. At 90 short, the last 20 come from the two time columns in proportion to
  // their width above 28 (62 and 102 of 164), giving 83 and 117. At 300 both times reach 28 and
  // the widths stay wider than available.
  const Case cases[] = {
      {"AllFit", 630, kNatural},
      {"ExactlyFit", 624, kNatural},
      {"NameShrinks", 574, {100, 30, 28, 28, 28, 28, 28, 28, 28, 90, 130, 28}},
      {"NameStopsAtItsMinimum", 554, {80, 30, 28, 28, 28, 28, 28, 28, 28, 90, 130, 28}},
      // 20 more pixels come from the times: 62 and 102 spare, in proportion.
      {"TimesShareTheRest", 534, {80, 30, 28, 28, 28, 28, 28, 28, 28, 83, 117, 28}},
      {"TimesStopAtTheSmallestColumn", 300, {80, 30, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28}},
  };
  for (const Case& c : cases) {
    const std::vector<int> widths = fitLessonColumnWidths(kNatural, c.available, 80);
    EXPECT_EQ(widths, c.expected) << c.name;
  }
}

TEST(LessonGridColumns, ANameNarrowerThanItsMinimumKeepsItsWidth) {
  std::vector<int> natural = kNatural;
  // A natural width of 60 is already under the 80 minimum, so the name has nothing to give and is
  // not widened either; the natural total becomes 534.
  natural[0] = 60;
  // 10 pixels too many, all from the times: 3 of 62 spare, 7 of 102.
  std::vector<int> expected = natural;
  expected[9] = 87;
  expected[10] = 123;
  EXPECT_EQ(fitLessonColumnWidths(natural, 524, 80), expected);
}

}  // namespace
