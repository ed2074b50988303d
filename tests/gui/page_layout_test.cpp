// The learner's pages laid out in the main window at its smallest size and on
// a large screen: nothing cut, long names shortened with their whole text in
// the hint, fonts that follow the preferences, layouts that stay put.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include "app/ui/form_main.h"
#include "base/ini_file.h"
#include "base/preferences.h"
#include "base/translation.h"
#include "dashboard/ui/dashboard_page.h"
#include "dashboard/ui/form_diary.h"
#include "data/lessons.h"
#include "dialogs/ui/form_about.h"
#include "dialogs/ui/form_character_table.h"
#include "dialogs/ui/form_settings.h"
#include "editing/ui/editor_page.h"
#include "editing/ui/form_lesson_overview.h"
#include "editing/ui/form_search.h"
#include "exchange/ui/form_output.h"
#include "layout_checks.h"
#include "learning/ui/learning_page.h"
#include "multieditor/ui/multi_editor_page.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "widget_lookup.h"

namespace {

// The smallest size the main window is tested at, and a large screen; windows opened beside the
// pages must fit within the smallest.
const QSize kSmallest(900, 750);
const QSize kLarge(1280, 1024);

// Three rounds, since handling one round of posted layout and resize events can post more.
void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The hint the view shows for a cell, as the mouse resting there asks for it.
QString cellHint(QTableWidget* grid, int row, int column) {
  // A hint goes only after a short delay; the next one must not be taken for it.
  QToolTip::hideText();
  // Waits up to two seconds for an old hint to go and marks the test failed if it stays.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
  // Sent straight to the viewport at the cell's centre, so the view answers as if the mouse had
  // rested there; with no hint shown the result is an empty string.
  QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
  QApplication::sendEvent(grid->viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

class PageLayout : public ::testing::Test {
protected:
  void SetUp() override {
    // Widths depend on the font; the one the gallery pictures use.
    m_savedFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    writePreference(QString::fromLatin1(pref::DeactivateSound), "1");
    const VocabularyBuilder build(file);
    const int food = build.lesson("Food and drink");
    const int longName = build.lesson(kLongName);
    std::vector<VocabularyBuilder::Item> items;
    for (int i = 0; i < 6; ++i) {
      // Items of the two lessons are added in turn, so itemIds alternates: even indices are food
      // items and odd ones long-name items, itemIds[1] being the first long-name item.
      items.push_back(testItem(food, QStringLiteral("food %1").arg(i), "x", 1 + i % 5, 5, kDay * (i + 1), {}, 1));
      items.push_back(testItem(longName, QStringLiteral("long %1").arg(i), "x", 2, 5, kDay, {}, 1));
    }
    itemIds = build.items(items);
    // Long learning times fill the time columns; only direction 1 was learned.
    build.phase({food, {}, 2 * kDay, 3 * 3600 + 59 * 60 + 59, 1, 6});
    build.phase({longName, {}, 3600, 2 * 3600 + 13 * 60 + 7, 1, 6});
    window = std::make_unique<TFormMain>();
    window->show();
    window->initAtFirstStart();
    // The file must open, or every test of the fixture would look at empty pages.
    ASSERT_TRUE(window->openVocabularyFile(file.path(), 1));
    // The pages a file leads to are made when first shown; these tests look at all of them.
    window->editorPage();
    window->learningPage();
  }
  void TearDown() override {
    // Hides any hint a test left, so it cannot be seen in the next test.
    QToolTip::hideText();
    window->closeVocabularyFile();
    window.reset();
    QApplication::setFont(m_savedFont);
  }
  void resize(const QSize& size) {
    window->resize(size);
    // Every resize settles, so checks see the finished layout.
    settle();
  }
  template <typename T = QWidget>
  T* child(const char* name) {
    return findNamed<T>(*window, name);
  }
  // A phase of the one lesson `lesson`, as the dashboard's lesson buttons start it.
  void startPhaseOf(const QString& lesson, std::int64_t firstItem) {
    // The phase holds just the one item given by its id.
    TLearningItemArray phaseItems(1);
    phaseItems[0].VocabularyID = firstItem;
    LearningSelection selection;
    selection.type = 7;
    selection.lessonName = lesson;
    window->learningPage()->startPhase(std::move(phaseItems), selection);
    settle();
  }

  // Cancelled as the learner does it: the button, and "Yes" to the question.
  void cancelPhase() {
    // Answer 0 is "Yes" to the cancel question, so the phase ends and the dashboard comes back.
    messages.questionAnswers = {0};
    QTest::mouseClick(child<QToolButton>("ToolButtonTeachingCancel"), Qt::LeftButton);
    settle();
    EXPECT_EQ(window->currentPage(), TFormMain::PageDashboard);
  }

  static inline const QString kLongName =
      QStringLiteral("A lesson whose name is far too long for any column the window could give it");
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  std::unique_ptr<TFormMain> window;
  std::vector<int> itemIds;  // food and long-name items in turn

private:
  QFont m_savedFont;
};

TEST_F(PageLayout, DashboardShowsEveryControlWholeAtBothSizes) {
  const char* const controls[] = {
      "ComboBoxLearningMethod", "ComboBoxQueryType", "SpeedButtonDashboardDirection", "SpeedButtonQAAuto",
      "SpeedButtonQARandom", "SpeedButtonQAPepper", "ImageDashboardMultipleWeeks", "Label24hours", "Label72hours",
      "LabelHowManyInQueue", "LabelHowManyUnlearned", "ImageBoxOverviewSingle", "CheckBoxLimitTo30",
      "SpeedButtonBox1Range", "SpeedButtonBox5Range", "SpeedButtonBoxTotalRange", "SpeedButtonSelectionRandom",
      "SpeedButtonSelectionPepper", "LabelDashboardCountBoxTotal", "ToolButtonDashboardSave"};
  // Both sizes are checked on the same window, the large one after the smallest.
  for (const QSize& size : {kSmallest, kLarge}) {
    resize(size);
    for (const char* name : controls) EXPECT_TRUE(isWhole(child(name))) << name << " at " << size.width();
    // The box overview lies on the other tab of the upper tabs.
    child<QTabWidget>("PageControlDashboardTop")->setCurrentIndex(1);
    settle();
    for (const char* name : {"ImageBoxOverview", "SpeedButtonBox1All", "SpeedButtonBox5All"})
      EXPECT_TRUE(isWhole(child(name))) << name << " at " << size.width();
    // Back to the first tab, so the grid below and the next size are seen as at the start.
    child<QTabWidget>("PageControlDashboardTop")->setCurrentIndex(0);

    // Every column of the lesson grid is in view, without scrolling.
    auto* grid = child<QTableWidget>("StringGridLessonsDashboard");
    const QHeaderView* header = grid->horizontalHeader();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << size.width();
    for (int column = 0; column < grid->columnCount(); ++column) {
      // The right edge of each column must lie within the viewport, and the 28-pixel floor keeps a
      // column from being squeezed to nothing to fit.
      EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), grid->viewport()->width())
          << "column " << column << " at " << size.width();
      EXPECT_GE(header->sectionSize(column), 28) << "column " << column;
    }
  }
}

TEST_F(PageLayout, EveryTextOfThePagesIsShownWhole) {
  // Hidden, empty and rich-text labels are skipped; more than five checked per state keeps the
  // check from passing on an almost empty page.
  const auto checkTexts = [](const QWidget* page, const char* state, const QSize& size) {
    int checked = 0;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
      ++checked;
      EXPECT_TRUE(isWhole(label) && showsItsTextWhole(label))
          << state << " at " << size.width() << ": " << label->objectName().toStdString() << " \""
          << label->text().toStdString() << "\"";
    }
    EXPECT_GT(checked, 5) << state;
  };
  for (const QSize& size : {kSmallest, kLarge}) {
    resize(size);
    checkTexts(window->dashboardPage(), "dashboard", size);
    QTest::mouseClick(child<QToolButton>("ToolButtonDashboardEditor"), Qt::LeftButton);
    settle();
    checkTexts(window->editorPage(), "editor", size);
    QTest::mouseClick(child<QToolButton>("ToolButtonEditorDashboard"), Qt::LeftButton);
    settle();
    // The long-name lesson, so the question page must fit its name.
    startPhaseOf(kLongName, itemIds[1]);
    checkTexts(window->learningPage(), "question", size);
    // A wrong answer brings the page to its checked state, the second state looked at.
    QTest::keyClicks(child("MemoVocabularyEnter"), QStringLiteral("wrong"));
    QTest::keyClick(child("MemoVocabularyEnter"), Qt::Key_Return);
    settle();
    checkTexts(window->learningPage(), "checked", size);
    // Ends the phase so the next size starts again from the dashboard.
    cancelPhase();
  }
}

