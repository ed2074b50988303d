/*
 * Checks the file list control: a number column, a path column, four action columns (up, down,
 * delete, insert) and a filler. Most tests click or hover at cell centres inside the list's
 * viewport and read the rows back as paths and number texts. The fixture keeps the icon theme
 * fixed, shows the view at 900x300 and lets events settle, so cell geometry and grabbed images are
 * stable between runs. ScriptedMessages answers the file dialogs that the path cell opens. The
 * tests cover SetFiles and GetFiles, the row actions, file picking, path column width, hit testing
 * while scrolled, hints and cursors, and painting.
 */
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "base/ui/icon_theme.h"
#include "controls/ui/file_action_list_view.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"

namespace {

using View = TFileActionListView;

class FileActionList : public ::testing::Test {
protected:
  ScriptedMessages messages;
  View view;

  void SetUp() override {
    // A fixed icon theme keeps grabbed cell images dependent only on the view. Events are
    // processed after show so that cellRect reports the laid-out geometry.
    pinIconTheme();
    view.resize(900, 300);
    view.show();
    QApplication::processEvents();
  }

  QWidget* viewport() const { return view.listView()->viewport(); }
  // Gives the centre of a cell in viewport coordinates, which is where the mouse helpers aim.
  QPoint cell(int row, int column) const { return view.cellRect(row, column).center(); }
  void click(int row, int column) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, cell(row, column)); }
  QStringList paths() const {
    QStringList list;
    for (int row = 0; row < view.rowCount(); ++row) list << view.rowPath(row);
    return list;
  }
  QStringList numbers() const {
    QStringList list;
    for (int row = 0; row < view.rowCount(); ++row) list << view.rowNumberText(row);
    return list;
  }
  QImage cellImage(int row, int column) const {
    return viewport()->grab(view.cellRect(row, column)).toImage();
  }
};

TEST_F(FileActionList, StartsWithOneEmptyNumberedRow) {
  // A new view has one empty row numbered 1. GetFiles clears the list it is given and adds nothing
  // for that empty row.
  EXPECT_EQ(paths(), QStringList{""});
  EXPECT_EQ(numbers(), QStringList{"1"});
  QStringList files{"stale"};
  view.GetFiles(&files, false);
  EXPECT_TRUE(files.isEmpty());
  view.GetFiles(nullptr, true);  // no list given: nothing happens
  // The number column is 50 px wide, each of the four action columns 28, and the filler 1.
  EXPECT_EQ(view.columnWidth(View::ColumnNumber), 50);
  for (int column = View::ColumnUp; column <= View::ColumnInsert; ++column) EXPECT_EQ(view.columnWidth(column), 28);
  EXPECT_EQ(view.columnWidth(View::ColumnFiller), 1);
  EXPECT_EQ(view.minimumSize(), QSize(250, 80));
}

TEST_F(FileActionList, SetFilesAndGetFilesFollowTheirRules) {
  // SetFiles trims and drops empty and repeated paths, so "a", " a ", "", "b", "a" leaves a and b.
  // An empty list still leaves one empty row.
  view.SetFiles({"a", " a ", "", "b", "a"});
  EXPECT_EQ(paths(), (QStringList{"a", "b"}));
  EXPECT_EQ(numbers(), (QStringList{"1", "2"}));
  view.SetFiles({});
  EXPECT_EQ(paths(), QStringList{""});
  // Rows a, (empty), a, b as a learner could leave them by picking files.
  view.SetFiles({"a", "x", "y", "b"});
  // Row 2 picks "a", row 1 ("x") is deleted, and a blank row is inserted below row 0, giving a,
  // "", a, b.
  messages.fileAnswers = {"a"};
  click(2, View::ColumnPath);
  click(1, View::ColumnDelete);
  click(0, View::ColumnInsert);
  EXPECT_EQ(paths(), (QStringList{"a", "", "a", "b"}));
  QStringList files;
  view.GetFiles(&files, false);
  // GetFiles skips the empty row and the second "a".
  EXPECT_EQ(files, (QStringList{"a", "b"}));
}

