/*
 * Drives the export and print dialog through its named widgets against a small vocabulary database
 * that the fixture builds for each test. Every test calls prepare with a tab number before it
 * reads or clicks anything. ScriptedMessages records each message text and supplies the answers to
 * questions. Results are checked by reading the written files back: CSV as text and through the
 * CSV import dialog, KVTML through readKvtmlFile, HTML as text and after rendering in headless
 * Chromium, and printing through PDF page counts and the print preview. A last test opens the
 * exchange dialogs from the main window's menu entries and tool button.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/ui/form_main.h"
#include "data/database.h"
#include "data/lessons.h"
#include "editing/ui/editor_page.h"
#include "exchange/csv_table_model.h"
#include "exchange/kvtml.h"
#include "exchange/ui/form_csv_import.h"
#include "exchange/ui/form_output.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

// The members are built in declaration order before SetUp runs, so the dialog exists before the
// database is open, and each test fills it with prepare.
class ExportDialog : public ::testing::Test {
 protected:
  // Nouns gets two items and Verbs one. The third item holds a quote, a semicolon, markup and a
  // line break, which exercise CSV quoting, HTML escaping and the taller grid row. The comma in
  // "a, b" forces CSV quoting. The database is opened only after all rows are written.
  void SetUp() override {
    const int verbs = file.addLesson("Verbs");
    const int nouns = file.addLesson("Nouns");
    file.addItem(verbs, "go", "gehen");
    file.addItem(nouns, "tree", "Baum");
    file.addItem(nouns, "say \"hi\"; <b>", "two\nlines");
    file.exec("UPDATE Vocabulary SET Comment = 'a, b' WHERE Language1 = 'tree'");
    ASSERT_TRUE(db_openDatabase(file.path()));
  }
  // Releases the database opened in SetUp. The CSV read-back test frees it earlier and opens its
  // own target instead.
  void TearDown() override { db_free(); }
  void click(const char* name) { QTest::mouseClick(findNamed<QAbstractButton>(dialog, name), Qt::LeftButton); }
  // Builds names such as "CheckGroupCSVItem3". Item i matches field i of a vocabulary row (0
  // lesson, 1 language 1, 2 language 2, 7 comment), as the CSV export of items 1 and 7 shows
  // further down.
  QCheckBox* column(const char* group, int item) {
    return findNamed<QCheckBox>(dialog, QStringLiteral("%1Item%2").arg(group).arg(item).toLatin1().constData());
  }
  QString count() { return findNamed<QLabel>(dialog, "LabelHowManyVocabularySelected")->text(); }

  TemporaryUserDirectory user;
  VocabularyFixture file{"My words", "English", "German"};
  ScriptedMessages messages;
  TFormOutput dialog;
};

// Tab numbers 1 to 4 each open their own page, and 7 lands on the CSV page as well. The same
// dialog is prepared five times over.
TEST_F(ExportDialog, OpensOnTheChosenTabWithEveryLessonAndItem) {
  const struct {
    int tab;
    const char* page;
  } tabs[] = {{1, "TabSheetExportCSV"},
              {2, "TabSheetExportHTML"},
              {3, "TabSheetPrint"},
              {4, "TabSheetExportKVTML"},
              {7, "TabSheetExportCSV"}};
  // prepare can be called again on an already prepared dialog, and each call moves to the
  // requested page.
  for (const auto& t : tabs) {
    dialog.prepare(t.tab);
    EXPECT_EQ(findNamed<QTabWidget>(dialog, "PageControl1")->currentWidget()->objectName(), t.page);
  }
  EXPECT_EQ(dialog.windowTitle(), "Export and print");
  CsvTableModel* lessons = dialog.lessonModel();
  ASSERT_EQ(lessons->rowCount(), 2);
  // The views show what the models hold.
  EXPECT_EQ(findNamed<QTableView>(dialog, "StringGridLessons")->verticalHeader()->count(), 2);
  EXPECT_EQ(findNamed<QTableView>(dialog, "StringGridVocabulary")->verticalHeader()->count(), 3);
  // Lessons are sorted by name, so Nouns comes first, and column 1 holds its item count of 2.
  EXPECT_EQ(lessons->text(0, 0), "Nouns");
  EXPECT_EQ(lessons->text(0, 1), "2");
  CsvTableModel* items = dialog.vocabularyModel();
  ASSERT_EQ(items->rowCount(), 3);
  // The grid's header has one more leading section than a row: field 1 holds "tree", while header
  // section 2 reads "English".
  EXPECT_EQ(items->rows()[0], (QStringList{"Nouns", "tree", "Baum", "", "", "", "", "a, b"}));
  EXPECT_EQ(items->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "English");
  EXPECT_EQ(items->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Synonyms (English)");
  EXPECT_EQ(count(), "Number of selected vocabulary items: 3");
  // Row 1 holds "say "hi"; <b>" / "two\nlines", whose two lines make it twice as tall as row 0.
  EXPECT_EQ(findNamed<QTableView>(dialog, "StringGridVocabulary")->rowHeight(1),
            2 * findNamed<QTableView>(dialog, "StringGridVocabulary")->rowHeight(0));
  EXPECT_EQ(column("CheckGroupCSV", 3)->text(), "Synonyms (English)");
  // By default the HTML page has only language 1 and language 2 checked.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(column("CheckGroupHTML", i)->isChecked(), i == 1 || i == 2) << i;
  // The default CSV name is the vocabulary file's base name with ".csv", placed in the same
  // folder.
  EXPECT_EQ(findNamed<QLineEdit>(dialog, "EditCSVExportFilename")->text(),
            QDir(file.directory()).filePath(QFileInfo(file.path()).completeBaseName() + ".csv"));

  // Unchecking an item and toggling a lesson re-checks every item shown.
  items->setChecked(0, false);
  EXPECT_EQ(count(), "Number of selected vocabulary items: 2");
  // Lesson row 1 is Verbs. Unchecking it leaves Nouns' two items, and both come back checked even
  // though "tree" was just unchecked.
  lessons->setChecked(1, false);
  ASSERT_EQ(items->rowCount(), 2);
  EXPECT_EQ(items->checkedCount(), 2);
  click("SpeedButtonUncheckAllLessons");
  // With no lesson checked, no item is listed at all.
  EXPECT_EQ(items->rowCount(), 0);
  click("SpeedButtonCheckAllLessons");
  click("SpeedButton2UncheckAllVocabulary");
  EXPECT_EQ(count(), "Number of selected vocabulary items: 0");
  click("SpeedButtonCheckAllVocabulary");
  EXPECT_EQ(count(), "Number of selected vocabulary items: 3");
}

// The two lessons added here have no items and only widen the lesson grid. processEvents lets the
// layout settle before any size is read, both after show and after each resize.
TEST_F(ExportDialog, GridsTakeTheRoomAndTheLessonCountStaysInView) {
  file.addLesson("A lesson whose name is far too long for the lesson selection of the dialog");
  file.addLesson("Weather and seasons");
  dialog.prepare(1);
  dialog.show();
  QApplication::processEvents();
  // The lesson selection opens wide enough for a name of usual length.
  EXPECT_GE(findNamed<QTableView>(dialog, "StringGridLessons")->horizontalHeader()->sectionSize(1),
            findNamed<QTableView>(dialog, "StringGridLessons")->fontMetrics().horizontalAdvance("Weather and seasons"));
  auto* lessons = findNamed<QTableView>(dialog, "StringGridLessons");
  auto* pages = findNamed<QTabWidget>(dialog, "PageControl1");
  // The sizes tried are the dialog's own opening size, 900x750 and 1280x1024. Each grid must keep
  // more than a third of the window height at every size.
  for (const QSize& size : {dialog.size(), QSize(900, 750), QSize(1280, 1024)}) {
    dialog.resize(size);
    QApplication::processEvents();
    // Every column of the lessons, "Count" too, without scrolling sideways.
    const QHeaderView* header = lessons->horizontalHeader();
    EXPECT_FALSE(lessons->horizontalScrollBar()->isVisible()) << size.width();
    EXPECT_LE(header->length(), lessons->viewport()->width()) << size.width();
    // Section 2 is the count column, which must stay at least as wide as its title.
    EXPECT_GE(header->sectionSize(2), header->fontMetrics().horizontalAdvance("Count")) << size.width();
    // The tabs below take what the column choice needs, the grids the rest.
    EXPECT_LE(pages->height(), pages->sizeHint().height()) << size.width();
    for (const char* grid : {"StringGridLessons", "StringGridVocabulary"})
      EXPECT_GT(findNamed<QTableView>(dialog, grid)->height(), size.height() / 3) << grid << " at " << size.width();
  }
}

TEST_F(ExportDialog, LessonNamesWithQuotesAreMatchedAsText) {
  // The apostrophe and the double quotes in this lesson name must not break the item lookup. The
  // empty message list below shows that no error was raised.
  file.addItem(file.addLesson("It's \"odd\""), "x", "y");
  dialog.prepare(1);
  // Lessons sort as "It's...", Nouns, Verbs, so row 1 is Nouns.
  dialog.lessonModel()->setChecked(1, false);  // "Nouns"
  QStringList shown;
  for (const QStringList& row : dialog.vocabularyModel()->rows()) shown << row[0] + ":" + row[1];
  // Rows follow the lesson names, so the quoted lesson comes before Verbs.
  EXPECT_EQ(shown, (QStringList{"It's \"odd\":x", "Verbs:go"}));
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ExportDialog, CsvExportRefusesAsksAndWrites) {
  dialog.prepare(1);
  const QString path = user.filePath("out.csv");
  // The spaces around the name are trimmed, since the file later turns up at the bare path.
  findNamed<QLineEdit>(dialog, "EditCSVExportFilename")->setText(" " + path + " ");
  click("SpeedButton2UncheckAllVocabulary");
  click("BitBtnCSVExport");
  click("SpeedButtonCheckAllVocabulary");
  for (int i = 0; i < 8; ++i) column("CheckGroupCSV", i)->setChecked(false);
  // The first click finds no checked item and the second finds no column, so each only shows a
  // message and nothing is written.
  click("BitBtnCSVExport");
  EXPECT_EQ(messages.texts(),
            (QStringList{"There are no vocabulary items selected!", "Please select at least one column!"}));
  EXPECT_FALSE(QFile::exists(path));

  messages.clear();
  column("CheckGroupCSV", 1)->setChecked(true);
  column("CheckGroupCSV", 7)->setChecked(true);
  // Separator index 2 gives the tab seen in the expected text.
  findNamed<QComboBox>(dialog, "ComboBoxCSVExportSeparator")->setCurrentIndex(2);
  click("BitBtnCSVExport");
  EXPECT_EQ(messages.texts(), QStringList{"The CSV export is completed."});
  // No heading line is written. Fields holding a comma or a quote are wrapped in quotes, with
  // inner quotes doubled: say "hi"; <b> becomes "say ""hi""; <b>". Rows follow the grid: Nouns'
  // two items, then Verbs.
  EXPECT_EQ(readTextFile(path), "tree\t\"a, b\"\n\"say \"\"hi\"\"; <b>\"\t\ngo\t\n");

  // An existing file: "Do not overwrite" keeps it, any other answer replaces it.
  messages.clear();
  writeTextFile(path, "keep");
  // Answer 1 is "Do not overwrite the file!". The second answer, -1, is neither button, and the
  // export still replaces the file.
  messages.questionAnswers = {1, -1};
  click("BitBtnCSVExport");
  EXPECT_EQ(readTextFile(path), "keep");
  click("BitBtnCSVExport");
  EXPECT_EQ(messages.texts(),
            (QStringList{"The file already exists. What do you want to do?",
                         "The file already exists. What do you want to do?", "The CSV export is completed."}));
  EXPECT_EQ(messages.questionButtons.front(), (QStringList{"Overwrite the file!", "Do not overwrite the file!"}));
  EXPECT_TRUE(readTextFile(path).startsWith("tree\t"));
}

// The open vocabulary file, however it is reached, is never written over,
// nor is anything but a regular file replaced.
TEST_F(ExportDialog, NeverWritesOverTheOpenFileOrSomethingOtherThanAFile) {
  // The open vocabulary file gets a second name through a hard link, and a FIFO stands in the user
  // folder. The file's bytes are saved first so that any change can be seen afterwards.
  const QString hardLink = user.filePath("hard.vok5");
  ASSERT_EQ(::link(QFile::encodeName(file.path()).constData(), QFile::encodeName(hardLink).constData()), 0);
  const QString fifo = user.filePath("pipe.csv");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QByteArray before = readTextFile(file.path()).toUtf8();
  const QString isInput = "\"%1\" is a file being read or the open vocabulary file and cannot be written. Please "
                          "choose another file name.";
  const QString notRegular = "\"%1\" is not a regular file (a folder, a device, a pipe or a link loop).";
  const struct {
    int tab;
    const char* edit;
    const char* button;
    QString path;
    QString message;
  } cases[] = {
      {1, "EditCSVExportFilename", "BitBtnCSVExport", file.path(), isInput.arg(file.path())},
      {1, "EditCSVExportFilename", "BitBtnCSVExport", hardLink, isInput.arg(hardLink)},
      {2, "EditHTMLExportFilename", "BitBtnHTMLExport", file.directory() + "/./fixture.vok5",
       isInput.arg(file.directory() + "/./fixture.vok5")},
      {1, "EditCSVExportFilename", "BitBtnCSVExport", fifo, notRegular.arg(fifo)},
      {2, "EditHTMLExportFilename", "BitBtnHTMLExport", user.path(), notRegular.arg(user.path())},
      {4, "EditKVTMLExportFilename", "BitBtnKVTMLExport", hardLink, isInput.arg(hardLink)},
      {4, "EditKVTMLExportFilename", "BitBtnKVTMLExport", fifo, notRegular.arg(fifo)},
  };
  for (const auto& c : cases) {
    dialog.prepare(c.tab);
    messages.clear();
    // Overwrite is the scripted answer, so a question could not protect the file. Only the refusal
    // is expected, which shows the check comes before any overwrite question.
    messages.questionAnswers = {0};
    findNamed<QLineEdit>(dialog, c.edit)->setText(c.path);
    click(c.button);
    EXPECT_EQ(messages.texts(), QStringList{c.message});
  }
  EXPECT_EQ(readTextFile(file.path()).toUtf8(), before);
  // The pipe is still in place and was never replaced by a regular file.
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

TEST_F(ExportDialog, CsvExportReadsBackIntoANewFile) {
  dialog.prepare(1);
  // All eight columns are exported, so every field can come back on import.
  for (int i = 0; i < 8; ++i) column("CheckGroupCSV", i)->setChecked(true);
  const QString path = user.filePath("all.csv");
  findNamed<QLineEdit>(dialog, "EditCSVExportFilename")->setText(path);
  click("BitBtnCSVExport");
  // The export's database is freed before the new fixture's database is opened. Both files stay
  // readable through queryValue for the comparison below.
  db_free();

  VocabularyFixture target;
  ASSERT_TRUE(db_openDatabase(target.path()));
  TFormCSVImport import;
  import.show();
  findNamed<QLineEdit>(import, "EditFilename")->setText(path);
  QTest::mouseClick(findNamed<QPushButton>(import, "BitBtnReadCSV"), Qt::LeftButton);
  const char* lists[] = {"ComboBoxLesson",    "ComboBoxLanguage1",      "ComboBoxLanguage2",      "ComboBoxSynonyms1",
                         "ComboBoxSynonyms2", "ComboBoxPronunciation1", "ComboBoxPronunciation2", "ComboBoxComment"};
  // Field i is set to choice i, pairing it with the column at the position it had in the export.
  for (int i = 0; i < 8; ++i) findNamed<QComboBox>(import, lists[i])->setCurrentIndex(i);
  QTest::mouseClick(findNamed<QPushButton>(import, "BitBtnImport"), Qt::LeftButton);
  // Each item is written as "lesson:language1=language2/comment", ordered by lesson name and id
  // and joined with "|". This lets both databases be compared as a single value.
  const QString items =
      "SELECT group_concat(t, '|') FROM (SELECT l.Name || ':' || v.Language1 || '=' || v.Language2 "
      "|| '/' || v.Comment AS t FROM Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID "
      "ORDER BY l.Name, v.VocabularyID)";
  EXPECT_EQ(target.queryValue(items), file.queryValue(items));
  EXPECT_EQ(target.queryValue("SELECT count(*) FROM Vocabulary").toInt(), 3);
}

TEST_F(ExportDialog, KvtmlExportWritesTheCheckedItemsForOurImport) {
  dialog.prepare(4);
  auto* edit = findNamed<QLineEdit>(dialog, "EditKVTMLExportFilename");
  // The default name uses the vocabulary file's base name with ".kvtml" and lives in its folder.
  EXPECT_EQ(edit->text(), QDir(file.directory()).filePath(QFileInfo(file.path()).completeBaseName() + ".kvtml"));
  const QString path = user.filePath("words.kvtml");
  edit->setText(" " + path + " ");
  click("SpeedButton2UncheckAllVocabulary");
  click("BitBtnKVTMLExport");
  EXPECT_EQ(messages.texts(), QStringList{"There are no vocabulary items selected!"});
  EXPECT_FALSE(QFile::exists(path));

  // Every item but "tree", the first row of the grid.
  messages.clear();
  click("SpeedButtonCheckAllVocabulary");
  // Row 0 is "tree", so only the multi-line item and "go" are written.
  dialog.vocabularyModel()->setChecked(0, false);
  click("BitBtnKVTMLExport");
  EXPECT_EQ(messages.texts(), QStringList{"The KVTML export is completed."});
  QString error;
  std::optional<ForeignVocabulary> read = readKvtmlFile(path, &error);
  ASSERT_TRUE(read.has_value()) << error.toStdString();
  EXPECT_EQ(read->language1, "English");
  EXPECT_EQ(read->language2, "German");
  // Both lessons are still listed, even though one Nouns item was left out.
  EXPECT_EQ(read->lessons, (QStringList{"Nouns", "Verbs"}));
  QStringList items;
  for (const ForeignItem& item : read->items) items << item.lesson + ":" + item.item.Language1 + "=" + item.item.Language2;
  EXPECT_EQ(items, (QStringList{"Nouns:say \"hi\"; <b>=two\nlines", "Verbs:go=gehen"}));

  // An existing file: "Do not overwrite" keeps it.
  messages.clear();
  writeTextFile(path, "keep");
  // Answer 1 keeps the file, and only the overwrite question is shown.
  messages.questionAnswers = {1};
  click("BitBtnKVTMLExport");
  EXPECT_EQ(readTextFile(path), "keep");
  EXPECT_EQ(messages.texts(), QStringList{"The file already exists. What do you want to do?"});
}

TEST_F(ExportDialog, HtmlExportWritesAnEscapedPage) {
  dialog.prepare(2);
  const QString path = user.filePath("words.html");
  findNamed<QLineEdit>(dialog, "EditHTMLExportFilename")->setText(path);
  // Item 0 adds the lesson name to the page, next to the two language columns checked by default.
  column("CheckGroupHTML", 0)->setChecked(true);
  click("BitBtnHTMLExport");
  EXPECT_EQ(messages.texts(), QStringList{"The HTML export is completed."});
  const QString page = readTextFile(path);
  EXPECT_TRUE(page.contains("<h1>My words</h1>"));
  EXPECT_TRUE(page.contains("<th>Lesson name</th><th>English</th><th>German</th>"));
  // Quotes become &quot;, the angle brackets become &lt; and &gt;, and the line break becomes
  // <br>.
  EXPECT_TRUE(page.contains("<td>Nouns</td><td>say &quot;hi&quot;; &lt;b&gt;</td><td>two<br>lines</td>"));

  // A test sheet needs the column it leaves empty.
  messages.clear();
  // The test-sheet choice at index 2 cannot be exported while column 1 is unchecked. Once it is
  // checked again, each of the three items gets one blank cell.
  findNamed<QComboBox>(dialog, "ComboBoxHTMLTestSheet")->setCurrentIndex(2);
  column("CheckGroupHTML", 1)->setChecked(false);
  click("BitBtnHTMLExport");
  EXPECT_EQ(messages.texts(), QStringList{"For a test sheet, the column to be left empty must be chosen."});
  column("CheckGroupHTML", 1)->setChecked(true);
  messages.clear();
  // Answer 0 overwrites the page written by the first export.
  messages.questionAnswers = {0};
  click("BitBtnHTMLExport");
  EXPECT_EQ(readTextFile(path).count("<td class=\"blank\">&nbsp;</td>"), 3);
}

// Renders the exported page in a real browser engine: the table must come out
// as text in its cells, escaped markup must show as text and not as tags.
TEST_F(ExportDialog, HtmlPageRendersInChromium) {
  // The test is skipped when no browser sits at this fixed path.
  const QString chromium = QStringLiteral("/usr/bin/chromium");
  if (!QFile::exists(chromium)) GTEST_SKIP() << "Chromium is not installed";
  dialog.prepare(2);
  const QString path = user.filePath("render.html");
  findNamed<QLineEdit>(dialog, "EditHTMLExportFilename")->setText(path);
  click("BitBtnHTMLExport");
  QProcess browser;
  // The browser gets its own profile folder inside the temporary user directory. --dump-dom prints
  // the parsed document, so text that held &quot; comes back with plain quotes, while &lt;b&gt;
  // stays escaped because it is text and not a tag.
  browser.start(chromium,
                {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + user.filePath("chromium"),
                 "--dump-dom", QUrl::fromLocalFile(path).toString()});
  // The wait gives the browser up to 60 seconds to finish.
  ASSERT_TRUE(browser.waitForFinished(60000));
  const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
  EXPECT_TRUE(dom.contains("<td>say \"hi\"; &lt;b&gt;</td>")) << dom.toStdString();
  EXPECT_TRUE(dom.contains("<td>two<br>lines</td>"));
  EXPECT_EQ(dom.count("<tr>"), 4);  // heading row and three items
}

TEST_F(ExportDialog, PrintsToPdfWithAnswersOnTheirOwnPage) {
  dialog.prepare(3);
  // Test-sheet index 1 leaves column 1 blank, as blankColumn shows.
  findNamed<QComboBox>(dialog, "ComboBoxPrintTestSheet")->setCurrentIndex(1);
  const std::optional<ExportSheet> sheet = dialog.sheetFor(3);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->blankColumn, 1);
  const auto pages = [&](const ExportSheet& printed, const QString& name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(user.filePath(name));
    exchange_printSheet(printer, printed);
    QFile pdf(user.filePath(name));
    EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Page objects are counted by "/Type /Page" followed by a newline, a space or '>'. This also
    // rules out "/Type /Pages", where an 's' follows.
    return bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page>");
  };
  // A test sheet prints its questions on one page and its answers on a second. With blankColumn
  // -1, the plain list fits on a single page.
  EXPECT_EQ(pages(*sheet, "test.pdf"), 2);
  ExportSheet plain = *sheet;
  plain.blankColumn = -1;
  EXPECT_EQ(pages(plain, "plain.pdf"), 1);
}

// Counts pages the same way as the lambda above: a "/Type /Page" entry that ends in a newline, a
// space or '>', never one of the "/Type /Pages" entries.
int pdfPageCount(const QString& path) {
  QFile pdf(path);
  EXPECT_TRUE(pdf.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page>"));
}

// Runs the print button and reads the page count of the preview it opens;
// -1 when none opens.
int previewPageCount(TFormOutput& dialog) {
  int pages = -1;
  // Gone with this call, so no shot is left over when no preview opened.
  QTimer reader;
  reader.setSingleShot(true);
  // The zero-length shot fires inside the event loop of the modal preview that the click opens. It
  // reads the page count, then rejects the dialog so the click can return. A modal widget that is
  // not a print preview is left open.
  QObject::connect(&reader, &QTimer::timeout, [&pages] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (!preview) return;
    if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
    preview->reject();
  });
  reader.start(0);
  QTest::mouseClick(findNamed<QPushButton>(dialog, "BitBtnPrint"), Qt::LeftButton);
  return pages;
}

TEST_F(ExportDialog, PrintsFlashcardsAsFrontAndMirroredBackPages) {
  dialog.prepare(3);
  auto* layout = findNamed<QComboBox>(dialog, "ComboBoxPrintLayout");
  // Every opening starts with the list layout. Choosing Flashcards switches off the column,
  // test-sheet and exam-header choices.
  EXPECT_EQ(layout->currentText(), "Vocabulary list");
  layout->setCurrentIndex(1);
  EXPECT_EQ(layout->currentText(), "Flashcards");
  // Cards take language 1 and 2: the column and test-sheet choices do not apply.
  EXPECT_FALSE(findNamed<QWidget>(dialog, "CheckGroupPrint")->isEnabled());
  EXPECT_FALSE(findNamed<QComboBox>(dialog, "ComboBoxPrintTestSheet")->isEnabled());
  EXPECT_FALSE(findNamed<QCheckBox>(dialog, "CheckBoxPrintExamHeader")->isEnabled());

  const std::optional<std::vector<Flashcard>> cards = dialog.flashcardsToPrint();
  ASSERT_TRUE(cards);
  // Cards follow the grid order, so card 1 is the multi-line Nouns item.
  ASSERT_EQ(cards->size(), 3u);
  EXPECT_EQ(cards->at(1).front, "say \"hi\"; <b>");
  EXPECT_EQ(cards->at(1).back, "two\nlines");
  EXPECT_EQ(cards->at(1).lesson, "Nouns");

  // Printed to PDF as on paper: a front page and its back page for each
  // sheet of eight cards, on the full A4 paper.
  const struct {
    size_t cards;
    int pages;
  } cases[] = {{3, 2}, {9, 4}};
  for (const auto& c : cases) {
    std::vector<Flashcard> printed;
    for (size_t i = 0; i < c.cards; ++i) printed.push_back(cards->at(i % cards->size()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString path = user.filePath(QStringLiteral("cards%1.pdf").arg(c.cards));
    printer.setOutputFileName(path);
    exchange_printFlashcards(printer, printed);
    EXPECT_EQ(pdfPageCount(path), c.pages) << c.cards;
    EXPECT_TRUE(printer.fullPage());
  }

  // The print preview shows the same pages.
  EXPECT_EQ(previewPageCount(dialog), 2);
  EXPECT_TRUE(messages.texts().isEmpty());

  // Without a checked item there is nothing to print.
  dialog.vocabularyModel()->setAllChecked(false);
  // With nothing checked, no preview opens and the count stays -1. A message is shown instead.
  EXPECT_EQ(previewPageCount(dialog), -1);
  EXPECT_EQ(messages.texts(), QStringList{"There are no vocabulary items selected!"});

  // Every opening starts with the list again.
  dialog.prepare(3);
  EXPECT_EQ(layout->currentIndex(), 0);
  EXPECT_TRUE(findNamed<QWidget>(dialog, "CheckGroupPrint")->isEnabled());
}

TEST_F(ExportDialog, ExamHeaderGoesOnAPrintedTestSheetOnly) {
  dialog.prepare(3);
  auto* header = findNamed<QCheckBox>(dialog, "CheckBoxPrintExamHeader");
  auto* testSheet = findNamed<QComboBox>(dialog, "ComboBoxPrintTestSheet");
  EXPECT_EQ(header->text(), "Header with name, date and score");
  // The header is offered only with a test sheet chosen, and it starts unchecked. Until it is
  // checked, sheetFor gives no header.
  EXPECT_FALSE(header->isEnabled());  // no test sheet chosen
  testSheet->setCurrentIndex(1);
  EXPECT_TRUE(header->isEnabled());
  EXPECT_FALSE(header->isChecked());
  EXPECT_FALSE(dialog.sheetFor(3)->examHeader);

  header->setChecked(true);
  const std::optional<ExportSheet> sheet = dialog.sheetFor(3);
  ASSERT_TRUE(sheet && sheet->examHeader);
  EXPECT_EQ(sheet->examHeader->name, "Name:");
  EXPECT_EQ(sheet->examHeader->date, "Date:");
  EXPECT_EQ(sheet->examHeader->score, "Score:");
  // The HTML tab has its own test-sheet choice and no header.
  findNamed<QComboBox>(dialog, "ComboBoxHTMLTestSheet")->setCurrentIndex(1);
  // Tab 2 is the HTML page, whose sheet never carries a header, even with its own test sheet
  // chosen.
  EXPECT_FALSE(dialog.sheetFor(2)->examHeader);

  // The header stays on the first page: the questions, then the answers.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(user.filePath("exam.pdf"));
  exchange_printSheet(printer, *sheet);
  // The PDF and the preview both show 2 pages, the questions and the answers, with the header on
  // the first.
  EXPECT_EQ(pdfPageCount(user.filePath("exam.pdf")), 2);
  EXPECT_EQ(previewPageCount(dialog), 2);

  // Without a test sheet the header is neither offered nor printed.
  testSheet->setCurrentIndex(0);
  // The header box stays checked, but with the test sheet unset it is disabled and left out of the
  // sheet.
  EXPECT_FALSE(header->isEnabled());
  EXPECT_FALSE(dialog.sheetFor(3)->examHeader);
}

}  // namespace

namespace {

// The dashboard's toolbox and the editor's tool button open the dialogs.
TEST(ExchangeDialogsInMainWindow, MenuEntriesOpenTheirDialogs) {
  // The main window opens a one-item file. Each dialog is closed from a zero-length timer that
  // fires inside the dialog's modal loop, after it has recorded the dialog's object name and
  // current tab.
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  file.addItem(file.addLesson("Verbs"), "go", "gehen");
  TFormMain window;
  window.show();
  ASSERT_TRUE(window.openVocabularyFile(file.path(), 0));
  const struct {
    const char* action;
    const char* dialog;
    const char* page;
  } entries[] = {{"MenuItemImportCSV", "FormCSVImport", nullptr},
                 {"MenuItemImportForeign", "FormForeignImport", nullptr},
                 {"MenuItemExportCSV", "FormOutput", "TabSheetExportCSV"},
                 {"MenuItemExportHTML", "FormOutput", "TabSheetExportHTML"},
                 {"MenuItemPrint", "FormOutput", "TabSheetPrint"}};
  for (const auto& entry : entries) {
    QString shown;
    QString page;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      shown = modal->objectName();
      if (auto* pages = modal->findChild<QTabWidget*>("PageControl1")) page = pages->currentWidget()->objectName();
      modal->close();
    });
    // trigger returns only after the timer has closed the modal dialog, so shown and page hold its
    // values.
    findNamed<QAction>(window, entry.action)->trigger();
    EXPECT_EQ(shown, entry.dialog) << entry.action;
    if (entry.page) EXPECT_EQ(page, entry.page) << entry.action;
  }
  // Opening the editor on Verbs gives access to ToolButton1, which opens the CSV import.
  window.editorPage()->editor_show("Verbs");
  QString shown;
  QTimer::singleShot(0, [&] {
    shown = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName() : QString();
    if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
  });
  QTest::mouseClick(findNamed<QToolButton>(window, "ToolButton1"), Qt::LeftButton);
  EXPECT_EQ(shown, "FormCSVImport");
  window.closeVocabularyFile();
}

}  // namespace
