// Catalogue reading, the start language, the catalogue list and the
// translator credit.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>
#include <malloc.h>

#include "base/preferences.h"
#include "base/translation.h"
#include "resources/resource_strings.h"
#include "support/test_environment.h"

namespace {

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv final {
 public:
  // m_had is kept apart from m_old because qgetenv gives an empty array both when the variable is
  // unset and when it is set to "". A null value, such as a default QByteArray, unsets the
  // variable; an empty but non-null value sets it to "".
  ScopedEnv(const char* name, const QByteArray& value)
      : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  // Puts back the exact earlier state: the old value if there was one, otherwise no variable at
  // all.
  ~ScopedEnv() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }

 private:
  const char* m_name;
  QByteArray m_old;
  bool m_had;
};

// The header entry has an empty msgid. After it come a plain entry, a "Box" entry with a context
// and one without, a fuzzy entry and an untranslated one; the next test checks each of them.
const QByteArray kSample = R"(msgid ""
msgstr ""
"Last-Translator: Anna Beispiel <anna@example.org>\n"
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Error"
msgstr "Fehler"

msgctxt "rsmiscbox"
msgid "Box"
msgstr "Fach"

msgid "Box"
msgstr "Kiste"

#, fuzzy
msgid "Question"
msgstr "Frage"

msgid "Warning"
msgstr ""
)";

}  // namespace

TEST(PoCatalogueTest, ReadsTranslationsWithContextFirstAndSkipsFuzzyAndEmpty) {
  TemporaryUserDirectory user;
  const QString file = user.filePath(QStringLiteral("wortholm5.de.po"));
  writeTextFile(file, kSample);
  const std::optional<PoCatalogue> catalogue = PoCatalogue::read(file);
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->lookup(QStringLiteral("Error")), QStringLiteral("Fehler"));
  EXPECT_EQ(catalogue->lookup(QStringLiteral("Box"), {QStringLiteral("rsmiscbox")}), QStringLiteral("Fach"));
  // Neither context matches, so the lookup falls back to the "Box" entry that has no context.
  EXPECT_EQ(catalogue->lookup(QStringLiteral("Box"), {QStringLiteral("rsother"), QStringLiteral("TFormMain")}),
            QStringLiteral("Kiste"));
  // A fuzzy entry and an empty msgstr both give an empty string, never the msgid.
  EXPECT_EQ(catalogue->lookup(QStringLiteral("Question")), QString());
  EXPECT_EQ(catalogue->lookup(QStringLiteral("Warning")), QString());
  EXPECT_TRUE(catalogue->header().contains(QStringLiteral("Anna Beispiel")));
}

TEST(PoCatalogueTest, MissingOrBrokenFileIsNotRead) {
  TemporaryUserDirectory user;
  EXPECT_FALSE(PoCatalogue::read(user.filePath(QStringLiteral("absent.po"))));
  const QString broken = user.filePath(QStringLiteral("broken.po"));
  // The unterminated "Fehler string makes the parse fail, so read gives an empty optional rather
  // than part of a catalogue.
  writeTextFile(broken, "msgid \"Error\"\nmsgstr \"Fehler\nmsgid\n");
  EXPECT_FALSE(PoCatalogue::read(broken));
}

// libgettextpo hands the header over as a copy of its own. A catalogue with a
// megabyte of header read 50 times must not leave 50 megabytes behind.
TEST(PoCatalogueTest, ReadingKeepsNoCopyOfTheHeader) {
#if defined(__SANITIZE_ADDRESS__)
  // The skip only applies when the build defines __SANITIZE_ADDRESS__.
  GTEST_SKIP() << "the sanitizer's allocator keeps no heap statistics; its leak check sees this";
#endif
  TemporaryUserDirectory user;
  const QString file = user.filePath(QStringLiteral("wortholm5.de.po"));
  // The header value is "Language-Team: " (15 characters), one MiB of 'x' and the escaped \n,
  // which is decoded to one newline: (1 << 20) + 16 characters, as the next line checks.
  writeTextFile(file, "msgid \"\"\nmsgstr \"Language-Team: " + QByteArray(1 << 20, 'x') + "\\n\"\n");
  ASSERT_EQ(PoCatalogue::read(file)->header().size(), (1 << 20) + 16);
  // mallinfo2().uordblks is the number of bytes glibc's allocator has handed out and not yet had
  // back.
  const std::size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(PoCatalogue::read(file));
  const std::size_t after = mallinfo2().uordblks;
  // If every read kept its 1 MiB header, 50 reads would leave about 50 MiB; the 10 MiB bound
  // allows for allocator noise but not for that.
  EXPECT_LT(after, before + 10 * (1 << 20)) << (after - before) / 1024 << " KiB kept";
}

