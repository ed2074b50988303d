/*
 * Tests the CSV import dialog against a fixture vocabulary database. It reads a file or the
 * clipboard into a grid model with one check per row and reports files that cannot be read. It
 * maps columns to lesson, languages and comment, checks rows automatically and imports the checked
 * rows. Each test opens the database before showing the dialog and frees it after hiding it.
 * Messages go to ScriptedMessages so their texts can be compared.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/preferences.h"
#include "data/database.h"
#include "data/settings.h"
#include "exchange/csv_table_model.h"
#include "exchange/ui/form_csv_import.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

class CsvImportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The open database supplies the language names that the labels show.
    ASSERT_TRUE(db_openDatabase(file.path()));
    dialog.show();
  }
  void TearDown() override {
    dialog.hide();
    db_free();
  }
  void click(const char* name) { QTest::mouseClick(findNamed<QPushButton>(dialog, name), Qt::LeftButton); }
  QComboBox* list(const char* name) { return findNamed<QComboBox>(dialog, name); }
  void readFile(const QByteArray& bytes, int separator = 0) {
    writeTextFile(user.filePath("words.csv"), bytes);
    // The surrounding spaces check that the file name is trimmed. In these tests separator index 0
    // reads ";", 1 reads "," and 2 reads a tab.
    findNamed<QLineEdit>(dialog, "EditFilename")->setText("  " + user.filePath("words.csv") + " ");
    list("ComboBoxSeparator")->setCurrentIndex(separator);
    click("BitBtnReadCSV");
  }
  QString cell(int row, int column) const {
    return dialog.gridModel()->data(dialog.gridModel()->index(row, column), Qt::DisplayRole).toString();
  }
  QString items() const {
    // Each imported item is rendered as "lesson:language1=language2/box", and items are joined
    // with "|" in id order.
    return file
        .queryValue(
            "SELECT group_concat(t, '|') FROM (SELECT l.Name || ':' || v.Language1 || '=' || v.Language2 || "
            "'/' || v.Box12 AS t FROM Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID "
            "ORDER BY v.VocabularyID)")
        .toString();
  }

  TemporaryUserDirectory user;
  VocabularyFixture file{"Fixture", "English", "German"};
  ScriptedMessages messages;
  TFormCSVImport dialog;
};

TEST_F(CsvImportDialog, ReadsAFileIntoTheGrid) {
  EXPECT_EQ(dialog.windowTitle(), "Import vocabulary from CSV file");
  auto* group = findNamed<QGroupBox>(dialog, "GroupBox");
  EXPECT_FALSE(group->isVisible());
  EXPECT_EQ(findNamed<QLabel>(dialog, "LabelDescriptionLanguage1")->text(), "English");
  EXPECT_EQ(findNamed<QLabel>(dialog, "LabelDescriptionLanguage2")->text(), "German");
  EXPECT_EQ(findNamed<QLabel>(dialog, "LabelFile")->text(), "File:");
  // Before anything is read the file controls stand at the top, not in the
  // middle of an empty dialog.
  dialog.layout()->activate();
  const auto* edit = findNamed<QLineEdit>(dialog, "EditFilename");
  EXPECT_LT(edit->mapTo(&dialog, QPoint(0, 0)).y(), 100);

  readFile("Lesson 1; house ;Haus\n\n\"Lesson 1\";\"two\nlines\";\"a;b\";extra\n");
  EXPECT_TRUE(group->isVisible());
  CsvTableModel* model = dialog.gridModel();
  // The widest line has four fields, so there are four text columns plus the check column, which
  // has an empty header. Row headers count from 1.
  ASSERT_EQ(model->rowCount(), 2);  // the empty line is skipped, the first line is data
  ASSERT_EQ(model->columnCount(), 5);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "1. column");
  EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "4. column");
  EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "");
  EXPECT_EQ(model->headerData(1, Qt::Vertical, Qt::DisplayRole).toInt(), 2);
  EXPECT_EQ(cell(0, 1), "house");  // trimmed
  EXPECT_EQ(cell(0, 3), "");       // shorter row
  EXPECT_EQ(cell(1, 1), "two\nlines");
  EXPECT_EQ(cell(1, 2), "a;b");
  EXPECT_EQ(model->checkCell(0), "1");
  EXPECT_EQ(model->checkCell(1), "1");

  auto* grid = findNamed<QTableView>(dialog, "StringGrid");
  EXPECT_EQ(grid->rowHeight(0), getDefaultRowHeight());
  // A cell with two lines doubles the height of its row.
  EXPECT_EQ(grid->rowHeight(1), 2 * getDefaultRowHeight());
  for (const char* name : {"ComboBoxLesson", "ComboBoxLanguage1", "ComboBoxComment"}) {
    EXPECT_EQ(list(name)->count(), 4) << name;
    // Each list offers one item per text column, and no item is chosen until the user picks one.
    EXPECT_EQ(list(name)->currentIndex(), -1) << name;
    EXPECT_EQ(list(name)->itemText(1), "2. column") << name;
  }

  // Clicking a check box unchecks its row.
  grid->scrollTo(model->index(0, 4));
  const QRect box = grid->visualRect(model->index(0, 4));
  // This clicks inside the check column's cell near its left edge.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
  EXPECT_EQ(model->checkCell(0), "0");
  click("BitBtnCheckAll");
  EXPECT_EQ(model->checkedCount(), 2);
  click("BitBtnUncheckAll");
  EXPECT_EQ(model->checkedCount(), 0);
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CsvImportDialog, RefusesMissingAndUnreadableFilesKeepingTheGrid) {
  readFile("a;b\n");
  ASSERT_EQ(dialog.gridModel()->rowCount(), 1);
  findNamed<QLineEdit>(dialog, "EditFilename")->clear();
  click("BitBtnReadCSV");
  findNamed<QLineEdit>(dialog, "EditFilename")->setText(user.filePath("missing.csv"));
  click("BitBtnReadCSV");
  // A folder, a FIFO (never waited on) and a device (never read without end) say what they are.
  const QString fifo = user.filePath("pipe.csv");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // The file name is empty, then names a missing file, a folder, a FIFO and a device, each giving
  // its own message. The grid keeps the one row read first throughout.
  for (const QString& name : {user.path(), fifo, QStringLiteral("/dev/zero")}) {
    findNamed<QLineEdit>(dialog, "EditFilename")->setText(name);
    click("BitBtnReadCSV");
  }
  // A write-only permission makes the file unreadable except to root, so that message is expected
  // only if the open really fails.
  QFile::setPermissions(user.filePath("words.csv"), QFileDevice::WriteOwner);
  const bool unreadable = !QFile(user.filePath("words.csv")).open(QIODevice::ReadOnly);  // root reads anyway
  findNamed<QLineEdit>(dialog, "EditFilename")->setText(user.filePath("words.csv"));
  click("BitBtnReadCSV");
  const QString notRegular = "\"%1\" is not a regular file (a folder, a device, a pipe or a link loop).";
  QStringList expected = {"Please enter a file name!", "The file does not exist.", notRegular.arg(user.path()),
                          notRegular.arg(fifo), notRegular.arg("/dev/zero")};
  if (unreadable) expected << "The file cannot be loaded. Maybe is it in use by another program?";
  EXPECT_EQ(messages.texts(), expected);
  EXPECT_EQ(dialog.gridModel()->rowCount(), 1);
}

TEST_F(CsvImportDialog, ClipboardRowsKeepEmptyLinesAndTheFirstLineDecidesColumns) {
  QApplication::clipboard()->setText("a;b\n\nc;d;e\n");
  click("BitBtnLoadFromClipboard");
  CsvTableModel* model = dialog.gridModel();
  // Clipboard text keeps its empty line as a checked row, unlike a file. The first line sets two
  // columns, so the third field of "c;d;e" is dropped.
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->textColumnCount(), 2);
  EXPECT_EQ(cell(1, 0), "");
  EXPECT_EQ(model->checkCell(1), "1");
  EXPECT_EQ(cell(2, 1), "d");
  EXPECT_EQ(model->rows()[2].size(), 2);  // the extra field is dropped
}

TEST_F(CsvImportDialog, ImportsCheckedRowsThenTheAutomaticCheckKnowsThem) {
  // This preference puts the imported items into box 2.
  writePreference("StartingBox", "2");
  readFile("Verbs,go,gehen\nVerbs,\"come, came\",kommen\nNouns,tree,Baum\n", 1);
  click("BitBtnCheckAutomatically");
  // The automatic check refuses to run until a column is chosen for the first language.
  EXPECT_EQ(messages.texts(), QStringList{"Please select column for \"Language 1\"!"});
  messages.clear();
  list("ComboBoxLesson")->setCurrentIndex(0);
  list("ComboBoxLanguage1")->setCurrentIndex(1);
  list("ComboBoxLanguage2")->setCurrentIndex(2);
  // Unchecking the Nouns row leaves two items to import, and the quoted comma stays inside its
  // field.
  dialog.gridModel()->setChecked(2, false);
  click("BitBtnImport");
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(items(), "Verbs:go=gehen/2|Verbs:come, came=kommen/2");

  dialog.show();  // a new opening resets the form
  EXPECT_TRUE(findNamed<QLineEdit>(dialog, "EditFilename")->text().isEmpty());
  EXPECT_EQ(list("ComboBoxSeparator")->currentIndex(), 0);
  EXPECT_FALSE(findNamed<QGroupBox>(dialog, "GroupBox")->isVisible());
  readFile("Verbs,go,gehen\nVerbs,\"come, came\",kommen\nNouns,tree,Baum\n", 1);
  list("ComboBoxLanguage1")->setCurrentIndex(1);
  list("ComboBoxLanguage2")->setCurrentIndex(2);
  click("BitBtnCheckAutomatically");
  // The first two rows are already in the database, so the automatic check leaves only the new
  // third row checked.
  EXPECT_EQ(dialog.gridModel()->checks(), (std::vector<char>{0, 0, 1}));

  // All into one lesson: the name comes from the edit, no lesson column needed.
  findNamed<QCheckBox>(dialog, "CheckBoxAllIntoOneLesson")->setChecked(true);
  // The lesson list was never set in this second pass, so the lesson name comes from the edit
  // instead.
  findNamed<QLineEdit>(dialog, "EditLessonName")->setText("Extra");
  click("BitBtnImport");
  EXPECT_EQ(items(), "Verbs:go=gehen/2|Verbs:come, came=kommen/2|Extra:tree=Baum/2");
}

TEST_F(CsvImportDialog, AutomaticCheckLeavesOutTheTitleLinesOfAnotherTrainersExport) {
  // Tab-separated, as another trainer exports: title and author, then items.
  readFile("Title:\tAnimals\nAuthor:\tAnn\ncat\tKatze\ndog\tHund\n", 2);
  ASSERT_EQ(dialog.gridModel()->rowCount(), 4);
  // The title and author lines look like items until the automatic check unchecks them.
  EXPECT_EQ(dialog.gridModel()->checkedCount(), 4);  // reading checks every row
  list("ComboBoxLanguage1")->setCurrentIndex(0);
  list("ComboBoxLanguage2")->setCurrentIndex(1);
  click("BitBtnCheckAutomatically");
  EXPECT_EQ(dialog.gridModel()->checks(), (std::vector<char>{0, 0, 1, 1}));

  // Such a file has no lesson column: everything goes into one lesson.
  findNamed<QCheckBox>(dialog, "CheckBoxAllIntoOneLesson")->setChecked(true);
  findNamed<QLineEdit>(dialog, "EditLessonName")->setText("Animals");
  click("BitBtnImport");
  EXPECT_TRUE(messages.texts().isEmpty());
  // This test writes no StartingBox preference, and the items land in box 5.
  EXPECT_EQ(items(), "Animals:cat=Katze/5|Animals:dog=Hund/5");
}

}  // namespace
