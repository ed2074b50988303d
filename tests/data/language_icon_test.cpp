// Language icons drawn from their stored pixel text.
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "data/icon_text.h"

namespace {

// The background colour given to convertTextToImage; it must fill every pixel when the text is
// incomplete.
const QColor kBackground(212, 208, 200);

// Replaces the six hex digits of one pixel. Pixels are stored row after row, so the pixel at (x,
// y) starts at character 6 * (y * kIconWidth + x).
QString withPixel(QString text, int x, int y, const char* pixel) {
  return text.replace(6 * (y * kIconWidth + x), 6, QString::fromLatin1(pixel));
}

TEST(LanguageIcon, CompleteTextsGiveTheirPixels) {
  // 240 pixels of "FF0000", 1440 characters in all: the complete text that every case starts from.
  const QString red = QStringLiteral("FF0000").repeated(240);
  struct Case {
    const char* what;
    QString text;
    QPoint at;
    QColor expected;
  };
  // Each pixel is three two-character pairs. In "ZZ10-1" the pairs "ZZ", "10" and "-1" give 0, 16
  // and 0; in "GG-180" they give 0, 0 and 128.
  const Case cases[] = {
      {"plain pixel", red, {0, 0}, QColor(255, 0, 0)},
      {"rows top to bottom, pixels left to right", withPixel(red, 3, 2, "00ff80"), {3, 2}, QColor(0, 255, 128)},
      {"the transposed pixel is untouched", withPixel(red, 3, 2, "00ff80"), {2, 3}, QColor(255, 0, 0)},
      {"mixed case digits", withPixel(red, 3, 1, "12ab3C"), {3, 1}, QColor(0x12, 0xAB, 0x3C)},
      {"pairs that are not hexadecimal count as 0", withPixel(red, 19, 11, "ZZ10-1"), {19, 11}, QColor(0, 16, 0)},
      {"a sign is no digit", withPixel(red, 0, 0, "GG-180"), {0, 0}, QColor(0, 0, 0x80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage image;
    convertTextToImage(image, c.text, kBackground, kIconWidth, kIconHeight);
    ASSERT_EQ(image.size(), QSize(kIconWidth, kIconHeight));
    EXPECT_EQ(image.pixelColor(c.at), c.expected);
  }
}

TEST(LanguageIcon, IncompleteTextsPaintTheBackground) {
  const QString red = QStringLiteral("FF0000").repeated(240);
  // One character short, one character too many, and empty: none of them has the length of a
  // complete text.
  for (const QString& text : QStringList{red.left(1439), red + QStringLiteral("F"), QString()}) {
    SCOPED_TRACE(text.size());
    // An image that exists keeps its size, plain in the background colour.
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    convertTextToImage(image, text, kBackground, kIconWidth, kIconHeight);
    EXPECT_EQ(image.size(), QSize(5, 4));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) EXPECT_EQ(image.pixelColor(x, y), kBackground);
    // A null image stays null.
    QImage none;
    convertTextToImage(none, text, Qt::white, kIconWidth, kIconHeight);
    EXPECT_TRUE(none.isNull());
  }
}

}  // namespace
