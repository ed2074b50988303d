#include <gtest/gtest.h>

#include <QColor>

#include "base/contrast.h"

namespace {

TEST(ContrastTest, RatiosOfKnownPairs) {
  EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);  // order does not matter
  EXPECT_NEAR(contrastRatio(QColor(239, 191, 0), QColor(239, 191, 0)), 1.0, 1e-9);
  // Mid grey #777777 on white is the usual example of just below 4.5.
  EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// The decision buttons of the learning page and a few extremes: the text
// colour chosen always reads at 4.5:1 or better.
TEST(ContrastTest, TextColourReadsOnEveryBackground) {
  struct Case {
    QColor background;
    QColor expected;
  };
  const Case cases[] = {
      {QColor(239, 191, 0), Qt::black},  // the yellow of "Accept vocabulary"
      {QColor(0, 153, 0), Qt::black},    // green: white reaches only 3.8:1
      {QColor(255, 51, 0), Qt::black},
      {QColor(0, 0, 128), Qt::white},
      {Qt::black, Qt::white},
      {Qt::white, Qt::black},
  };
  for (const Case& c : cases) {
    const QColor text = readableTextColour(c.background);
    EXPECT_EQ(text, c.expected) << c.background.name().toStdString();
    EXPECT_GE(contrastRatio(text, c.background), 4.5) << c.background.name().toStdString();
  }
}

}  // namespace
