/*
 * Drives the new-file dialog, the file-settings dialog and the start page through real widget
 * clicks and key presses, with message boxes and file choosers answered from ScriptedMessages.
 * Queued fileAnswers and questionAnswers are consumed in order, one per question the dialog asks,
 * and shown records every message that appeared, so a test can check both what was asked and what
 * was said. The open vocabulary file is process-wide state reached through the db_ functions, so
 * fixtures and loops call db_free before the next file is opened or created. Widgets are found by
 * object name, so renaming one in a form breaks these tests.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "gui/widget_lookup.h"
#include "data/start_lists.h"
#include "app/ui/form_main.h"
#include "data/database.h"
#include "data/icon_text.h"
#include "data/settings.h"
#include "dialogs/ui/form_file_settings.h"
#include "dialogs/ui/form_new.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// Looks up a widget of type T under parent by its object name; every lookup in this file goes
// through here, so the names passed in must match the object names the forms give their widgets.
template <typename T>
T* child(const QWidget& parent, const char* name) {
  return findNamed<T>(parent, name);
}

// Clicks the named push button with the left mouse button, which runs the same clicked handling a
// user's click would.
void click(const QWidget& parent, const char* name) {
  QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
}

// Members are built in declaration order, so the temporary user directory and the scripted
// messages exist before the dialog is created and outlive it; TearDown closes whatever file a test
// created or opened so the next test starts with none.
class NewFileDialogTest : public ::testing::Test {
protected:
  void SetUp() override { m_dialog.show(); }
  void TearDown() override { db_free(); }
  // Only fills the three edits; nothing is checked until BitBtnCreateNew is clicked.
  void enter(const QString& title, const QString& language1, const QString& language2) {
    child<QLineEdit>(m_dialog, "EditTitle")->setText(title);
    child<QLineEdit>(m_dialog, "EditLanguage1")->setText(language1);
    child<QLineEdit>(m_dialog, "EditLanguage2")->setText(language2);
  }
  // Reads the Title setting from the currently open file, which after a successful create is the
  // file just made.
  QString titleOfOpenFile() const { return db_getSetting(QStringLiteral("Title")); }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  TFormNew m_dialog;
};

// The checks run title, then language 1, then language 2, and only the first missing entry is
// reported; a title of only blanks and a tab counts as missing, and focus moves to the edit at
// fault.
TEST_F(NewFileDialogTest, MissingEntriesAreReportedInOrder) {
  struct Case {
    QString title, language1, language2;
    QString message;
    const char* focus;
  };
  const std::vector<Case> cases = {
      {"", "", "", "Please enter title!", "EditTitle"},
      {" \t ", "German", "English", "Please enter title!", "EditTitle"},
      {"Words", "", "", "Please enter language 1!", "EditLanguage1"},
      {"Words", "German", "  ", "Please enter language 2!", "EditLanguage2"},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    // One file answer is queued on purpose: if validation let the click through, a file chooser
    // would consume it, which the size check below and the existence check after the loop would
    // catch.
    m_messages.fileAnswers = {m_user.filePath(QStringLiteral("never.vok5"))};
    enter(c.title, c.language1, c.language2);
    click(m_dialog, "BitBtnCreateNew");
    EXPECT_EQ(m_messages.texts(), QStringList{c.message});
    EXPECT_EQ(m_messages.shown.at(0).title, "Error");
    ASSERT_NE(m_dialog.focusWidget(), nullptr);
    EXPECT_EQ(m_dialog.focusWidget()->objectName(), c.focus);
    // No file dialog was asked for, and the dialog stays open.
    EXPECT_EQ(m_messages.fileAnswers.size(), 1u);
    EXPECT_TRUE(m_dialog.isVisible());
  }
  EXPECT_FALSE(QFile::exists(m_user.filePath(QStringLiteral("never.vok5"))));
}

// "words.txt" gets its extension replaced, "plain" gets ".vok5" appended, and "upper.VOK5" is kept
// as is, so the extension test ignores case; the entries are trimmed before they are stored.
TEST_F(NewFileDialogTest, CreatesTheFileWithTheVok5Extension) {
  struct Case {
    QString chosen;
    QString created;
  };
  const std::vector<Case> cases = {
      {m_user.filePath("words.txt"), m_user.filePath("words.vok5")},
      {m_user.filePath("plain"), m_user.filePath("plain.vok5")},
      {m_user.filePath("upper.VOK5"), m_user.filePath("upper.VOK5")},
  };
  for (const Case& c : cases) {
    // A successful create hides the dialog, so each case has to show it again.
    m_dialog.show();
    enter(QStringLiteral("  English 9th grade "), QStringLiteral(" German"), QStringLiteral("English\t"));
    m_messages.fileAnswers = {c.chosen};
    click(m_dialog, "BitBtnCreateNew");
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_TRUE(QFile::exists(c.created)) << c.created.toStdString();
    EXPECT_EQ(m_dialog.createdFile(), c.created);
    EXPECT_EQ(db_getFileName(), c.created);
    EXPECT_EQ(titleOfOpenFile(), "English 9th grade");
    EXPECT_EQ(db_getSetting(QStringLiteral("DescriptionLanguage1")), "German");
    EXPECT_EQ(db_getSetting(QStringLiteral("DescriptionLanguage2")), "English");
    // The new file becomes the first entry of the most-recently-used list.
    EXPECT_EQ(getMRUVocabularyFiles().value(0), c.created);
    // Closing the created file keeps db_getFileName and the settings of one case from leaking into
    // the next.
    db_free();
  }
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(NewFileDialogTest, ShowingAgainClearsTheEntries) {
  enter(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
  m_dialog.hide();
  m_dialog.show();
  for (const char* edit : {"EditTitle", "EditLanguage1", "EditLanguage2"})
    EXPECT_TRUE(child<QLineEdit>(m_dialog, edit)->text().isEmpty()) << edit;
  EXPECT_EQ(m_dialog.focusWidget()->objectName(), "EditTitle");
}

// Three clicks with the same entries: an empty answer is a cancelled chooser and asks nothing; the
// next two reach the overwrite question, answered 1 and then -1, and neither touches the file, so
// exactly two questions are shown.
TEST_F(NewFileDialogTest, ExistingFileIsOverwrittenOnlyWhenConfirmed) {
  const QString existing = m_user.filePath(QStringLiteral("old.vok5"));
  writeTextFile(existing, "keep me");
  enter(QStringLiteral("New"), QStringLiteral("German"), QStringLiteral("French"));

  // Cancelled save dialog, then "Do not overwrite", then the question closed.
  m_messages.fileAnswers = {QString(), existing, existing};
  m_messages.questionAnswers = {1, -1};
  for (int attempt = 0; attempt < 3; ++attempt) click(m_dialog, "BitBtnCreateNew");
  EXPECT_EQ(readTextFile(existing), "keep me");
  EXPECT_TRUE(m_dialog.isVisible());
  EXPECT_EQ(child<QLineEdit>(m_dialog, "EditTitle")->text(), "New");
  ASSERT_EQ(m_messages.shown.size(), 2u);
  EXPECT_EQ(m_messages.shown[0].title, "Question");
  EXPECT_EQ(m_messages.shown[0].text, "The file already exists. What do you want to do?");

  m_messages.fileAnswers = {existing};
  // Answer 0 to the same question is the one that overwrites, and the new file then holds the
  // entered title and languages.
  m_messages.questionAnswers = {0};
  click(m_dialog, "BitBtnCreateNew");
  EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
  EXPECT_EQ(db_getFileName(), existing);
  EXPECT_EQ(titleOfOpenFile(), "New");
  EXPECT_EQ(db_getSetting(QStringLiteral("DescriptionLanguage2")), "French");
}

// Replacing the open file would pull it from under the program; a FIFO or a
// folder is no file to replace.
TEST_F(NewFileDialogTest, NeverReplacesTheOpenFileOrSomethingOtherThanAFile) {
  // Opens the fixture as the current file, so choosing its own path must be refused.
  VocabularyFixture open;
  ASSERT_TRUE(db_openDatabase(open.path()));
  const QString fifo = m_user.filePath(QStringLiteral("pipe.vok5"));
  // A named pipe and a folder both carry the .vok5 extension, so only their file type can set them
  // apart from a file to replace.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = m_user.filePath(QStringLiteral("folder.vok5"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QByteArray before = readTextFile(open.path()).toUtf8();
  enter(QStringLiteral("New"), QStringLiteral("German"), QStringLiteral("French"));
  const QString isInput = "\"%1\" is a file being read or the open vocabulary file and cannot be written. Please "
                          "choose another file name.";
  const QString notRegular = "\"%1\" is not a regular file (a folder, a device, a pipe or a link loop).";
  const struct {
    QString chosen;
    QString message;
  } cases[] = {{open.path(), isInput.arg(open.path())},
               {fifo, notRegular.arg(fifo)},
               {folder, notRegular.arg(folder)}};
  for (const auto& c : cases) {
    m_messages.clear();
    m_messages.fileAnswers = {c.chosen};
    // Answer 0 would overwrite if the question were asked; the single expected message shows the
    // refusal comes before any overwrite question.
    m_messages.questionAnswers = {0};
    click(m_dialog, "BitBtnCreateNew");
    EXPECT_EQ(m_messages.texts(), QStringList{c.message});
    EXPECT_TRUE(m_dialog.isVisible());
  }
  EXPECT_EQ(db_getFileName(), open.path());
  EXPECT_EQ(readTextFile(open.path()).toUtf8(), before);
  // The pipe is still there and still not a regular file, so nothing was created over it.
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

// Escape rejects the dialog, and no file is left open.
TEST_F(NewFileDialogTest, EscapeClosesWithoutCreating) {
  QTest::keyClick(&m_dialog, Qt::Key_Escape);
  EXPECT_FALSE(m_dialog.isVisible());
  EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(db_isOpen());
}

TEST(NewFileFromStartPage, CreatedFileOpensOnTheDashboard) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  TFormMain window;
  window.initAtFirstStart();
  const QString path = user.filePath(QStringLiteral("created.vok5"));
  messages.fileAnswers = {path};
  // The dialog runs modally; fill it in once its loop runs.
  QTimer::singleShot(0, [&window] {
    TFormNew* dialog = window.formNew();
    dialog->findChild<QLineEdit*>(QStringLiteral("EditTitle"))->setText(QStringLiteral("Fresh"));
    dialog->findChild<QLineEdit*>(QStringLiteral("EditLanguage1"))->setText(QStringLiteral("Polish"));
    dialog->findChild<QLineEdit*>(QStringLiteral("EditLanguage2"))->setText(QStringLiteral("Czech"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtnCreateNew")), Qt::LeftButton);
  });
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("BitBtnStartNew")), Qt::LeftButton);
  EXPECT_EQ(window.currentPage(), TFormMain::PageDashboard);
  EXPECT_EQ(window.statusText(0), path);
  // A freshly created file holds no items, shown in the second status field.
  EXPECT_EQ(window.statusText(1), "0 vocabulary items");
  EXPECT_TRUE(messages.shown.empty());
  db_free();
}

// Fills the picture with colour and paints a 3-by-2 blue block at the top left, so pixel (0,0)
// reads blue and the bottom-right pixel reads colour, which lets a test see that a stored icon
// comes back unflipped; returns path so callers can use it inline.
QString writeIcon(const QString& path, QSize size, const QColor& colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QPainter(&image).fillRect(0, 0, 3, 2, Qt::blue);
  image.save(path, "PNG");
  return path;
}

// The fixture file starts with a known title and languages and is opened in SetUp, so the dialog
// shows stored values on its first show; it is declared before the dialog so it outlives it.
class FileSettingsDialogTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(db_openDatabase(m_file.path())); }
  void TearDown() override { db_free(); }
  QLineEdit* edit(const char* name) { return child<QLineEdit>(m_dialog, name); }

  ScriptedMessages m_messages;
  VocabularyFixture m_file{QStringLiteral("Stored title"), QStringLiteral("English"), QStringLiteral("German")};
  TFormFileSettings m_dialog;
};

TEST_F(FileSettingsDialogTest, EveryFieldRoundTrips) {
  m_dialog.show();
  EXPECT_EQ(edit("EditTitle")->text(), "Stored title");
  EXPECT_EQ(edit("EditLanguage2")->text(), "German");
  const struct {
    const char* field;
    QString entered;
    QString TSettings::*key;
    QString stored;
  } fields[] = {
      {"EditTitle", " New title ", &TSettings::Title, "New title"},
      {"EditAuthor", "Ann <ann@example.org>", &TSettings::Author, "Ann <ann@example.org>"},
      {"EditLanguage1", "Spanish", &TSettings::DescriptionLanguage1, "Spanish"},
      {"EditLanguage2", "Catalan ", &TSettings::DescriptionLanguage2, "Catalan"},
      {"EditISO639L1", "es", &TSettings::ISO639Language1, "es"},
      {"EditISO639L2", "ca", &TSettings::ISO639Language2, "ca"},
      {"EditLang1Emoji", "\U0001F1EA\U0001F1F8", &TSettings::EmojiLanguage1, "\U0001F1EA\U0001F1F8"},
      {"EditLang2Emoji", "", &TSettings::EmojiLanguage2, ""},
      {"EditImagesSubdirectory", "../images", &TSettings::ImageSubdirectory, "../images"},
      {"EditPronunciationSubdirectory", "mp3", &TSettings::PronunciationSubdirectory, "mp3"},
      {"EditSeparator", ";", &TSettings::Separator, ";"},
      {"EditCommandLine1", "browser https://example.org/%s", &TSettings::CommandLine1, "browser https://example.org/%s"},
      {"EditCommandLine2", "", &TSettings::CommandLine2, ""},
  };
  for (const auto& f : fields) edit(f.field)->setText(f.entered);
  // Memo text is stored with the trailing newline dropped, and "\nel\n" for the second word list
  // comes back as "el", so empty lines at both ends are removed.
  child<QPlainTextEdit>(m_dialog, "MemoComment")->setPlainText("first line\nsecond line\n");
  child<QPlainTextEdit>(m_dialog, "MemoWordBeginnings1")->setPlainText("el\nla\nlos");
  child<QPlainTextEdit>(m_dialog, "MemoWordBeginnings2")->setPlainText("\nel\n");
  click(m_dialog, "BitBtnSave");
  EXPECT_FALSE(m_dialog.isVisible());

  // Reads all settings of the open file back in one record after the dialog saved them.
  const TSettings stored = db_createSettingsRecord();
  for (const auto& f : fields) EXPECT_EQ(stored.*f.key, f.stored) << f.field;
  EXPECT_EQ(stored.Comment, "first line\nsecond line");
  EXPECT_EQ(stored.WordBeginningsToIgnore1, "el\nla\nlos");
  EXPECT_EQ(stored.WordBeginningsToIgnore2, "el");
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(FileSettingsDialogTest, CancelledEditsAreNotKept) {
  m_dialog.show();
  edit("EditTitle")->setText(QStringLiteral("Changed"));
  click(m_dialog, "BitBtnCancel");
  EXPECT_EQ(db_getSetting(QStringLiteral("Title")), "Stored title");
  m_dialog.show();
  EXPECT_EQ(edit("EditTitle")->text(), "Stored title");
  QTest::keyClick(&m_dialog, Qt::Key_Escape);
  EXPECT_FALSE(m_dialog.isVisible());
}

TEST_F(FileSettingsDialogTest, IconsLoadOnlyAtTwentyByTwelve) {
  const QString good = writeIcon(m_file.directory() + "/good.png", QSize(20, 12), Qt::red);
  const QString wide = writeIcon(m_file.directory() + "/wide.png", QSize(24, 12), Qt::green);
  const QString notPng = m_file.directory() + "/text.png";
  writeTextFile(notPng, "no picture");
  QImage expected;
  ASSERT_TRUE(expected.load(good));
  const QString goodText = iconTextFromImage(expected);
  // The text form of a good icon must have this fixed length before it is compared with what the
  // dialog stores.
  ASSERT_EQ(goodText.size(), 1440);

  m_dialog.show();
  m_messages.fileAnswers = {good};
  click(m_dialog, "BitBtnLoadIcon1");
  EXPECT_TRUE(child<QLabel>(m_dialog, "ImageLanguage1")->isVisible());
  // Cancelled picture dialog, then a picture of the wrong size, then no PNG.
  m_messages.fileAnswers = {QString(), wide, notPng};
  for (int attempt = 0; attempt < 3; ++attempt) click(m_dialog, "BitBtnLoadIcon2");
  EXPECT_EQ(m_messages.texts(), QStringList(2, "The graphics file cannot be loaded. There is an error with the format."));
  EXPECT_FALSE(child<QLabel>(m_dialog, "ImageLanguage2")->isVisible());
  click(m_dialog, "BitBtnSave");
  EXPECT_EQ(db_getSetting(QStringLiteral("IconLanguage1")), goodText);
  // Only the accepted icon is stored; the refused ones leave language 2 without an icon.
  EXPECT_EQ(db_getSetting(QStringLiteral("IconLanguage2")), "");

  // Stored icons are drawn at the next opening; a wrong one keeps the old icon.
  m_dialog.show();
  // At the next show the stored icon is drawn back: the blue block from writeIcon at the top left
  // and the red fill at the bottom right.
  EXPECT_EQ(m_dialog.icon(1).pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(m_dialog.icon(1).pixel(19, 11), qRgb(255, 0, 0));
  // A wrong-sized picture is refused, and saving keeps the icon stored before.
  m_messages.fileAnswers = {wide};
  click(m_dialog, "BitBtnLoadIcon1");
  click(m_dialog, "BitBtnSave");
  EXPECT_EQ(db_getSetting(QStringLiteral("IconLanguage1")), goodText);

  m_dialog.show();
  // Deleting clears the shown icon, and saving then stores an empty value.
  click(m_dialog, "BitBtnDeleteIcon1");
  EXPECT_TRUE(m_dialog.icon(1).isNull());
  click(m_dialog, "BitBtnSave");
  EXPECT_EQ(db_getSetting(QStringLiteral("IconLanguage1")), "");
}

// A refused icon must not move the buttons, label and edit beside it; processEvents lets the
// layout settle before each geometry read.
TEST_F(FileSettingsDialogTest, ButtonsStayPutAfterARefusedIcon) {
  const QString wide = writeIcon(m_file.directory() + "/wide.png", QSize(24, 12), Qt::green);
  const QString notPng = m_file.directory() + "/text.png";
  writeTextFile(notPng, "no picture");
  const char* const besideTheIcon[] = {"BitBtnLoadIcon1", "BitBtnDeleteIcon1", "LabelLang1Emoji", "EditLang1Emoji"};
  for (const QString& refused : {wide, notPng}) {
    m_dialog.show();
    QApplication::processEvents();
    std::vector<QRect> before;
    for (const char* name : besideTheIcon) before.push_back(child<QWidget>(m_dialog, name)->geometry());
    m_messages.fileAnswers = {refused};
    click(m_dialog, "BitBtnLoadIcon1");
    QApplication::processEvents();
    EXPECT_FALSE(child<QLabel>(m_dialog, "ImageLanguage1")->isVisible());
    for (size_t i = 0; i < std::size(besideTheIcon); ++i)
      EXPECT_EQ(child<QWidget>(m_dialog, besideTheIcon[i])->geometry(), before[i]) << besideTheIcon[i];
    // Cancelling discards the attempt, so the second round starts from the stored state.
    click(m_dialog, "BitBtnCancel");
  }
  EXPECT_EQ(m_messages.texts(), QStringList(2, "The graphics file cannot be loaded. There is an error with the format."));
}

// The dialog is laid out for its contents, at about 1000 pixels wide, so it
// fits a 1024-pixel screen with every label shown whole.
TEST_F(FileSettingsDialogTest, FitsASmallScreenWithLabelsUncut) {
  // Events are processed so the laid-out sizes are in place before widths are read.
  m_dialog.show();
  QApplication::processEvents();
  // The frame geometry includes the window frame, so the whole window must fit 1024 pixels.
  EXPECT_LE(m_dialog.frameGeometry().width(), 1024);
  for (const QLabel* label : m_dialog.findChildren<QLabel*>()) {
    // Empty labels and labels hidden within the dialog have no text to cut and are skipped.
    if (label->text().isEmpty() || !label->isVisibleTo(&m_dialog)) continue;
    // A label at least as wide as its size hint shows its whole text.
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
  }
}

}  // namespace
