/*
 * Exercises the dialog that loads a .vok2 vocabulary file into a read-only grid, rewrites its
 * fields with a table of search-and-replace rules and saves the result as a CSV file. Each test
 * shares one fixture that writes a sample file into a temporary user folder, shows the dialog and
 * looks up its widgets by object name. File dialogs and message boxes go through ScriptedMessages,
 * which hands out queued file names and question answers and records every box. Tests drive the
 * dialog through button clicks and typed keys, so the order of clicks is the order the dialog sees
 * them.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/ui/form_main.h"
#include "base/preferences.h"
#include "exchange/ui/form_convert_vok2.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "widget_lookup.h"

namespace {

// Two entries after the header: the first with an accented letter and a
// hidden note in its comment, the second with a double quote.
const QByteArray kSampleVok2 =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<vokabeldatei>\n"
    "  <kopf><version>4.3</version></kopf>\n"
    "  <eintrag><lektion>Food</lektion><s1>caf\xE9</s1><s2>coffee</s2><syn></syn>"
    "<kom>hot###note</kom></eintrag>\n"
    "  <eintrag><lektion>Talk</lektion><s1>sagen</s1><s2>say \"hi\"</s2><syn>reden</syn><kom/></eintrag>\n"
    "</vokabeldatei>\n";

// Returns an empty string for a cell that has no item, so callers can compare rows without
// checking for null.
QString tableText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

// Collects every column of one row, empty strings included, so a whole row can be compared to a
// list in one expectation.
QStringList rowTexts(const QTableWidget& grid, int row) {
  QStringList texts;
  for (int column = 0; column < grid.columnCount(); ++column) texts << tableText(grid, row, column);
  return texts;
}

// Fixture whose members are declared in an order that matters: the temporary user folder and the
// scripted messages are built before the dialog and outlive it.
class ConvertVok2Dialog : public ::testing::Test {
protected:
  void SetUp() override {
    // The sample goes into a subfolder so tests can check that the dialog remembers that folder
    // and names the CSV file beside it.
    m_vok2 = m_user.filePath(QStringLiteral("old/words.vok2"));
    QDir().mkpath(m_user.filePath(QStringLiteral("old")));
    writeTextFile(m_vok2, kSampleVok2);
    m_dialog.show();
    // An active window is needed for the key clicks and focus checks in the tests; without it
    // focusWidget() can stay null.
    QApplication::setActiveWindow(&m_dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    // findNamed locates each child by its object name, so the pointers stay valid for the dialog's
    // lifetime.
    m_grid = findNamed<QTableWidget>(m_dialog, "StringGridVocabulary");
    m_rules = findNamed<QTableWidget>(m_dialog, "StringGridConversionTable");
    m_count = findNamed<QLabel>(m_dialog, "LabelNumberOfCandidates");
    m_vok2Edit = findNamed<QLineEdit>(m_dialog, "EditFilenameVok2");
    m_csvEdit = findNamed<QLineEdit>(m_dialog, "EditOutputFilename");
  }

  // Clicks the named button with the mouse, which also takes focus from any open cell editor.
  void click(const char* name) { QTest::mouseClick(findNamed<QAbstractButton>(m_dialog, name), Qt::LeftButton); }

  // Queues the sample's path as the answer to the next file dialog, then opens it through the same
  // button a user presses.
  void loadSample() {
    m_messages.fileAnswers.push_back(m_vok2);
    click("ButtonOpenVok2File");
  }

  // Types into a cell of the conversion table the way a user does.
  void typeRule(int row, const QString& search, const QString& replacement) {
    m_rules->setFocus();
    // Column 1 holds the search text; column 0 is the row number, column 2 the replacement.
    m_rules->setCurrentCell(row, 1);
    // The first key opens the cell's editor, which takes the keys after it.
    QTest::keyClicks(m_rules, search.left(1));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Each key step asserts a focus widget first, because sending keys to null would silently go
    // nowhere.
    QTest::keyClicks(QApplication::focusWidget(), search.mid(1));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Tab moves from the search cell to the replacement cell of the same row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Letters outside ASCII arrive as text, as from a keyboard layout that has them.
    for (const QChar c : replacement)
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(c.toUpper().unicode()),
                          QString(c), Qt::NoModifier);
    // Return ends editing of the replacement cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over in a queued call.
    QApplication::processEvents();
  }

  // Temporary user folder for this test.
  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  TFormConvertVok2 m_dialog;
  QString m_vok2;
  QTableWidget* m_grid = nullptr;
  QTableWidget* m_rules = nullptr;
  QLabel* m_count = nullptr;
  QLineEdit* m_vok2Edit = nullptr;
  QLineEdit* m_csvEdit = nullptr;
};

// The default rule table has one row turning a double quote into a single quote, numbered "1".
TEST_F(ConvertVok2Dialog, OpensEmptyWithTheDefaultRule) {
  EXPECT_EQ(m_dialog.windowTitle(), "Convert .vok2 vocabulary file");
  EXPECT_GE(m_dialog.minimumWidth(), 700);
  EXPECT_GE(m_dialog.minimumHeight(), 500);
  ASSERT_EQ(m_grid->columnCount(), 6);
  QStringList headers;
  for (int column = 0; column < 6; ++column) headers << m_grid->horizontalHeaderItem(column)->text();
  EXPECT_EQ(headers, QStringList({"", "Lesson name", "Language 1", "Language 2", "Synonyms", "Comment"}));
  EXPECT_EQ(m_rules->horizontalHeaderItem(1)->text(), "Original");
  EXPECT_EQ(m_rules->horizontalHeaderItem(2)->text(), "Converted");
  EXPECT_EQ(m_grid->rowCount(), 1);
  EXPECT_EQ(rowTexts(*m_grid, 0), QStringList({"", "", "", "", "", ""}));
  EXPECT_EQ(m_dialog.rulesFromTable(), rules_defaultTable());
  EXPECT_EQ(rowTexts(*m_rules, 0), QStringList({"1", "\"", "'"}));
  EXPECT_EQ(m_count->text(), "");
  EXPECT_EQ(findNamed<QToolButton>(m_dialog, "SpeedButtonSearchUp")->toolTip(), "Search upwards");

  // Whatever the last opening left behind is gone at the next one.
  loadSample();
  // The added rule and the loaded grid must both be gone after hiding and showing again.
  click("SpeedButtonAddRow");
  m_dialog.hide();
  m_dialog.show();
  EXPECT_EQ(m_vok2Edit->text(), "");
  EXPECT_EQ(m_csvEdit->text(), "");
  EXPECT_EQ(m_grid->rowCount(), 1);
  EXPECT_EQ(m_rules->rowCount(), 1);
  EXPECT_EQ(m_count->text(), "");

  // Escape closes the dialog.
  QTest::keyClick(&m_dialog, Qt::Key_Escape);
  EXPECT_FALSE(m_dialog.isVisible());
}

// The first file dialog starts with an empty folder because no folder has been remembered yet.
TEST_F(ConvertVok2Dialog, LoadsTheChosenFileAndRemembersItsFolder) {
  loadSample();
  EXPECT_EQ(m_messages.texts(), QStringList());
  ASSERT_EQ(m_messages.fileDialogs.size(), 1U);
  EXPECT_EQ(m_messages.fileDialogs[0].title, "Open Wortholm 4.3 file");
  EXPECT_EQ(m_messages.fileDialogs[0].detail, "Wortholm 4.3 file (*.vok2)|*.vok2");
  EXPECT_EQ(m_messages.fileDialogs[0].value, "");
  EXPECT_EQ(m_vok2Edit->text(), m_vok2);
  // The CSV name is the .vok2 path with its extension changed, here old/words.vok2 to
  // old/words.csv.
  EXPECT_EQ(m_csvEdit->text(), m_user.filePath("old/words.csv"));
  EXPECT_EQ(readPreference(pref::Vok2Directory), m_user.filePath("old"));

  ASSERT_EQ(m_grid->rowCount(), 2);
  // Column 0 numbers the entries from 1; the comment column shows only the part before "###", so
  // "hot###note" appears as "hot".
  EXPECT_EQ(rowTexts(*m_grid, 0), QStringList({"1", "Food", "caf0xC30xA9", "coffee", "", "hot"}));
  EXPECT_EQ(rowTexts(*m_grid, 1), QStringList({"2", "Talk", "sagen", "say \"hi\"", "reden", ""}));
  // One candidate remains after loading, and the same label reads "0" once the rules have
  // converted the grid.
  EXPECT_EQ(m_count->text(), "1");

  // The next dialog starts in the remembered folder.
  click("ButtonOpenVok2File");
  ASSERT_EQ(m_messages.fileDialogs.size(), 2U);
  EXPECT_EQ(m_messages.fileDialogs[1].value, m_user.filePath("old"));
}

// Loads the sample first so every failing case can be checked against a grid that must stay
// unchanged.
TEST_F(ConvertVok2Dialog, RefusesToLoadWithoutAReadableDocument) {
  loadSample();
  writeTextFile(m_user.filePath("broken.vok2"), "<root><header/><entry>");
  const QString fifo = m_user.filePath("pipe.vok2");
  // A named pipe would block a plain open; the case proves the dialog refuses it before reading.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString notRegular = "\"%1\" is not a regular file (a folder, a device, a pipe or a link loop).";
  const struct {
    const char* name;
    QString fileName;
    bool viaDialog;
    QString message;
  } cases[] = {
      {"dialog cancelled, edit empty", "", true, "Please enter a filename for the vok2 file."},
      {"blanks only", "   ", false, "Please enter a filename for the vok2 file."},
      {"missing file", m_user.filePath("gone.vok2"), false, "The .vok2 file does not exist."},
      {"folder", m_user.filePath("old"), false, notRegular.arg(m_user.filePath("old"))},
      {"FIFO, never waited on", fifo, false, notRegular.arg(fifo)},
      {"device, never read without end", "/dev/zero", false, notRegular.arg("/dev/zero")},
      {"malformed XML", m_user.filePath("broken.vok2"), false, "There was an error while loading the XML file."},
  };
  // Each case clears the recorded messages so exactly one error box is expected per case.
  for (const auto& c : cases) {
    m_messages.clear();
    m_vok2Edit->setText(c.fileName);
    // The cancelled case uses the open button with no queued answer, so the file dialog returns
    // nothing and the empty edit is reported; the others use the load button with the typed name.
    click(c.viaDialog ? "ButtonOpenVok2File" : "BitBtnLoadVok2");
    ASSERT_EQ(m_messages.shown.size(), 1U) << c.name;
    EXPECT_EQ(m_messages.shown[0].icon, MessageInterface::Icon::Error) << c.name;
    EXPECT_EQ(m_messages.shown[0].text, c.message) << c.name;
    // The grid keeps what it showed.
    EXPECT_EQ(m_grid->rowCount(), 2) << c.name;
    EXPECT_EQ(tableText(*m_grid, 0, 2), "caf0xC30xA9") << c.name;
  }
}

// With the default quote rule plus a typed rule, one conversion fixes both sample entries.
TEST_F(ConvertVok2Dialog, TypedRulesConvertTheGrid) {
  loadSample();
  click("SpeedButtonAddRow");
  ASSERT_EQ(m_rules->rowCount(), 2);
  // A new rule becomes the current row, which typeRule then edits.
  EXPECT_EQ(m_rules->currentRow(), 1);
  typeRule(1, "0xC30xA9", QStringLiteral("é"));
  EXPECT_EQ(rowTexts(*m_rules, 1), QStringList({"2", "0xC30xA9", QStringLiteral("é")}));

  click("BitBtnConvert");
  EXPECT_EQ(tableText(*m_grid, 0, 2), QStringLiteral("café"));
  // The default rule turns the double quotes in the second entry into single quotes.
  EXPECT_EQ(tableText(*m_grid, 1, 3), "say 'hi'");
  EXPECT_EQ(tableText(*m_grid, 0, 0), "1");
  // After conversion no candidate is left, where there was one before.
  EXPECT_EQ(m_count->text(), "0");
}

// Leaves a cell editor open with an unsaved keystroke and clicks a button; the button must see the
// typed text, not the old one.
TEST_F(ConvertVok2Dialog, AButtonClickEndsTheEditingOfARule) {
  loadSample();
  const QString rules = m_user.filePath("typed.rules");
  // Only the export needs a file name; the convert click takes none.
  m_messages.fileAnswers.push_back(rules);
  const char* buttons[] = {"SpeedButtonExportTable", "BitBtnConvert"};
  for (const char* button : buttons) {
    m_rules->setFocus();
    m_rules->setCurrentCell(0, 2);
    // editItem opens the line edit inside the table's viewport, which the assertion below
    // confirms.
    m_rules->editItem(m_rules->item(0, 2));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && editor->parentWidget() == m_rules->viewport()) << button;
    // Selecting all makes the single typed key replace the whole replacement text.
    editor->selectAll();
    QTest::keyClicks(editor, "`");  // typed, and the editor still open
    QTest::mouseClick(findNamed<QAbstractButton>(m_dialog, button), Qt::LeftButton);
    QApplication::processEvents();
  }
  // The rules file holds search and replacement on alternate lines, so the quote now maps to the
  // backquote.
  EXPECT_EQ(readTextFile(rules), "\"\n`\n");
  EXPECT_EQ(tableText(*m_grid, 1, 3), "say `hi`");
}

// Rule rows are inserted below the current one, so adding twice after row 0 leaves "a" above "b".
TEST_F(ConvertVok2Dialog, AddsDeletesAndClearsRules) {
  // A new rule goes below the current one and the numbers follow.
  m_rules->setCurrentCell(0, 1);
  click("SpeedButtonAddRow");
  m_rules->item(1, 1)->setText("b");
  m_rules->setCurrentCell(0, 1);
  click("SpeedButtonAddRow");
  m_rules->item(1, 1)->setText("a");
  EXPECT_EQ(rowTexts(*m_rules, 1), QStringList({"2", "a", ""}));
  EXPECT_EQ(rowTexts(*m_rules, 2), QStringList({"3", "b", ""}));

  m_rules->setCurrentCell(1, 1);
  click("SpeedButtonDeleteRow");
  // Deleting row 1 removes "a"; the remaining rows are renumbered, so "b" becomes number 2.
  EXPECT_EQ(m_dialog.rulesFromTable(), (TConversionRuleArray{{"\"", "'"}, {"b", ""}}));
  EXPECT_EQ(tableText(*m_rules, 1, 0), "2");

  // Answered No, the table stays; answered Yes, the default rule is back.
  m_messages.questionAnswers = {1, 0};
  click("SpeedButtonClearTable");
  EXPECT_EQ(m_rules->rowCount(), 2);
  click("SpeedButtonClearTable");
  EXPECT_EQ(m_dialog.rulesFromTable(), rules_defaultTable());
  EXPECT_EQ(m_messages.texts(), QStringList({"Do you really want to clear the table with the conversion rules?",
                                             "Do you really want to clear the table with the conversion rules?"}));

  // The last rule cannot go.
  m_messages.clear();
  // With one default row left, deleting it is refused with a message.
  m_rules->setCurrentCell(0, 1);
  click("SpeedButtonDeleteRow");
  EXPECT_EQ(m_rules->rowCount(), 1);
  EXPECT_EQ(m_messages.texts(), QStringList({"There must remain at least one entry."}));
}

// A rules file is written as pairs of lines, search then replacement, one pair per row.
TEST_F(ConvertVok2Dialog, SavesAndLoadsRuleFiles) {
  click("SpeedButtonAddRow");
  m_rules->item(1, 1)->setText("0xC30xA9");
  m_rules->item(1, 2)->setText(QStringLiteral("é"));
  const QString folder = m_user.filePath("myrules");
  QDir().mkpath(folder);

  // The chosen name gets the extension ".rules".
  m_messages.fileAnswers.push_back(folder + "/accents.txt");
  click("SpeedButtonExportTable");
  EXPECT_EQ(m_messages.texts(), QStringList({"Conversion rules successfully saved."}));
  EXPECT_EQ(readTextFile(folder + "/accents.rules"), QStringLiteral("\"\n'\n0xC30xA9\né\n"));
  // The folder of the saved file is remembered for later rule file dialogs.
  EXPECT_EQ(readPreference(pref::RulesDirectory), folder);
  ASSERT_EQ(m_messages.fileDialogs.size(), 1U);
  EXPECT_EQ(m_messages.fileDialogs[0].title, "Select conversion rules file");
  EXPECT_EQ(m_messages.fileDialogs[0].detail, "Conversion rules (*.rules)|*.rules");
  EXPECT_EQ(m_messages.fileDialogs[0].value, "");

  // An existing file is replaced only after Yes.
  m_messages.clear();
  m_rules->setCurrentCell(1, 1);
  click("SpeedButtonDeleteRow");
  // Two exports each take one queued name; the first is answered No and the second Yes.
  m_messages.fileAnswers = {folder + "/accents.rules", folder + "/accents.rules"};
  m_messages.questionAnswers = {1, 0};
  click("SpeedButtonExportTable");
  // After No the file still holds the two rules written earlier.
  EXPECT_EQ(readTextFile(folder + "/accents.rules"), QStringLiteral("\"\n'\n0xC30xA9\né\n"));
  click("SpeedButtonExportTable");
  EXPECT_EQ(readTextFile(folder + "/accents.rules"), "\"\n'\n");
  EXPECT_EQ(m_messages.texts(),
            QStringList({"Conversion rules file already exists! Overwrite?", "Conversion rules not saved.",
                         "Conversion rules file already exists! Overwrite?", "Conversion rules successfully saved."}));
  // The same error box as when the file cannot be written.
  EXPECT_EQ(m_messages.shown[1].icon, MessageInterface::Icon::Error);
  // The later dialogs start in the remembered rules folder.
  EXPECT_EQ(m_messages.fileDialogs.back().value, folder);

  // Three lines give two rules, the second without replacement.
  writeTextFile(folder + "/three.rules", "x\ny\nz\n");
  m_messages.fileAnswers.push_back(folder + "/three.rules");
  click("SpeedButtonImportTable");
  EXPECT_EQ(m_messages.fileDialogs.back().value, folder);
  EXPECT_EQ(m_dialog.rulesFromTable(), (TConversionRuleArray{{"x", "y"}, {"z", ""}}));
  EXPECT_EQ(rowTexts(*m_rules, 1), QStringList({"2", "z", ""}));

  // A cancelled dialog changes nothing.
  click("SpeedButtonImportTable");
  EXPECT_EQ(m_rules->rowCount(), 2);
}

TEST_F(ConvertVok2Dialog, ReportsARulesFileThatCannotBeWritten) {
  // The folder does not exist, so writing fails and an error box reports it.
  m_messages.fileAnswers.push_back(m_user.filePath("no/such/folder/x.rules"));
  click("SpeedButtonExportTable");
  ASSERT_EQ(m_messages.shown.size(), 1U);
  EXPECT_EQ(m_messages.shown[0].icon, MessageInterface::Icon::Error);
  EXPECT_EQ(m_messages.shown[0].text, "Conversion rules not saved.");
}

// With no rules folder remembered, the import dialog starts in the program's own rules folder.
TEST_F(ConvertVok2Dialog, LoadingRulesStartsInTheProgramsRulesFolder) {
  const QString programRules = getProgramSubdirectory("rules");
  // The folder is created only if absent, and removed again only in that case, so an existing
  // folder is left alone.
  const bool created = !QDir(programRules).exists() && QDir().mkpath(programRules);
  click("SpeedButtonImportTable");
  if (created) QDir(programRules).removeRecursively();
  ASSERT_EQ(m_messages.fileDialogs.size(), 1U);
  // QDir comparison ignores differences in spelling of the same path.
  EXPECT_TRUE(QDir(m_messages.fileDialogs[0].value) == QDir(programRules)) << m_messages.fileDialogs[0].value.toStdString();
}

TEST_F(ConvertVok2Dialog, SearchesCandidatesUpAndDown) {
  // Only rows 0 and 2 carry the escaped byte sequences, so the search visits just those two.
  writeTextFile(m_vok2, "<r><h/>"
                        "<v><l>a</l><a>\xC3\xA4</a></v><v><l>b</l></v><v><l>c</l><k>\xC3\x9F</k></v><v><l>d</l></v>"
                        "</r>");
  loadSample();
  ASSERT_EQ(m_grid->rowCount(), 4);
  // Starting on the last row: up finds 2, then 0, and stays on 0 with nothing above; down finds 2
  // and stays there because row 3 is no candidate.
  m_grid->setCurrentCell(3, 1);
  const struct {
    const char* button;
    int expectedRow;
  } steps[] = {
      {"SpeedButtonSearchUp", 2}, {"SpeedButtonSearchUp", 0}, {"SpeedButtonSearchUp", 0},
      {"SpeedButtonSearchDown", 2}, {"SpeedButtonSearchDown", 2},
  };
  for (const auto& step : steps) {
    click(step.button);
    EXPECT_EQ(m_grid->currentRow(), step.expectedRow) << step.button;
  }
  // After a search, focus is on the grid, so the found row can be seen.
  EXPECT_TRUE(m_grid->hasFocus() || QApplication::focusWidget() == m_grid);

  // The read-only grid does not keep a keyboard user in its cells.
  QTest::keyClick(m_grid, Qt::Key_Tab);
  // Tab must move focus out of the grid instead of walking through its cells.
  EXPECT_NE(QApplication::focusWidget(), m_grid);
}

// Converts first so the CSV holds the rule-rewritten text.
TEST_F(ConvertVok2Dialog, WritesTheCsvFile) {
  loadSample();
  click("BitBtnConvert");
  const QString csv = m_csvEdit->text();
  m_messages.clear();
  click("BitBtnSave");
  EXPECT_EQ(m_messages.texts(), QStringList({"Output file successfully saved."}));
  // Each entry becomes one line of quoted fields separated by semicolons, lesson first, without
  // the number column.
  const QByteArray expected = "\"Food\";\"caf0xC30xA9\";\"coffee\";\"\";\"hot\"\n"
                              "\"Talk\";\"sagen\";\"say 'hi'\";\"reden\";\"\"\n";
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), expected);
  file.close();

  // An existing file is kept on No and replaced on Yes.
  writeTextFile(csv, "old");
  m_messages.clear();
  m_messages.questionAnswers = {1, 0};
  click("BitBtnSave");
  EXPECT_EQ(readTextFile(csv), "old");
  click("BitBtnSave");
  EXPECT_EQ(readTextFile(csv).toUtf8(), expected);
  EXPECT_EQ(m_messages.texts(), QStringList({"CSV file already exists! Overwrite?", "Output file not saved.",
                                             "CSV file already exists! Overwrite?", "Output file successfully saved."}));
  EXPECT_EQ(m_messages.shown[1].icon, MessageInterface::Icon::Error);

  // No name, and a place that cannot be written.
  m_messages.clear();
  // A blank-only name counts as no name.
  m_csvEdit->setText(" ");
  click("BitBtnSave");
  m_csvEdit->setText(m_user.filePath("no/such/folder/out.csv"));
  click("BitBtnSave");
  EXPECT_EQ(m_messages.texts(),
            QStringList({"Please enter a filename for the CSV file.",
                         "There was an error while writing the CSV file.\nOutput file not saved."}));
  // One box per failure, each an error like the refused overwrite's "Output file not saved.".
  for (const ScriptedMessages::Shown& box : m_messages.shown) EXPECT_EQ(box.icon, MessageInterface::Icon::Error);
  // A failed write must leave no file behind.
  EXPECT_FALSE(QFile::exists(m_user.filePath("no/such/folder/out.csv")));
}

// The files read into the dialog are never written over: the CSV file and a
// saved rules table take other names.
TEST_F(ConvertVok2Dialog, NeverWritesOverTheFilesItRead) {
  // The imported rules file becomes a file being read, so it too must be refused as an output.
  const QString rulesFile = m_user.filePath("mine.rules");
  writeTextFile(rulesFile, "0xC30xA9\n\xC3\xA9\n");
  loadSample();
  m_messages.fileAnswers = {rulesFile};
  click("SpeedButtonImportTable");
  // Copy of the sample kept to prove the .vok2 file is untouched at the end.
  const QByteArray vok2Before = kSampleVok2;
  const QString isInput = "\"%1\" is a file being read or the open vocabulary file and cannot be written. Please "
                          "choose another file name.";
  // The second path names the same file through "..", so the check must compare resolved paths,
  // not spelling.
  for (const QString& output : {m_vok2, m_user.filePath("old/../old/words.vok2"), rulesFile}) {
    m_messages.clear();
    // A Yes is queued in case an overwrite question came up; the expected single message shows the
    // refusal comes before any such question.
    m_messages.questionAnswers = {0};
    m_csvEdit->setText(output);
    click("BitBtnSave");
    EXPECT_EQ(m_messages.texts(), QStringList{isInput.arg(output)});
  }
  // Saving the table over the .vok2 file it converts.
  m_messages.clear();
  // The dialog adds ".rules", giving old/words.rules, which the link below points at the .vok2
  // file.
  m_messages.fileAnswers = {m_user.filePath("old/words")};
  m_messages.questionAnswers = {0};
  QFile::link(m_vok2, m_user.filePath("old/words.rules"));
  click("SpeedButtonExportTable");
  EXPECT_EQ(m_messages.texts(), QStringList{isInput.arg(m_user.filePath("old/words.rules"))});
  QFile vok2(m_vok2);
  ASSERT_TRUE(vok2.open(QIODevice::ReadOnly));
  EXPECT_EQ(vok2.readAll(), vok2Before);
  // The imported rules file keeps its contents as well.
  EXPECT_EQ(readTextFile(rulesFile), QString::fromUtf8("0xC30xA9\n\xC3\xA9\n"));
}

// Rules that grow the text ("x" to "xx" in many pairs) would never finish.
TEST_F(ConvertVok2Dialog, RulesThatGrowTheTextWithoutEndAreStopped) {
  // Forty rules each turn every "a" into "aa", so one "a" in "Talk" would grow to 2^40 letters;
  // the dialog stops long before.
  loadSample();
  QByteArray doubling;
  // Each pass adds one pair of lines, making 80 lines and 40 rules.
  for (int i = 0; i < 40; ++i) doubling += "a\naa\n";
  writeTextFile(m_user.filePath("grow.rules"), doubling);
  m_messages.fileAnswers = {m_user.filePath("grow.rules")};
  click("SpeedButtonImportTable");
  m_messages.clear();
  click("BitBtnConvert");
  EXPECT_EQ(m_messages.texts(), QStringList{"The conversion rules make the text grow too much (a field beyond 1 MB or "
                                            "all texts beyond eight times their length). The conversion was stopped; "
                                            "nothing was changed."});
  // The grid keeps the loaded text, since a stopped conversion changes nothing.
  EXPECT_EQ(tableText(*m_grid, 0, 2), "caf0xC30xA9");
}

// The first file dialog was for the .vok2 file, so the CSV dialog is the second one recorded.
TEST_F(ConvertVok2Dialog, ChoosesAnExistingCsvFileInTheOutputFolder) {
  loadSample();
  m_messages.fileAnswers.push_back(m_user.filePath("elsewhere.csv"));
  click("ButtonOpenCSV");
  ASSERT_EQ(m_messages.fileDialogs.size(), 2U);
  EXPECT_EQ(m_messages.fileDialogs[1].title, "Open CSV file");
  EXPECT_EQ(m_messages.fileDialogs[1].detail, "csv file|*.csv");
  // The CSV dialog starts in the folder of the loaded .vok2 file.
  EXPECT_EQ(m_messages.fileDialogs[1].value, m_user.filePath("old"));
  EXPECT_EQ(m_csvEdit->text(), m_user.filePath("elsewhere.csv"));
  click("ButtonOpenCSV");  // cancelled
  EXPECT_EQ(m_csvEdit->text(), m_user.filePath("elsewhere.csv"));
}

// Opens the dialog through the main window's menu entry instead of building it directly.
TEST(ConvertVok2Menu, TheExtrasEntryOpensTheDialog) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  TFormMain window;
  window.initAtFirstStart();
  bool opened = false;
  // The zero-delay timer fires inside the modal loop that trigger() starts, checks which widget is
  // modal and presses Escape so trigger() can return.
  QTimer::singleShot(0, [&opened] {
    QWidget* modal = QApplication::activeModalWidget();
    opened = modal && modal->objectName() == "FormConvertVok2";
    if (modal) QTest::keyClick(modal, Qt::Key_Escape);
  });
  findNamed<QAction>(window, "MenuItemConvertVok2")->trigger();
  EXPECT_TRUE(opened);
}

}  // namespace