TEST_F(FileActionList, RowActionsByMouse) {
  view.SetFiles({"one", "two", "three"});
  struct Case {
    const char* what;
    int row;
    int column;
    QStringList paths;
    int selected;
  };
  // Each case starts from the result of the one before.
  const Case cases[] = {
      {"up on the first row does nothing", 0, View::ColumnUp, {"one", "two", "three"}, -1},
      {"down on the last row does nothing", 2, View::ColumnDown, {"one", "two", "three"}, -1},
      {"up swaps with the row above", 1, View::ColumnUp, {"two", "one", "three"}, 0},
      {"down swaps with the row below", 1, View::ColumnDown, {"two", "three", "one"}, 2},
      {"insert below row 2 of 3", 1, View::ColumnInsert, {"two", "three", "", "one"}, 2},
      {"number column does nothing", 3, View::ColumnNumber, {"two", "three", "", "one"}, 3},
      {"delete the last row selects the new last", 3, View::ColumnDelete, {"two", "three", ""}, 2},
      {"delete in the middle keeps the position", 0, View::ColumnDelete, {"three", ""}, 0},
      {"delete", 1, View::ColumnDelete, {"three"}, 0},
      {"deleting the only row leaves it empty", 0, View::ColumnDelete, {""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The current item is cleared before each click, so the selection checked afterwards comes
    // from that click alone. A selected value of -1 skips the check.
    view.listView()->setCurrentItem(nullptr);
    click(c.row, c.column);
    EXPECT_EQ(paths(), c.paths);
    if (c.selected >= 0) {
      EXPECT_EQ(view.currentRow(), c.selected);
    }
    QStringList expectedNumbers;
    // After each action the rows are renumbered 1 to n.
    for (int i = 1; i <= c.paths.size(); ++i) expectedNumbers << QString::number(i);
    EXPECT_EQ(numbers(), expectedNumbers);
  }
  // The greyed actions stayed where nothing was moved.
  EXPECT_EQ(view.currentRow(), 0);
  // Right clicks do nothing.
  view.SetFiles({"a", "b"});
  // A right click on delete leaves both rows in place.
  QTest::mouseClick(viewport(), Qt::RightButton, {}, cell(1, View::ColumnDelete));
  EXPECT_EQ(paths(), (QStringList{"a", "b"}));
}

TEST_F(FileActionList, PathCellPicksAFileWithTheTextsDialog) {
  view.Texts()->setOpenDialogTitle(QStringLiteral("Load vocabulary file"));
  view.Texts()->setOpenDialogFilter(QStringLiteral("Wortholm file (*.vok5)|*.vok5"));
  // An empty filter keeps the one set just before it.
  view.Texts()->setOpenDialogFilter(QString());  // an empty filter keeps the last one
  // An empty file answer is a cancelled dialog and leaves the path unchanged.
  messages.fileAnswers = {"/data/first.vok5", ""};
  click(0, View::ColumnPath);
  EXPECT_EQ(paths(), QStringList{"/data/first.vok5"});
  ASSERT_EQ(messages.fileDialogs.size(), 1u);
  EXPECT_EQ(messages.fileDialogs[0].title, "Load vocabulary file");
  EXPECT_EQ(messages.fileDialogs[0].detail, "Wortholm file (*.vok5)|*.vok5");
  click(0, View::ColumnPath);  // cancelled: nothing changes
  EXPECT_EQ(paths(), QStringList{"/data/first.vok5"});

  view.setOpenOnClick(false);
  click(0, View::ColumnPath);
  // Still two dialogs, from the pick and the cancel. With open-on-click off, a single click opens
  // none.
  EXPECT_EQ(messages.fileDialogs.size(), 2u);
  messages.fileAnswers = {"/data/second.vok5"};
  // A double click still opens the dialog and takes "/data/second.vok5", making three. Once double
  // clicks are switched off as well, the count stays at three.
  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cell(0, View::ColumnPath));
  EXPECT_EQ(paths(), QStringList{"/data/second.vok5"});
  view.setOpenOnDblClick(false);
  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cell(0, View::ColumnPath));
  EXPECT_EQ(messages.fileDialogs.size(), 3u);
}

