/*
 * Loads PO catalogues with libgettextpo and serves them to Qt through one translator installed on
 * the application. PoCatalogue::read rejects a file on any reported error and keeps only messages
 * that are translated, current and not fuzzy, keyed by context and msgid. prefetchCatalogue starts
 * one read on another thread, and SelectLanguage takes that result over when its path matches.
 * SelectLanguage then swaps the catalogue, sets the layout direction and delivers LanguageChange
 * before returning. The language code comes from preferences, the command line or the environment.
 */
#include "base/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>

#include <csetjmp>
#include <future>
#include <cstdlib>

#include <gettext-po.h>

#include "base/command_line.h"
#include "base/helper_functions.h"
#include "base/preferences.h"

namespace {

// libgettextpo reports problems through callbacks; a fatal one must not
// return, so the reader jumps back out of po_file_read.
thread_local std::jmp_buf* t_fatalJump = nullptr;
// thread_local because a prefetch reads on its own thread while the main thread may read another
// file.
thread_local int t_errors = 0;

// Warnings are ignored. A jump is taken only while a read has set one up.
void onError(int severity, po_message_t, const char*, size_t, size_t, int, const char*) {
  if (severity == PO_SEVERITY_WARNING) return;
  ++t_errors;
  if (severity == PO_SEVERITY_FATAL_ERROR && t_fatalJump) std::longjmp(*t_fatalJump, 1);
}

// Reports problems involving two messages; only the severity is used.
void onError2(int severity, po_message_t, const char*, size_t, size_t, int, const char*, po_message_t, const char*,
              size_t, size_t, int, const char*) {
  onError(severity, nullptr, nullptr, 0, 0, 0, nullptr);
}

QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString g_currentLanguage = QStringLiteral("en");

// Created on first use, parented to the application and installed once. If the application deletes
// it, the QPointer becomes null and a new one is made.
PoTranslator& programTranslator() {
  static QPointer<PoTranslator> translator;
  if (!translator) {
    translator = new PoTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator);
  }
  return *translator;
}

}  // namespace

std::optional<PoCatalogue> PoCatalogue::read(const QString& fileName) {
  if (!QFileInfo(fileName).isFile()) return std::nullopt;
  const QByteArray path = QFile::encodeName(fileName);
  static const po_xerror_handler handler{onError, onError2};
  std::jmp_buf jump;
  t_errors = 0;
  t_fatalJump = &jump;
  po_file_t file = nullptr;
  // setjmp gives 0 when first called. After a fatal error's longjmp it gives 1, file stays null
  // and read returns nothing.
  if (setjmp(jump) == 0) file = po_file_read(path.constData(), &handler);
  // Cleared so that a callback outside this read never jumps into a frame that is gone.
  t_fatalJump = nullptr;
  if (!file) return std::nullopt;
  // A single non-fatal error rejects the whole file.
  if (t_errors > 0) {
    po_file_free(file);
    return std::nullopt;
  }

  PoCatalogue catalogue;
  // The header comes as a copy of its own, which is ours to free.
  char* header = const_cast<char*>(po_file_domain_header(file, nullptr));
  catalogue.m_header = utf8(header);
  std::free(header);
  po_message_iterator_t it = po_message_iterator(file, nullptr);
  while (po_message_t message = po_next_message(it)) {
    const char* msgid = po_message_msgid(message);
    // An empty msgid is the header entry. Untranslated entries are left out so that lookup finds
    // nothing and Qt keeps the source text.
    if (!msgid || !*msgid || po_message_is_obsolete(message) || po_message_is_fuzzy(message)) continue;
    const QString translation = utf8(po_message_msgstr(message));
    if (translation.isEmpty()) continue;
    catalogue.m_messages.insert(key(utf8(po_message_msgctxt(message)), utf8(msgid)), translation);
  }
  po_message_iterator_free(it);
  po_file_free(file);
  return catalogue;
}

// The first non-empty context with an entry wins; otherwise the entry without context is used, and
// an empty text when there is none.
QString PoCatalogue::lookup(const QString& msgid, const QStringList& contexts) const {
  for (const QString& context : contexts) {
    if (context.isEmpty()) continue;
    const auto it = m_messages.constFind(key(context, msgid));
    if (it != m_messages.constEnd()) return *it;
  }
  return m_messages.value(key(QString(), msgid));
}

bool PoCatalogue::contains(const QString& msgid, const QString& context) const {
  return m_messages.contains(key(context, msgid));
}

// The disambiguation is tried before the class context. The plural count is ignored.
QString PoTranslator::translate(const char* context, const char* sourceText, const char* disambiguation, int) const {
  if (!m_catalogue || !sourceText || !*sourceText) return {};
  return m_catalogue->lookup(QString::fromUtf8(sourceText),
                             {QString::fromUtf8(disambiguation), QString::fromUtf8(context)});
}

