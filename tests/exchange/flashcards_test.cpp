#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exchange/flashcards.h"
#include "support/qt_printers.h"

namespace {

const QSizeF kA4(595.28, 841.89);
const QSizeF kA4Landscape(841.89, 595.28);
const QSizeF kLetter(612, 792);

bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

bool sameRect(const QRectF& a, const QRectF& b) {
  return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.right(), b.right()) &&
         near(a.bottom(), b.bottom());
}

// A rectangle of the back page as it lies on the front page once the sheet is turned.
QRectF throughThePaper(const FlashcardSheet& sheet, const QRectF& back) {
  return QRectF(flashcards_throughThePaper(sheet, back.topLeft()),
                flashcards_throughThePaper(sheet, back.bottomRight()))
      .normalized();
}

TEST(FlashcardSheet, FitsCardsOfAReadableSizeCentredOnThePaper) {
  const struct {
    const char* name;
    QSizeF paper;
    int columns;
    int rows;
  } cases[] = {
      {"A4", kA4, 2, 4},
      {"A4 landscape", kA4Landscape, 3, 2},
      {"Letter", kLetter, 2, 4},
      {"A5", QSizeF(419.53, 595.28), 1, 2},
      {"smaller than one card", QSizeF(150, 120), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FlashcardSheet sheet = flashcards_sheet(c.paper);
    EXPECT_EQ(sheet.columns, c.columns);
    EXPECT_EQ(sheet.rows, c.rows);
    EXPECT_TRUE(near(sheet.grid.center().x(), c.paper.width() / 2));
    EXPECT_TRUE(near(sheet.grid.center().y(), c.paper.height() / 2));
    EXPECT_TRUE(near(sheet.grid.left(), kFlashcardMargin));
    EXPECT_TRUE(near(sheet.grid.top(), kFlashcardMargin));
    // The cards tile the grid: the last one ends at its corner.
    const QRectF last = flashcards_frontRect(sheet, sheet.cardsPerPage() - 1);
    EXPECT_TRUE(near(last.right(), sheet.grid.right()));
    EXPECT_TRUE(near(last.bottom(), sheet.grid.bottom()));
    if (c.paper.width() >= kSmallestFlashcard.width() + 2 * kFlashcardMargin) {
      EXPECT_GE(sheet.card().width(), kSmallestFlashcard.width());
      EXPECT_GE(sheet.card().height(), kSmallestFlashcard.height());
    }
  }
}

TEST(FlashcardSheet, EveryBackLiesBehindItsFrontWhenTurnedOverTheLongEdge) {
  const struct {
    const char* name;
    QSizeF paper;
    int backSlotOfCard0;  // the front slot that shares the back's place on the page
  } cases[] = {
      {"portrait: columns swap", kA4, 1},
      {"landscape: rows swap", kA4Landscape, 3},
      {"one column: the same place", QSizeF(419.53, 595.28), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FlashcardSheet sheet = flashcards_sheet(c.paper);
    for (int slot = 0; slot < sheet.cardsPerPage(); ++slot) {
      const QRectF back = flashcards_backRect(sheet, slot);
      EXPECT_TRUE(sameRect(throughThePaper(sheet, back), flashcards_frontRect(sheet, slot))) << slot;
    }
    EXPECT_TRUE(sameRect(flashcards_backRect(sheet, 0), flashcards_frontRect(sheet, c.backSlotOfCard0)));
  }
  // Turning over the long edge: a portrait sheet keeps its top at the top.
  const FlashcardSheet portrait = flashcards_sheet(kA4);
  EXPECT_EQ(flashcards_throughThePaper(portrait, QPointF(10, 20)), QPointF(kA4.width() - 10, 20));
  const FlashcardSheet landscape = flashcards_sheet(kA4Landscape);
  EXPECT_EQ(flashcards_throughThePaper(landscape, QPointF(10, 20)), QPointF(10, kA4Landscape.height() - 20));
}

TEST(FlashcardSheet, CutMarksContinueEveryCuttingLineInTheMarginOnBothSides) {
  for (const QSizeF& paper : {kA4, kA4Landscape}) {
    const FlashcardSheet sheet = flashcards_sheet(paper);
    const std::vector<QLineF> marks = flashcards_cutMarks(sheet);
    // Two ends of every vertical and every horizontal cutting line.
    EXPECT_EQ(marks.size(), static_cast<size_t>(2 * (sheet.columns + 1) + 2 * (sheet.rows + 1)));
    const QRectF paperRect(QPointF(0, 0), paper);
    for (const QLineF& mark : marks) {
      EXPECT_TRUE(paperRect.contains(mark.p1()) && paperRect.contains(mark.p2()));
      // In the margin, never on a card.
      EXPECT_FALSE(sheet.grid.intersects(QRectF(mark.p1(), mark.p2()).normalized().adjusted(-0.1, -0.1, 0.1, 0.1)));
      // On a cutting line: a column or row boundary of the grid.
      const bool vertical = near(mark.x1(), mark.x2());
      const double at = vertical ? (mark.x1() - sheet.grid.left()) / sheet.card().width()
                                 : (mark.y1() - sheet.grid.top()) / sheet.card().height();
      EXPECT_TRUE(near(at, std::round(at))) << at;
      // The same mark is printed on the back page, where it shows through.
      const QPointF p1 = flashcards_throughThePaper(sheet, mark.p1());
      const QPointF p2 = flashcards_throughThePaper(sheet, mark.p2());
      EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const QLineF& other) {
        return near(other.x1(), p1.x()) && near(other.y1(), p1.y()) && near(other.x2(), p2.x()) &&
               near(other.y2(), p2.y());
      }));
    }
  }
}

