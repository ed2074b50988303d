/*
 * Tests the dialog that imports vocabulary from another trainer's file, from reading and preview
 * to writing. The fixture hands TFormForeignImport a reader lambda that looks paths up in a map of
 * two ForeignVocabulary values and returns an error text for any other path; the last test instead
 * opens the dialog from the main window on a KVTML file on disk. A read is started by Return in
 * the file name field or by ButtonReadFile, fills the preview and enables ButtonImport; the import
 * then writes into the open fixture file or into a new file named through a scripted file chooser.
 * Results are checked with SQL against the vocabulary files, and prepare resets the dialog between
 * cases.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "base/preferences.h"
#include "app/ui/form_main.h"
#include "data/database.h"
#include "exchange/ui/form_foreign_import.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

// With box 0 the item carries no progress; a positive box marks it as having progress and puts
// both directions in that box.
ForeignItem entry(const QString& lesson, const QString& language1, const QString& language2, int box = 0) {
  ForeignItem item;
  item.lesson = lesson;
  item.item.Language1 = language1;
  item.item.Language2 = language2;
  if (box > 0) {
    item.hasProgress = true;
    item.item.Box12 = box;
    item.item.Box21 = box;
  }
  return item;
}

// Two lessons, one item learned before, two notes the reader could not take over.
ForeignVocabulary sampleVocabulary(bool withProgress) {
  // Only the "ticket" item gets box 3, and only when withProgress is set; the skip count and
  // reason are what LabelSkipped reports as "2 entries (Cloze: 2 notes)".
  ForeignVocabulary vocabulary;
  vocabulary.format = QStringLiteral("Sample 1");
  vocabulary.title = QStringLiteral("Travel words");
  vocabulary.language1 = QStringLiteral("English");
  vocabulary.language2 = QStringLiteral("French");
  vocabulary.lessons = {QStringLiteral("Station"), QStringLiteral("Hotel / Room")};
  vocabulary.items.push_back(entry(QStringLiteral("Station"), QStringLiteral("train"), QStringLiteral("train")));
  vocabulary.items.push_back(entry(QStringLiteral("Station"), QStringLiteral("ticket"), QStringLiteral("billet"), withProgress ? 3 : 0));
  vocabulary.items.push_back(entry(QStringLiteral("Hotel / Room"), QStringLiteral("key"), QStringLiteral("clé")));
  vocabulary.skipped = 2;
  vocabulary.skippedWhy = {QStringLiteral("Cloze: 2 notes")};
  return vocabulary;
}

// Every entry comes over, one picture does not.
ForeignVocabulary mediaLeftOut(ForeignVocabulary vocabulary) {
  // Takes the vocabulary by value and returns the changed copy; no entry is skipped, yet a reason
  // is still listed, which is enough for LabelSkipped to be shown.
  vocabulary.skipped = 0;
  vocabulary.skippedWhy = {QStringLiteral("Pictures left out: 1")};
  return vocabulary;
}

class ForeignImportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // StartingBox 1 is the box that items without kept progress land in, which is why the expected
    // rows end in "/1".
    writePreference(QStringLiteral("StartingBox"), QStringLiteral("1"));
    ASSERT_TRUE(db_openDatabase(file.path()));
    dialog.show();
  }
  void TearDown() override {
    dialog.hide();
    db_free();
  }
  void click(const char* name) { QTest::mouseClick(findNamed<QPushButton>(dialog, name), Qt::LeftButton); }
  void read(const QString& path) {
    auto* edit = findNamed<QLineEdit>(dialog, "EditFilename");
    edit->setText(path);
    edit->setFocus();
    // Return is sent to the field itself, so the read is triggered by the key and not by a button
    // click.
    QTest::keyClick(edit, Qt::Key_Return);  // Enter in the field reads, as the button does
  }
  // Joins every item as lesson:language1=language2/Box12 in VocabularyID order with "|"; the tests
  // expect an empty string when the file holds no items.
  QString items(const VocabularyFixture& where) const {
    return where
        .queryValue(
            "SELECT group_concat(t, '|') FROM (SELECT l.Name || ':' || v.Language1 || '=' || v.Language2 || '/' || "
            "v.Box12 AS t FROM Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID ORDER BY v.VocabularyID)")
        .toString();
  }
  // Column 0 holds the lesson name and column 1 its item count, giving "Station=2|Hotel / Room=1"
  // for the sample.
  QString gridText() const {
    auto* grid = findNamed<QTableWidget>(dialog, "GridLessons");
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) rows << grid->item(row, 0)->text() + "=" + grid->item(row, 1)->text();
    return rows.join('|');
  }

  TemporaryUserDirectory user;
  VocabularyFixture file{"Fixture", "English", "German"};
  ScriptedMessages messages;
  std::map<QString, ForeignVocabulary> files{{"/in/progress.kvtml", sampleVocabulary(true)},
                                             {"/in/fresh.apkg", mediaLeftOut(sampleVocabulary(false))}};
  // Declared last, so the map it captures through this is already built; an unknown path fills
  // *error and yields no vocabulary, a known one yields a copy of the map entry.
  TFormForeignImport dialog{[this](const QString& path, QString* error) -> std::optional<ForeignVocabulary> {
    const auto found = files.find(path);
    if (found == files.end()) {
      *error = QStringLiteral("not a file of another trainer");
      return std::nullopt;
    }
    return found->second;
  }};
};

TEST_F(ForeignImportDialog, PreviewShowsWhatTheFileHoldsAndWritesNothing) {
  EXPECT_EQ(dialog.windowTitle(), "Import from another trainer");
  EXPECT_FALSE(findNamed<QPushButton>(dialog, "ButtonImport")->isEnabled());
  read("/in/progress.kvtml");
  const QString contents = findNamed<QLabel>(dialog, "LabelContents")->text();
  for (const char* expected : {"Sample 1", "Travel words", "English – French", "3 items in 2 lessons, 1 of them with"})
    EXPECT_TRUE(contents.contains(QString::fromUtf8(expected))) << contents.toStdString();
  EXPECT_EQ(gridText(), "Station=2|Hotel / Room=1");
  auto* skipped = findNamed<QLabel>(dialog, "LabelSkipped");
  EXPECT_TRUE(skipped->isVisible());
  EXPECT_TRUE(skipped->text().contains("2 entries (Cloze: 2 notes)")) << skipped->text().toStdString();
  EXPECT_TRUE(findNamed<QRadioButton>(dialog, "RadioKeepProgress")->isChecked());
  EXPECT_TRUE(findNamed<QRadioButton>(dialog, "RadioIntoOpenFile")->isChecked());
  EXPECT_TRUE(findNamed<QPushButton>(dialog, "ButtonImport")->isEnabled());
  EXPECT_EQ(items(file), "");  // nothing written by reading
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

  // Another name in the field no longer matches the preview.
  QTest::keyClick(findNamed<QLineEdit>(dialog, "EditFilename"), Qt::Key_X);
  EXPECT_FALSE(findNamed<QPushButton>(dialog, "ButtonImport")->isEnabled());
  EXPECT_EQ(gridText(), "");
}

TEST_F(ForeignImportDialog, UnreadableFileIsRefusedWithItsReason) {
  read("/in/broken.kvtml");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageInterface::Icon::Error);
  // The message carries both the file name and the reader's error text.
  EXPECT_TRUE(messages.shown[0].text.contains("broken.kvtml: not a file of another trainer"))
      << messages.shown[0].text.toStdString();
  EXPECT_FALSE(findNamed<QPushButton>(dialog, "ButtonImport")->isEnabled());
}

TEST_F(ForeignImportDialog, ImportsIntoTheOpenFileWithTheChosenProgress) {
  const struct {
    const char* radio;
    const char* expected;
  } cases[] = {
      {"RadioKeepProgress", "Station:train=train/1|Station:ticket=billet/3|Hotel / Room:key=clé/1"},
      {"RadioStartFresh", "Station:train=train/1|Station:ticket=billet/1|Hotel / Room:key=clé/1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    // Emptying both tables makes each case start from an empty file, so "2 new lessons" holds for
    // both runs.
    file.exec("DELETE FROM Vocabulary");
    file.exec("DELETE FROM Lessons");
    messages.clear();
    dialog.prepare();
    read("/in/progress.kvtml");
    findNamed<QRadioButton>(dialog, c.radio)->click();
    click("ButtonImport");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QString::fromUtf8(c.expected), items(file));
    EXPECT_TRUE(dialog.createdFile().isEmpty());
    EXPECT_TRUE(messages.texts().join('\n').contains("3 items were imported (2 new lessons, 0 files copied)."))
        << messages.texts().join('\n').toStdString();
  }
  // Without progress in the file there is nothing to keep.
  dialog.prepare();
  read("/in/fresh.apkg");
  // fresh.apkg has no item with progress, so keeping progress cannot be chosen and starting fresh
  // is preselected.
  EXPECT_FALSE(findNamed<QRadioButton>(dialog, "RadioKeepProgress")->isEnabled());
  EXPECT_TRUE(findNamed<QRadioButton>(dialog, "RadioStartFresh")->isChecked());
  auto* skipped = findNamed<QLabel>(dialog, "LabelSkipped");
  EXPECT_TRUE(skipped->isVisibleTo(&dialog));
  EXPECT_TRUE(skipped->text().contains("Pictures left out: 1")) << skipped->text().toStdString();
}

TEST_F(ForeignImportDialog, NewFileIsCreatedOnlyUnderAFreeNameAndTheOpenFileStaysOnFailure) {
  const QString taken = user.filePath("taken.vok5");
  {
    QFile existing(taken);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
  }
  const QString created = user.filePath("travel");  // the extension is added
  const struct {
    QString answer;
    bool accepted;
    const char* message;
  } cases[] = {
      {taken, false, "already exists"},
      {user.filePath("no/such/folder/new.vok5"), false, ""},
      {file.path(), false, ""},
      {created, true, "3 items were imported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    dialog.prepare();
    messages.clear();
    read("/in/progress.kvtml");
    findNamed<QRadioButton>(dialog, "RadioIntoNewFile")->click();
    messages.fileAnswers.push_back(c.answer);
    // Resetting the result keeps an Accepted left from an earlier run from passing as this case's
    // outcome.
    dialog.setResult(QDialog::Rejected);
    click("ButtonImport");
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_TRUE(messages.texts().join('\n').contains(c.message)) << messages.texts().join('\n').toStdString();
    if (!c.accepted) {
      EXPECT_FALSE(messages.texts().isEmpty());
      // A failed new-file import reopens the file that was open before and leaves it without
      // items.
      EXPECT_EQ(db_getFileName(), file.path());  // the file open before is open again
      EXPECT_EQ(items(file), "");
    }
  }
  QFile kept(taken);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep me");
  EXPECT_FALSE(QFileInfo::exists(user.filePath("no/such/folder/new.vok5")));

  const QString path = created + ".vok5";
  EXPECT_EQ(dialog.createdFile(), path);
  EXPECT_EQ(db_getFileName(), path);
  // The suggestion is the read file's name beside it.
  EXPECT_EQ(messages.fileDialogs.back().value, "/in/progress.vok5");
  // The dialog's file is closed before SQLiteCpp opens it directly.
  db_free();
  SQLite::Database made(path.toStdString());
  const auto value = [&made](const char* sql) { return QString::fromStdString(made.execAndGet(sql).getString()); };
  // Ordered by name, the three settings come as DescriptionLanguage1, DescriptionLanguage2, Title.
  EXPECT_EQ(value("SELECT group_concat(Value, '|') FROM (SELECT Value FROM Settings WHERE Name IN "
                  "('Title', 'DescriptionLanguage1', 'DescriptionLanguage2') ORDER BY Name)"),
            "English|French|Travel words");
  EXPECT_EQ(value("SELECT group_concat(Language1, '|') FROM (SELECT Language1 FROM Vocabulary ORDER BY VocabularyID)"),
            "train|ticket|key");
}

}  // namespace

namespace {

// The whole way from the start page: Extras menu, a KVTML file read by the
// real reader, a new vocabulary file that the dashboard then shows.
TEST(ForeignImportFromTheMainWindow, StartPageImportsAKvtmlFileIntoANewFile) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  const QString kvtml = user.filePath("words.kvtml");
  {
    QFile file(kvtml);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // KVTML 2.0 with two identifiers, two entries and one lesson container holding both entries.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
               " <information><title>Kitchen</title></information>\n"
               " <identifiers>\n"
               "  <identifier id=\"0\"><name>English</name></identifier>\n"
               "  <identifier id=\"1\"><name>Spanish</name></identifier>\n"
               " </identifiers>\n"
               " <entries>\n"
               "  <entry id=\"0\"><translation id=\"0\"><text>spoon</text></translation>"
               "<translation id=\"1\"><text>cuchara</text></translation></entry>\n"
               "  <entry id=\"1\"><translation id=\"0\"><text>knife</text></translation>"
               "<translation id=\"1\"><text>cuchillo</text></translation></entry>\n"
               " </entries>\n"
               " <lessons><container><name>Cutlery</name><entry id=\"0\"/><entry id=\"1\"/></container></lessons>\n"
               "</kvtml>\n");
  }
  const QString target = user.filePath("kitchen.vok5");
  TFormMain window;
  window.show();
  ASSERT_EQ(window.currentPage(), TFormMain::PageStart);
  auto* action = findNamed<QAction>(window, "MenuItemImportFromTrainer");
  ASSERT_TRUE(action->isEnabled());
  messages.fileAnswers.push_back(target);
  QString problem;
  // Runs inside the modal loop that the trigger below starts; failures are collected in problem
  // and checked after trigger returns, and a dialog that stayed open is rejected so that loop can
  // end.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFormForeignImport*>(QApplication::activeModalWidget());
    if (!dialog) {
      problem = "the import window did not open";
      return;
    }
    // On the start page no file is open, so importing into the open file has to be disabled.
    if (findNamed<QRadioButton>(*dialog, "RadioIntoOpenFile")->isEnabled()) problem = "no file is open to import into";
    findNamed<QLineEdit>(*dialog, "EditFilename")->setText(kvtml);
    findNamed<QPushButton>(*dialog, "ButtonReadFile")->click();
    findNamed<QPushButton>(*dialog, "ButtonImport")->click();
    if (dialog->isVisible()) {
      problem = "the import window stayed open: " + messages.texts().join('\n');
      dialog->reject();
    }
  });
  action->trigger();
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
  EXPECT_EQ(window.currentPage(), TFormMain::PageDashboard);
  EXPECT_EQ(db_getFileName(), target);
  // The vocabulary file is closed through the window before it is opened directly with SQLiteCpp.
  window.closeVocabularyFile();
  SQLite::Database made(target.toStdString());
  EXPECT_EQ(made.execAndGet("SELECT group_concat(l.Name || ':' || v.Language1 || '=' || v.Language2, '|') FROM "
                            "Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID")
                .getString(),
            "Cutlery:spoon=cuchara|Cutlery:knife=cuchillo");
  EXPECT_EQ(made.execAndGet("SELECT Value FROM Settings WHERE Name = 'Title'").getString(), "Kitchen");
}

}  // namespace