TEST_F(PageLayout, ALessonNameTooLongForTheGridIsShortenedWithItsNameInTheHint) {
  resize(kSmallest);
  auto* grid = child<QTableWidget>("StringGridLessonsDashboard");
  const int row = grid->findItems(kLongName, Qt::MatchExactly).value(0)->row();
  // The column is narrower than the name, so the view must elide it at the right.
  EXPECT_LT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(kLongName));
  EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);
  EXPECT_EQ(cellHint(grid, row, 0), kLongName);
  // A cell whose text fits keeps the column's own hint.
  EXPECT_EQ(cellHint(grid, row, 7), "Total number of unlearned vocabulary items");

  // With room enough the name is whole and has no hint of its own.
  resize(QSize(2400, 1024));
  EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(kLongName));
  // An empty string means no hint was shown at all.
  EXPECT_EQ(cellHint(grid, row, 0), "");
}

TEST_F(PageLayout, LearningPageShortensALongLessonNameToItsRoom) {
  for (const QSize& size : {kSmallest, kLarge}) {
    resize(size);
    startPhaseOf(kLongName, itemIds[1]);
    auto* lesson = child<QLabel>("LabelLesson");
    const QString shown = lesson->text();
    // The name shortened to a prefix plus one "…"; chopped(1) removes that character before the
    // prefix check.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    EXPECT_TRUE(kLongName.startsWith(shown.chopped(1))) << shown.toStdString();
    // The shortened text fits the label's inner width, and the whole name goes to the tooltip.
    EXPECT_LE(lesson->fontMetrics().horizontalAdvance(shown), lesson->contentsRect().width());
    EXPECT_TRUE(isWhole(lesson));
    EXPECT_EQ(lesson->toolTip(), kLongName);
    cancelPhase();
  }
  resize(kSmallest);
  startPhaseOf(QStringLiteral("Food and drink"), itemIds[0]);
  // A name that fits is shown unchanged.
  EXPECT_EQ(child<QLabel>("LabelLesson")->text(), "Food and drink");
}

