/*
 * Turns HTML fragments into plain text and decodes character references. html_toPlainText returns
 * input unchanged when isPlain says nothing would change. Otherwise it scans once from left to
 * right, feeding text runs, decoded references and the effects of tags to PlainTextBuilder, which
 * collapses blanks and trims line breaks; img sources are collected on the way. readTag and
 * tagRole decide what each tag does, while raw-text elements, comments and doctypes are skipped
 * whole. Named references come from a table built once, on first use.
 */
#include "exchange/html_text.h"

#include <QHash>

#include <array>
#include <string_view>
#include <utility>

namespace {

// The named character references of HTML 4, plus &apos;; &lang; and &rang;
// as browsers read them today.
const QHash<QString, char32_t>& namedEntities() {
  // Built on the first call only; the initialisation of a function-local static runs once.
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
    // Index i maps to U+00A0 + i: "nbsp" at 0 is 0xA0 and "yuml" at 95 is 0xFF.
    for (std::size_t i = 0; i < latin1.size(); ++i)
      entities.insert(QString::fromLatin1(latin1[i]), static_cast<char32_t>(0xA0 + i));
    // The Greek letters in code point order; U+03A2 has no capital.
    static const std::array<const char*, 25> greekCapitals = {
        "Alpha", "Beta", "Gamma", "Delta",   "Epsilon", "Zeta", "Eta", "Theta", "Iota",
        "Kappa", "Lambda", "Mu", "Nu",       "Xi",      "Omicron", "Pi", "Rho", nullptr,
        "Sigma", "Tau", "Upsilon", "Phi",    "Chi",     "Psi",  "Omega"};
    // A capital at index i maps to 0x391 + i, and its name with the first letter lowered maps to
    // 0x3B1 + i ("Alpha" → "alpha"). The empty slot keeps later letters aligned.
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

// Stands for references to zero, to surrogates or to values beyond Unicode; such references are
// still consumed.
constexpr char32_t kReplacement = 0xFFFD;
// Longest named reference looked at; the longest name has 8 letters.
constexpr qsizetype kLongestReference = 12;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// The ASCII blanks; the no-break space 0xA0 is checked separately wherever it counts as a blank.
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
    // With "&#x41;", the digits 4 and 1 build 0x41.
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
    // No digits, the end of the text, or no ';' means no reference, so "&#65" stays literal. For
    // "&#65;", the ';' is at index 4 and the length is 5.
    if (i == digitsStart || i >= end || text.at(i) != u';') return {0, 0};
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = kReplacement;
    return {value, i + 1 - at};
  }
  // The scan stops 14 characters after the '&', so at most 12 letters or digits followed by ';'
  // can form a name; anything longer is no reference.
  const qsizetype end = std::min(text.size(), at + kLongestReference + 2);
  const qsizetype nameStart = i;
  while (i < end && (isAsciiLetter(text.at(i)) || isAsciiDigit(text.at(i)))) ++i;
  if (i == nameStart || i >= end || text.at(i) != u';') return {0, 0};
  // The lookup is case-sensitive: "&AMP;" is not found and stays literal.
  const auto found = namedEntities().constFind(text.mid(nameStart, i - nameStart).toString());
  if (found == namedEntities().constEnd()) return {0, 0};
  return {found.value(), i + 1 - at};
}

void appendCodePoint(QString& out, char32_t c) {
  // Code points above U+FFFF, such as U+1F600, become a surrogate pair in the UTF-16 string.
  if (QChar::requiresSurrogates(c)) {
    out.append(QChar(QChar::highSurrogate(c)));
    out.append(QChar(QChar::lowSurrogate(c)));
  } else {
    out.append(QChar(static_cast<char16_t>(c)));
  }
}

// Neither markup, a reference nor a blank.
bool isOrdinary(QChar c) {
  const char16_t u = c.unicode();
  // 0xA0 is excluded so a no-break space goes through character() and collapses like any other
  // blank.
  return u != u'<' && u != u'&' && u != 0xA0 && !isHtmlBlank(u);
}

