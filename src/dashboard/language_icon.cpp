/*
 * Turns stored pixel text into an RGB32 image, taking two hexadecimal digits per channel, pixel by
 * pixel, row by row.
 */
#include "dashboard/language_icon.h"

namespace {

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

int hexPair(const QString& text, qsizetype at) {
  const int high = hexDigit(text.at(at));
  const int low = hexDigit(text.at(at + 1));
  // One bad digit zeroes its whole channel, so a pair like "G7" gives 0.
  return high < 0 || low < 0 ? 0 : high * 16 + low;
}

}  // namespace

void convertTextToImage(QImage& image, const QString& text, const QColor& background, int width, int height) {
  // A 16 x 16 icon needs exactly 16 x 16 x 6 = 1536 characters. On a mismatch an existing image is
  // only filled, and a null image stays null.
  if (width <= 0 || height <= 0 || text.size() != qsizetype(width) * height * 6) {
    if (!image.isNull()) image.fill(background);
    return;
  }
  // The image is reallocated only when its size or format differs.
  if (image.size() != QSize(width, height) || image.format() != QImage::Format_RGB32)
    image = QImage(width, height, QImage::Format_RGB32);
  image.fill(background);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const qsizetype at = 6 * (qsizetype(y) * width + x);
      image.setPixel(x, y, qRgb(hexPair(text, at), hexPair(text, at + 2), hexPair(text, at + 4)));
    }
  }
}
