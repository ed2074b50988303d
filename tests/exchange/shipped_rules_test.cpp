#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "exchange/conversion_rules.h"
#include "exchange/vok2_conversion.h"

namespace {

// Every rules file we ship must turn the codes of its letters back into the
// letters, keep the quote rule that protects the CSV output, and leave no
// code behind.
TEST(ShippedRules, TurnTheirCodesBackIntoLetters) {
  const QDir folder(QStringLiteral(WH_SOURCE_DIR "/resources/rules"));
  const QStringList files = folder.entryList({QStringLiteral("*.rules")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const TConversionRuleArray rules = rules_read(file);
    ASSERT_GT(rules.size(), 1U) << name.toStdString();
    EXPECT_EQ(rules.front(), rules_defaultTable().front()) << name.toStdString();
    QString letters;
    for (std::size_t i = 1; i < rules.size(); ++i) {
      EXPECT_EQ(rules[i].Search, vok2_encodeText(rules[i].Replacement)) << name.toStdString() << " rule " << i + 1;
      letters += rules[i].Replacement;
    }
    const QString converted = rules_apply(vok2_encodeText(QStringLiteral("\"x\" ") + letters), rules);
    EXPECT_EQ(converted, QStringLiteral("'x' ") + letters) << name.toStdString();
    EXPECT_FALSE(vok2_isCandidate(converted)) << name.toStdString();
  }
}

}  // namespace
