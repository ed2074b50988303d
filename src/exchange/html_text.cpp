#include "exchange/html_text.h"

#include <QHash>

#include <array>
#include <utility>

namespace {

// The named character references of HTML 4, plus &apos;; &lang; and &rang;
// as browsers read them today.
const QHash<QString, char32_t>& namedEntities() {
  static const QHash<QString, char32_t> table = [] {
    QHash<QString, char32_t> entities;
    // U+00A0 to U+00FF in code point order.
    static const std::array<const char*, 96> latin1 = {
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
        "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
        "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
        "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
        "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
        "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
        "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
        "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    for (std::size_t i = 0; i < latin1.size(); ++i)
      entities.insert(QString::fromLatin1(latin1[i]), static_cast<char32_t>(0xA0 + i));
    // The Greek letters in code point order; U+03A2 has no capital.
    static const std::array<const char*, 25> greekCapitals = {
        "Alpha", "Beta", "Gamma", "Delta",   "Epsilon", "Zeta", "Eta", "Theta", "Iota",
        "Kappa", "Lambda", "Mu", "Nu",       "Xi",      "Omicron", "Pi", "Rho", nullptr,
        "Sigma", "Tau", "Upsilon", "Phi",    "Chi",     "Psi",  "Omega"};
    for (std::size_t i = 0; i < greekCapitals.size(); ++i) {
      if (!greekCapitals[i]) continue;
      entities.insert(QString::fromLatin1(greekCapitals[i]), static_cast<char32_t>(0x391 + i));
      QString small = QString::fromLatin1(greekCapitals[i]);
      small[0] = small[0].toLower();
      entities.insert(small, static_cast<char32_t>(0x3B1 + i));
    }
    static const std::pair<const char*, char32_t> others[] = {
        {"quot", 34},      {"amp", 38},       {"apos", 39},     {"lt", 60},        {"gt", 62},
        {"OElig", 338},    {"oelig", 339},    {"Scaron", 352},  {"scaron", 353},   {"Yuml", 376},
        {"fnof", 402},     {"circ", 710},     {"tilde", 732},   {"sigmaf", 962},   {"thetasym", 977},
        {"upsih", 978},    {"piv", 982},      {"ensp", 8194},   {"emsp", 8195},    {"thinsp", 8201},
        {"zwnj", 8204},    {"zwj", 8205},     {"lrm", 8206},    {"rlm", 8207},     {"ndash", 8211},
        {"mdash", 8212},   {"lsquo", 8216},   {"rsquo", 8217},  {"sbquo", 8218},   {"ldquo", 8220},
        {"rdquo", 8221},   {"bdquo", 8222},   {"dagger", 8224}, {"Dagger", 8225},  {"bull", 8226},
        {"hellip", 8230},  {"permil", 8240},  {"prime", 8242},  {"Prime", 8243},   {"lsaquo", 8249},
        {"rsaquo", 8250},  {"oline", 8254},   {"frasl", 8260},  {"euro", 8364},    {"image", 8465},
        {"weierp", 8472},  {"real", 8476},    {"trade", 8482},  {"alefsym", 8501}, {"larr", 8592},
        {"uarr", 8593},    {"rarr", 8594},    {"darr", 8595},   {"harr", 8596},    {"crarr", 8629},
        {"lArr", 8656},    {"uArr", 8657},    {"rArr", 8658},   {"dArr", 8659},    {"hArr", 8660},
        {"forall", 8704},  {"part", 8706},    {"exist", 8707},  {"empty", 8709},   {"nabla", 8711},
        {"isin", 8712},    {"notin", 8713},   {"ni", 8715},     {"prod", 8719},    {"sum", 8721},
        {"minus", 8722},   {"lowast", 8727},  {"radic", 8730},  {"prop", 8733},    {"infin", 8734},
        {"ang", 8736},     {"and", 8743},     {"or", 8744},     {"cap", 8745},     {"cup", 8746},
        {"int", 8747},     {"there4", 8756},  {"sim", 8764},    {"cong", 8773},    {"asymp", 8776},
        {"ne", 8800},      {"equiv", 8801},   {"le", 8804},     {"ge", 8805},      {"sub", 8834},
        {"sup", 8835},     {"nsub", 8836},    {"sube", 8838},   {"supe", 8839},    {"oplus", 8853},
        {"otimes", 8855},  {"perp", 8869},    {"sdot", 8901},   {"lceil", 8968},   {"rceil", 8969},
        {"lfloor", 8970},  {"rfloor", 8971},  {"lang", 0x27E8}, {"rang", 0x27E9},  {"loz", 9674},
        {"spades", 9824},  {"clubs", 9827},   {"hearts", 9829}, {"diams", 9830}};
    for (const auto& [name, code] : others) entities.insert(QString::fromLatin1(name), code);
    return entities;
  }();
  return table;
}

constexpr char32_t kReplacement = 0xFFFD;
// Longest named reference looked at; the longest name has 8 letters.
constexpr qsizetype kLongestReference = 12;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHtmlBlank(char32_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// The character a reference at text[at] == '&' stands for and its length,
// or {0, 0} when it is none.
std::pair<char32_t, qsizetype> readReference(QStringView text, qsizetype at) {
  qsizetype i = at + 1;
  if (i < text.size() && text.at(i) == u'#') {
    // Digits are read to their end: a run of them is never read twice, as
    // the text goes on after the '&' when this is no reference.
    const qsizetype end = text.size();
    ++i;
    const bool hex = i < end && (text.at(i) == u'x' || text.at(i) == u'X');
    if (hex) ++i;
    const qsizetype digitsStart = i;
    char32_t value = 0;
    for (; i < end; ++i) {
      const QChar c = text.at(i);
      int digit = -1;
      if (isAsciiDigit(c))
        digit = c.unicode() - u'0';
      else if (hex && c >= u'a' && c <= u'f')
        digit = c.unicode() - u'a' + 10;
      else if (hex && c >= u'A' && c <= u'F')
        digit = c.unicode() - u'A' + 10;
      if (digit < 0) break;
      // Anything past Unicode is replaced below; stop growing before overflow.
      if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    if (i == digitsStart || i >= end || text.at(i) != u';') return {0, 0};
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = kReplacement;
    return {value, i + 1 - at};
  }
  const qsizetype end = std::min(text.size(), at + kLongestReference + 2);
  const qsizetype nameStart = i;
  while (i < end && (isAsciiLetter(text.at(i)) || isAsciiDigit(text.at(i)))) ++i;
  if (i == nameStart || i >= end || text.at(i) != u';') return {0, 0};
  const auto found = namedEntities().constFind(text.mid(nameStart, i - nameStart).toString());
  if (found == namedEntities().constEnd()) return {0, 0};
  return {found.value(), i + 1 - at};
}

void appendCodePoint(QString& out, char32_t c) {
  if (QChar::requiresSurrogates(c)) {
    out.append(QChar(QChar::highSurrogate(c)));
    out.append(QChar(QChar::lowSurrogate(c)));
  } else {
    out.append(QChar(static_cast<char16_t>(c)));
  }
}

// Builds the text: blanks collapsed, lines trimmed.
class PlainTextBuilder {
 public:
  void character(char32_t c) {
    if (isHtmlBlank(c) || c == 0xA0) {
      m_blank = true;
      return;
    }
    if (m_blank && !lineEmpty()) m_text.append(u' ');
    m_blank = false;
    appendCodePoint(m_text, c);
  }
  void lineBreak() {
    m_text.append(u'\n');
    m_blank = false;
  }
  void blockBoundary() {
    if (!lineEmpty()) lineBreak();
  }
  void blank() { m_blank = true; }
  QString take() {
    qsizetype begin = 0;
    qsizetype end = m_text.size();
    while (begin < end && m_text.at(begin) == u'\n') ++begin;
    while (end > begin && m_text.at(end - 1) == u'\n') --end;
    return m_text.mid(begin, end - begin);
  }

 private:
  bool lineEmpty() const { return m_text.isEmpty() || m_text.back() == u'\n'; }
  QString m_text;
  bool m_blank = false;
};

bool isBlockElement(QStringView name) {
  static const QStringList blocks = {
      QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"), QStringLiteral("blockquote"),
      QStringLiteral("dd"),      QStringLiteral("div"),     QStringLiteral("dl"),    QStringLiteral("dt"),
      QStringLiteral("figcaption"), QStringLiteral("figure"), QStringLiteral("footer"), QStringLiteral("h1"),
      QStringLiteral("h2"),      QStringLiteral("h3"),      QStringLiteral("h4"),    QStringLiteral("h5"),
      QStringLiteral("h6"),      QStringLiteral("header"),  QStringLiteral("hr"),    QStringLiteral("li"),
      QStringLiteral("main"),    QStringLiteral("nav"),     QStringLiteral("ol"),    QStringLiteral("p"),
      QStringLiteral("pre"),     QStringLiteral("section"), QStringLiteral("table"), QStringLiteral("tr"),
      QStringLiteral("ul")};
  for (const QString& block : blocks)
    if (name.compare(block, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool isRawTextElement(QStringView name) {
  return name.compare(u"script", Qt::CaseInsensitive) == 0 || name.compare(u"style", Qt::CaseInsensitive) == 0 ||
         name.compare(u"head", Qt::CaseInsensitive) == 0 || name.compare(u"title", Qt::CaseInsensitive) == 0;
}

struct Tag {
  QStringView name;
  bool closing = false;
  QString src;  // of an <img>, references decoded
  qsizetype end = 0;  // index after '>', or the text's size when it never closes
};

// Reads a tag starting at text[at] == '<' followed by a letter or '/'.
Tag readTag(QStringView text, qsizetype at) {
  Tag tag;
  qsizetype i = at + 1;
  if (i < text.size() && text.at(i) == u'/') {
    tag.closing = true;
    ++i;
  }
  const qsizetype nameStart = i;
  while (i < text.size() && (isAsciiLetter(text.at(i)) || isAsciiDigit(text.at(i)))) ++i;
  tag.name = text.mid(nameStart, i - nameStart);
  const bool image = !tag.closing && tag.name.compare(u"img", Qt::CaseInsensitive) == 0;
  // Attributes: name, optionally "=" and a value in quotes or up to a blank.
  while (i < text.size() && text.at(i) != u'>') {
    const QChar c = text.at(i);
    if (isHtmlBlank(c.unicode()) || c == u'/') {
      ++i;
      continue;
    }
    const qsizetype attributeStart = i;
    while (i < text.size() && text.at(i) != u'=' && text.at(i) != u'>' && !isHtmlBlank(text.at(i).unicode())) ++i;
    const QStringView attribute = text.mid(attributeStart, i - attributeStart);
    while (i < text.size() && isHtmlBlank(text.at(i).unicode())) ++i;
    if (i >= text.size() || text.at(i) != u'=') continue;
    ++i;
    while (i < text.size() && isHtmlBlank(text.at(i).unicode())) ++i;
    qsizetype valueStart = i;
    qsizetype valueEnd = i;
    if (i < text.size() && (text.at(i) == u'"' || text.at(i) == u'\'')) {
      const QChar quote = text.at(i);
      valueStart = ++i;
      while (i < text.size() && text.at(i) != quote) ++i;
      valueEnd = i;
      if (i < text.size()) ++i;
    } else {
      while (i < text.size() && text.at(i) != u'>' && !isHtmlBlank(text.at(i).unicode())) ++i;
      valueEnd = i;
    }
    if (image && tag.src.isEmpty() && attribute.compare(u"src", Qt::CaseInsensitive) == 0)
      tag.src = html_decodeEntities(text.mid(valueStart, valueEnd - valueStart)).trimmed();
  }
  tag.end = i < text.size() ? i + 1 : text.size();
  return tag;
}

// Index after the end tag of a raw text element, or the text's size.
qsizetype skipRawText(QStringView text, qsizetype from, QStringView name) {
  for (qsizetype i = from; i + 1 < text.size(); ++i) {
    if (text.at(i) != u'<' || text.at(i + 1) != u'/') continue;
    if (text.mid(i + 2).startsWith(name, Qt::CaseInsensitive)) {
      const qsizetype close = text.indexOf(u'>', i);
      return close < 0 ? text.size() : close + 1;
    }
  }
  return text.size();
}

}  // namespace

QString html_decodeEntities(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'&') {
      const auto [code, length] = readReference(text, i);
      if (length > 0) {
        appendCodePoint(out, code);
        i += length - 1;
        continue;
      }
    }
    out.append(text.at(i));
  }
  return out;
}

HtmlText html_toPlainText(QStringView html) {
  HtmlText result;
  PlainTextBuilder builder;
  qsizetype i = 0;
  while (i < html.size()) {
    const QChar c = html.at(i);
    if (c == u'<' && i + 1 < html.size()) {
      const QChar next = html.at(i + 1);
      if (next == u'!' || next == u'?') {
        // Comment, doctype or processing instruction.
        qsizetype end = -1;
        if (html.mid(i).startsWith(u"<!--")) {
          end = html.indexOf(u"-->", i + 4);
          end = end < 0 ? html.size() : end + 3;
        } else {
          end = html.indexOf(u'>', i);
          end = end < 0 ? html.size() : end + 1;
        }
        i = end;
        continue;
      }
      if (isAsciiLetter(next) || (next == u'/' && i + 2 < html.size() && isAsciiLetter(html.at(i + 2)))) {
        Tag tag = readTag(html, i);
        i = tag.end;
        if (tag.name.compare(u"br", Qt::CaseInsensitive) == 0) {
          builder.lineBreak();
        } else if (isBlockElement(tag.name)) {
          builder.blockBoundary();
        } else if (tag.name.compare(u"td", Qt::CaseInsensitive) == 0 ||
                   tag.name.compare(u"th", Qt::CaseInsensitive) == 0) {
          builder.blank();
        } else if (!tag.closing && isRawTextElement(tag.name)) {
          i = skipRawText(html, i, tag.name);
        } else if (!tag.src.isEmpty()) {
          result.images << tag.src;
        }
        continue;
      }
    }
    if (c == u'&') {
      const auto [code, length] = readReference(html, i);
      if (length > 0) {
        builder.character(code);
        i += length;
        continue;
      }
    }
    if (c.isHighSurrogate() && i + 1 < html.size() && html.at(i + 1).isLowSurrogate()) {
      builder.character(QChar::surrogateToUcs4(c, html.at(i + 1)));
      i += 2;
      continue;
    }
    builder.character(c.unicode());
    ++i;
  }
  result.text = builder.take();
  return result;
}
