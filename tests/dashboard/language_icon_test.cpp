/*
 * Tests convertTextToImage, which fills an image of the given width and height from text holding
 * six hexadecimal digits per pixel (red, green, blue pairs), rows top to bottom and pixels left to
 * right. Text of any length other than width × height × 6 gives an image of that size filled with
 * the background colour.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include "dashboard/language_icon.h"

namespace {

const QColor kBackground(212, 208, 200);

// True when every pixel equals the colour; an image with no pixels also gives true.
bool allPixels(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != colour) return false;
  return true;
}

TEST(LanguageIcon, CompleteTextGivesItsPixels) {
  QImage image;
  // 20 × 12 = 240 pixels at six characters each makes the 1440 characters the conversion requires.
  convertTextToImage(image, QStringLiteral("FF0000").repeated(240), kBackground, 20, 12);
  ASSERT_EQ(image.size(), QSize(20, 12));
  EXPECT_TRUE(allPixels(image, QColor(255, 0, 0)));

  // Rows top to bottom, pixels left to right; lower-case digits are read too.
  QString text = QStringLiteral("000000").repeated(240);
  // Offset 6 × (1 × 20 + 3) = 138 is pixel x = 3, y = 1, so the transposed pixel (1, 3) must stay
  // black.
  text.replace(6 * (1 * 20 + 3), 6, QStringLiteral("12ab3C"));
  convertTextToImage(image, text, kBackground, 20, 12);
  EXPECT_EQ(image.pixelColor(3, 1), QColor(0x12, 0xAB, 0x3C));
  EXPECT_EQ(image.pixelColor(1, 3), QColor(0, 0, 0));
}

TEST(LanguageIcon, PairsThatAreNotHexadecimalCountAsZero) {
  QString text = QStringLiteral("FFFFFF").repeated(240);
  // "GG" and "-1" are not hexadecimal and give 0, while "80" gives 0x80, so the first pixel
  // becomes (0, 0, 0x80).
  text.replace(0, 6, QStringLiteral("GG-180"));
  QImage image;
  convertTextToImage(image, text, kBackground, 20, 12);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0x80));
  EXPECT_EQ(image.pixelColor(1, 0), QColor(255, 255, 255));
}

TEST(LanguageIcon, WrongLengthGivesAPlainIcon) {
  const QString red = QStringLiteral("FF0000").repeated(240);
  // 1439 and 1441 characters, and the empty string, each miss the 1440 required.
  for (const QString& text : QStringList{red.left(1439), red + QStringLiteral("F"), QString()}) {
    // Filled with blue first, so a conversion that left the old pixels in place would fail the
    // background check.
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(Qt::blue);
    convertTextToImage(image, text, kBackground, 20, 12);
    EXPECT_EQ(image.size(), QSize(20, 12));
    EXPECT_TRUE(allPixels(image, kBackground)) << text.size();
  }
}

}  // namespace
