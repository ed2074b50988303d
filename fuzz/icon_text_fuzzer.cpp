// Language icons as their pixel text, which a file's settings carry.
#include <QColor>
#include <QImage>

#include "data/icon_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::bytes(data, size);
  for (const QString& text : {QString::fromLatin1(bytes), QString::fromUtf8(bytes)}) {
    const QImage image = iconImageFromText(text);
    QImage drawn;
    convertTextToImage(drawn, text, Qt::white, kIconWidth, kIconHeight);
    if (!image.isNull()) {
      // A complete icon gives its text back (upper case) and draws the same
      // pixels either way.
      FUZZ_CHECK(image.size() == QSize(kIconWidth, kIconHeight));
      FUZZ_CHECK(iconTextFromImage(image) == text.toUpper());
      FUZZ_CHECK(drawn.convertToFormat(QImage::Format_RGB32) == image.convertToFormat(QImage::Format_RGB32));
    } else if (text.size() != kIconTextLength) {
      FUZZ_CHECK(drawn.isNull());
    }
    // Other sizes: one row of the text's pixels, and a size from the input.
    if (text.size() % 6 == 0 && !text.isEmpty()) {
      QImage row(1, 1, QImage::Format_RGB32);
      convertTextToImage(row, text, Qt::black, static_cast<int>(text.size() / 6), 1);
      FUZZ_CHECK(row.size() == QSize(static_cast<int>(text.size() / 6), 1));
    }
    if (size >= 2) {
      QImage other(2, 2, QImage::Format_RGB32);
      convertTextToImage(other, text, Qt::black, static_cast<std::int8_t>(data[0]), static_cast<std::int8_t>(data[1]));
      FUZZ_CHECK(!other.isNull());
    }
  }
  return 0;
}
