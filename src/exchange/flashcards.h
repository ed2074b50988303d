#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// Flashcards for a class: cards side by side on a sheet, language 1 on the
// front pages and language 2 on the back pages, each back page laid out so
// that a print on both sides, turned over the long edge of the paper, puts
// every back behind its front. Sizes are in points (1/72 inch) with the
// origin at the top-left corner of the paper, whatever the printer's margins.

struct FlashcardSheet {
  QSizeF paper;
  int columns = 0;
  int rows = 0;
  QRectF grid;  // the cards' area, centred on the paper

  int cardsPerPage() const { return columns * rows; }
  QSizeF card() const { return {grid.width() / columns, grid.height() / rows}; }
};

struct Flashcard {
  QString front;   // language 1
  QString back;    // language 2
  QString lesson;  // printed small in a corner of both sides, for sorting the cards
};

// Room around the cards for the cut marks, inside what printers can print.
inline constexpr double kFlashcardMargin = 36.0;
// The smallest card that still takes a word in a size the class can read.
inline constexpr QSizeF kSmallestFlashcard{200.0, 180.0};

// As many cards of at least kSmallestFlashcard as fit within the margins of
// the paper (at least one), sharing its width and height equally.
FlashcardSheet flashcards_sheet(const QSizeF& paper);

// Where card `slot` of a page (row by row from the top left) lies on the
// front page.
QRectF flashcards_frontRect(const FlashcardSheet& sheet, int slot);

// Where the back of card `slot` lies on the back page. Turned over its long
// edge, a portrait sheet swaps left and right, a landscape sheet top and
// bottom; the back is printed mirrored that way, so it meets its front.
QRectF flashcards_backRect(const FlashcardSheet& sheet, int slot);

// A point of the back page seen through the paper from the front: where it
// lies on the front page once the sheet is turned over its long edge.
QPointF flashcards_throughThePaper(const FlashcardSheet& sheet, const QPointF& back);

// Short lines in the margin continuing every cutting line of the grid, on
// both pages: they show through the paper onto each other.
std::vector<QLineF> flashcards_cutMarks(const FlashcardSheet& sheet);

// Printed pages for `cards` cards: a front page and its back page per sheet.
int flashcards_pageCount(const FlashcardSheet& sheet, size_t cards);

// Paints the pages in order (front, back, front, back, ...) with `painter` in
// the paper's coordinates of its device (device pixels, origin at the paper's
// corner); calls newPage between two pages and stops when it returns false.
void flashcards_paint(QPainter& painter, const FlashcardSheet& sheet, const std::vector<Flashcard>& cards,
                      const std::function<bool()>& newPage);
