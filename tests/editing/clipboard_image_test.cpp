/*
 * Tests the clipboard picture helpers: choosing a file name from a moment and the files already in
 * a directory, taking a picture out of MIME data, and storing it as a JPEG file. Each expected
 * file is made by encoding the same image in the same way, so a stored file must match, byte for
 * byte, a JPEG of quality 90. Refusals and write failures are checked through the messages that
 * ScriptedMessages records. That object must exist while the code under test runs.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>

#include <functional>

#include "editing/clipboard_image.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"

namespace {

// A fixed moment, so that every expected name is known in advance, here 20240303_090507.
const QDateTime kMoment(QDate(2024, 3, 3), QTime(9, 5, 7));

// A plain 40 by 30 picture of one colour. Red and blue give two pictures whose files differ.
QImage testPicture(QColor colour) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Encodes the image as the stored file is expected to be encoded, JPEG at quality 90, so fileBytes
// can be compared with it exactly.
QByteArray jpegBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison
// instead of aborting the test.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ClipboardImage, NamesAreUniqueWithinOneSecond) {
  QTemporaryDir dir;
  // When nothing clashes, the name is the moment alone, with one-digit fields padded to two
  // digits.
  EXPECT_EQ(newClipboardImageName(dir.path(), kMoment), "20240303_090507.jpg");
  EXPECT_EQ(newClipboardImageName(dir.path(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
            "20241231_235959.jpg");
  // An empty file is enough to take a name. The next name gets the suffix _2 and then _3; there is
  // never an _1.
  QFile(dir.filePath("20240303_090507.jpg")).open(QIODevice::WriteOnly);
  EXPECT_EQ(newClipboardImageName(dir.path(), kMoment), "20240303_090507_2.jpg");
  QFile(dir.filePath("20240303_090507_2.jpg")).open(QIODevice::WriteOnly);
  EXPECT_EQ(newClipboardImageName(dir.path(), kMoment), "20240303_090507_3.jpg");
}

TEST(ClipboardImage, PictureFormatsOffered) {
  const QImage red = testPicture(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");

  struct Case {
    const char* name;
    std::function<void(QMimeData&)> fill;
    bool picture;
  };
  // Only image data that can be decoded counts. Bytes declared as PNG that cannot be read give a
  // null image, just as text or empty data do.
  const Case cases[] = {
      {"generic image", [&](QMimeData& m) { m.setImageData(red); }, true},
      {"png bytes only", [&](QMimeData& m) { m.setData("image/png", png); }, true},
      {"text only", [](QMimeData& m) { m.setText("not a picture"); }, false},
      {"unreadable image bytes", [](QMimeData& m) { m.setData("image/png", "garbage"); }, false},
      {"nothing", [](QMimeData&) {}, false},
  };
  for (const Case& c : cases) {
    QMimeData data;
    c.fill(data);
    const QImage image = pictureFromMimeData(&data);
    EXPECT_EQ(!image.isNull(), c.picture) << c.name;
    if (c.picture) {
      EXPECT_EQ(image.size(), red.size()) << c.name;
    }
  }
  // A null MIME pointer gives a null image rather than a crash.
  EXPECT_TRUE(pictureFromMimeData(nullptr).isNull());
}

TEST(ClipboardImage, StoresJpegQuality90AndNeverReplacesAFile) {
  QTemporaryDir dir;
  ScriptedMessages messages;
  const QImage first = testPicture(Qt::red);
  const QImage second = testPicture(Qt::blue);

  QMimeData data;
  data.setImageData(first);
  // This optional out-parameter receives the decoded picture as well as the stored name.
  QImage stored;
  EXPECT_EQ(storeClipboardPicture(dir.path(), &data, kMoment, &stored), QString("20240303_090507.jpg"));
  EXPECT_EQ(stored.size(), first.size());
  EXPECT_EQ(fileBytes(dir.filePath("20240303_090507.jpg")), jpegBytes(first));

  QMimeData again;
  again.setImageData(second);
  // The same moment is used again, so the second picture gets the _2 name and the first file keeps
  // its bytes.
  EXPECT_EQ(storeClipboardPicture(dir.path(), &again, kMoment), QString("20240303_090507_2.jpg"));
  EXPECT_EQ(fileBytes(dir.filePath("20240303_090507.jpg")), jpegBytes(first));
  EXPECT_EQ(fileBytes(dir.filePath("20240303_090507_2.jpg")), jpegBytes(second));
  EXPECT_TRUE(messages.shown.empty());
}

TEST(ClipboardImage, Refusals) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("images");
  QMimeData picture;
  picture.setImageData(testPicture(Qt::green));
  QMimeData text;
  text.setText("hello");

  struct Case {
    QString directory;
    const QMimeData* data;
    MessageInterface::Icon icon;
    QString message;
  };
  const Case cases[] = {
      {missing, &picture, MessageInterface::Icon::Error,
       "The image directory " + missing + " does not exist. Please check the file settings!"},
      {dir.path(), &text, MessageInterface::Icon::Information, "The clipboard does not contain a valid image."},
  };
  for (const Case& c : cases) {
    // Each case gets its own recorder, so exactly one message per refusal is expected.
    ScriptedMessages messages;
    EXPECT_EQ(storeClipboardPicture(c.directory, c.data, kMoment), std::nullopt);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, c.icon);
    EXPECT_EQ(messages.shown[0].text, c.message);
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ClipboardImage, WriteFailureIsReported) {
  // A directory in which nobody, not even the administrator, can create a file.
  const QString images = QStringLiteral("/proc/self");
  ScriptedMessages messages;
  QMimeData picture;
  picture.setImageData(testPicture(Qt::green));
  // A failed write returns no name and shows one information message. Only its fixed prefix is
  // checked; the error detail after it is not.
  EXPECT_EQ(storeClipboardPicture(images, &picture, kMoment), std::nullopt);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MessageInterface::Icon::Information);
  EXPECT_TRUE(messages.shown[0].text.startsWith("There was an error while loading from the clipboard: "))
      << qPrintable(messages.shown[0].text);
}

}  // namespace
