#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

#include "dashboard/dashboard_logic.h"
#include "data/definitions.h"
#include "data/settings.h"
#include "data/statistics.h"
#include "learning/learning_types.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TFormDeleteStatistics;

// Page 1 of the main window: the open file's lessons, boxes and progress,
// and the buttons that start learning phases. Everything it shows is rebuilt
// from the file by dashboard_update; what the page cannot do itself (closing
// the file, other pages and dialogs, the learning selection, the status bar)
// it asks the main window for through its signals.
class DashboardPage final : public QWidget {
  Q_OBJECT

public:
  // The page only signals; the main window wires its requests. Alone (tests,
  // benchmarks) it works the same.
  explicit DashboardPage(QWidget* parent = nullptr);
  ~DashboardPage() override;
  Q_DISABLE_COPY_MOVE(DashboardPage)

  using QWidget::show;
  void show(int direction) { dashboard_show(direction); }

  // Entry after opening a file or leaving the editor: 1, 2 or 3 selects and
  // stores that direction, anything else keeps the stored one.
  void dashboard_show(int direction);
  // Rebuilds everything from the file; the argument is not used (callers pass -1).
  void dashboard_update(int direction = -1);
  void dashboard_switchDirection();
  void dashboard_showBoxOverview();
  void dashboard_updateLessonSelection();
  void dashboard_showSelectionStatistics();
  // Refills the one-lesson or several-lessons panel if it is shown.
  void dashboard_refreshStatistics();
  // F5, F6 and F7 click the quick access buttons when they can be clicked;
  // true when the key was one of them. The main window sees the keys first.
  bool handleFunctionKey(int key);
  // Fills the learning method and query type lists (at the first start and on a language change).
  void fillMethodAndQueryType();
  // The method and query type chosen for the next phase.
  LearningChoices learningChoices() const;

  // The lessons selected in the grid, range by range, top to bottom, and the
  // top one of the current range.
  QStringList selectedLessonNames() const;
  QString currentLessonName() const;
  // The first selected lesson from the top; "" when none.
  QString firstSelectedLessonName() const;
  // Font size (0: the toolkit's), family of the lesson names and row height
  // of the lesson grid, whose columns are then measured and fitted again.
  void updateLessonGridLayout(int fontSize, const QString& fontFamily, int rowHeight);
  QString direction() const { return m_direction; }

Q_SIGNALS:
  // Notebook to page 1 and the menu entries updated.
  void pageRequested();
  void statusTextChanged(int panel, const QString& text);
  void vocabularyCountChanged();  // status bar panel 1 must be refreshed
  void layoutRequested();
  void closeFileRequested();
  void editorRequested(const QString& lessonName);
  void fileSettingsRequested();
  void importCsvRequested();
  void importForeignRequested();  // another trainer's file
  void exportRequested(int tab);  // 1 CSV, 2 HTML, 3 print
  void diaryRequested();
  void searchRequested();
  void lessonOverviewRequested();
  // A learning button was clicked; the learning selection takes it from here.
  void learningRequested(const LearningRequest& request);

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildToolBar();
  QWidget* buildTopRow();
  QWidget* buildSelectionBox();
  QWidget* buildRightColumn();
  QWidget* buildLowerRightPanel();
  void setTexts();
  void fillGrid(const TLessonTable& table);
  // Natural column widths from the contents, then fitted to the grid's width.
  void measureLessonColumns();
  void fitLessonColumns();
  void fillRecently();
  void fillFileInformation(const TSettings& settings);
  void drawCalendar();
  void fillOneLessonPage();
  void placeBoxOverviewButtons();
  void requestLearning(LearningButton button);
  std::vector<int> selectedRows() const;
  void selectOnlyRow(int row);
  void applyButton(QToolButton* button, const ButtonState& state);
  // Hint of the calendar or the lesson tiles at a point of `picture`.
  QString pictureHint(const QWidget* picture, const QPoint& at);
  void showPictureHint();

