/*
 * Converts 20 x 12 icons between images and hexadecimal pixel text. iconTextFromImage and
 * iconImageFromText are strict: a wrong size or a non-hexadecimal character gives an empty string
 * or a null image. convertTextToImage is lenient, for display: a text of the wrong length only
 * repaints the image in the background colour, and a pair that is not hexadecimal draws as 0.
 */
#include "data/icon_text.h"

#include <cctype>

QString iconTextFromImage(const QImage& image) {
  if (image.width() != kIconWidth || image.height() != kIconHeight) return {};
  QString text;
  text.reserve(kIconTextLength);
  for (int y = 0; y < kIconHeight; ++y) {
    for (int x = 0; x < kIconWidth; ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Each pixel adds six upper-case digits. Red 255, green 0, blue 16 gives "FF0010"; toUpper
      // turns Qt's lower-case digits into the stored form.
      text += QStringLiteral("%1%2%3")
                  .arg(qRed(pixel), 2, 16, QLatin1Char('0'))
                  .arg(qGreen(pixel), 2, 16, QLatin1Char('0'))
                  .arg(qBlue(pixel), 2, 16, QLatin1Char('0'))
                  .toUpper();
    }
  }
  return text;
}

QImage iconImageFromText(const QString& text) {
  if (text.size() != kIconTextLength) return {};
  for (const QChar c : text)
    if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'x')) return {};
  QImage image(kIconWidth, kIconHeight, QImage::Format_RGB32);
  qsizetype at = 0;
  for (int y = 0; y < kIconHeight; ++y) {
    for (int x = 0; x < kIconWidth; ++x) {
      bool ok = false;
      const uint rgb = QStringView(text).mid(at, 6).toUInt(&ok, 16);
      if (!ok) return {};
      // The six digits unpack high to low: 0x12AB34 gives red 0x12, green 0xAB and blue 0x34.
      image.setPixel(x, y, qRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
      at += 6;
    }
  }
  return image;
}

namespace {

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// Signs and blanks are not hexadecimal digits, so only two real digits count.
int hexPair(QStringView pair) {
  const int high = hexDigit(pair[0]);
  const int low = hexDigit(pair[1]);
  // "7F" gives 127, while "-1" or " F" gives 0, not a partial value.
  return high < 0 || low < 0 ? 0 : high * 16 + low;
}

}  // namespace

void convertTextToImage(QImage& image, const QString& text, const QColor& background, int width, int height) {
  // Every pixel needs six characters, so a 20 x 12 icon needs 1440. On a mismatch the image keeps
  // its size, and a null image stays null.
  if (width <= 0 || height <= 0 || text.size() != static_cast<qsizetype>(width) * height * 6) {
    if (!image.isNull()) image.fill(background);
    return;
  }
  image = QImage(width, height, QImage::Format_RGB32);
  image.fill(background);
  const QStringView view(text);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const qsizetype at = 6 * (static_cast<qsizetype>(y) * width + x);
      image.setPixel(x, y, qRgb(hexPair(view.mid(at, 2)), hexPair(view.mid(at + 2, 2)), hexPair(view.mid(at + 4, 2))));
    }
  }
}