// Builds the text: blanks collapsed, lines trimmed.
class PlainTextBuilder {
 public:
  explicit PlainTextBuilder(qsizetype capacity) { m_text.reserve(capacity); }
  // Characters that are neither markup, references nor blanks.
  void run(QStringView text) {
    // A pending blank becomes one space only between text on the same line. At a line start it is
    // dropped, so "a   b" gives "a b" and leading blanks vanish.
    if (m_blank && !lineEmpty()) m_text.append(u' ');
    m_blank = false;
    m_text.append(text);
  }
  void character(char32_t c) {
    // Decoded blanks and no-break spaces only mark a pending blank, just like literal ones.
    if (isHtmlBlank(c) || c == 0xA0) {
      m_blank = true;
      return;
    }
    if (m_blank && !lineEmpty()) m_text.append(u' ');
    m_blank = false;
    appendCodePoint(m_text, c);
  }
  void lineBreak() {
    // Always adds a line, so two br tags in a row leave an empty line. Clearing the pending blank
    // drops blanks before the break.
    m_text.append(u'\n');
    m_blank = false;
  }
  void blockBoundary() {
    // Breaks only a line that holds text, so nested blocks such as "<div><p>" give a single break.
    if (!lineEmpty()) lineBreak();
  }
  // Table cells are kept apart by one blank rather than a line.
  void blank() { m_blank = true; }
  QString take() {
    // Leading and trailing line breaks are cut off. A pending blank at the end is never written,
    // so trailing blanks vanish too. The text is moved out, leaving the builder empty.
    qsizetype end = m_text.size();
    while (end > 0 && m_text.at(end - 1) == u'\n') --end;
    m_text.truncate(end);
    qsizetype begin = 0;
    while (begin < end && m_text.at(begin) == u'\n') ++begin;
    if (begin > 0) m_text.remove(0, begin);
    return std::move(m_text);
  }

 private:
  bool lineEmpty() const { return m_text.isEmpty() || m_text.back() == u'\n'; }
  QString m_text;
  bool m_blank = false;
};

// What a tag does to the text.
enum class TagRole { Inline, LineBreak, Block, Cell, RawText, Image };

TagRole tagRole(QStringView name) {
  // Names are ASCII letters and digits; lower-cased into a small buffer.
  char lower[12] = {};
  // Names of 12 characters or more are Inline without comparing; the longest listed name,
  // "figcaption", has 10.
  if (name.size() >= qsizetype(sizeof lower)) return TagRole::Inline;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    lower[i] = static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
  }
  const std::string_view tag(lower, static_cast<std::size_t>(name.size()));
  static constexpr std::string_view kBlocks[] = {
      "address", "article", "aside", "blockquote", "dd", "div", "dl", "dt", "figcaption", "figure",
      "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "li", "main", "nav", "ol", "p",
      "pre", "section", "table", "tr", "ul"};
  if (tag == "br") return TagRole::LineBreak;
  if (tag == "img") return TagRole::Image;
  if (tag == "td" || tag == "th") return TagRole::Cell;
  // The contents of these elements are skipped up to their end tag, never shown.
  if (tag == "script" || tag == "style" || tag == "head" || tag == "title") return TagRole::RawText;
  for (const std::string_view block : kBlocks)
    if (tag == block) return TagRole::Block;
  return TagRole::Inline;
}

