// The shipped catalogues: German covers every resource string and window
// text, keeps their placeholders, and English can be read.
#include <QDir>

#include <gtest/gtest.h>

#include "base/translation.h"
#include "po_sources.h"

namespace {

// The path is built at compile time from WH_SOURCE_DIR, so the catalogues are read from the source
// tree.
QString languagesSource() { return QStringLiteral(WH_SOURCE_DIR "/resources/languages"); }

// Only "%s" is counted, so a translation passes the check when it has the same number of
// placeholders as its msgid, wherever they stand.
qsizetype placeholders(const QString& text) { return text.count(QLatin1String("%s")); }

}  // namespace

TEST(ShippedCatalogueTest, GermanTranslatesEveryResourceStringAndWindowText) {
  const std::optional<PoCatalogue> german =
      PoCatalogue::read(QDir(languagesSource()).filePath(catalogueFileName(QStringLiteral("de"))));
  ASSERT_TRUE(german);
  const std::vector<TTranslatableText> texts = allTranslatableTexts(QStringLiteral(WH_SOURCE_DIR "/src"));
  // The scan must see the windows, or an empty list would pass.
  ASSERT_GT(texts.size(), resourceStringTexts().size());
  QStringList missing, wrongPlaceholders;
  for (const TTranslatableText& text : texts) {
    // The text's own context is the only one offered. An empty result counts as missing, which
    // also covers fuzzy and untranslated entries.
    const QString translation = german->lookup(text.msgid, {text.context});
    if (translation.isEmpty())
      missing << text.reference + QStringLiteral(": ") + text.msgid;
    else if (placeholders(translation) != placeholders(text.msgid))
      wrongPlaceholders << text.reference + QStringLiteral(": ") + translation;
  }
  EXPECT_TRUE(missing.isEmpty()) << "No German text for:\n" << missing.join(u'\n').toStdString();
  EXPECT_TRUE(wrongPlaceholders.isEmpty()) << "Placeholders differ:\n" << wrongPlaceholders.join(u'\n').toStdString();
}

TEST(ShippedCatalogueTest, BothCataloguesAreReadableAndOnlyGermanCreditsATranslator) {
  const QDir dir(languagesSource());
  // Exactly two catalogues are expected, so adding a language means changing this count.
  EXPECT_EQ(languageCodesInDirectory(dir.path()).size(), 2);
  for (const char* code : {"de", "en"}) {
    const std::optional<PoCatalogue> catalogue =
        PoCatalogue::read(dir.filePath(catalogueFileName(QString::fromLatin1(code))));
    ASSERT_TRUE(catalogue) << code;
    const TTranslatorInfo info = translatorInfoFromHeader(catalogue->header());
    // Comparing two booleans checks both cases: the translator is empty for "en" and present for
    // "de".
    EXPECT_EQ(info.translator.isEmpty(), QByteArray(code) == "en") << code;
  }
}

TEST(WindowTextScanTest, FindsTrCallsAndDesignerStrings) {
  const QString root = QStringLiteral(WH_SOURCE_DIR "/src");
  const std::vector<TTranslatableText> texts = windowTexts(root);
  auto found = [&texts](const char* msgid, const char* file) {
    for (const TTranslatableText& text : texts)
      if (text.msgid == QString::fromUtf8(msgid) && text.reference.startsWith(QString::fromLatin1(file))) return true;
    return false;
  };
  EXPECT_TRUE(found("Keyboard shortcuts", "app/ui/form_main.cpp:"));
  EXPECT_TRUE(found("Used components", "dialogs/ui/form_about.ui:"));
  // No empty msgid may be collected from the Designer file.
  EXPECT_FALSE(found("", "dialogs/ui/form_about.ui:"));
}