TEST_F(PageLayout, LearningTypeTextIsShownWhole) {
  resize(kSmallest);
  TLearningItemArray phaseItems(1);
  phaseItems[0].VocabularyID = itemIds[0];
  LearningSelection selection;
  selection.type = 13;  // the longest English type text
  selection.allLessons = true;
  window->learningPage()->startPhase(std::move(phaseItems), selection);
  settle();
  auto* type = child<QLabel>("LabelLearningType");
  EXPECT_EQ(type->text(), "Lesson selection: Boxes 4 and 5");
  EXPECT_TRUE(isWhole(type));
  EXPECT_TRUE(showsItsTextWhole(type));
}

TEST_F(PageLayout, QuestionTextHasALargerFontThatFollowsTheSizePreference) {
  const struct {
    const char* fontSize;  // the preference; outside 10..16 the toolkit's size counts
    int baseSize;
  } cases[] = {{"", 9}, {"10", 10}, {"16", 16}, {"40", 9}};
  for (const auto& c : cases) {
    writePreference(QString::fromLatin1(pref::FontSize), QString::fromLatin1(c.fontSize));
    writePreference(QString::fromLatin1(pref::FontName), QStringLiteral("DejaVu Serif"));
    // Rereads the preferences into the pages, as after the settings dialog.
    window->updatePositionsAndSizes();
    const QFont question = child("LabelVocabularyGiven")->font();
    // Only the question is scaled: at "16" it is 16 × kQuestionFontScale points, while its
    // comment, the answer field and the answer label stay at 16.
    EXPECT_DOUBLE_EQ(question.pointSizeF(), c.baseSize * LearningPage::kQuestionFontScale) << c.fontSize;
    EXPECT_EQ(question.family(), "DejaVu Serif") << c.fontSize;
    for (const char* text : {"LabelVocabularyGivenComment", "MemoVocabularyEnter", "LabelVocabularyToBeGiven"})
      EXPECT_EQ(child(text)->font().pointSize(), c.baseSize) << text << " at " << c.fontSize;
  }
}

