// Reading KVTML files into the in-memory form every foreign import shares.
#include "exchange/kvtml.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QTime>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>

#include "base/file_names.h"
#include "base/helper_functions.h"
#include "base/safe_files.h"
#include "resources/resource_strings.h"

int kvtml_boxFromGrade(int grade, bool practised) {
  if (grade >= 1) return std::max(1, 6 - grade);
  return practised ? 5 : 0;
}

int kvtml_gradeFromBox(int box) { return 6 - std::clamp(box, 1, 5); }

namespace {

bool isDigits(QStringView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The value of a run of decimal digits, or -1 (no locale-aware conversion:
// this runs for every date of a file).
int digitsValue(QStringView text) {
  if (!isDigits(text)) return -1;
  int value = 0;
  for (const QChar c : text) value = value * 10 + (c.unicode() - u'0');
  return value;
}

QString storedForm(const QDateTime& moment) {
  if (!moment.isValid() || moment.date().year() < 1000 || moment.date().year() > 9999) return {};
  return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// "YYYY-MM-DD?hh:mm:ss" (with the separator given, optionally followed by a
// fraction of a second) naming a real day and time, read digit by digit.
bool isPlainDateTime(QStringView text, QChar separator) {
  if (text.size() < 19 || text[10] != separator || text[4] != u'-' || text[7] != u'-' || text[13] != u':' ||
      text[16] != u':')
    return false;
  if (text.size() > 19 && !(text[19] == u'.' && isDigits(text.mid(20)))) return false;
  const int year = digitsValue(text.mid(0, 4));
  const int month = digitsValue(text.mid(5, 2));
  const int day = digitsValue(text.mid(8, 2));
  const int hour = digitsValue(text.mid(11, 2));
  const int minute = digitsValue(text.mid(14, 2));
  const int second = digitsValue(text.mid(17, 2));
  if (year < 1000 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return false;
  return QDate::isValid(year, month, day) && QTime::isValid(hour, minute, second, 0);
}

}  // namespace

QString kvtml_storedDate(const QString& date) {
  const QString text = date.trimmed();
  if (text.isEmpty()) return {};
  // A local time without zone is taken as written, digit for digit: going
  // through QDateTime would move a time in the hour a clock change skips.
  for (const QChar separator : {QChar(u'T'), QChar(u' ')}) {
    if (isPlainDateTime(text, separator)) return text.left(10) + QLatin1Char(' ') + text.mid(11, 8);
  }
  QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
  if (!moment.isValid()) {
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid()) return {};
    moment = day.startOfDay();
  }
  return storedForm(moment.toLocalTime());
}

QString kvtml_fileDate(const QString& stored) {
  const QString text = stored.trimmed();
  // The stored digits, not a moment: see kvtml_storedDate.
  if (text.size() != 19 || !isPlainDateTime(text, QChar(u' '))) return {};
  return text.left(10) + QLatin1Char('T') + text.mid(11, 8);
}

namespace {

// Containers nested deeper than this join the lesson of their ancestor at
// this depth: no trainer nests that deep, and a name path stays bounded.
constexpr int kDeepestLesson = 32;
// All lesson names built from nested containers together, in characters.
constexpr qsizetype kLessonNamesBudget = 32 * kLongestInputField;

struct Grade {
  QString fromId;
  int grade = 0;
  qint64 count = 0;
  QString date;  // stored form
};

struct Translation {
  QString id;
  QString text;
  QString comment;
  QString pronunciation;
  QStringList synonyms;
  qsizetype synonymCharacters = 0;  // of those taken from pairs
  QString image;
  QString sound;
  std::vector<Grade> grades;
};

struct Entry {
  std::vector<Translation> translations;
  qsizetype lesson = -1;  // index into the lesson slots
};

// A container (or an older file's lesson) that may become a lesson: one with
// entries, or one with neither entries nor containers inside.
struct LessonSlot {
  qsizetype parent = -1;
  QString name;  // its own part of the name
  bool used = false;
};

struct Reference {
  QString entry;
  QString translation;
};

class KvtmlReader {
 public:
  KvtmlReader(QIODevice& device, QString shownName) : m_xml(&device), m_shownName(std::move(shownName)) {
    m_xml.setNamespaceProcessing(false);
  }

  std::optional<ForeignVocabulary> read(const QString& mediaFolder, QString* error);

 private:
  // The text of the current element and of every element inside it.
  QString readText();
  qint64 readNumber();
  void readInformation();
  void readIdentifiers();
  void readEntries();
  void readTranslation(Translation& translation);
  void readGrade(Grade& grade);
  void readLessons();
  void readPairs();
  void readOldLesson();
  void readOldEntry();
  Translation* translation(Entry& entry, const QString& id);
  qsizetype entryIndex(const QString& id) const;
  qsizetype newSlot(qsizetype parent, const QString& name);
  void noteEntry(const QString& entryId, qsizetype slot);

  std::optional<ForeignVocabulary> assemble(const QString& mediaFolder, QString* error);
  QString lessonName(qsizetype slot);
  QString mediaPath(const QString& reference, const QString& folder);

  QXmlStreamReader m_xml;
  QString m_shownName;
  bool m_tooLong = false;
  bool m_oldFormat = false;
  bool m_newFormat = false;
  QString m_title;
  QString m_author;
  std::vector<std::pair<QString, QString>> m_identifiers;  // id, name
  QString m_oldLanguages[2];
  std::vector<Entry> m_entries;
  // Entries by id. Ids are nearly always their position ("0", "1", ...),
  // which needs no table: only other ids are kept in m_otherIds.
  std::vector<char> m_idIsPosition;
  QHash<QString, qsizetype> m_otherIds;
  std::vector<LessonSlot> m_slots;
  std::vector<std::pair<QString, qsizetype>> m_memberships;  // entry id, slot, in file order
  QHash<QString, qsizetype> m_oldLessons;                    // lesson number of an older file -> slot
  std::vector<QString> m_oldMembership;                      // per entry of an older file
  std::vector<std::pair<Reference, Reference>> m_synonymPairs;
  QHash<qsizetype, QString> m_names;
  qsizetype m_nameCharacters = 0;
  QHash<QString, QString> m_media;
  int m_mediaRefused = 0;
};

QString KvtmlReader::readText() {
  QString text;
  int depth = 1;
  while (depth > 0 && !m_xml.atEnd()) {
    switch (m_xml.readNext()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (text.isEmpty())
          text = m_xml.text().toString();
        else
          text += m_xml.text();
        if (text.size() > kLongestInputField) {
          m_tooLong = true;
          m_xml.raiseError(QStringLiteral("text too long"));
          return {};
        }
        break;
      default:
        break;
    }
  }
  return text;
}

// A count or grade: 0 for anything but a number, clamped to the int range.
qint64 KvtmlReader::readNumber() {
  const QString text = readText();
  const QStringView digits = QStringView(text).trimmed();
  if (isDigits(digits) && digits.size() <= 9) return digitsValue(digits);
  return std::clamp<qint64>(digits.toLongLong(), 0, INT_MAX);
}

void KvtmlReader::readInformation() {
  while (m_xml.readNextStartElement()) {
    if (m_xml.name() == u"title")
      m_title = readText();
    else if (m_xml.name() == u"author")
      m_author = readText();
    else
      m_xml.skipCurrentElement();
  }
}

void KvtmlReader::readIdentifiers() {
  while (m_xml.readNextStartElement()) {
    if (m_xml.name() != u"identifier") {
      m_xml.skipCurrentElement();
      continue;
    }
    const QString id = m_xml.attributes().value(QLatin1String("id")).toString().trimmed();
    QString name;
    QString locale;
    while (m_xml.readNextStartElement()) {
      if (m_xml.name() == u"name")
        name = readText().trimmed();
      else if (m_xml.name() == u"locale")
        locale = readText().trimmed();
      else
        m_xml.skipCurrentElement();
    }
    m_identifiers.emplace_back(id, name.isEmpty() ? locale : name);
  }
}

Translation* KvtmlReader::translation(Entry& entry, const QString& id) {
  for (Translation& t : entry.translations)
    if (t.id == id) return &t;
  entry.translations.emplace_back().id = id;
  return &entry.translations.back();
}

// The number an id written as a plain decimal number ("0", "17", not "017")
// stands for, or -1.
qsizetype positionOf(QStringView id) {
  if (id.isEmpty() || id.size() > 12 || (id.size() > 1 && id[0] == u'0')) return -1;
  qsizetype number = 0;
  for (const QChar c : id) {
    if (c < u'0' || c > u'9') return -1;
    number = number * 10 + (c.unicode() - u'0');
  }
  return number;
}

qsizetype KvtmlReader::entryIndex(const QString& id) const {
  const qsizetype position = positionOf(id);
  if (position >= 0 && position < static_cast<qsizetype>(m_idIsPosition.size()) &&
      m_idIsPosition[static_cast<size_t>(position)])
    return position;
  return m_otherIds.value(id, -1);
}

void KvtmlReader::readEntries() {
  while (m_xml.readNextStartElement()) {
    if (m_xml.name() != u"entry") {
      m_xml.skipCurrentElement();
      continue;
    }
    const QString id = m_xml.attributes().value(QLatin1String("id")).toString().trimmed();
    Entry entry;
    while (m_xml.readNextStartElement()) {
      if (m_xml.name() == u"translation")
        readTranslation(*translation(entry, m_xml.attributes().value(QLatin1String("id")).toString().trimmed()));
      else
        m_xml.skipCurrentElement();
    }
    // The first entry of an id counts; a lesson names it by that id.
    const auto at = static_cast<qsizetype>(m_entries.size());
    // An id met before keeps naming the earlier entry.
    const bool isPosition = positionOf(id) == at && !m_otherIds.contains(id);
    m_idIsPosition.resize(static_cast<size_t>(at), 0);  // entries of the older form have no id
    m_idIsPosition.push_back(isPosition ? 1 : 0);
    if (!isPosition && entryIndex(id) < 0) m_otherIds.insert(id, at);
    m_entries.push_back(std::move(entry));
  }
}

void KvtmlReader::readTranslation(Translation& translation) {
  while (m_xml.readNextStartElement()) {
    const QStringView name = m_xml.name();
    if (name == u"text") {
      translation.text = readText();
    } else if (name == u"comment") {
      translation.comment = readText();
    } else if (name == u"pronunciation") {
      translation.pronunciation = readText();
    } else if (name == u"synonym") {
      // Older files hold the synonym's text; newer ones list pairs of
      // translations in <synonyms> below the document element instead.
      const QString text = readText().trimmed();
      if (!text.isEmpty()) translation.synonyms.append(text);
    } else if (name == u"image") {
      translation.image = readText().trimmed();
    } else if (name == u"sound") {
      translation.sound = readText().trimmed();
    } else if (name == u"grade") {
      Grade& grade = translation.grades.emplace_back();
      grade.fromId = m_xml.attributes().value(QLatin1String("fromid")).toString().trimmed();
      readGrade(grade);
    } else {
      m_xml.skipCurrentElement();
    }
  }
}

void KvtmlReader::readGrade(Grade& grade) {
  while (m_xml.readNextStartElement()) {
    const QStringView name = m_xml.name();
    if (name == u"currentgrade")
      grade.grade = static_cast<int>(std::min<qint64>(readNumber(), 7));
    else if (name == u"count")
      grade.count = readNumber();
    else if (name == u"date")
      grade.date = kvtml_storedDate(readText());
    else
      m_xml.skipCurrentElement();
  }
}

qsizetype KvtmlReader::newSlot(qsizetype parent, const QString& name) {
  m_slots.push_back({parent, name, false});
  return static_cast<qsizetype>(m_slots.size()) - 1;
}

void KvtmlReader::noteEntry(const QString& entryId, qsizetype slot) {
  m_slots[static_cast<size_t>(slot)].used = true;
  m_memberships.emplace_back(entryId, slot);
}

// Containers inside containers, followed with a stack of our own rather than
// by recursion, so a file nested a hundred thousand deep cannot exhaust the
// call stack.
void KvtmlReader::readLessons() {
  struct Frame {
    qsizetype slot = -1;
    bool hasContainers = false;
  };
  std::vector<Frame> frames;
  int beyond = 0;  // containers open below the deepest frame
  const auto slotOf = [&](Frame& frame, qsizetype level) {
    if (frame.slot < 0) frame.slot = newSlot(level > 0 ? frames[static_cast<size_t>(level - 1)].slot : -1, {});
    return frame.slot;
  };
  while (!m_xml.atEnd()) {
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (frames.empty()) return;  // </lessons>
      if (beyond > 0) {
        --beyond;
        continue;
      }
      Frame& frame = frames.back();
      if (!frame.hasContainers)
        m_slots[static_cast<size_t>(slotOf(frame, static_cast<qsizetype>(frames.size()) - 1))].used = true;
      frames.pop_back();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QStringView name = m_xml.name();
    if (name == u"container") {
      if (!frames.empty()) {
        // The parent's slot first, so lessons keep the order of the file.
        slotOf(frames.back(), static_cast<qsizetype>(frames.size()) - 1);
        frames.back().hasContainers = true;
      }
      if (frames.size() < static_cast<size_t>(kDeepestLesson) && beyond == 0)
        frames.emplace_back();
      else
        ++beyond;
    } else if (frames.empty()) {
      m_xml.skipCurrentElement();
    } else if (name == u"name" && beyond == 0) {
      // Names are joined only at the end, so a name after the entries or
      // the containers inside still counts.
      const QString own = readText().trimmed();
      QString& slotName =
          m_slots[static_cast<size_t>(slotOf(frames.back(), static_cast<qsizetype>(frames.size()) - 1))].name;
      if (slotName.isEmpty()) slotName = own;
    } else if (name == u"entry" || name == u"containerentry") {
      const QString id = m_xml.attributes().value(QLatin1String("id")).toString().trimmed();
      noteEntry(id, slotOf(frames.back(), static_cast<qsizetype>(frames.size()) - 1));
      m_xml.skipCurrentElement();
    } else {
      m_xml.skipCurrentElement();
    }
  }
}

// <pair><entry id="3"><translation id="0"/></entry><entry id="8"><translation id="0"/></entry></pair>
void KvtmlReader::readPairs() {
  while (m_xml.readNextStartElement()) {
    if (m_xml.name() != u"pair") {
      m_xml.skipCurrentElement();
      continue;
    }
    std::vector<Reference> ends;
    while (m_xml.readNextStartElement()) {
      if (m_xml.name() != u"entry") {
        m_xml.skipCurrentElement();
        continue;
      }
      Reference reference{m_xml.attributes().value(QLatin1String("id")).toString().trimmed(), {}};
      while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"translation" && reference.translation.isEmpty())
          reference.translation = m_xml.attributes().value(QLatin1String("id")).toString().trimmed();
        m_xml.skipCurrentElement();
      }
      ends.push_back(std::move(reference));
    }
    if (ends.size() == 2) m_synonymPairs.emplace_back(ends[0], ends[1]);
  }
}

// KVTML 1: <lesson><desc no="1">Name</desc>...</lesson>
void KvtmlReader::readOldLesson() {
  m_oldFormat = true;
  while (m_xml.readNextStartElement()) {
    if (m_xml.name() != u"desc") {
      m_xml.skipCurrentElement();
      continue;
    }
    const QString number = m_xml.attributes().value(QLatin1String("no")).toString().trimmed();
    const qsizetype slot = newSlot(-1, readText().trimmed());
    m_slots[static_cast<size_t>(slot)].used = true;  // listed even when empty
    if (!m_oldLessons.contains(number)) m_oldLessons.insert(number, slot);
  }
}

// KVTML 1: <e m="lesson"><o l="en" r="remark" p="pron" y="synonym">..</o>
// <t l="de" g="from;to" c="from;to" d="from;to">..</t></e>. The translation's
// "from" values are for being asked from the original (our 1->2), "to" the
// other way; dates are seconds since 1970.
void KvtmlReader::readOldEntry() {
  m_oldFormat = true;
  Entry entry;
  entry.translations.resize(2);
  entry.translations[0].id = QStringLiteral("0");
  entry.translations[1].id = QStringLiteral("1");
  const QString lesson = m_xml.attributes().value(QLatin1String("m")).toString().trimmed();
  const auto pairPart = [](QStringView value, int part) {
    const QList<QStringView> parts = value.split(u';');
    return parts.size() > part ? parts[part].trimmed() : QStringView();
  };
  bool haveOriginal = false;
  bool haveTranslation = false;
  while (m_xml.readNextStartElement()) {
    const bool original = m_xml.name() == u"o";
    // Further translations (<t> after the first) are languages 3, 4, ...
    if ((!original && m_xml.name() != u"t") || (original ? haveOriginal : haveTranslation)) {
      m_xml.skipCurrentElement();
      continue;
    }
    (original ? haveOriginal : haveTranslation) = true;
    const QXmlStreamAttributes attributes = m_xml.attributes();
    Translation& t = entry.translations[original ? 0 : 1];
    t.comment = attributes.value(QLatin1String("r")).toString();
    t.pronunciation = attributes.value(QLatin1String("p")).toString();
    if (const QString synonym = attributes.value(QLatin1String("y")).toString().trimmed(); !synonym.isEmpty())
      t.synonyms << synonym;
    const QString language = attributes.value(QLatin1String("l")).toString().trimmed();
    QString& known = m_oldLanguages[original ? 0 : 1];
    if (known.isEmpty()) known = language;
    if (!original) {
      // Part 0 is the translation asked from the original, part 1 the
      // original asked from the translation.
      for (int part = 0; part < 2; ++part) {
        const QStringView grade = pairPart(attributes.value(QLatin1String("g")), part);
        const QStringView count = pairPart(attributes.value(QLatin1String("c")), part);
        const QStringView date = pairPart(attributes.value(QLatin1String("d")), part);
        if (grade.isEmpty() && count.isEmpty() && date.isEmpty()) continue;
        Grade& g = entry.translations[part == 0 ? 1 : 0].grades.emplace_back();
        g.fromId = part == 0 ? QStringLiteral("0") : QStringLiteral("1");
        g.grade = std::clamp(grade.toInt(), 0, 7);
        g.count = std::clamp<qint64>(count.toLongLong(), 0, INT_MAX);
        const qint64 seconds = date.toLongLong();
        if (seconds > 0) g.date = storedForm(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime());
      }
    }
    t.text = readText();
  }
  m_entries.push_back(std::move(entry));
  m_oldMembership.resize(m_entries.size());
  m_oldMembership.back() = lesson;
}

std::optional<ForeignVocabulary> KvtmlReader::read(const QString& mediaFolder, QString* error) {
  const auto fail = [&](const QString& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  if (!m_xml.readNextStartElement() || m_xml.name() != u"kvtml")
    return fail(rs::format(rs::rskvtmlnotkvtml(), {m_shownName}));
  const QXmlStreamAttributes root = m_xml.attributes();
  const QString version = root.value(QLatin1String("version")).toString().trimmed();
  m_newFormat = version.startsWith(u'2');
  m_title = root.value(QLatin1String("title")).toString();
  m_author = root.value(QLatin1String("author")).toString();
  while (m_xml.readNextStartElement()) {
    const QStringView name = m_xml.name();
    if (name == u"information") {
      readInformation();
    } else if (name == u"identifiers") {
      readIdentifiers();
    } else if (name == u"entries") {
      m_newFormat = true;
      readEntries();
    } else if (name == u"lessons") {
      readLessons();
    } else if (name == u"synonyms") {
      readPairs();
    } else if (name == u"lesson") {
      readOldLesson();
    } else if (name == u"e") {
      readOldEntry();
    } else {
      m_xml.skipCurrentElement();
    }
  }
  // Whatever follows the document element must still be well-formed.
  while (!m_xml.atEnd()) m_xml.readNext();
  if (m_tooLong) return fail(rs::format(rs::rsfieldtoolong(), {m_shownName}));
  if (m_xml.hasError())
    return fail(rs::format(rs::rskvtmlmalformed(), {m_shownName, QString::number(m_xml.lineNumber())}));
  return assemble(mediaFolder, error);
}

QString KvtmlReader::lessonName(qsizetype slot) {
  if (slot < 0) return rs::rskvtmlimportedlesson();
  if (const auto known = m_names.constFind(slot); known != m_names.constEnd()) return known.value();
  std::vector<const QString*> parts;
  qsizetype length = 0;
  for (qsizetype at = slot; at >= 0; at = m_slots[static_cast<size_t>(at)].parent) {
    const QString& own = m_slots[static_cast<size_t>(at)].name;
    parts.push_back(&own);
    length += (own.isEmpty() ? 14 : own.size()) + 3;
  }
  m_nameCharacters += length;
  if (m_nameCharacters > kLessonNamesBudget) return {};
  const QString unnamed = rs::rskvtmlunnamedlesson();
  QString name;
  name.reserve(length);
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (!name.isEmpty()) name += QStringLiteral(" / ");
    name += (*part)->isEmpty() ? unnamed : **part;
  }
  m_names.insert(slot, name);
  return name;
}

// A picture or sound the file names, as the absolute path of a regular file
// inside the file's folder tree (links resolved first), or "" when it is
// none: a missing file, one outside that tree, a web address.
QString KvtmlReader::mediaPath(const QString& reference, const QString& folder) {
  if (reference.isEmpty()) return {};
  if (const auto known = m_media.constFind(reference); known != m_media.constEnd()) return known.value();
  QString result;
  QString path = reference;
  bool usable = !folder.isEmpty();
  if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
    const QUrl url(path);
    path = url.isLocalFile() ? url.toLocalFile() : QString();
  } else if (const qsizetype colon = path.indexOf(u':'); colon > 1 && !path.left(colon).contains(u'/')) {
    usable = false;  // another scheme ("http:" and the like)
  }
  if (usable && !path.isEmpty()) {
    path.replace(u'\\', u'/');
    const QString root = QFileInfo(folder).canonicalFilePath();
    const auto resolve = [&](const QString& name) {
      return QFileInfo(QDir::isAbsolutePath(name) ? name : folder + QLatin1Char('/') + name).canonicalFilePath();
    };
    QString target = resolve(path);
    // A relative address may be written with its special characters encoded.
    if (target.isEmpty() && path.contains(u'%')) target = resolve(QUrl::fromPercentEncoding(path.toUtf8()));
    if (!root.isEmpty() && !target.isEmpty() &&
        target.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/')) &&
        checkInputFile(target) == InputProblem::None)
      result = target;
  }
  if (result.isEmpty()) ++m_mediaRefused;
  m_media.insert(reference, result);
  return result;
}

std::optional<ForeignVocabulary> KvtmlReader::assemble(const QString& mediaFolder, QString* error) {
  ForeignVocabulary vocabulary;
  vocabulary.format = m_newFormat || !m_oldFormat ? QStringLiteral("KVTML 2") : QStringLiteral("KVTML 1");
  vocabulary.title = trimText(m_title);
  vocabulary.author = trimText(m_author);

  QString ids[2] = {QStringLiteral("0"), QStringLiteral("1")};
  if (m_oldFormat && !m_newFormat) {
    vocabulary.language1 = m_oldLanguages[0];
    vocabulary.language2 = m_oldLanguages[1];
  } else {
    if (!m_identifiers.empty()) ids[0] = m_identifiers[0].first;
    if (m_identifiers.size() > 1)
      ids[1] = m_identifiers[1].first;
    else if (ids[1] == ids[0])
      ids[1] = QStringLiteral("0");
    if (!m_identifiers.empty()) vocabulary.language1 = m_identifiers[0].second;
    if (m_identifiers.size() > 1) vocabulary.language2 = m_identifiers[1].second;
  }

  // Lesson of every entry: the first container naming it.
  for (const auto& [id, slot] : m_memberships) {
    const qsizetype found = entryIndex(id);
    if (found < 0) continue;
    Entry& entry = m_entries[static_cast<size_t>(found)];
    if (entry.lesson < 0) entry.lesson = slot;
  }
  for (size_t i = 0; i < m_oldMembership.size() && i < m_entries.size(); ++i)
    if (const auto slot = m_oldLessons.constFind(m_oldMembership[i]); slot != m_oldLessons.constEnd())
      m_entries[i].lesson = slot.value();

  const auto side = [&](Entry& entry, int language) -> Translation* {
    for (Translation& t : entry.translations)
      if (t.id == ids[language]) return &t;
    return nullptr;
  };
  for (const auto& [first, second] : m_synonymPairs) {
    const qsizetype a = entryIndex(first.entry);
    const qsizetype b = entryIndex(second.entry);
    if (a < 0 || b < 0 || first.translation != second.translation) continue;
    for (const int language : {0, 1}) {
      if (first.translation != ids[language]) continue;
      Translation* x = side(m_entries[static_cast<size_t>(a)], language);
      Translation* y = side(m_entries[static_cast<size_t>(b)], language);
      if (!x || !y) continue;
      // Each pair copies a text that may be long: a file naming one entry in
      // many pairs would otherwise grow far beyond its own size.
      const auto add = [&](Translation& to, const Translation& from) {
        const QString text = from.text.trimmed();
        if (text.isEmpty()) return true;
        to.synonymCharacters += text.size() + 2;
        if (to.synonymCharacters > kLongestInputField) return false;
        to.synonyms.append(text);
        return true;
      };
      if (!add(*x, *y) || !add(*y, *x)) {
        if (error) *error = rs::format(rs::rsfieldtoolong(), {m_shownName});
        return std::nullopt;
      }
    }
  }

  // Items lesson by lesson in the order of the file, then those in none.
  // Within a lesson the order of its container, as the trainers show it;
  // older files have no such list and keep the order of the entries.
  std::vector<std::vector<qsizetype>> bySlot(m_slots.size());
  std::vector<qsizetype> unplaced;
  std::vector<char> placed(m_entries.size(), 0);
  for (const auto& [id, slot] : m_memberships) {
    const qsizetype found = entryIndex(id);
    if (found < 0) continue;
    const auto index = static_cast<size_t>(found);
    if (placed[index] || m_entries[index].lesson != slot) continue;
    placed[index] = 1;
    bySlot[static_cast<size_t>(slot)].push_back(found);
  }
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (placed[i]) continue;
    const qsizetype slot = m_entries[i].lesson;
    (slot >= 0 ? bySlot[static_cast<size_t>(slot)] : unplaced).push_back(static_cast<qsizetype>(i));
  }
  int empty = 0;
  vocabulary.items.reserve(m_entries.size());
  const auto take = [&](qsizetype index, const QString& lesson) {
    Entry& entry = m_entries[static_cast<size_t>(index)];
    const Translation* one = side(entry, 0);
    const Translation* two = side(entry, 1);
    static const Translation none;
    if (!one) one = &none;
    if (!two) two = &none;
    if (one->text.trimmed().isEmpty() && two->text.trimmed().isEmpty()) {
      ++empty;
      return;
    }
    ForeignItem& foreign = vocabulary.items.emplace_back();
    foreign.lesson = lesson;
    TVocabularyItem& item = foreign.item;
    item.Language1 = one->text;
    item.Language2 = two->text;
    item.Synonyms1 = one->synonyms.join(QStringLiteral(", "));
    item.Synonyms2 = two->synonyms.join(QStringLiteral(", "));
    item.Pronunciation1 = one->pronunciation;
    item.Pronunciation2 = two->pronunciation;
    item.Comment = one->comment;
    if (!two->comment.trimmed().isEmpty() && two->comment.trimmed() != one->comment.trimmed())
      item.Comment = item.Comment.trimmed().isEmpty() ? two->comment : item.Comment + QLatin1Char('\n') + two->comment;
    foreign.imageSource = mediaPath(one->image, mediaFolder);
    if (foreign.imageSource.isEmpty()) foreign.imageSource = mediaPath(two->image, mediaFolder);
    foreign.soundSource1 = mediaPath(one->sound, mediaFolder);
    foreign.soundSource2 = mediaPath(two->sound, mediaFolder);
    // Direction 1->2 is language 2's translation asked from language 1.
    const auto progress = [&](const Translation& answer, const QString& from, int& box, QString& date, int& counter) {
      const Grade* chosen = nullptr;
      for (const Grade& g : answer.grades) {
        if (g.fromId == from) {
          chosen = &g;
          break;
        }
        if (g.fromId.isEmpty() && !chosen) chosen = &g;
      }
      box = 0;
      date.clear();
      counter = 0;
      if (!chosen) return false;
      box = kvtml_boxFromGrade(chosen->grade, chosen->count > 0 || !chosen->date.isEmpty());
      if (box == 0) return false;
      date = chosen->date;
      counter = static_cast<int>(chosen->count);
      return true;
    };
    const bool forward = progress(*two, ids[0], item.Box12, item.LastLearned12, item.Counter12);
    const bool backward = progress(*one, ids[1], item.Box21, item.LastLearned21, item.Counter21);
    foreign.hasProgress = forward || backward;
  };

