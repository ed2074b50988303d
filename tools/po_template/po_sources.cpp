/*
 * Gathers the program's translatable English texts and writes them as a gettext template.
 * allTranslatableTexts takes the resource string table first and then the window texts, merging
 * them by text so that resource entries lead and keep their context. windowTexts walks a sorted
 * list of the files under the source directory. It sends Designer files to an XML scan and C++
 * files to a scan for literals passed to tr( or QT_TR_NOOP(. writePoTemplate then emits a header
 * followed by one empty translation per merged text, with all of its references.
 */
#include "po_sources.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "resources/resource_strings.h"

namespace {

// Reads one C++ string literal starting at the opening quote; returns the
// decoded text and moves pos behind the closing quote.
QString readLiteral(const QString& code, qsizetype& pos) {
  // Collects UTF-8 bytes and decodes them only at the end.
  QByteArray bytes;
  ++pos;
  while (pos < code.size() && code.at(pos) != u'"') {
    QChar c = code.at(pos);
    if (c == u'\\' && pos + 1 < code.size()) {
      const QChar e = code.at(++pos);
      switch (e.unicode()) {
        case 'n':
          bytes += '\n';
          break;
        case 't':
          bytes += '\t';
          break;
        case 'r':
          bytes += '\r';
          break;
        case '0':
          bytes += '\0';
          break;
        default:
          bytes += QString(e).toUtf8();
      }
    } else {
      bytes += QString(c).toUtf8();
    }
    ++pos;
  }
  // Steps over the closing quote.
  ++pos;
  return QString::fromUtf8(bytes);
}

void skipSpace(const QString& code, qsizetype& pos) {
  while (pos < code.size() && code.at(pos).isSpace()) ++pos;
}

// Counts the newlines before pos, so the first line is 1.
int lineOf(const QString& code, qsizetype pos) { return static_cast<int>(code.left(pos).count(u'\n')) + 1; }

void scanCode(const QString& code, const QString& file, std::vector<TTranslatableText>& out) {
  // The lookbehind keeps names that merely end in tr, such as qstr(, from matching.
  static const QRegularExpression call(QStringLiteral(R"((?<![A-Za-z0-9_])(tr|QT_TR_NOOP)\s*\()"));
  for (auto it = call.globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    qsizetype pos = match.capturedEnd();
    skipSpace(code, pos);
    // Skips calls whose first argument is not a literal, such as tr(name).
    if (pos >= code.size() || code.at(pos) != u'"') continue;
    QString text;
    // Adjacent literals are one text.
    while (pos < code.size() && code.at(pos) == u'"') {
      text += readLiteral(code, pos);
      skipSpace(code, pos);
    }
    // Empty texts are dropped. The reference uses the line of the call, not of the literal.
    if (!text.isEmpty())
      out.push_back({text, QString(), file + u':' + QString::number(lineOf(code, match.capturedStart()))});
  }
}

// The first <class> element becomes the context of every later string in the file. An unreadable
// file adds nothing.
void scanDesignerFile(const QString& path, const QString& file, std::vector<TTranslatableText>& out) {
  QFile input(path);
  if (!input.open(QIODevice::ReadOnly)) return;
  QXmlStreamReader xml(&input);
  QString className;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("class") && className.isEmpty()) {
      className = xml.readElementText();
    } else if (xml.name() == QLatin1String("string")) {
      // Strings marked notr="true" are left out.
      const bool untranslated = xml.attributes().value(QLatin1String("notr")) == QLatin1String("true");
      // The line is read before readElementText moves the reader past the element.
      const int line = static_cast<int>(xml.lineNumber());
      const QString text = xml.readElementText();
      if (!untranslated && !text.isEmpty()) out.push_back({text, className, file + u':' + QString::number(line)});
    }
  }
}

}  // namespace

// Each resource id serves as both context and reference.
std::vector<TTranslatableText> resourceStringTexts() {
  std::vector<TTranslatableText> texts;
  for (const auto& [id, text] : rs::all())
    texts.push_back({QString::fromUtf8(text), QString::fromLatin1(id), QString::fromLatin1(id)});
  return texts;
}

std::vector<TTranslatableText> windowTexts(const QString& sourceDirectory) {
  std::vector<TTranslatableText> texts;
  QStringList files;
  for (QDirIterator it(sourceDirectory, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")},
                       QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();)
    files << it.next();
  files.sort();  // the listing's order differs between file systems
  const QDir root(sourceDirectory);
  for (const QString& path : files) {
    const QString relative = root.relativeFilePath(path);
    // Designer files go to the XML scan, and the C++ files go to the literal scan.
    if (path.endsWith(QLatin1String(".ui"))) {
      scanDesignerFile(path, relative, texts);
      continue;
    }
    QFile input(path);
    if (input.open(QIODevice::ReadOnly)) scanCode(QString::fromUtf8(input.readAll()), relative, texts);
  }
  return texts;
}

// Keyed by the English text, the first occurrence keeps its place and context. Later ones only add
// their reference, and only if it is not already there. For example, "Open" at a.cpp:3 and b.ui:7
// gives the reference "a.cpp:3 b.ui:7".
std::vector<TTranslatableText> allTranslatableTexts(const QString& sourceDirectory) {
  std::vector<TTranslatableText> merged;
  QHash<QString, size_t> index;
  auto add = [&](const std::vector<TTranslatableText>& texts) {
    for (const TTranslatableText& text : texts) {
      const auto it = index.constFind(text.msgid);
      if (it == index.constEnd()) {
        index.insert(text.msgid, merged.size());
        merged.push_back(text);
      } else if (!merged[*it].reference.split(u' ').contains(text.reference)) {
        merged[*it].reference += u' ' + text.reference;
      }
    }
  };
  add(resourceStringTexts());
  add(windowTexts(sourceDirectory));
  return merged;
}

namespace {

// Escapes the UTF-8 bytes for PO. Bytes of multi-byte characters never match a case, so they are
// copied unchanged.
QByteArray quoted(const QString& text) {
  QByteArray out = "\"";
  for (const char c : text.toUtf8()) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + '"';
}

}  // namespace

bool writePoTemplate(const QString& fileName, const std::vector<TTranslatableText>& texts) {
  QFile output(fileName);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The header is the entry with an empty msgid.
  QByteArray po =
      "# Template of the Wortholm interface texts. Generated from the resource\n"
      "# strings and the windows; copy it to wortholm5.<code>.po to translate.\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: wortholm5\\n\"\n"
      "\"Last-Translator: \\n\"\n"
      "\"Language-Team: \\n\"\n"
      "\"Language: \\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const TTranslatableText& text : texts) {
    // Each entry starts after a blank line, with all of its references on the #: line.
    po += "\n#: " + text.reference.toUtf8() + '\n';
    po += "msgid " + quoted(text.msgid) + "\nmsgstr \"\"\n";
  }
  // A short write counts as a failure.
  return output.write(po) == po.size();
}
