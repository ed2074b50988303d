/*
 * Holds the dashboard's widget-free decisions: the learning direction as text "1", "2" or "3", the
 * learning request type for each button, the enabled state, visibility and hints of the box and
 * selection buttons, the panel page and the fitting of lesson column widths. State is built from
 * the lesson table's cells and returned in structures for the caller to apply; nothing here keeps
 * state between calls. Table column 1 is read as a total and columns 2 to 6 as boxes 1 to 5.
 */
#include "dashboard/dashboard_logic.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>
#include <set>

#include "resources/resource_strings.h"

namespace {

// Turns a zero-based box index into its one-based digit.
QString boxDigit(int i) { return QString::number(i + 1); }

// Hints of the quick access buttons belong to the window's own captions.
QString windowText(const char* text) { return QCoreApplication::translate("TFormMain", text); }

}  // namespace

// Anything but "2" or "3", including an empty string or "1 ", becomes "1".
QString normalizedDirection(const QString& stored) {
  if (stored == QLatin1String("2") || stored == QLatin1String("3")) return stored;
  return QStringLiteral("1");
}

bool isMixedDirection(const QString& direction) { return direction == QLatin1String("3"); }

// Cycles 1 → 2 → 3 → 1; unknown values restart at "2" only after first becoming "1" here.
QString nextDirection(const QString& direction) {
  if (direction == QLatin1String("1")) return QStringLiteral("2");
  if (direction == QLatin1String("2")) return QStringLiteral("3");
  return QStringLiteral("1");
}

// Trimmed text is parsed: " 12 " gives 12; empty or non-numeric cells give 0.
int cellNumber(const TLessonTable& table, int column, int row) {
  bool ok = false;
  const int value = table.cell(column, row).trimmed().toInt(&ok);
  return ok ? value : 0;
}

// Box "all" buttons give types 8 to 12 for boxes 1 to 5, always with the limit. A box range gives
// the box number for one lesson and 7 + box for several: Box3Range with two lessons gives 10. The
// arithmetic needs each group's enumerators to be consecutive. Buttons that need a selection
// return nullopt without one; SelectionRandom and the quick-access buttons need none.
std::optional<LearningRequest> learningRequestFor(LearningButton button, int selectedLessons, bool limitTo30) {
  const int b = static_cast<int>(button);
  const bool one = selectedLessons == 1;
  const bool none = selectedLessons < 1;
  // The last two request members are left value-initialised.
  const auto request = [](int type, bool all, bool limit) { return LearningRequest{type, all, limit, {}, {}}; };
  switch (button) {
    case LearningButton::Box1All: case LearningButton::Box2All: case LearningButton::Box3All:
    case LearningButton::Box4All: case LearningButton::Box5All:
      return request(8 + b - static_cast<int>(LearningButton::Box1All), true, true);
    case LearningButton::Box1Range: case LearningButton::Box2Range: case LearningButton::Box3Range:
    case LearningButton::Box4Range: case LearningButton::Box5Range: {
      if (none) return std::nullopt;
      const int box = 1 + b - static_cast<int>(LearningButton::Box1Range);
      return request(one ? box : 7 + box, false, limitTo30);
    }
    case LearningButton::BoxTotalRange:
      if (none) return std::nullopt;
      return request(one ? 7 : 14, false, false);
    case LearningButton::SelectionPepper:
      if (none) return std::nullopt;
      return request(one ? 6 : 13, false, true);
    case LearningButton::SelectionRandom: return request(15, false, true);
    case LearningButton::QAPepper: return request(13, true, true);
    case LearningButton::QARandom: return request(15, true, true);
    case LearningButton::QAAuto: return request(16, true, true);
  }
  // Reached only for values outside the listed enumerators.
  return std::nullopt;
}

// One caption for the one-lesson and several-lesson pages, the other for every other page.
QString panelCaption(PanelPage page) {
  return page == PanelPage::OneLessonSelected || page == PanelPage::MultipleLessonsSelected
             ? rs::rsdashboardgroupboxiss()
             : rs::rsdashboardgroupboxisi();
}

// In mixed direction the counts stay zero, so every box "all" button is disabled. Hints are set
// either way. With no rows every quick button is hidden; in mixed direction the box buttons, the
// wizard and pepper are hidden but random stays.
BoxOverviewState computeBoxOverview(const TLessonTable& table, const QString& direction) {
  BoxOverviewState state;
  const bool mixed = isMixedDirection(direction);
  if (!mixed)
    for (int row = 0; row < table.rowCount(); ++row)
      for (int i = 0; i < 5; ++i) state.counts[i] += cellNumber(table, 2 + i, row);

  for (int i = 0; i < 5; ++i) {
    state.boxAll[i].enabled = state.counts[i] > 0;
    state.boxAll[i].hint = rs::format(rs::rsdashboardlearnboxalllessonswithlimit(), {boxDigit(i)});
  }
  state.qaAuto.hint = windowText("Wizard: computer-aided selection (30 vocabulary items max)");
  state.qaRandom.hint = windowText("Learn random selection of all lessons with all boxes (30 vocabulary items max)");
  state.qaPepper.hint = windowText("Learn all lessons with boxes 4 and 5 (30 vocabulary items max)");

  if (table.rowCount() == 0) {
    for (auto& button : state.boxAll) button.visible = false;
    state.qaAuto.visible = state.qaRandom.visible = state.qaPepper.visible = false;
  } else if (mixed) {
    for (auto& button : state.boxAll) button.visible = false;
    state.qaAuto.visible = state.qaPepper.visible = false;
  } else {
    // Pepper needs items in box 4 or 5.
    state.qaPepper.enabled = state.counts[3] + state.counts[4] > 0;
  }
  return state;
}

