/*
 * Tests the search, lesson overview and correction windows on their own, against a vocabulary file
 * with two lessons and seven items, six of them in "Verbs". ScriptedMessages records every message
 * box and answers questions from a list, so the tests can compare the texts shown. editCell edits
 * a table cell through the view's own editor. cellShowsAMatch looks for the match highlight colour
 * in a screenshot of the view. Each test drives a window, then checks its widgets, the clipboard
 * or the database rows it wrote.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "base/preferences.h"
#include "base/ui/eliding_combo_box.h"
#include "editing/ui/form_correct.h"
#include "editing/ui/form_lesson_overview.h"
#include "editing/ui/form_search.h"
#include "editing/vocabulary_table_model.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

// Types a new text into a cell through the view, as a double click and
// typing would.
void editCell(QTableView* view, int row, int column, const QString& text) {
  // Scrolling first keeps the cell's visual rectangle inside the viewport, where the mouse clicks
  // land.
  const QModelIndex index = view->model()->index(row, column);
  view->scrollTo(index);
  const QPoint centre = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
  // The single click selects the cell and the double click opens the delegate's editor.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
  // The delegate's editor is taken to be the only QLineEdit child of the viewport.
  auto* line = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  line->setText(text);
  QTest::keyClick(line, Qt::Key_Return);
  // The value is read back through the model, so the check fails if the edit was not committed.
  QCoreApplication::processEvents();  // the delegate commits after the key
  EXPECT_EQ(view->model()->index(row, column).data().toString(), text);
}

// Whether the cell shows a part marked as a match (the highlight colour).
bool cellShowsAMatch(QTableView* view, int row, int column) {
  // The grab renders the viewport into an image, so the check sees what is painted and not the
  // model data.
  const QImage image = view->viewport()->grab().toImage();
  // Intersecting with the image bounds keeps pixelColor within range when a cell is partly
  // scrolled off.
  const QRect cell = view->visualRect(view->model()->index(row, column)) & image.rect();
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 230, 90)) return true;
  return false;
}

class EditingWindows : public ::testing::Test {
protected:
  void SetUp() override {
    VocabularyBuilder build{file};
    verbs = build.lesson("Verbs");
    nouns = build.lesson("Nouns");
    // ids keeps the order of this list: ids[0] is "abc", ids[1] is "axc", ids[2] is "tree". Only
    // ids[0] has a box and a time learned.
    ids = build.items({
        {.lesson = verbs, .language1 = "abc", .language2 = "Haus", .box12 = 2, .learnedSecondsAgo12 = 60,
         .comment = "first"},
        {.lesson = verbs, .language1 = "axc", .language2 = "haus"},
        {.lesson = nouns, .language1 = "tree", .language2 = "Baum", .comment = "[X] check"},
        {.lesson = verbs, .language1 = "go", .language2 = "gehen"},
        {.lesson = verbs, .language1 = "see", .language2 = "sehen"},
        {.lesson = verbs, .language1 = "be", .language2 = "sein"},
        {.lesson = verbs, .language1 = "do", .language2 = "tun"},
    });
    // The file is opened only after the builder has written all lessons and items; the optional
    // lets this happen in SetUp.
    open.emplace(file.path());
  }
  QString value(const QString& sql) const { return file.queryValue(sql).toString(); }

  TemporaryUserDirectory user;
  VocabularyFixture file;
  ScriptedMessages messages;
  int verbs = 0;
  int nouns = 0;
  std::vector<int> ids;
  std::optional<OpenedVocabularyFile> open;
};

TEST_F(EditingWindows, SearchRefusesEmptyInputAndListsLikeMatches) {
  TFormSearch form;
  form.prepare(false);
  form.show();
  auto* expression = findNamed<QLineEdit>(form, "EditSearchExpression");
  auto* grid = findNamed<QTableView>(form, "StringGridSearch");
  EXPECT_EQ(form.windowTitle(), "Search");
  EXPECT_TRUE(findNamed<QCheckBox>(form, "CheckBoxSearchLanguage1Voc")->isChecked());
  EXPECT_FALSE(findNamed<QCheckBox>(form, "CheckBoxSearchComment")->isChecked());
  EXPECT_EQ(findNamed<QPushButton>(form, "BitBtnDuplicatesLanguage2")->text(), "Find duplicates in language \"German\"!");
  EXPECT_EQ(findNamed<QStatusBar>(form, "StatusBar1")->currentMessage(),
            "Read-only mode. Open this window in the editor for live editing in the table.");

  // An expression of blanks only gives the first message. Clearing both language boxes then gives
  // the second.
  QTest::keyClicks(expression, "   ");
  QTest::keyClick(expression, Qt::Key_Return);
  for (const char* box : {"CheckBoxSearchLanguage1Voc", "CheckBoxSearchLanguage2Voc"})
    findNamed<QCheckBox>(form, box)->setChecked(false);
  // The blanks are trimmed and "_" matches any single character, so "a_c" matches "abc" and "axc"
  // but not "Haus".
  expression->setText(" a_c ");
  form.BitBtnSearchBeginClick();
  EXPECT_EQ(messages.texts(), QStringList({"You must enter a search expression!",
                                           "You must select at least one search field!"}));
  EXPECT_FALSE(grid->isVisible());

  findNamed<QCheckBox>(form, "CheckBoxSearchLanguage1Voc")->setChecked(true);
  // Return triggers the default button, which runs the search.
  QTest::keyClick(expression, Qt::Key_Return);  // the default button
  ASSERT_TRUE(grid->isVisible());
  EXPECT_EQ(grid->model()->rowCount(), 2);
  // Columns are No., ID, Lesson name, English, Synonyms, German, Synonyms, Comment, so column 3
  // holds language 1.
  EXPECT_EQ(grid->model()->index(0, 3).data().toString(), "abc");
  EXPECT_EQ(grid->model()->index(1, 3).data().toString(), "axc");
  EXPECT_EQ(findNamed<QLabel>(form, "LabelSearchNumberOfResults")->text(), "Number of results: 2");
  EXPECT_FALSE(findNamed<QPushButton>(form, "BitBtnSearchShowInEditor")->isVisible());
  // prepare(false) is the read-only mode, so no cell, the comment included, is editable.
  EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 7)) & Qt::ItemIsEditable);

  // The mark button fills in "[X]" and searches again. Its only hit is the comment "[X] check" of
  // "tree".
  QTest::mouseClick(findNamed<QPushButton>(form, "ButtonSearchForMarksInComments"), Qt::LeftButton);
  EXPECT_EQ(expression->text(), "[X]");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(grid->model()->index(0, 3).data().toString(), "tree");
  QTest::mouseClick(findNamed<QPushButton>(form, "BitBtnCopySearchToClipboard"), Qt::LeftButton);
  // The copy is tab-separated, with a header line and one line per result that starts with its row
  // number.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString("No.\tID\tLesson name\tEnglish\tSynonyms\tGerman\tSynonyms\tComment\n"
                    "1\t%1\tNouns\ttree\t\tBaum\t\t[X] check\n")
                .arg(ids[2]));
}

TEST_F(EditingWindows, SearchMarksMatchesOnlyInTheColumnsItSearched) {
  TFormSearch form;
  form.prepare(false);
  // A wide window keeps every column of the first row on screen for the pixel check.
  form.resize(1000, 600);
  form.show();
  auto* grid = findNamed<QTableView>(form, "StringGridSearch");
  // "s" is in the lesson name "Verbs", in "Haus" (language 2) and in the comment "first".
  const struct {
    const char* box;
    std::vector<int> marked;
  } cases[] = {
      {"CheckBoxSearchComment", {7}},
      {"CheckBoxSearchLanguage2Voc", {5}},
  };
  for (const auto& c : cases) {
    // Only the case's box stays checked, and every other box whose name starts with
    // "CheckBoxSearch" is cleared.
    for (QCheckBox* box : form.findChildren<QCheckBox*>(QRegularExpression("^CheckBoxSearch")))
      box->setChecked(box->objectName() == QLatin1String(c.box));
    findNamed<QLineEdit>(form, "EditSearchExpression")->setText("s");
    form.BitBtnSearchBeginClick();
    // Lets the new results lay out and paint before the viewport is grabbed.
    QCoreApplication::processEvents();
    ASSERT_GE(grid->model()->rowCount(), 1) << c.box;
    ASSERT_EQ(grid->model()->index(0, 2).data().toString(), "Verbs") << c.box;
    // Row 0 is the "abc" item, which has "s" in its lesson, its language 2 and its comment.
    ASSERT_EQ(grid->model()->index(0, 7).data().toString(), "first") << c.box;
    // Column 0 (the row number) is skipped. The lesson name in column 2 contains "s" too, but it
    // is never searched, so it must stay unmarked.
    for (int column = 1; column < grid->model()->columnCount(); ++column) {
      const bool marked = std::find(c.marked.begin(), c.marked.end(), column) != c.marked.end();
      EXPECT_EQ(cellShowsAMatch(grid, 0, column), marked) << c.box << ", column " << column;
    }
  }
}

TEST_F(EditingWindows, SearchInEditingModeWritesEditedCellsAndShowsInEditor) {
  TFormSearch form;
  // Editing mode makes the result cells editable, and each edit is written to the database.
  form.prepare(true);
  form.show();
  std::vector<std::pair<QString, qint64>> shown;
  QObject::connect(&form, &TFormSearch::showInEditorRequested,
                   [&](const QString& lesson, qint64 id) { shown.emplace_back(lesson, id); });
  findNamed<QLineEdit>(form, "EditSearchExpression")->setText("haus");
  form.BitBtnSearchBeginClick();
  auto* grid = findNamed<QTableView>(form, "StringGridSearch");
  // "haus" finds "Haus" and "haus", and the second row is the "axc" item.
  ASSERT_EQ(grid->model()->rowCount(), 2);
  editCell(grid, 1, 7, "edited");
  EXPECT_EQ(value(QString("SELECT Comment FROM Vocabulary WHERE VocabularyID=%1").arg(ids[1])), "edited");
  EXPECT_EQ(findNamed<QStatusBar>(form, "StatusBar1")->currentMessage(),
            QString("The vocabulary item (ID %1) has been updated.").arg(ids[1]));

  // Duplicates of language 2: language 2 comes first, and its cell writes Language2.
  findNamed<QTabWidget>(form, "PageControlSearch")->setCurrentIndex(1);
  findNamed<QPushButton>(form, "BitBtnDuplicatesLanguage2")->click();
  auto* duplicates = findNamed<QTableView>(form, "StringGridDuplicates");
  ASSERT_TRUE(duplicates->isVisibleTo(&form));
  EXPECT_EQ(duplicates->model()->headerData(3, Qt::Horizontal).toString(), "German");
  ASSERT_EQ(duplicates->model()->rowCount(), 2);
  // "Haus" and "haus" count as duplicates, so case is ignored. In this table, column 3 holds
  // language 2.
  EXPECT_EQ(duplicates->model()->index(0, 3).data().toString(), "Haus");
  editCell(duplicates, 0, 3, "Hütte");
  EXPECT_EQ(value(QString("SELECT Language2 FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0])), "Hütte");
  // Editing the language 2 cell leaves language 1 of the item unchanged.
  EXPECT_EQ(value(QString("SELECT Language1 FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0])), "abc");

  findNamed<QPushButton>(form, "BitBtnShowDuplicateEntryInEditor")->click();
  // The signal carries the lesson name and ID of the first duplicate row, and the window closes.
  EXPECT_EQ(shown, (std::vector<std::pair<QString, qint64>>{{"Verbs", ids[0]}}));
  EXPECT_FALSE(form.isVisible());

  // No duplicates of language 1 (learned ones only): the label instead of the table.
  form.prepare(true);
  form.show();
  findNamed<QTabWidget>(form, "PageControlSearch")->setCurrentIndex(1);
  // With only learned items, only ids[0] is left, which has no duplicate, so the label replaces
  // the table.
  findNamed<QCheckBox>(form, "CheckBoxDuplicatesOnlyLearned")->setChecked(true);
  findNamed<QPushButton>(form, "BitBtnDuplicatesLanguage1")->click();
  EXPECT_FALSE(duplicates->isVisibleTo(&form));
  EXPECT_TRUE(findNamed<QLabel>(form, "LabelNoDuplicatesFound")->isVisibleTo(&form));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EditingWindows, OverviewLessonListsFitTheWindowAndTakeTheLearnersFont) {
  // The preferences are written before the form is built, which lets prepare take the font from
  // them.
  writePreference("FontSize", "14");
  writePreference("FontName", "DejaVu Serif");
  TFormLessonOverview form;
  form.prepare(true);
  form.show();
  // The default size is checked first, then two larger sizes.
  for (const QSize& size : {form.size(), QSize(900, 750), QSize(1280, 1024)}) {
    form.resize(size);
    QCoreApplication::processEvents();
    for (const char* name : {"ComboBoxSourceLesson", "ComboBoxDestinationLesson"}) {
      auto* list = findNamed<QComboBox>(form, name);
      const QWidget* parent = list->parentWidget();
      // The whole list with its arrow lies inside its parent, at most 400 wide.
      EXPECT_TRUE(parent->rect().contains(list->geometry())) << name << " at " << size.width();
      EXPECT_LE(list->width(), 400) << name;
      EXPECT_EQ(list->height(), 36) << name;
      EXPECT_EQ(list->font().family(), "DejaVu Serif") << name;
      EXPECT_EQ(list->font().pointSize(), 14) << name;
      EXPECT_EQ(list->currentText(), "Choose lesson!") << name;
    }
  }
  // With room enough they are as wide as they are meant to be.
  EXPECT_EQ(findNamed<QComboBox>(form, "ComboBoxSourceLesson")->width(), 400);
}

TEST_F(EditingWindows, OverviewShortensALongLessonNameInItsListsAndOffersItAsTheHint) {
  const QString longName = "A lesson whose name is much longer than any list of lessons could show";
  VocabularyBuilder{file}.lesson(longName);
  TFormLessonOverview form;
  form.prepare(true);
  form.show();
  auto* source = findNamed<ElidingComboBox>(form, "ComboBoxSourceLesson");
  source->setCurrentIndex(source->findText(longName));
  QCoreApplication::processEvents();
  // The shown text is cut with an ellipsis until it fits the list width, while the full name moves
  // into the tooltip.
  EXPECT_TRUE(source->shownText().endsWith(QStringLiteral("…"))) << source->shownText().toStdString();
  EXPECT_LE(source->fontMetrics().horizontalAdvance(source->shownText()), source->width());
  EXPECT_EQ(source->toolTip(), longName);
  // Index 0 is the placeholder, which is short enough to show whole and gets no tooltip.
  source->setCurrentIndex(0);
  EXPECT_EQ(source->shownText(), "Choose lesson!");
  EXPECT_EQ(source->toolTip(), "");
}

TEST_F(EditingWindows, OverviewMovesSelectedItemsAfterItsRefusalsAndQuestion) {
  TFormLessonOverview form;
  form.prepare(true);
  form.show();
  auto* grid = findNamed<QTableView>(form, "StringGridFromEditor");
  auto* source = findNamed<QComboBox>(form, "ComboBoxSourceLesson");
  auto* destination = findNamed<QComboBox>(form, "ComboBoxDestinationLesson");
  EXPECT_EQ(source->itemText(0), "Choose lesson!");
  // The three entries are the placeholder, "Verbs" and "Nouns".
  EXPECT_EQ(source->count(), 3);
  ASSERT_EQ(grid->model()->rowCount(), 7);
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "1.");
  EXPECT_FALSE(findNamed<QPushButton>(form, "BitBtnCopyToClipboard")->isVisible());

  // Rows 2 to 4 and row 7 (numbered from 1): two ranges, four items.
  QItemSelectionModel* selection = grid->selectionModel();
  selection->clearSelection();
  const auto rows = [&](int first, int last) {
    // A range covers columns 0 to 7, the full width of the all-lessons table.
    return QItemSelection(grid->model()->index(first, 0), grid->model()->index(last, 7));
  };
  selection->select(rows(1, 3), QItemSelectionModel::Select);
  selection->select(rows(6, 6), QItemSelectionModel::Select);
  // Rows 1 to 3 and row 6 make four selected rows.
  EXPECT_EQ(findNamed<QLabel>(form, "LabelSelectionCount")->text(), "4");
  // Showing an item in the editor needs exactly one selected row.
  EXPECT_FALSE(findNamed<QPushButton>(form, "BitBtnShow")->isEnabled());
  EXPECT_TRUE(findNamed<QPushButton>(form, "BitBtnMove")->isEnabled());
  std::vector<int> moved;
  // Column 1 holds the ID. The IDs are collected before the move, because after it the rows show
  // other lessons.
  for (int row : {1, 2, 3, 6}) moved.push_back(grid->model()->index(row, 1).data().toInt());

  // No destination is chosen yet, so the first message is shown. The second click has a
  // destination but no source, which gives the second message.
  form.BitBtnMoveClick();  // no destination
  destination->setCurrentIndex(destination->findText("Nouns"));
  findNamed<QRadioButton>(form, "RadioButtonOneLesson")->setChecked(true);
  form.BitBtnMoveClick();  // one lesson without a source
  EXPECT_EQ(messages.texts(), QStringList({"Choose a lesson which should be the destination!",
                                           "Choose a lesson which should be the source!"}));
  messages.clear();

  source->setCurrentIndex(source->findText("Nouns"));
  form.BitBtnMoveClick();
  EXPECT_EQ(messages.texts(), QStringList({"The source lesson and destination lesson are identical!"}));
  messages.clear();

  // Back to all items with the same selection; "No!" leaves everything.
  findNamed<QRadioButton>(form, "RadioButtonAll")->click();
  source->setCurrentIndex(0);
  destination->setCurrentIndex(destination->findText("Nouns"));
  selection->clearSelection();
  selection->select(rows(1, 3), QItemSelectionModel::Select);
  selection->select(rows(6, 6), QItemSelectionModel::Select);
  // Buttons are ordered Yes, No, so the first question is answered with "No!" (index 1) and the
  // second with Yes (index 0).
  messages.questionAnswers = {1, 0};
  form.BitBtnMoveClick();
  // After "No!", "Nouns" still holds only "tree".
  EXPECT_EQ(value(QString("SELECT count(*) FROM Vocabulary WHERE LessonsID=%1").arg(nouns)), "1");
  form.BitBtnMoveClick();
  EXPECT_EQ(messages.texts(), QStringList({"Do you really want to move the 4 selected vocabulary item(s)?",
                                           "Do you really want to move the 4 selected vocabulary item(s)?"}));
  // Before any move, the question names how many items are selected and shows the two answer
  // buttons.
  EXPECT_EQ(messages.questionButtons.back(), QStringList({"Yes, move the vocabulary item(s)!", "No!"}));
  for (int id : moved)
    EXPECT_EQ(value(QString("SELECT LessonsID FROM Vocabulary WHERE VocabularyID=%1").arg(id)), QString::number(nouns));
  // Boxes and dates stay.
  EXPECT_EQ(value(QString("SELECT Box12 FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0])), "2");
  EXPECT_FALSE(value(QString("SELECT LastLearned12 FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0])).isEmpty());
  // The window shows all items again, the moved ones under their new lesson.
  EXPECT_TRUE(findNamed<QRadioButton>(form, "RadioButtonAll")->isChecked());
  EXPECT_EQ(grid->model()->rowCount(), 7);
  EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "Nouns");
}

// The test checks editing in the one-lesson table, the Show button and the read-only semicolon
// copy.
TEST_F(EditingWindows, OverviewOneLessonEditsAndReadOnlyCopy) {
  TFormLessonOverview form;
  form.prepare(true);
  form.show();
  auto* source = findNamed<QComboBox>(form, "ComboBoxSourceLesson");
  auto* grid = findNamed<QTableView>(form, "StringGridFromEditor");
  source->setCurrentIndex(source->findText("Nouns"));
  // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's choice
  // would emit it.
  Q_EMIT source->activated(source->currentIndex());
  EXPECT_TRUE(findNamed<QRadioButton>(form, "RadioButtonOneLesson")->isChecked());
  // The one-lesson table has seven columns, and here column 2 holds language 1.
  ASSERT_EQ(grid->model()->columnCount(), 7);
  ASSERT_EQ(grid->model()->rowCount(), 1);
  editCell(grid, 0, 2, "oak");
  EXPECT_EQ(value(QString("SELECT Language1 FROM Vocabulary WHERE VocabularyID=%1").arg(ids[2])), "oak");
  // Only one row selected: it can be shown in the editor.
  grid->selectRow(0);
  EXPECT_TRUE(findNamed<QPushButton>(form, "BitBtnShow")->isEnabled());
  source->setCurrentIndex(0);
  // Choosing the placeholder again hides both the table and the move group.
  Q_EMIT source->activated(0);
  EXPECT_FALSE(grid->isVisibleTo(&form));
  EXPECT_FALSE(findNamed<QGroupBox>(form, "GroupBoxMoveVocabulary")->isVisibleTo(&form));

  // prepare(false) shows the read-only table in place of the editable one.
  form.prepare(false);
  auto* readOnly = findNamed<QTableView>(form, "StringGridNotFromEditor");
  EXPECT_TRUE(readOnly->isVisibleTo(&form));
  EXPECT_FALSE(grid->isVisibleTo(&form));
  EXPECT_FALSE(readOnly->model()->flags(readOnly->model()->index(0, 3)) & Qt::ItemIsEditable);
  // The comment gets a semicolon and quotes, and the second prepare reloads it before the copy.
  file.exec(QString("UPDATE Vocabulary SET Comment='a;b \"q\"' WHERE VocabularyID=%1").arg(ids[2]));
  form.prepare(false);
  findNamed<QPushButton>(form, "BitBtnCopyToClipboard")->click();
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
  EXPECT_EQ(lines[0], "ID;Lesson name;English;Synonyms;German;Synonyms;Comment");
  // A field with the separator is quoted, and its quotes are doubled: a;b "q" becomes "a;b ""q""".
  EXPECT_EQ(lines[1], QString("%1;Nouns;oak;;Baum;;\"a;b \"\"q\"\"\"").arg(ids[2]));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EditingWindows, CorrectionRefusesAnEmptyLanguageAndSavesTrimmedTexts) {
  TFormCorrect form;
  form.prepare(ids[0]);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Correct vocabulary");
  EXPECT_EQ(findNamed<QPlainTextEdit>(form, "MemoLanguage1")->toPlainText(), "abc");
  EXPECT_EQ(findNamed<QLabel>(form, "LabelVocabulary")->text(), "Vocabulary item:");
  EXPECT_EQ(findNamed<QLabel>(form, "LabelLanguage2")->text(), "German");
  // Text that is only blanks and line breaks counts as empty. The form stays open and the database
  // keeps "Haus".
  findNamed<QPlainTextEdit>(form, "MemoLanguage2")->setPlainText("  \n ");
  findNamed<QPushButton>(form, "BitBtnSave")->click();
  EXPECT_EQ(messages.texts(), QStringList({"You have to enter text for both languages!"}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(value(QString("SELECT Language2 FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0])), "Haus");

  // Blanks, tabs and line breaks at both ends are trimmed: "\t Haus \n" is stored as "Haus" and "
  // ab  " as "ab".
  findNamed<QPlainTextEdit>(form, "MemoLanguage2")->setPlainText("\t Haus \n");
  findNamed<QPlainTextEdit>(form, "MemoPronunciation1")->setPlainText("  ab  ");
  findNamed<QPlainTextEdit>(form, "MemoComment")->setPlainText(" new comment ");
  findNamed<QPushButton>(form, "BitBtnSave")->click();
  EXPECT_FALSE(form.isVisible());
  const QString where = QString(" FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0]);
  EXPECT_EQ(value("SELECT Language2" + where), "Haus");
  EXPECT_EQ(value("SELECT Pronunciation1" + where), "ab");
  EXPECT_EQ(value("SELECT Comment" + where), "new comment");
  // A correction leaves the item's box unchanged.
  EXPECT_EQ(value("SELECT Box12" + where), "2");

  // Cancel writes nothing.
  form.prepare(ids[0]);
  form.show();
  findNamed<QPlainTextEdit>(form, "MemoComment")->setPlainText("discarded");
  findNamed<QPushButton>(form, "BitBtnCancel")->click();
  EXPECT_EQ(value("SELECT Comment" + where), "new comment");
}

TEST_F(EditingWindows, CorrectionKeepsCharactersThatPlainTextFieldsWouldChange) {
  // No-break spaces, CR LF, lone CR and blanks at the ends: an item left
  // alone stays exactly as it was, and an edited field keeps such characters
  // wherever the learner did not remove them.
  const QString where = QString(" FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0]);
  // In SQLite, char(160) is a no-break space and char(13,10) is CR LF.
  file.exec("UPDATE Vocabulary SET Language1='a' || char(160) || 'b', Language2='x' || char(13,10) || 'y', "
            "Synonyms1=' s ', Comment='c' || char(13,10) || 'd' || char(160) || 'e' || char(13) || 'f' " +
            QString("WHERE VocabularyID=%1").arg(ids[0]));
  const QString language1 = QString("a") + QChar(0xA0) + "b";
  const QString language2 = "x\r\ny";
  const QString comment = QString("c\r\nd") + QChar(0xA0) + "e\rf";

  TFormCorrect form;
  form.prepare(ids[0]);
  form.show();
  // Saving without edits keeps all fields as they were, so " s " keeps its blanks.
  findNamed<QPushButton>(form, "BitBtnSave")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(value("SELECT Language1" + where), language1);
  EXPECT_EQ(value("SELECT Language2" + where), language2);
  EXPECT_EQ(value("SELECT Synonyms1" + where), " s ");
  EXPECT_EQ(value("SELECT Comment" + where), comment);

  form.prepare(ids[0]);
  form.show();
  auto* memo = findNamed<QPlainTextEdit>(form, "MemoComment");
  memo->setFocus();
  // End then Return and "g" add a line, while Start then Delete and "C " replace the first "c".
  memo->moveCursor(QTextCursor::End);
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "g");
  memo->moveCursor(QTextCursor::Start);
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::keyClicks(memo, "C ");
  findNamed<QPushButton>(form, "BitBtnSave")->click();
  // The new line break is stored as CR LF, and the blank before the first CR LF stays. The
  // no-break space and the lone CR are unchanged.
  EXPECT_EQ(value("SELECT Comment" + where), QString("C \r\nd") + QChar(0xA0) + "e\rf\r\ng");
  // The language fields were not edited, so they keep their no-break space and CR LF.
  EXPECT_EQ(value("SELECT Language1" + where), language1);
  EXPECT_EQ(value("SELECT Language2" + where), language2);
}

}  // namespace
