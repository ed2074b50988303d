/*
 * Checks convertTextToImage, which reads six hexadecimal digits per pixel, row by row, into an
 * image of the given width and height, and withVocabularyExtension. A text whose length does not
 * match exactly leaves the image at its old size, painted with the background colour, and leaves a
 * null image null.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "dashboard/language_icon.h"
#include "dialogs/new_file.h"

namespace {

QString repeated(const QString& pixel, int count) { return pixel.repeated(count); }

TEST(LanguageIconTest, DrawsCompleteTexts) {
  QString text = repeated(QStringLiteral("FF0000"), 240);
  // Pixel (3, 2) starts at 6 * (2 * 20 + 3).
  text.replace(6 * 43, 6, QStringLiteral("00ff80"));
  // A pair that is no hexadecimal number counts as 0.
  text.replace(6 * 239, 6, QStringLiteral("ZZ10-1"));
  QImage image;
  convertTextToImage(image, text, Qt::white, 20, 12);
  ASSERT_EQ(image.size(), QSize(20, 12));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(3, 2), qRgb(0, 255, 128));
  EXPECT_EQ(image.pixel(2, 3), qRgb(255, 0, 0));
  // Pixel (19, 11) reads "ZZ10-1": "ZZ" and "-1" both give 0 and "10" gives 16, so the expected
  // colour is (0, 16, 0).
  EXPECT_EQ(image.pixel(19, 11), qRgb(0, 16, 0));
}

TEST(LanguageIconTest, IncompleteTextsPaintTheBackground) {
  // The three texts are empty, one pixel short (239 of 240), and one character too long.
  const std::vector<QString> texts = {QString(), repeated(QStringLiteral("FF0000"), 239),
                                      repeated(QStringLiteral("FF0000"), 240) + QStringLiteral("0")};
  for (const QString& text : texts) {
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    convertTextToImage(image, text, QColor(10, 20, 30), 20, 12);
    EXPECT_EQ(image.size(), QSize(5, 4)) << text.size();
    EXPECT_EQ(image.pixel(4, 3), qRgb(10, 20, 30)) << text.size();
    QImage none;
    convertTextToImage(none, text, Qt::white, 20, 12);
    EXPECT_TRUE(none.isNull());
  }
}

TEST(NewFileNameTest, ExtensionIsVok5) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"/d/words.txt", "/d/words.vok5"},
      {"/d/words", "/d/words.vok5"},
      {"/d/words.vok5", "/d/words.vok5"},
      {"/d/words.VOK5", "/d/words.VOK5"},
      {"/d/words.tar.gz", "/d/words.tar.vok5"},
      {"/d.old/words", "/d.old/words.vok5"},
      {"/d/words.", "/d/words.vok5"},
  };
  // Only the last suffix is replaced, ".VOK5" in capitals is kept as it is, a dot in a directory
  // name is not taken as an extension, and a trailing dot gets "vok5" appended.
  for (const auto& [chosen, expected] : cases) EXPECT_EQ(withVocabularyExtension(chosen), expected) << chosen.toStdString();
}

}  // namespace
