#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <optional>

// One gettext catalogue in memory, read with libgettextpo. Messages are keyed
// by their context (empty when the entry has none) and their English text.
class PoCatalogue final {
 public:
  // Reads the file; std::nullopt when it is missing or has a syntax error.
  static std::optional<PoCatalogue> read(const QString& fileName);

  // The translation of an English text: first under the given contexts in
  // their order, then the entry without context. Untranslated and fuzzy
  // entries count as missing, so an empty text comes back for them.
  QString lookup(const QString& msgid, const QStringList& contexts = {}) const;
  bool contains(const QString& msgid, const QString& context = {}) const;
  // The translation of the empty message id: the catalogue's header lines.
  const QString& header() const { return m_header; }
  qsizetype size() const { return m_messages.size(); }

 private:
  static QString key(const QString& context, const QString& msgid) { return context + QChar(4) + msgid; }
  QHash<QString, QString> m_messages;
  QString m_header;
};

// The program's translator: answers Qt's translate() calls from a catalogue.
// Resource strings ask with their identifier as disambiguation, window texts
// with the class name as context; both may serve as msgctxt in the catalogue.
class PoTranslator final : public QTranslator {
  Q_OBJECT

 public:
  using QTranslator::QTranslator;
  void setCatalogue(std::optional<PoCatalogue> catalogue) { m_catalogue = std::move(catalogue); }
  bool hasCatalogue() const { return m_catalogue.has_value(); }
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return !m_catalogue; }

 private:
  std::optional<PoCatalogue> m_catalogue;
};

// "wortholm5." + code + ".po"
QString catalogueFileName(const QString& code);
// Path of a language's catalogue in the languages directory.
QString cataloguePath(const QString& code);

// The language to start with: the preference, overridden by "--lang"/"-l"/
// "--LANG" on the command line, else the environment's LANG, else the
// system's language as gettext derives it (LC_ALL, LC_MESSAGES, LANG).
QString getGUILanguage();

// True for a code that names no language: empty, or the C/POSIX locale in any
// spelling ("C", "C.UTF-8", "POSIX"), as fresh systems, containers and ssh
// sessions set it. Such a code means English without a warning.
bool isNeutralLanguageCode(const QString& code);

// The codes of the catalogues in a directory, in the listing's order: the
// text between the first and the second dot of every "*.*.po" file, when it
// has at least two characters.
QStringList languageCodesInDirectory(const QString& directory);

// Switches every translated text to a language: loads its catalogue (none for
// "en" or when missing), sets the reading direction, and has every window
// re-translate before it returns. Needs a running QGuiApplication.
void SelectLanguage(const QString& code);
// Starts reading a language's catalogue on a thread of its own, so that the
// next SelectLanguage of that language finds it read (the start-up reads it
// while the window is being built). Another language selected first is
// read as usual.
void prefetchCatalogue(const QString& code);
// The code last selected ("en" before any selection).
QString currentLanguage();

struct TTranslatorInfo {
  QString translator;
  QString team;
};
// Translator and team from a catalogue header: lines split at ":" count only
// when they give exactly two parts; a later line wins.
TTranslatorInfo translatorInfoFromHeader(const QString& header);
// Credit for the current language's catalogue in the languages directory;
// std::nullopt when there is no such catalogue, it cannot be read or it names
// no translator. The text is the team when one is named, else the translator.
std::optional<QString> readTranslatorInfo();