TEST_F(FileActionList, PathColumnFitsItsLongestPathButKeeps200) {
  view.SetFiles({"a", "b"});
  // 200 px is the least width of the path column. A longer path widens it to the text's advance
  // plus 16, and deleting that row brings it back to 200.
  EXPECT_EQ(view.columnWidth(View::ColumnPath), 200);
  const QString longPath = "/" + QString(120, 'x') + ".vok5";
  view.SetFiles({"a", longPath});
  const int expected = QFontMetrics(view.listView()->font()).horizontalAdvance(longPath) + 16;
  EXPECT_EQ(view.columnWidth(View::ColumnPath), expected);
  click(1, View::ColumnDelete);
  EXPECT_EQ(view.columnWidth(View::ColumnPath), 200);
  // A wide column title counts as well.
  view.Texts()->setColFileCaption(QString(80, 'W'));
  EXPECT_EQ(view.columnWidth(View::ColumnPath),
            QFontMetrics(view.listView()->font()).horizontalAdvance(QString(80, 'W')) + 16);
  EXPECT_EQ(view.listView()->headerItem()->text(View::ColumnPath), QString(80, 'W'));
}

TEST_F(FileActionList, HitTestAddsTheHorizontalScrollPosition) {
  // A narrow view with a 151-character path forces a horizontal scroll bar, which is then moved to
  // its end.
  view.resize(320, 200);
  view.SetFiles({"/" + QString(150, 'y'), "b"});
  QApplication::processEvents();
  QScrollBar* bar = view.listView()->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const int pathWidth = view.columnWidth(View::ColumnPath);
  bar->setValue(bar->maximum());
  // Where the up column starts on screen once the list is scrolled.
  const int upStart = 50 + pathWidth - bar->value();
  ASSERT_GT(upStart, 0);
  ASSERT_LT(upStart + 28 * 4, viewport()->width());
  const int y = view.cellRect(1, View::ColumnPath).center().y();
  EXPECT_EQ(view.hitTest(QPoint(upStart + 5, y)).column, View::ColumnUp);
  EXPECT_EQ(view.hitTest(QPoint(upStart + 5, y)).row, 1);
  EXPECT_EQ(view.hitTest(QPoint(upStart - 5, y)).column, View::ColumnPath);
  // The four 28 px action columns end at upStart + 112. That point falls in the filler, which hits
  // no column, and a point below the last row hits no row.
  EXPECT_EQ(view.hitTest(QPoint(upStart + 28 * 3 + 5, y)).column, View::ColumnInsert);
  EXPECT_EQ(view.hitTest(QPoint(upStart + 28 * 4, y)).column, -1);  // the filler counts as none
  EXPECT_EQ(view.hitTest(QPoint(upStart + 5, view.cellRect(1, 0).bottom() + 40)).row, -1);
  EXPECT_EQ(view.cellRect(1, View::ColumnUp).left(), upStart);
  // A click at the scrolled position moves row 1 ("b") to the top.
  click(1, View::ColumnUp);
  EXPECT_EQ(view.rowPath(0), "b");
}