QString catalogueFileName(const QString& code) { return QStringLiteral("wortholm5.") + code + QStringLiteral(".po"); }

QString cataloguePath(const QString& code) { return getLanguagesDirectory() + u'/' + catalogueFileName(code); }

// The command line overrides the preference. If both are empty, LANG is used, and only after that
// LC_ALL and then LC_MESSAGES.
QString getGUILanguage() {
  QString code = readPreference(QString::fromLatin1(pref::GUILanguage));
  const QString fromCommandLine = languageFromCommandLine();
  if (!fromCommandLine.isEmpty()) code = fromCommandLine;
  if (code.isEmpty()) code = qEnvironmentVariable("LANG");
  if (code.isEmpty()) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      code = qEnvironmentVariable(variable);
      if (!code.isEmpty()) break;
    }
  }
  return code;
}

// "de_DE.UTF-8@euro" reduces to "de_DE". "C.UTF-8" reduces to "C", which is neutral.
bool isNeutralLanguageCode(const QString& code) {
  const QString name = code.section(u'.', 0, 0).section(u'@', 0, 0).trimmed();
  return name.isEmpty() || name == u"C" || name == u"POSIX";
}

QStringList languageCodesInDirectory(const QString& directory) {
  QStringList codes;
  const QStringList files =
      QDir(directory).entryList({QStringLiteral("*.*.po")}, QDir::Files | QDir::Readable, QDir::Unsorted);
  for (const QString& file : files) {
    // The second dot-separated section: "x.de.po" gives "de". Codes shorter than two characters
    // are dropped.
    const QString code = file.section(u'.', 1, 1);
    if (code.size() >= 2) codes << code;
  }
  return codes;
}

namespace {

// The single background read and the path it is reading.
struct Prefetched {
  QString path;
  std::future<std::optional<PoCatalogue>> catalogue;
};

Prefetched& prefetched() {
  static Prefetched p;
  return p;
}

// The catalogue of a file, from the read started ahead when it was for it.
std::optional<PoCatalogue> readCatalogue(const QString& path) {
  Prefetched& p = prefetched();
  if (p.catalogue.valid()) {
    // get() uses up the future, so a read made for another path is waited for, dropped, and the
    // file is read again here.
    std::optional<PoCatalogue> ahead = p.catalogue.get();  // waits for it in any case
    if (p.path == path) return ahead;
  }
  return PoCatalogue::read(path);
}

}  // namespace

void prefetchCatalogue(const QString& code) {
  Prefetched& p = prefetched();
  // An earlier read is waited for before the next starts, so at most one runs.
  if (p.catalogue.valid()) p.catalogue.wait();  // one read at a time
  p.path = cataloguePath(code);
  // The path is captured by copy, so the thread never reads p.path while a later call changes it.
  p.catalogue = std::async(std::launch::async, [path = p.path] { return PoCatalogue::read(path); });
}

// The catalogue is set even if no file could be read. The layout direction follows QLocale(code).
void SelectLanguage(const QString& code) {
  PoTranslator& translator = programTranslator();
  translator.setCatalogue(readCatalogue(cataloguePath(code)));
  g_currentLanguage = code;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    app->setLayoutDirection(QLocale(code).textDirection());
  // The application hands the change on to its windows as posted events;
  // delivering them here means every window speaks the new language when
  // this returns.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QString currentLanguage() { return g_currentLanguage; }

// Only lines that split into exactly two parts at colons are used, so a value that itself contains
// a colon is skipped. Keys must match exactly.
TTranslatorInfo translatorInfoFromHeader(const QString& header) {
  TTranslatorInfo info;
  for (const QString& line : header.split(u'\n')) {
    const QStringList parts = line.split(u':');
    if (parts.size() != 2) continue;
    if (parts.at(0) == QLatin1String("Last-Translator"))
      info.translator = trimText(parts.at(1));
    else if (parts.at(0) == QLatin1String("Language-Team"))
      info.team = trimText(parts.at(1));
  }
  return info;
}

// Reads the current language's file again. The team is preferred to the translator, and there is
// no result without a translator.
std::optional<QString> readTranslatorInfo() {
  const std::optional<PoCatalogue> catalogue = PoCatalogue::read(cataloguePath(currentLanguage()));
  if (!catalogue) return std::nullopt;
  const TTranslatorInfo info = translatorInfoFromHeader(catalogue->header());
  if (info.translator.isEmpty()) return std::nullopt;
  return info.team.isEmpty() ? info.translator : info.team;
}