  TLessonTable m_table{kLessonColumns};
  std::vector<int> m_naturalColumnWidths;
  QString m_direction = QStringLiteral("1");
  double m_scale = 1.0;
  TStatisticsArray m_lessonStatistics;
  std::vector<QImage> m_statisticsBitmaps;
  TVocabularyStatisticsOneLessonArray m_lessonItems;
  TEveryDayStatisticsArray m_days;
  QString m_languageName1;
  QString m_languageName2;

  // Tool bar
  QToolButton* m_save = nullptr;
  QToolButton* m_editor = nullptr;
  QToolButton* m_toolbox = nullptr;
  QToolButton* m_diary = nullptr;
  QToolButton* m_search = nullptr;
  QToolButton* m_preview = nullptr;
  QMenu* m_toolboxMenu = nullptr;
  QWidget* m_toolBarClient = nullptr;
  QWidget* m_toolBarRight = nullptr;

  // Direction, method, query type, quick access
  QGroupBox* m_directionBox = nullptr;
  QLabel* m_language1 = nullptr;
  QLabel* m_language2 = nullptr;
  QLabel* m_icon1 = nullptr;
  QLabel* m_icon2 = nullptr;
  QToolButton* m_directionButton = nullptr;
  QGroupBox* m_methodBox = nullptr;
  QGroupBox* m_queryTypeBox = nullptr;
  QGroupBox* m_quickAccessBox = nullptr;
  QComboBox* m_method = nullptr;
  QComboBox* m_queryType = nullptr;
  QToolButton* m_qaAuto = nullptr;
  QToolButton* m_qaRandom = nullptr;
  QToolButton* m_qaPepper = nullptr;

  QTableWidget* m_grid = nullptr;

  // Selection
  QGroupBox* m_selectionBox = nullptr;
  QLabel* m_lessonsSelected = nullptr;
  QCheckBox* m_limitTo30 = nullptr;
  std::array<QToolButton*, 5> m_boxRange{};
  QToolButton* m_boxTotalRange = nullptr;
  QToolButton* m_selectionRandom = nullptr;
  QToolButton* m_selectionPepper = nullptr;
  std::array<QLabel*, 5> m_countBox{};
  QLabel* m_countBoxTotal = nullptr;

  // Upper right tabs
  QTabWidget* m_topTabs = nullptr;
  QLabel* m_calendar = nullptr;
  QWidget* m_boxOverviewPage = nullptr;
  QLabel* m_boxOverview = nullptr;
  std::array<QToolButton*, 5> m_boxAll{};

  // Recently and file information
  QGroupBox* m_recentlyBox = nullptr;
  QLabel* m_24hours = nullptr;
  QLabel* m_72hours = nullptr;
  QLabel* m_inQueue = nullptr;
  QLabel* m_unlearned = nullptr;
  QLabel* m_image24 = nullptr;
  QLabel* m_image72 = nullptr;
  QLabel* m_imageInQueue = nullptr;
  QLabel* m_imageUnlearned = nullptr;
  QGroupBox* m_fileInfos = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_author = nullptr;
  QLabel* m_titleCaption = nullptr;
  QLabel* m_authorCaption = nullptr;

  // Lower right panel
  QGroupBox* m_informationBox = nullptr;
  QStackedWidget* m_progress = nullptr;
  QLabel* m_instructions = nullptr;
  std::array<QLabel*, 3> m_instructionTexts{};
  QTabWidget* m_oneLessonTabs = nullptr;
  QLabel* m_pieSingle = nullptr;
  QListWidget* m_lessonStatisticsList = nullptr;
  QScrollArea* m_tilesArea = nullptr;
  QLabel* m_tiles = nullptr;
  QTabWidget* m_multipleTabs = nullptr;
  QLabel* m_pieMultiple = nullptr;
  QLabel* m_methodsCaption = nullptr;

  TFormDeleteStatistics* m_deleteStatistics = nullptr;

  // The pictures' hints follow the mouse after a short pause of their own.
  static constexpr int kPictureHintDelay = 200;
  QTimer m_pictureHintTimer;
  QPointer<QWidget> m_hintPicture;
  QPoint m_hintPosition;
};