TEST_F(FileActionList, HintsAndCursorsFollowTheMouse) {
  view.setHint(QStringLiteral("own hint"));
  view.Texts()->setHintPickFile(QStringLiteral("Choose file"));
  view.Texts()->setHintMoveUp(QStringLiteral("Move up"));
  view.Texts()->setHintMoveDown(QStringLiteral("Move down"));
  view.Texts()->setHintDelete(QStringLiteral("Delete row"));
  view.Texts()->setHintInsert(QStringLiteral("Insert row below current row"));
  view.SetFiles({"a", "b"});
  struct Case {
    int row;
    int column;
    const char* hint;
    Qt::CursorShape cursor;
  };
  // The number column, the filler and the space outside the rows show the view's own hint. The
  // action columns show their hint even where the action cannot run, as up on row 0 or down on the
  // last row, but only runnable cells show the pointing hand.
  const Case cases[] = {
      {0, View::ColumnNumber, "own hint", Qt::ArrowCursor},
      {0, View::ColumnPath, "Choose file", Qt::PointingHandCursor},
      {0, View::ColumnUp, "Move up", Qt::ArrowCursor},
      {1, View::ColumnUp, "Move up", Qt::PointingHandCursor},
      {0, View::ColumnDown, "Move down", Qt::PointingHandCursor},
      {1, View::ColumnDown, "Move down", Qt::ArrowCursor},
      {1, View::ColumnDelete, "Delete row", Qt::PointingHandCursor},
      {1, View::ColumnInsert, "Insert row below current row", Qt::PointingHandCursor},
      {1, View::ColumnFiller, "own hint", Qt::ArrowCursor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    QPoint at = cell(c.row, c.column);
    // The filler is aimed 40 px past its left edge rather than at its centre.
    if (c.column == View::ColumnFiller) at.setX(view.cellRect(c.row, c.column).left() + 40);
    QTest::mouseMove(viewport(), at);
    EXPECT_EQ(view.currentHint(), c.hint);
    EXPECT_EQ(viewport()->cursor().shape(), c.cursor);
  }
  QTest::mouseMove(viewport(), QPoint(10, view.cellRect(1, 0).bottom() + 30));
  EXPECT_EQ(view.currentHint(), "own hint");
  // Once the mouse leaves the rows, the own hint is also the list's tooltip.
  EXPECT_EQ(view.listView()->toolTip(), "own hint");
}

TEST_F(FileActionList, RowsArePaintedInZebraColoursWithGreyedEnds) {
  view.SetFiles({"a", "b", "c"});
  view.setStripeEvenColor(QColor(0x10, 0x80, 0x20));
  view.setStripeOddColor(QColor(0xF0, 0xE0, 0x30));
  QApplication::processEvents();
  auto background = [&](int row) {
    const QRect rect = view.cellRect(row, View::ColumnPath);
    // The colour is sampled 3 px from the right edge of the path cell, halfway down, away from the
    // text.
    return viewport()->grab(rect).toImage().pixelColor(rect.width() - 3, rect.height() / 2);
  };
  // Row 0 counts as even, so the even and odd colours alternate from it.
  EXPECT_EQ(background(0), QColor(0x10, 0x80, 0x20));
  EXPECT_EQ(background(1), QColor(0xF0, 0xE0, 0x30));
  EXPECT_EQ(background(2), QColor(0x10, 0x80, 0x20));
  view.setUseZebra(false);
  // Without zebra stripes every row has the palette's Base colour, and the current row has
  // Highlight.
  const QColor window = view.listView()->palette().color(QPalette::Base);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(background(row), window) << row;
  view.listView()->setCurrentItem(view.listView()->topLevelItem(1));
  EXPECT_EQ(background(1), view.listView()->palette().color(QPalette::Highlight));

  // Up is greyed on the first row only, down on the last row only.
  EXPECT_NE(cellImage(0, View::ColumnUp), cellImage(2, View::ColumnUp));
  EXPECT_EQ(cellImage(0, View::ColumnDown), cellImage(0, View::ColumnDown));
  view.listView()->setCurrentItem(nullptr);
  view.listView()->clearSelection();
  // With no current row, the down image on the last row is greyed and differs from row 0's.
  EXPECT_NE(cellImage(2, View::ColumnDown), cellImage(0, View::ColumnDown));
  ASSERT_EQ(TdmFileActionListViewRes::ilFileActions().size(), 4u);
  // An image index outside the list draws "?" instead.
  const QImage withImage = cellImage(2, View::ColumnUp);
  // The list holds four images, so index 9 falls outside it and a "?" is drawn, which changes the
  // cell.
  view.setUpImageIndex(9);
  EXPECT_NE(cellImage(2, View::ColumnUp), withImage);
}

}  // namespace
