#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "dashboard/box_pictures.h"
#include "data/lesson_table.h"

// What the dashboard shows, computed from its lesson table and selection
// without any widget: which buttons are visible and enabled, their hints,
// the sums of the selection, the page of the lower right panel, and the
// learning request each button makes.

// The dashboard's lesson table: 0 name, 1 items, 2..6 boxes 1..5, 7 never
// learned, 8 phases, 9 total time, 10 learned last, 11 days since.
inline constexpr int kLessonColumns = 12;
// No column of the lesson grid is narrower.
inline constexpr int kMinimumLessonColumnWidth = 28;

// "2" and "3" stay, anything else is direction "1".
QString normalizedDirection(const QString& stored);
bool isMixedDirection(const QString& direction);
// The direction after a click on the direction button: 1 -> 2 -> 3 -> 1.
QString nextDirection(const QString& direction);

// Integer value of a cell; "-", "" and other text count as 0.
int cellNumber(const TLessonTable& table, int column, int row);

// A request for the learning selection: the type code 1..16, whether all
// lessons count instead of the selected ones, and the 30-item limit. The
// lessons are those selected on the dashboard: `lesson` is the top row of the
// current selection range (types 1..7), `lessons` all selected lessons, range
// by range, top to bottom.
struct LearningRequest {
  int type = 0;
  bool allLessons = false;
  bool limitTo30 = false;
  QString lesson;
  QStringList lessons;
  bool operator==(const LearningRequest&) const = default;
};

enum class LearningButton {
  Box1All, Box2All, Box3All, Box4All, Box5All,
  Box1Range, Box2Range, Box3Range, Box4Range, Box5Range,
  BoxTotalRange,  // also a double click on the lesson grid
  SelectionRandom, SelectionPepper,
  QAAuto, QARandom, QAPepper,
};
// The request of a button for `selectedLessons` selected lessons; none when a
// button that works on the selection has no lesson to work on.
std::optional<LearningRequest> learningRequestFor(LearningButton button, int selectedLessons, bool limitTo30);

struct ButtonState {
  bool visible = true;
  bool enabled = true;
  QString hint;
  bool operator==(const ButtonState&) const = default;
};

// Lower right panel pages and their group box captions.
enum class PanelPage { FileEmpty = 0, OneLessonSelected = 1, MultipleLessonsSelected = 2, NotYetLearned = 3 };
QString panelCaption(PanelPage page);

struct BoxOverviewState {
  BoxCounts counts{};                   // summed over all lessons; 0 in mixed direction
  std::array<ButtonState, 5> boxAll{};  // "all lessons" box buttons
  ButtonState qaAuto;
  ButtonState qaRandom;
  ButtonState qaPepper;
};
BoxOverviewState computeBoxOverview(const TLessonTable& table, const QString& direction);

struct SelectionState {
  int selectedLessons = 0;
  QString label;                    // "%s lesson(s) selected."
  BoxCounts boxSums{};              // per box over the selected lessons
  int totalSum = 0;                 // items of the selected lessons
  bool buttonImages = false;        // the range buttons show their digits
  std::array<ButtonState, 5> boxRange{};
  ButtonState boxTotalRange;
  ButtonState selectionRandom;
  ButtonState selectionPepper;
};
// selectedRows are data rows (0-based) of the table.
SelectionState computeSelection(const TLessonTable& table, const std::vector<int>& selectedRows,
                                const QString& direction, bool limitTo30);

PanelPage selectionPanelPage(int selectedLessons, bool statisticsEmpty, bool vocabularyEmpty);

// Tabs of page 1 for the one selected lesson.
struct OneLessonTabs {
  bool statistics = false;  // the list of its learning phases
  bool boxes = false;       // its tiles
};
OneLessonTabs oneLessonTabs(int itemCount, int learningPhases);

// Column widths of the lesson grid within `available` pixels. Each column
// keeps its natural width while all of them fit; otherwise the lesson names
// give way first, down to `nameMinimum`, then the two learning-time columns
// (total time, learned last) in proportion to what each can give, down to the
// grid's smallest column width. What still does not fit is left to scrolling.
std::vector<int> fitLessonColumnWidths(std::vector<int> natural, int available, int nameMinimum);