TEST(FlashcardSheet, PagesComeInPairsOfFrontAndBack) {
  const FlashcardSheet sheet = flashcards_sheet(kA4);  // eight cards a page
  const struct {
    size_t cards;
    int pages;
  } cases[] = {{0, 0}, {1, 2}, {8, 2}, {9, 4}, {17, 6}};
  for (const auto& c : cases) EXPECT_EQ(flashcards_pageCount(sheet, c.cards), c.pages) << c.cards;
}

// Pages painted into images at 144 dpi, one image per page.
class PaintedPages {
 public:
  explicit PaintedPages(const FlashcardSheet& sheet) : m_sheet(sheet) { addPage(); }
  ~PaintedPages() {
    if (m_painter.isActive()) m_painter.end();
  }

  bool newPage() {
    m_painter.end();
    addPage();
    return true;
  }
  QPainter& painter() { return m_painter; }
  const std::vector<QImage>& pages() const { return m_pages; }
  // Dark pixels inside a rectangle given in points.
  int ink(size_t page, const QRectF& points) const {
    const QRect r = QRectF(points.topLeft() * 2, points.size() * 2).toAlignedRect();
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (qGray(m_pages[page].pixel(x, y)) < 160) ++dark;
    return dark;
  }

 private:
  void addPage() {
    QImage image((m_sheet.paper * 2).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(144 / 0.0254));
    image.setDotsPerMeterY(qRound(144 / 0.0254));
    image.fill(Qt::white);
    m_pages.push_back(image);
    m_painter.begin(&m_pages.back());
  }

  FlashcardSheet m_sheet;
  std::vector<QImage> m_pages;
  QPainter m_painter;
};

TEST(FlashcardPainting, FrontsThenMirroredBacksOnlyWhereCardsAre) {
  const FlashcardSheet sheet = flashcards_sheet(kA4);
  // Nine cards: a full sheet and one card on the second; long texts shrink.
  std::vector<Flashcard> cards;
  for (int i = 0; i < 9; ++i)
    cards.push_back({QStringLiteral("front %1").arg(i), QStringLiteral("back %1").arg(i), {}});
  cards[2].front = QString(300, QLatin1Char('w'));
  cards[3].back = QStringLiteral("many words ").repeated(40);
  PaintedPages pages(sheet);
  flashcards_paint(pages.painter(), sheet, cards, [&pages] { return pages.newPage(); });
  pages.painter().end();
  ASSERT_EQ(pages.pages().size(), 4u);
  for (int slot = 0; slot < sheet.cardsPerPage(); ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_GT(pages.ink(0, flashcards_frontRect(sheet, slot)), 0);
    EXPECT_GT(pages.ink(1, flashcards_backRect(sheet, slot)), 0);
    // The second sheet holds card 8 alone: its back at the mirrored place.
    EXPECT_EQ(pages.ink(2, flashcards_frontRect(sheet, slot)) > 0, slot == 0);
    EXPECT_EQ(pages.ink(3, flashcards_backRect(sheet, slot)) > 0, slot == 0);
  }
  // The back of the first card is on the right: not where its front is.
  EXPECT_EQ(pages.ink(3, flashcards_frontRect(sheet, 0)), 0);
  // The cut marks are on every page.
  for (size_t page = 0; page < 4; ++page)
    EXPECT_GT(pages.ink(page, QRectF(sheet.grid.left() - 1, 0, 2, sheet.grid.top())), 0) << page;
}

TEST(FlashcardPainting, StopsWhenANewPageCannotBeStarted) {
  const FlashcardSheet sheet = flashcards_sheet(kA4);
  QImage image((sheet.paper).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  int newPages = 0;
  flashcards_paint(painter, sheet, std::vector<Flashcard>(20, Flashcard{"a", "b", "L"}), [&newPages] {
    ++newPages;
    return false;
  });
  EXPECT_EQ(newPages, 1);
}

}  // namespace