// The selected rows pass through a set and out-of-range rows are dropped, so {2, 2, 5} over a
// four-row table counts one lesson.
SelectionState computeSelection(const TLessonTable& table, const std::vector<int>& selectedRows,
                                const QString& direction, bool limitTo30) {
  SelectionState state;
  const std::set<int> rows(selectedRows.begin(), selectedRows.end());
  for (const int row : rows) {
    if (row < 0 || row >= table.rowCount()) continue;
    ++state.selectedLessons;
    for (int i = 0; i < 5; ++i) state.boxSums[i] += cellNumber(table, 2 + i, row);
    state.totalSum += cellNumber(table, 1, row);
  }
  const int n = state.selectedLessons;
  state.label = rs::format(rs::rsdashboardlessonsselected(), {QString::number(n)});
  state.buttonImages = n >= 1;

  // With no selection the box hints below still use the one-lesson texts; the random hint is set
  // only for two or more lessons.
  if (n == 1) {
    state.boxTotalRange.hint = rs::rsdashboardlearnonelesson();
    state.selectionPepper.hint = rs::rsdashboardlearnpepperonelesson();
  } else if (n >= 2) {
    state.boxTotalRange.hint = rs::rsdashboardlearnselectedlessons();
    state.selectionRandom.hint = rs::rsdashboardlearnrandomselectedlessons();
    state.selectionPepper.hint = rs::rsdashboardlearnpepperselectedlessons();
  }
  for (int i = 0; i < 5; ++i) {
    QString text;
    if (n >= 2)
      text = limitTo30 ? rs::rsdashboardlearnboxselectedlessonswithlimit() : rs::rsdashboardlearnboxselectedlessonsnolimit();
    else
      text = limitTo30 ? rs::rsdashboardlearnboxonelessonwithlimit() : rs::rsdashboardlearnboxonelessonnolimit();
    state.boxRange[i].hint = rs::format(text, {boxDigit(i)});
    state.boxRange[i].enabled = state.boxSums[i] > 0;
  }
  state.boxTotalRange.enabled = state.totalSum > 0;
  state.selectionRandom.enabled = state.totalSum > 0;
  state.selectionPepper.enabled = state.boxSums[3] + state.boxSums[4] > 0;
  // Mixed direction disables the box ranges and pepper, but not the whole-lesson range or random.
  if (isMixedDirection(direction)) {
    for (auto& button : state.boxRange) button.enabled = false;
    state.selectionPepper.enabled = false;
  }
  return state;
}

// Unlearned statistics with vocabulary present win over any selection; no selection otherwise
// gives the empty-file page.
PanelPage selectionPanelPage(int selectedLessons, bool statisticsEmpty, bool vocabularyEmpty) {
  if (statisticsEmpty && !vocabularyEmpty) return PanelPage::NotYetLearned;
  if (selectedLessons == 1) return PanelPage::OneLessonSelected;
  if (selectedLessons >= 2) return PanelPage::MultipleLessonsSelected;
  return PanelPage::FileEmpty;
}

OneLessonTabs oneLessonTabs(int itemCount, int learningPhases) {
  // No items gives the value-initialised tabs; otherwise the first flag needs learning phases and
  // the second is always set.
  if (itemCount <= 0) return {};
  return {learningPhases > 0, true};
}

// Widths of the wrong count, or already fitting, come back unchanged. The name column shrinks
// first, down to nameMinimum; the rest of the excess is split over columns 9 and 10 by their room
// above the minimum width. Example: excess 100, name 150 with minimum 120 cuts 30; spares 40 and
// 20 then give cuts of 40 and 20, leaving 10 px over.
std::vector<int> fitLessonColumnWidths(std::vector<int> widths, int available, int nameMinimum) {
  if (widths.size() != static_cast<size_t>(kLessonColumns)) return widths;
  int excess = std::accumulate(widths.begin(), widths.end(), 0) - available;
  if (excess <= 0) return widths;
  const int nameCut = std::clamp(widths[0] - nameMinimum, 0, excess);
  widths[0] -= nameCut;
  excess -= nameCut;
  constexpr int kTimeColumns[] = {9, 10};
  int spare[2] = {};
  for (int i = 0; i < 2; ++i) spare[i] = std::max(0, widths[kTimeColumns[i]] - kMinimumLessonColumnWidth);
  const int canGive = spare[0] + spare[1];
  if (excess <= 0 || canGive == 0) return widths;
  const int cut = std::min(excess, canGive);
  // The product is computed in long long; the truncated share leaves the remainder to column 10.
  const int firstCut = static_cast<int>(static_cast<long long>(cut) * spare[0] / canGive);
  widths[kTimeColumns[0]] -= firstCut;
  widths[kTimeColumns[1]] -= cut - firstCut;
  return widths;
}