TEST_F(PageLayout, DashboardKeepsItsLayoutWhenTheDirectionChanges) {
  const char* const parts[] = {
      "GroupBoxLearningDirection", "GroupBoxQuickAccess", "GroupBoxLearningMethod", "GroupBoxQueryType",
      "StringGridLessonsDashboard", "GroupBoxSelection", "PageControlDashboardTop", "GroupBoxRecently",
      "GroupBoxFileInfos", "GroupBoxInformationStatistics", "SpeedButtonQARandom", "ComboBoxQueryType",
      "SpeedButtonBoxTotalRange"};
  for (const QSize& size : {kSmallest, kLarge}) {
    resize(size);
    const auto geometries = [&] {
      std::vector<QRect> rects;
      for (const char* name : parts) {
        const QWidget* part = child(name);
        // Mapped into window coordinates, so a move of any enclosing panel shows up too.
        rects.emplace_back(part->mapTo(window.get(), QPoint(0, 0)), part->size());
      }
      return rects;
    };
    const std::vector<QRect> direction1 = geometries();
    // Each click moves the direction on, 1 to 2, 2 to 3 and 3 back to 1, so three clicks cover
    // every direction and end where they began.
    for (const char* direction : {"2", "3", "1"}) {
      QTest::mouseClick(child<QToolButton>("SpeedButtonDashboardDirection"), Qt::LeftButton);
      settle();
      ASSERT_EQ(window->dashboardPage()->direction(), direction);
      const std::vector<QRect> now = geometries();
      // Every part must keep its direction-1 rectangle exactly.
      for (size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i], direction1[i]) << parts[i] << " in direction " << direction << " at " << size.width();
    }
  }
}

TEST_F(PageLayout, EditorLessonPanelIsAThirdOfThePageHoweverTheEditorIsReached) {
  const auto enterEditor = [this] {
    QTest::mouseClick(child<QToolButton>("ToolButtonDashboardEditor"), Qt::LeftButton);
    settle();
  };
  const auto leaveEditor = [this] {
    QTest::mouseClick(child<QToolButton>("ToolButtonEditorDashboard"), Qt::LeftButton);
    settle();
  };
  const auto lessonPanel = [this] { return child("PanelEditorTop")->height(); };
  // The sum of both panels; a third of it uses integer division, so a sum of 601 gives a top panel
  // of 200.
  const auto panels = [this] { return child("PanelEditorTop")->height() + child("PanelEditorBottom")->height(); };

  resize(kSmallest);
  enterEditor();
  const int height = lessonPanel();
  EXPECT_EQ(height, panels() / 3);

  const struct {
    const char* way;
    std::function<void()> reach;
  } ways[] = {
      {"again from the dashboard", [&] { enterEditor(); }},
      {"after the window was resized on the dashboard",
       [&] {
         // resize() settles after each step, so the dashboard is laid out at the large size before
         // going back.
         resize(kLarge);
         window->updatePositionsAndSizes();  // as after the settings dialog
         resize(kSmallest);
         enterEditor();
       }},
      {"after a layout while the dashboard was shown at another size",
       [&] {
         // Unlike the case above, window->resize does not settle, so the layout runs while the new
         // sizes are still pending.
         window->resize(kLarge);
         window->updatePositionsAndSizes();
         window->resize(kSmallest);
         enterEditor();
       }},
      {"to a lesson and item shown by another window",
       [&] {
         enterEditor();
         // Reaches a long-name item while the editor is already shown, as another window jumping
         // to an item does.
         window->editorPage()->editor_showLessonAndItem(kLongName, itemIds[3]);
         settle();
       }},
  };
  for (const auto& way : ways) {
    // Each way starts from the dashboard.
    leaveEditor();
    way.reach();
    EXPECT_EQ(window->currentPage(), TFormMain::PageEditor) << way.way;
    EXPECT_EQ(lessonPanel(), height) << way.way;
  }
  resize(kLarge);
  // At the large size the third is worked out anew.
  EXPECT_EQ(lessonPanel(), panels() / 3);
}

// The windows the learner opens beside the pages, in English and German:
// at the size each opens with and, where it can be resized, at the smallest
// main window's size and on a large screen.
class WindowLayout : public PageLayout, public ::testing::WithParamInterface<const char*> {
 protected:
  // Back to English before the fixture's own teardown, so the next test starts in English.
  void TearDown() override {
    SelectLanguage(QStringLiteral("en"));
    PageLayout::TearDown();
  }

  // A state of a window, and what it shows then.
  struct State {
    QString name;
    std::function<QWidget*()> show;  // returns the window to look at
    QStringList allColumnsInView;    // grids that may not scroll sideways
  };

