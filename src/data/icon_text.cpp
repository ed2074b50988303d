#include "data/icon_text.h"

#include <cctype>

QString iconTextFromImage(const QImage& image) {
  if (image.width() != kIconWidth || image.height() != kIconHeight) return {};
  QString text;
  text.reserve(kIconTextLength);
  for (int y = 0; y < kIconHeight; ++y) {
    for (int x = 0; x < kIconWidth; ++x) {
      const QRgb pixel = image.pixel(x, y);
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
      image.setPixel(x, y, qRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
      at += 6;
    }
  }
  return image;
}
