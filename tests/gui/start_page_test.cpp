/*
 * Tests the favourites table on the main window's start page. The fixture writes two vocabulary
 * files, stores them as the FavFile1 and FavFile2 preferences, and builds and shows a TFormMain,
 * so the grid named StringGridFav is filled from those preferences. The tests use real mouse
 * clicks on cells and header sections. They then check the grid's texts, colours, spans and
 * tooltips, the page shown, the open database file and the direction stored in each file. Tests
 * that change preferences call start_generateFavTable again before checking the grid.
 */
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "base/preferences.h"
#include "app/ui/form_main.h"
#include "app/ui/start_page.h"
#include "data/database.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

// Two favourites: the first has 31 items due in direction 1 -> 2, the second 2.
class FavouritesTableTest : public ::testing::Test {
protected:
  // Favourites are written before the window exists so its first build of the table sees them, and
  // processEvents lets the shown window finish pending work before the grid is looked up.
  void SetUp() override {
    fill(m_busy, 31);
    fill(m_calm, 2);
    writePreference(QStringLiteral("FavFile1"), m_busy.path());
    writePreference(QStringLiteral("FavFile2"), m_calm.path());
    m_window = std::make_unique<TFormMain>();
    m_window->show();
    m_window->initAtFirstStart();
    QApplication::processEvents();
    m_grid = m_window->findChild<QTableWidget*>(QStringLiteral("StringGridFav"));
    ASSERT_NE(m_grid, nullptr);
  }
  void TearDown() override {
    m_window.reset();
    db_free();
  }
  // Every item gets a learnedSecondsAgo12 of two days, and the tests expect that to make each one
  // due in direction 1 -> 2, so 31 items show "31" in the queue column.
  static void fill(const VocabularyFixture& file, int dueItems) {
    VocabularyBuilder builder(file);
    const int lesson = builder.lesson(QStringLiteral("L"));
    std::vector<VocabularyBuilder::Item> items(static_cast<size_t>(dueItems));
    for (int i = 0; i < dueItems; ++i) {
      items[static_cast<size_t>(i)].lesson = lesson;
      items[static_cast<size_t>(i)].language1 = QStringLiteral("w%1").arg(i);
      items[static_cast<size_t>(i)].language2 = QStringLiteral("m%1").arg(i);
      items[static_cast<size_t>(i)].learnedSecondsAgo12 = 2 * kDay;
    }
    builder.items(items);
  }
  // Aims at column 1 of the row, the file name cell, since the tests open files by double-clicking
  // it.
  void doubleClickRow(int row) {
    const QPoint at = m_grid->visualItemRect(m_grid->item(row, 1)).center();
    // A real double click: the first click selects the cell the second one opens.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, at);
  }
  void pressHeader(int section) {
    QHeaderView* header = m_grid->horizontalHeader();
    // The point is the section's left edge in viewport coordinates plus half its width, at half
    // the header's height, so the click lands inside that section.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  // Reads the LastDirection setting straight from the file's Settings table, which records the
  // direction the file was last opened in.
  QString storedDirection(const VocabularyFixture& file) const {
    return file.queryValue(QStringLiteral("SELECT Value FROM Settings WHERE Name = 'LastDirection'")).toString();
  }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_busy{QStringLiteral("Busy"), QStringLiteral("English"), QStringLiteral("Italian")};
  VocabularyFixture m_calm{QStringLiteral("Calm"), QStringLiteral("Dutch"), QStringLiteral("German")};
  std::unique_ptr<TFormMain> m_window;
  QTableWidget* m_grid = nullptr;
};

// The busy row, with 31 due, gets the red queue cell and the calm row, with 2 due, does not.
TEST_F(FavouritesTableTest, ShowsFactsHintsAndTheQueueWarning) {
  ASSERT_EQ(m_grid->rowCount(), 2);
  ASSERT_EQ(m_grid->columnCount(), 10);
  EXPECT_EQ(m_grid->item(0, 0)->text(), "1");
  EXPECT_EQ(m_grid->item(0, 2)->text(), "English");
  EXPECT_EQ(m_grid->item(1, 3)->text(), "German");
  EXPECT_EQ(m_grid->item(0, 9)->text(), "31");
  EXPECT_EQ(m_grid->item(0, 9)->background().color(), QColor(232, 79, 79));
  EXPECT_NE(m_grid->item(1, 9)->background().color(), QColor(232, 79, 79));
  EXPECT_EQ(m_grid->item(1, 5)->toolTip(), m_calm.path());
  // Column 0 holds the favourite's number and has a fixed 34 pixels, while the other columns only
  // need a minimum width.
  EXPECT_EQ(m_grid->columnWidth(0), 34);
  for (int column = 1; column < 10; ++column) EXPECT_GE(m_grid->columnWidth(column), 26) << column;
  const std::vector<std::pair<int, QString>> headerHints = {
      {0, "Click to change direction"}, {1, ""}, {4, "Total number"}, {9, "How many vocabulary items are in the queue?"}};
  for (const auto& [column, hint] : headerHints)
    EXPECT_EQ(m_grid->horizontalHeaderItem(column)->toolTip(), hint) << column;
  EXPECT_EQ(m_grid->horizontalHeaderItem(1)->text(), "Filename");
  EXPECT_TRUE(m_messages.shown.empty());
}

// With the default tag, opening the second favourite stores direction "1". After pressing header 0
// the tag is 1 and the busy file's queue shows 0, because its items carry a learn time only for
// direction 1 -> 2. Opening it then stores direction "2".
TEST_F(FavouritesTableTest, DirectionCellSwitchesColumnsAndTheOpeningDirection) {
  doubleClickRow(1);
  EXPECT_EQ(m_window->currentPage(), TFormMain::PageDashboard);
  EXPECT_EQ(db_getFileName(), m_calm.path());
  m_window->closeVocabularyFile();
  EXPECT_EQ(storedDirection(m_calm), "1");

  pressHeader(0);
  EXPECT_EQ(m_window->startPage()->favouritesDirectionTag(), 1);
  EXPECT_EQ(m_grid->item(0, 9)->text(), "0");
  EXPECT_NE(m_grid->item(0, 9)->background().color(), QColor(232, 79, 79));
  doubleClickRow(0);
  EXPECT_EQ(db_getFileName(), m_busy.path());
  m_window->closeVocabularyFile();
  EXPECT_EQ(storedDirection(m_busy), "2");
  // Only the top-left cell switches; the tag stays after a rebuild.
  pressHeader(3);
  EXPECT_EQ(m_window->startPage()->favouritesDirectionTag(), 1);
}

// Double-clicking a header section while a row is selected must neither switch to the dashboard
// nor open a database.
TEST_F(FavouritesTableTest, HeaderDoubleClickOpensNothing) {
  m_grid->selectRow(1);
  QHeaderView* header = m_grid->horizontalHeader();
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                     QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  EXPECT_EQ(m_window->currentPage(), TFormMain::PageStart);
  EXPECT_FALSE(db_isOpen());
}

// Deleting the busy file and turning on NoFavDetails, then rebuilding, gives one row that reports
// the missing file and one row showing only the file name.
TEST_F(FavouritesTableTest, VanishedAndPlainFavourites) {
  QFile::remove(m_busy.path());
  writePreferenceFlag(QStringLiteral("NoFavDetails"), true);
  m_window->startPage()->start_generateFavTable();
  ASSERT_EQ(m_grid->rowCount(), 2);
  // The vanished favourite keeps its number and says why it shows nothing.
  EXPECT_EQ(m_grid->item(0, 0)->text(), "1");
  EXPECT_EQ(m_grid->item(0, 1)->text(), QFileInfo(m_busy.path()).fileName() + ": the file is missing");
  EXPECT_EQ(m_grid->columnSpan(0, 1), 9);
  EXPECT_EQ(m_grid->item(0, 1)->toolTip(), m_busy.path());
  for (int column = 2; column < 10; ++column) EXPECT_TRUE(m_grid->item(0, column)->text().isEmpty()) << column;
  EXPECT_EQ(m_grid->item(1, 0)->text(), "2");
  EXPECT_EQ(m_grid->columnSpan(1, 1), 1);
  EXPECT_EQ(m_grid->item(1, 1)->text(), QFileInfo(m_calm.path()).fileName());
  for (int column = 2; column < 10; ++column) EXPECT_TRUE(m_grid->item(1, column)->text().isEmpty()) << column;
  // The missing favourite opens nothing and shows no message, while the plain one still opens.
  doubleClickRow(0);
  EXPECT_EQ(m_window->currentPage(), TFormMain::PageStart);
  EXPECT_TRUE(m_messages.shown.empty());
  doubleClickRow(1);
  EXPECT_EQ(db_getFileName(), m_calm.path());
}

// The fixture's two favourites keep the hint hidden at first. After FavFile1 is cleared the table
// has no rows, even though FavFile2 is still set.
TEST_F(FavouritesTableTest, WithoutFavouritesTheTableTellsHowToAddThem) {
  auto* hint = m_window->findChild<QLabel*>(QStringLiteral("LabelNoFavourites"));
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->isVisible());
  writePreference(QStringLiteral("FavFile1"), QString());
  m_window->startPage()->start_generateFavTable();
  EXPECT_EQ(m_grid->rowCount(), 0);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), "No favourite files yet. To see the files you learn with most often here, add them under "
                          "Extras > Settings > Favorites.");
  // The hint sits exactly over the grid's viewport, so it fills the empty table area.
  EXPECT_EQ(hint->geometry(), m_grid->viewport()->rect());
  writePreference(QStringLiteral("FavFile1"), m_calm.path());
  m_window->startPage()->start_generateFavTable();
  EXPECT_FALSE(hint->isVisible());
}

}  // namespace
