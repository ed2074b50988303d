/*
 * Tests the character table dialog. It reads lists of hex code points from text files in a folder
 * and lays them out in a grid row by row. It shows the selected character, its U+ code and its
 * Unicode name, and inserts a double-clicked character at the caret of a target text field. Before
 * each test the fixture writes two lists into a temporary folder and points the form at it. The
 * chosen list is saved in the "LastCharacterList" preference and restored when the form is shown.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/preferences.h"
#include "dialogs/ui/form_character_table.h"
#include "support/qt_printers.h"
#include "support/test_environment.h"
#include "widget_lookup.h"

namespace {

class CharacterTable : public ::testing::Test {
protected:
  void SetUp() override {
    // 23 codes, the second of them 0000.
    QString letters = "00C4 A with diaeresis\n0000 nothing\n";
    // The 21 codes are "0061" to "0075", so the letters a to u follow the two named codes.
    for (int k = 0; k < 21; ++k) letters += QString("%1\n").arg(0x61 + k, 4, 16, QLatin1Char('0'));
    write("Letters.txt", letters.toUtf8());
    // The Greek list has a lower-case code and a code with no name, and both still read, as "03B1"
    // and "03B2".
    write("Greek.txt", "03b1 alpha\n03B2\n");
    form.setListFolder(lists.path());
  }
  void write(const char* name, const QByteArray& content) {
    QFile file(lists.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  void choose(const QString& list) {
    auto* box = findNamed<QComboBox>(form, "ComboBoxLists");
    box->setCurrentIndex(box->findText(list));
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand as a user's
    // pick would send it.
    Q_EMIT box->activated(box->currentIndex());
  }
  void columns(const QString& n) {
    auto* box = findNamed<QComboBox>(form, "ComboBoxNumberOfColumns");
    box->setCurrentIndex(box->findText(n));
    Q_EMIT box->activated(box->currentIndex());
  }

  TemporaryUserDirectory user;
  QTemporaryDir lists;
  TFormCharacterTable form;
};

TEST_F(CharacterTable, MissingLastListFallsBackToTheFirstAndTheChoiceIsRemembered) {
  writePreference("LastCharacterList", "Gone.txt");
  form.show();
  EXPECT_FALSE(form.isModal());
  // "Gone.txt" does not exist, so the first list, Greek.txt, is used. The label shows the Unicode
  // name, not the file's own word "alpha".
  EXPECT_EQ(findNamed<QComboBox>(form, "ComboBoxLists")->currentText(), "Greek.txt");
  EXPECT_EQ(form.codes(), QStringList({"03B1", "03B2"}));
  EXPECT_EQ(findNamed<QComboBox>(form, "ComboBoxNumberOfColumns")->currentText(), "15");
  EXPECT_EQ(findNamed<QLabel>(form, "LabelUnicode")->text(), "U+03B1");
  EXPECT_EQ(findNamed<QLabel>(form, "LabelCharacterDescription")->text(), "GREEK SMALL LETTER ALPHA");
  EXPECT_TRUE(findNamed<QLabel>(form, "ImageHelp")->toolTip().contains(lists.path()));
  choose("Letters.txt");
  EXPECT_EQ(readPreference("LastCharacterList"), "Letters.txt");
  form.hide();
  form.show();
  EXPECT_EQ(findNamed<QComboBox>(form, "ComboBoxLists")->currentText(), "Letters.txt");
}

TEST_F(CharacterTable, OpensWideEnoughForItsFifteenColumns) {
  // Enough rows for a vertical scroll bar.
  QString many;
  // 300 codes from 0100 up give enough rows for a vertical scroll bar. Both a short list and a
  // long one must still fit 15 columns without horizontal scrolling.
  for (int k = 0; k < 300; ++k) many += QString("%1\n").arg(0x100 + k, 4, 16, QLatin1Char('0'));
  write("Many.txt", many.toUtf8());
  for (const char* list : {"Greek.txt", "Many.txt"}) {
    writePreference("LastCharacterList", list);
    form.show();
    QApplication::processEvents();
    auto* grid = findNamed<QTableWidget>(form, "StringGridCharacters");
    ASSERT_EQ(grid->columnCount(), 15) << list;
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << list;
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width()) << list;
    EXPECT_LE(form.width(), 900) << list;
    form.hide();
  }
}

TEST_F(CharacterTable, GridPlacesCodesRowByRow) {
  writePreference("LastCharacterList", "Letters.txt");
  form.show();
  columns("10");
  auto* grid = findNamed<QTableWidget>(form, "StringGridCharacters");
  EXPECT_EQ(grid->columnCount(), 10);
  // 23 codes in 10 columns fill rows of 10, 10 and 3. Cell (row, column) holds code number row *
  // 10 + column, so (2, 2) is code 22, which is 0061 + 20, the letter "u".
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(0, 0)->text(), QString::fromUtf8("Ä"));
  EXPECT_EQ(grid->item(0, 1)->text(), "");  // 0000
  EXPECT_EQ(grid->item(2, 2)->text(), "u");
  struct Case {
    int row, column;
    QString character, code, name;
  };
  // Cell (1, 0) is code 10, which is 0061 + 8, the letter "i". Code 0000 and cell (2, 5), which is
  // code 25 of 23, leave all three labels empty.
  const Case cases[] = {
      {0, 0, QString::fromUtf8("Ä"), "U+00C4", "LATIN CAPITAL LETTER A WITH DIAERESIS"},
      {1, 0, "i", "U+0069", "LATIN SMALL LETTER I"},
      {0, 1, "", "", ""},  // 0000
      {2, 5, "", "", ""},  // beyond the last code
  };
  for (const Case& c : cases) {
    grid->setCurrentCell(c.row, c.column);
    EXPECT_EQ(findNamed<QLabel>(form, "LabelCharacter")->text(), c.character);
    EXPECT_EQ(findNamed<QLabel>(form, "LabelUnicode")->text(), c.code);
    EXPECT_EQ(findNamed<QLabel>(form, "LabelCharacterDescription")->text(), c.name);
  }
}

TEST_F(CharacterTable, ZoomOutStopsAtSeven) {
  form.show();
  auto* out = findNamed<QToolButton>(form, "SpeedButtonZoomOut");
  // Twenty clicks reach the floor of 7, and one zoom-in step then adds 1.
  for (int k = 0; k < 20; ++k) out->click();
  EXPECT_EQ(form.gridFontSize(), 7);
  findNamed<QToolButton>(form, "SpeedButtonZoomIn")->click();
  EXPECT_EQ(form.gridFontSize(), 8);
}

TEST_F(CharacterTable, DoubleClickInsertsAtTheCaretOfTheTargetField) {
  form.show();
  int inserted = 0;
  QObject::connect(&form, &TFormCharacterTable::characterInserted, [&] { ++inserted; });
  auto* grid = findNamed<QTableWidget>(form, "StringGridCharacters");
  grid->setCurrentCell(0, 1);  // beta
  // With no target set, a double-click inserts nothing and emits no signal.
  form.StringGridCharactersDblClick();  // no target yet
  EXPECT_EQ(inserted, 0);

  QWidget host;
  auto* memo = new QPlainTextEdit("ab", &host);
  memo->setObjectName("MemoEditorLang1Voc");
  host.show();
  QTextCursor caret = memo->textCursor();
  caret.setPosition(1);
  memo->setTextCursor(caret);
  form.SetTargetMemo(memo);
  EXPECT_EQ(findNamed<QStatusBar>(form, "StatusBar1")->currentMessage(), "MemoEditorLang1Voc");
  // A null target clears the status bar but keeps the previous field as the target.
  form.SetTargetMemo(nullptr);  // the field lost the focus: it stays the target
  EXPECT_EQ(findNamed<QStatusBar>(form, "StatusBar1")->currentMessage(), "");
  // The window must be exposed before item rectangles and real mouse events are valid. The first
  // click selects the cell, and the double-click then inserts "β" at caret position 1.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QPoint beta = grid->visualItemRect(grid->item(0, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, beta);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, beta);
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("aβb"));
  EXPECT_EQ(inserted, 1);
  // A hidden target takes nothing.
  host.hide();
  form.StringGridCharactersDblClick();
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("aβb"));
  EXPECT_EQ(inserted, 1);
}

}  // namespace