TEST(PoTranslatorTest, ResourceStringsFollowTheInstalledCatalogue) {
  TemporaryUserDirectory user;
  const QString file = user.filePath(QStringLiteral("wortholm5.de.po"));
  writeTextFile(file, kSample);
  PoTranslator translator;
  translator.setCatalogue(PoCatalogue::read(file));
  QCoreApplication::installTranslator(&translator);
  EXPECT_EQ(rs::rsmessageboxerror(), QStringLiteral("Fehler"));
  EXPECT_EQ(rs::rsmiscbox(), QStringLiteral("Fach"));
  // A fuzzy entry is not used, so the source text comes back.
  EXPECT_EQ(rs::rsmessageboxquestion(), QStringLiteral("Question"));  // fuzzy stays English
  QCoreApplication::removeTranslator(&translator);
  // Once the translator is removed the same call gives English again, so each rs:: call translates
  // at the time it is made.
  EXPECT_EQ(rs::rsmessageboxerror(), QStringLiteral("Error"));
}

TEST(TranslatorInfoTest, HeaderLinesWithExactlyOneColonCount) {
  struct Case {
    const char* header;
    const char* translator;
    const char* team;
  };
  const Case cases[] = {
      {"Last-Translator:  Anna Beispiel \n", "Anna Beispiel", ""},
      {"Last-Translator: Anna\nLanguage-Team: Deutsch\n", "Anna", "Deutsch"},
      {"Last-Translator: Anna <https://example.org>\n", "", ""},  // a second colon
      {"Language-Team: Deutsch\n", "", "Deutsch"},
      {"Last-Translator: Anna\nLast-Translator: Berta\n", "Berta", ""},  // a later line wins
      {"last-translator: Anna\n", "", ""},
  };
  for (const Case& c : cases) {
    const TTranslatorInfo info = translatorInfoFromHeader(QString::fromUtf8(c.header));
    EXPECT_EQ(info.translator, QString::fromUtf8(c.translator)) << c.header;
    EXPECT_EQ(info.team, QString::fromUtf8(c.team)) << c.header;
  }
}

TEST(TranslatorInfoTest, CreditIsTheTeamOverTheTranslatorAndNoneForEnglish) {
  TemporaryUserDirectory user;
  // The catalogues written below are found through the LanguagesDirectory preference.
  writePreference(QString::fromLatin1(pref::LanguagesDirectory), user.path());
  writeTextFile(user.filePath(QStringLiteral("wortholm5.de.po")),
                "msgid \"\"\nmsgstr \"\"\n\"Last-Translator: Anna\\n\"\n\"Language-Team: Deutsch\\n\"\n");
  writeTextFile(user.filePath(QStringLiteral("wortholm5.fr.po")),
                "msgid \"\"\nmsgstr \"\"\n\"Last-Translator: Claire\\n\"\n");
  SelectLanguage(QStringLiteral("de"));
  // The German header names both a translator and a team, and the team is the credit.
  EXPECT_EQ(readTranslatorInfo(), QStringLiteral("Deutsch"));
  SelectLanguage(QStringLiteral("fr"));
  EXPECT_EQ(readTranslatorInfo(), QStringLiteral("Claire"));
  SelectLanguage(QStringLiteral("en"));
  EXPECT_EQ(currentLanguage(), QStringLiteral("en"));
  // For English the result is nullopt, not an empty string.
  EXPECT_EQ(readTranslatorInfo(), std::nullopt);
}