  for (size_t slot = 0; slot < m_slots.size(); ++slot) {
    if (!m_slots[slot].used) continue;
    const QString name = lessonName(static_cast<qsizetype>(slot));
    if (name.isEmpty()) {
      if (error) *error = rs::format(rs::rskvtmllessonnamestoolong(), {m_shownName});
      return std::nullopt;
    }
    if (!vocabulary.lessons.contains(name)) vocabulary.lessons.append(name);
    for (const qsizetype index : bySlot[slot]) take(index, name);
  }
  if (!unplaced.empty()) {
    const QString name = lessonName(-1);
    const size_t before = vocabulary.items.size();
    for (const qsizetype index : unplaced) take(index, name);
    if (vocabulary.items.size() > before && !vocabulary.lessons.contains(name)) vocabulary.lessons.append(name);
  }
  if (empty > 0) {
    vocabulary.skipped += empty;
    vocabulary.skippedWhy.append(rs::format(rs::rskvtmlskippedempty(), {QString::number(empty)}));
  }
  if (m_mediaRefused > 0)
    vocabulary.skippedWhy.append(rs::format(rs::rskvtmlmediarefused(), {QString::number(m_mediaRefused)}));
  return vocabulary;
}

}  // namespace

std::optional<ForeignVocabulary> readKvtml(QIODevice& device, const QString& mediaFolder, const QString& shownName,
                                           QString* error) {
  KvtmlReader reader(device, shownName);
  return reader.read(mediaFolder, error);
}

std::optional<ForeignVocabulary> readKvtmlFile(const QString& path, QString* error) {
  QFile file;
  const QString shown = shownFileName(path);
  const InputProblem problem = openInputFile(file, path);
  if (problem != InputProblem::None) {
    if (error) {
      if (problem == InputProblem::Missing)
        *error = rs::format(rs::rskvtmlfiledoesnotexist(), {shown});
      else if (problem == InputProblem::Unreadable)
        *error = rs::format(rs::rskvtmlfilenotreadable(), {shown});
      else
        *error = inputProblemMessage(problem, path);
    }
    return std::nullopt;
  }
  // Media are looked for beside the file itself, also when it was reached
  // through a link.
  const QFileInfo info(path);
  const QString real = info.canonicalFilePath();
  const QString folder = real.isEmpty() ? info.absolutePath() : QFileInfo(real).absolutePath();
  return readKvtml(file, folder, shown, error);
}