struct Tag {
  QStringView name;
  TagRole role = TagRole::Inline;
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
  tag.role = tagRole(tag.name);
  // A source is read only from an opening img tag.
  const bool image = !tag.closing && tag.role == TagRole::Image;
  // Attributes: name, optionally "=" and a value in quotes or up to a blank.
  while (i < text.size() && text.at(i) != u'>') {
    const QChar c = text.at(i);
    // Blanks and '/' between attributes are skipped, so "<br/>" and "<img src=a />" parse.
    if (isHtmlBlank(c.unicode()) || c == u'/') {
      ++i;
      continue;
    }
    const qsizetype attributeStart = i;
    while (i < text.size() && text.at(i) != u'=' && text.at(i) != u'>' && !isHtmlBlank(text.at(i).unicode())) ++i;
    const QStringView attribute = text.mid(attributeStart, i - attributeStart);
    while (i < text.size() && isHtmlBlank(text.at(i).unicode())) ++i;
    // An attribute without '=' has no value; the loop carries on at the current character.
    if (i >= text.size() || text.at(i) != u'=') continue;
    ++i;
    while (i < text.size() && isHtmlBlank(text.at(i).unicode())) ++i;
    qsizetype valueStart = i;
    qsizetype valueEnd = i;
    // A quoted value may hold '>' and blanks. An unclosed quote runs to the end of the text, and
    // the tag ends there.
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
    // Everything up to the end tag, markup included, is dropped: "<script>a<b</script>x" leaves
    // "x". Without an end tag, the rest of the text goes.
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
  // Decodes references and copies everything else unchanged, without collapsing blanks. A '&' that
  // starts no reference is kept as it is.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'&') {
      const auto [code, length] = readReference(text, i);
      if (length > 0) {
        appendCodePoint(out, code);
        // One less than the length, since the loop adds one more.
        i += length - 1;
        continue;
      }
    }
    out.append(text.at(i));
  }
  return out;
}

// Whether the text comes out as it is: no markup, no reference, no blank
// that would be dropped or joined.
bool isPlain(QStringView text) {
  // "a b" is plain, but "a  b", " a", "a " and "a\tb" are not, because their blanks would be
  // dropped or turned into a space. Empty text is plain.
  bool blankBefore = true;  // a blank at the start is dropped
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'<' || u == u'&' || u == 0xA0) return false;
    const bool blank = isHtmlBlank(u);
    if (blank && (blankBefore || u != u' ')) return false;
    blankBefore = blank;
  }
  return !blankBefore || text.isEmpty();
}

HtmlText html_toPlainText(QStringView html) {
  HtmlText result;
  // Input that is already plain is returned as a copy without building anything.
  if (isPlain(html)) {
    result.text = html.toString();
    return result;
  }
  PlainTextBuilder builder(html.size());
  qsizetype i = 0;
  while (i < html.size()) {
    const QChar c = html.at(i);
    if (c == u'<' && i + 1 < html.size()) {
      const QChar next = html.at(i + 1);
      if (next == u'!' || next == u'?') {
        // Comment, doctype or processing instruction.
        qsizetype end = -1;
        // A comment ends at "-->", anything else at the next '>'; without an end, the rest of the
        // text is skipped.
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
      // A tag needs a letter after '<' or '</', so "a < b" and "<3" stay text.
      if (isAsciiLetter(next) || (next == u'/' && i + 2 < html.size() && isAsciiLetter(html.at(i + 2)))) {
        Tag tag = readTag(html, i);
        i = tag.end;
        switch (tag.role) {
          case TagRole::LineBreak:
            builder.lineBreak();
            break;
          case TagRole::Block:
            builder.blockBoundary();
            break;
          case TagRole::Cell:
            builder.blank();
            break;
          case TagRole::RawText:
            // An opening raw-text tag skips its contents; a stray closing one does nothing.
            if (!tag.closing) i = skipRawText(html, i, tag.name);
            break;
          case TagRole::Image:
            if (!tag.src.isEmpty()) result.images << tag.src;
            break;
          case TagRole::Inline:
            break;
        }
        continue;
      }
    }
    // A decoded reference goes through the blank rules: "&nbsp;" becomes a pending blank.
    if (c == u'&') {
      const auto [code, length] = readReference(html, i);
      if (length > 0) {
        builder.character(code);
        i += length;
        continue;
      }
    }
    // Ordinary characters are appended as one run rather than one at a time.
    if (isOrdinary(c)) {
      qsizetype end = i + 1;
      while (end < html.size() && isOrdinary(html.at(end))) ++end;
      builder.run(html.mid(i, end - i));
      i = end;
      continue;
    }
    // What is left: blanks, no-break spaces, a '&' that is no reference and a '<' that starts no
    // tag.
    builder.character(c.unicode());
    ++i;
  }
  result.text = builder.take();
  return result;
}