// The catalogue read ahead serves only the language it was read for.
TEST(PrefetchTest, ALanguageSelectedGetsItsOwnCatalogue) {
  TemporaryUserDirectory user;  // the catalogues beside the program
  const struct {
    const char* prefetched;
    const char* selected;
    const char* error;
  } cases[] = {{"de", "de", "Fehler"}, {"de", "en", "Error"}, {"en", "de", "Fehler"}, {"xx", "de", "Fehler"}};
  for (const auto& c : cases) {
    prefetchCatalogue(QString::fromLatin1(c.prefetched));
    SelectLanguage(QString::fromLatin1(c.selected));
    EXPECT_EQ(rs::rsmessageboxerror(), QString::fromUtf8(c.error)) << c.prefetched << " then " << c.selected;
    // Selected again, the language reads its catalogue as usual.
    SelectLanguage(QString::fromLatin1(c.selected));
    EXPECT_EQ(rs::rsmessageboxerror(), QString::fromUtf8(c.error)) << c.selected << " again";
  }
  // Switches back to English so later tests start untranslated.
  SelectLanguage(QStringLiteral("en"));
}

TEST(StartLanguageTest, PreferenceCommandLineAndEnvironmentInTheirOrder) {
  struct Case {
    QStringList arguments;
    const char* preference;
    QByteArray lang, lcAll;
    const char* expected;
  };
  // A default QByteArray is null, which ScopedEnv treats as unset.
  const QByteArray unset;
  // The cases show that the preference beats LANG, the command line beats the preference, the last
  // language option wins and "--LANG" matches like "--lang". With an empty preference the whole
  // LANG or LC_ALL value is returned, encoding suffix included.
  const Case cases[] = {
      {{}, "de", "fr_FR.UTF-8", unset, "de"},
      {{"--lang", "fr"}, "de", unset, unset, "fr"},
      {{"-l", "fr", "--LANG", "it"}, "de", unset, unset, "it"},
      {{}, "", "pt_BR.UTF-8", unset, "pt_BR.UTF-8"},
      {{}, "", unset, "sv_SE.UTF-8", "sv_SE.UTF-8"},
  };
  for (const Case& c : cases) {
    // The case's arguments go to the environment helper, and the cases show that getGUILanguage
    // reads them as command-line options.
    TemporaryUserDirectory user(c.arguments);
    writePreference(QString::fromLatin1(pref::GUILanguage), QString::fromLatin1(c.preference));
    ScopedEnv lang("LANG", c.lang);
    ScopedEnv lcAll("LC_ALL", c.lcAll);
    // LC_MESSAGES is cleared in every case so the machine's own locale cannot decide a result.
    ScopedEnv lcMessages("LC_MESSAGES", unset);
    EXPECT_EQ(getGUILanguage(), QString::fromLatin1(c.expected)) << c.arguments.join(u' ').toStdString();
    // The command line never changes the preference.
    EXPECT_EQ(readPreference(QString::fromLatin1(pref::GUILanguage)), QString::fromLatin1(c.preference));
  }
}

TEST(LanguageListTest, CodesBetweenTheFirstTwoDotsWithAtLeastTwoLetters) {
  TemporaryUserDirectory user;
  const QDir dir(user.path());
  // "de", "pt_BR" and "fr" count: the code is whatever lies between the first and second dots, and
  // the prefix is not checked. "x" is too short, "wortholm5.po" has no second dot and "notes.txt"
  // is not a .po file.
  for (const char* name :
       {"wortholm5.de.po", "wortholm5.pt_BR.po", "wortholm5.x.po", "notes.txt", "wortholm5.po", "other.fr.extra.po"})
    writeTextFile(dir.filePath(QString::fromLatin1(name)), "");
  QStringList codes = languageCodesInDirectory(user.path());
  // Sorted because the order of the directory listing is not fixed.
  codes.sort();
  EXPECT_EQ(codes, (QStringList{"de", "fr", "pt_BR"}));
  // A missing directory gives an empty list rather than an error.
  EXPECT_TRUE(languageCodesInDirectory(user.filePath(QStringLiteral("absent"))).isEmpty());
}

TEST(ReadingDirectionTest, RightToLeftLanguagesTurnTheLayout) {
  TemporaryUserDirectory user;
  for (const auto& [code, direction] : {std::pair{"ar", Qt::RightToLeft}, std::pair{"he", Qt::RightToLeft},
                                        std::pair{"de", Qt::LeftToRight}, std::pair{"en", Qt::LeftToRight}}) {
    // Selecting a language also sets the application's layout direction.
    SelectLanguage(QString::fromLatin1(code));
    EXPECT_EQ(QGuiApplication::layoutDirection(), direction) << code;
  }
}