  void checkAtEverySize(const State& state) {
    QWidget* shown = state.show();
    settle();
    // The size the window opens with must fit within the smallest main window.
    const QSize opened = shown->size();
    EXPECT_LE(opened.width(), kSmallest.width()) << state.name.toStdString();
    EXPECT_LE(opened.height(), kSmallest.height()) << state.name.toStdString();
    // A window counts as fixed when its minimum and maximum size match or its layout fixes the
    // size; such a window is checked only at its opened size.
    const bool fixed = shown->minimumSize() == shown->maximumSize() ||
                       (shown->layout() && shown->layout()->sizeConstraint() == QLayout::SetFixedSize);
    std::vector<QSize> sizes = {opened};
    if (!fixed) sizes.insert(sizes.end(), {kSmallest, kLarge});
    for (const QSize& size : sizes) {
      shown->resize(size);
      settle();
      // checkTexts counts the texts it looked at and lists the cut ones; at least four must be
      // checked for a state to count.
      const TextCheck texts = checkTexts(shown, state.allColumnsInView);
      EXPECT_GT(texts.checked, 3) << state.name.toStdString();
      EXPECT_TRUE(texts.cut.isEmpty()) << GetParam() << ", " << state.name.toStdString() << " at " << size.width()
                                       << "x" << size.height() << ":\n"
                                       << texts.cut.join(u'\n').toStdString();
    }
    // Restores the opened size, so the next state of the same window starts as opened.
    shown->resize(opened);
  }

  template <typename T = QWidget>
  static T* part(QWidget* window, const char* name) {
    return findNamed<T>(*window, name);
  }
};

TEST_P(WindowLayout, EveryTextOfTheWindowsIsShownWhole) {
  resize(kSmallest);
  // States run in order and several build on the one before: the duplicates state reuses the
  // search form, the second overview state the form just opened, and each new window hides the
  // last one.
  const std::vector<State> states = {
      {"search results",
       [this] {
         TFormSearch* form = window->formSearch();
         form->prepare(true);
         form->show();
         part<QCheckBox>(form, "CheckBoxSearchComment")->setChecked(true);
         part<QLineEdit>(form, "EditSearchExpression")->setText(QStringLiteral("o"));
         form->BitBtnSearchBeginClick();
         return form;
       }},
      {"search duplicates",
       [this] {
         TFormSearch* form = window->formSearch();
         part<QTabWidget>(form, "PageControlSearch")->setCurrentIndex(1);
         form->findDuplicates(true);
         return form;
       }},
      {"lesson overview from the editor",
       [this] {
         window->formSearch()->hide();
         TFormLessonOverview* form = window->formLessonOverview();
         form->prepare(true);
         form->show();
         return form;
       }},
      {"lesson overview from the dashboard, one lesson",
       [this] {
         TFormLessonOverview* form = window->formLessonOverview();
         form->prepare(false);
         auto* source = part<QComboBox>(form, "ComboBoxSourceLesson");
         // Index 1 of the source lessons is chosen, with activated emitted by hand as a user
         // choice would emit it.
         source->setCurrentIndex(1);
         Q_EMIT source->activated(1);
         return form;
       }},
      {"export on each tab",
       [this] {
         window->formLessonOverview()->hide();
         auto* form = window->formOutput();
         form->prepare(1);
         form->show();
         return form;
       },
       {"StringGridLessons"}},
      {"export, print tab",
       [this] {
         auto* form = window->formOutput();
         part<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
         return form;
       },
       {"StringGridLessons"}},
      {"character table",
       [this] {
         window->formOutput()->hide();
         TFormCharacterTable* form = window->formCharacterTable();
         form->setListFolder(QStringLiteral(WH_SOURCE_DIR "/resources/characterlists"));
         form->show();
         return form;
       },
       {"StringGridCharacters"}},
      {"diary, month view",
       [this] {
         window->formCharacterTable()->hide();
         TFormDiary* form = window->formDiary();
         form->show();
         return form;
       }},
      {"diary, year by days",
       [this] {
         TFormDiary* form = window->formDiary();
         part<QTabWidget>(form, "PageControlDiary")->setCurrentIndex(1);
         return form;
       }},
      {"diary, year by months",
       [this] {
         TFormDiary* form = window->formDiary();
         part<QTabWidget>(form, "PageControlYear")->setCurrentIndex(1);
         return form;
       }},
      {"program settings, font",
       [this] {
         window->formDiary()->hide();
         TFormSettings* form = window->formSettings();
         form->prepare(file.path());
         form->show();
         // Opens the font part of the settings, the state named below.
         QTest::mouseClick(part<QToolButton>(form, "SpeedButtonFont"), Qt::LeftButton);
         return form;
       }},
  };
  TFormAbout* about = window->formAbout();
  // Another language is chosen while the program runs, after the windows
  // were shown in English once.
  if (QString::fromLatin1(GetParam()) != QLatin1String("en")) {
    // Every state and the About dialog are shown once in English first, so the checks below see
    // windows that already existed when the language changed.
    for (const State& state : states) state.show();
    about->prepare();
    about->show();
    settle();
    // Settings and About are hidden here; the other windows are hidden by the states themselves.
    for (QWidget* shown : std::initializer_list<QWidget*>{window->formSettings(), about}) shown->hide();
    SelectLanguage(QString::fromLatin1(GetParam()));
  }
  for (const State& state : states) checkAtEverySize(state);
  window->formSettings()->hide();

  // Each tab of the About dialog.
  about->prepare();
  about->show();
  auto* aboutTabs = part<QTabWidget>(about, "PageControl");
  for (int tab = 0; tab < aboutTabs->count(); ++tab)
    checkAtEverySize({QStringLiteral("About, tab %1").arg(tab), [&] {
                        aboutTabs->setCurrentIndex(tab);
                        return about;
                      }});
  about->hide();
}

TEST_P(WindowLayout, MultiFileEditorShowsItsTextsAndEveryFileOfTheGroup) {
  SelectLanguage(QString::fromLatin1(GetParam()));
  IniFile ini(getPreferencesFileName());
  // Three entries naming the same file make a group of three files.
  for (const char* key : {"File1", "File2", "File3"})
    ini.writeString(QStringLiteral("Group:Three"), QString::fromLatin1(key), file.path());
  ini.writeString(QStringLiteral("Wortholm"), QStringLiteral("MultiEditorShowStatusUpdates"), QStringLiteral("1"));
  ASSERT_TRUE(savePreferencesFile(ini));
  window->closeVocabularyFile();
  QTest::mouseClick(child<QPushButton>("BitBtnMultiEditor"), Qt::LeftButton);
  settle();
  MultiEditorPage* page = window->multiEditorPage();
  ASSERT_EQ(window->currentPage(), TFormMain::PageMultiEditor);
  auto* groups = child<QComboBox>("MultiEditorComboBox");
  groups->setCurrentIndex(0);
  // Emitted by hand, as setCurrentIndex alone does not send activated.
  Q_EMIT groups->activated(0);
  QTest::mouseClick(child<QPushButton>("MultiEditorBitBtnLoadFiles"), Qt::LeftButton);
  QTest::keyClicks(child("MultiEditorEditSearchExpression"), QStringLiteral("o"));
  QTest::keyClick(child("MultiEditorEditSearchExpression"), Qt::Key_Return);
  for (const QSize& size : {kSmallest, kLarge}) {
    resize(size);
    // The files grid may not scroll sideways.
    const TextCheck texts = checkTexts(page, {QStringLiteral("MultiEditorStringGridFiles")});
    EXPECT_GT(texts.checked, 10);
    EXPECT_TRUE(texts.cut.isEmpty()) << GetParam() << " at " << size.width() << ":\n"
                                     << texts.cut.join(u'\n').toStdString();
    // Every file of the group is in view, and the grid of items keeps most of the room.
    auto* files = child<QTableWidget>("MultiEditorStringGridFiles");
    ASSERT_EQ(files->rowCount(), 3);
    EXPECT_FALSE(files->verticalScrollBar()->isVisible()) << size.width();
    // The bottom of the third row lies within the viewport, so every file of the group is seen
    // without scrolling.
    EXPECT_LE(files->rowViewportPosition(2) + files->rowHeight(2), files->viewport()->height()) << size.width();
    EXPECT_GT(child("MultiEditorStringGridVocabulary")->height(), files->height()) << size.width();
    // The two duplicates buttons look alike.
    EXPECT_EQ(child("MultiEditorBitBtnDuplicates1")->width(), child("MultiEditorBitBtnDuplicates2")->width())
        << size.width();
  }
}

// Runs each parameterised test twice, in English and in German.
INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout, ::testing::Values("en", "de"));

}  // namespace
