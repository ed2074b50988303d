// Writing chosen lessons of the open vocabulary file as KVTML 2.
#include <QHash>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>

#include "base/helper_functions.h"
#include "base/safe_files.h"
#include "data/database.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "exchange/kvtml.h"
#include "resources/resource_strings.h"

// The chosen lessons become the entries of data.lessons in grid order. Items are then placed into
// them through lessonOf, so an item whose lesson ID is not in a chosen row is dropped.
KvtmlExport kvtml_loadExport(const std::vector<std::int64_t>& lessonIds, const QStringList& lessonNames,
                             const std::vector<char>& checkedLessons, const std::vector<char>* checkedItems) {
  KvtmlExport data;
  data.title = trimText(db_getSetting(QStringLiteral("Title")));
  data.language1 = getLanguageDescription(true);
  data.language2 = getLanguageDescription(false);

  // The same choice of lessons as the export's vocabulary grid.
  const size_t count = std::min({lessonIds.size(), static_cast<size_t>(lessonNames.size()), checkedLessons.size()});
  QSet<QString> chosenNames;
  // all stays true only when every row within count is checked, and then the query needs no lesson
  // filter.
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    if (checkedLessons[i])
      chosenNames.insert(trimText(lessonNames.at(static_cast<qsizetype>(i))));
    else
      all = false;
  }
  // With nothing checked, or an empty grid, the export keeps its title and languages but has no
  // lessons.
  if (chosenNames.isEmpty()) return data;
  std::vector<std::int64_t> chosenIds;
  QHash<std::int64_t, size_t> lessonOf;
  for (size_t i = 0; i < count; ++i) {
    // A row is chosen by its trimmed name, so an unchecked " Verbs" joins a checked "Verbs", and
    // each such row gets a Lesson entry of its own.
    if (!chosenNames.contains(trimText(lessonNames.at(static_cast<qsizetype>(i))))) continue;
    chosenIds.push_back(lessonIds[i]);
    lessonOf.insert(lessonIds[i], data.lessons.size());
    // The grid name is kept untrimmed, as the container name.
    data.lessons.push_back({lessonNames.at(static_cast<qsizetype>(i)), {}});
  }
  // Whole items (progress too), filtered and ordered as the export's
  // vocabulary grid lists them (export_vocabularyStatement), so its checks
  // fit. Lessons enter the statement as computed IDs, never as names.
  QString lessonFilter;
  if (!all) {
    QStringList ids;
    for (const std::int64_t id : chosenIds) ids.append(QString::number(id));
    // Only numbers from the grid enter the statement; for chosen IDs 3 and 7 this gives "AND
    // Vocabulary.LessonsID IN (3,7) ".
    lessonFilter = QStringLiteral("AND Vocabulary.LessonsID IN (%1) ").arg(ids.join(QLatin1Char(',')));
  }
  TVocabularyItemArray items;
  db_loadVocabularyArray(QStringLiteral("select Vocabulary.* from Vocabulary, Lessons where Vocabulary.LessonsID = "
                                        "Lessons.LessonsID ") +
                             lessonFilter + QStringLiteral("order by Name asc, VocabularyID asc"),
                         items);
  // The item checks are used only when their count equals the number of loaded items; otherwise
  // every item is kept.
  const bool filter = checkedItems && checkedItems->size() == items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    if (filter && !(*checkedItems)[i]) continue;
    const auto lesson = lessonOf.constFind(items[i].LessonsID);
    // Items are moved out of the local array, and each lesson keeps the query's order of name,
    // then VocabularyID.
    if (lesson != lessonOf.constEnd()) data.lessons[lesson.value()].items.push_back(std::move(items[i]));
  }
  return data;
}

namespace {

// Characters XML 1.0 cannot carry (control characters other than tab and
// line breaks, U+FFFE, U+FFFF, halves of surrogate pairs) are left out.
QString xmlText(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      result += c;
      result += text[++i];
      continue;
    }
    if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF) continue;
    if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
    result += c;
  }
  return result;
}

// A reader turns every line break into a line feed; a carriage return is
// kept as a character reference, so texts come back as they were.
void writeText(QXmlStreamWriter& xml, const QString& element, const QString& text) {
  xml.writeStartElement(element);
  // Text is split on carriage returns and "&#13;" is written between the pieces, so "a\r\nb" is
  // written as "a", the reference, then "\nb". Tab and line feed stay plain characters.
  const QStringList pieces = xmlText(text).split(u'\r');
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) xml.writeEntityReference(QStringLiteral("#13"));
    // An empty piece writes nothing, so a text of one carriage return is written as the reference
    // alone.
    if (!pieces[i].isEmpty()) xml.writeCharacters(pieces[i]);
  }
  xml.writeEndElement();
}

void writeOptional(QXmlStreamWriter& xml, const QString& element, const QString& text) {
  // Empty optional fields are left out, while writeText always writes its element, even when the
  // text is empty.
  if (!text.isEmpty()) writeText(xml, element, text);
}

// The progress of one direction as the grade of the answer's translation
// asked from the other one.
void writeGrade(QXmlStreamWriter& xml, const QString& fromId, int box, const QString& lastLearned, int counter) {
  const QString date = kvtml_fileDate(lastLearned);
  // Box 5 with counter 0 and no date writes nothing. Box 5 with counter 2 writes grade 1 and count
  // 2, and box 3 writes grade 3.
  if (date.isEmpty() && counter <= 0 && box == 5) return;  // new: no grade, as those trainers write it
  xml.writeStartElement(QStringLiteral("grade"));
  xml.writeAttribute(QStringLiteral("fromid"), fromId);
  xml.writeTextElement(QStringLiteral("currentgrade"), QString::number(kvtml_gradeFromBox(box)));
  // A negative counter is written as 0.
  xml.writeTextElement(QStringLiteral("count"), QString::number(std::max(counter, 0)));
  if (!date.isEmpty()) xml.writeTextElement(QStringLiteral("date"), date);
  xml.writeEndElement();
}

}  // namespace

bool kvtml_write(QIODevice& device, const KvtmlExport& data) {
  QXmlStreamWriter xml(&device);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeDTD(QStringLiteral("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
  xml.writeStartElement(QStringLiteral("kvtml"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));

  xml.writeStartElement(QStringLiteral("information"));
  xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Wortholm"));
  writeText(xml, QStringLiteral("title"), data.title);
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("identifiers"));
  // Identifier 0 names language 1 and identifier 1 names language 2; the translations refer to
  // them through first and second.
  const QString* languages[] = {&data.language1, &data.language2};
  for (int i = 0; i < 2; ++i) {
    xml.writeStartElement(QStringLiteral("identifier"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(i));
    writeText(xml, QStringLiteral("name"), *languages[i]);
    xml.writeEndElement();
  }
  xml.writeEndElement();

  const QString first = QStringLiteral("0");
  const QString second = QStringLiteral("1");
  xml.writeStartElement(QStringLiteral("entries"));
  // Entry IDs run on across all lessons. The lessons section below starts again at 0 and walks the
  // same lessons and items, so each container lists exactly its own entries without the IDs being
  // stored.
  int id = 0;
  for (const KvtmlExport::Lesson& lesson : data.lessons) {
    for (const TVocabularyItem& item : lesson.items) {
      xml.writeStartElement(QStringLiteral("entry"));
      xml.writeAttribute(QStringLiteral("id"), QString::number(id++));
      xml.writeStartElement(QStringLiteral("translation"));
      xml.writeAttribute(QStringLiteral("id"), first);
      writeText(xml, QStringLiteral("text"), item.Language1);
      writeOptional(xml, QStringLiteral("comment"), item.Comment);
      writeOptional(xml, QStringLiteral("pronunciation"), item.Pronunciation1);
      writeOptional(xml, QStringLiteral("synonym"), item.Synonyms1);
      // Language 1's translation holds the 2->1 progress, graded as asked from identifier 1;
      // language 2's translation below holds 1->2, asked from identifier 0.
      writeGrade(xml, second, item.Box21, item.LastLearned21, item.Counter21);
      xml.writeEndElement();
      xml.writeStartElement(QStringLiteral("translation"));
      xml.writeAttribute(QStringLiteral("id"), second);
      writeText(xml, QStringLiteral("text"), item.Language2);
      writeOptional(xml, QStringLiteral("pronunciation"), item.Pronunciation2);
      writeOptional(xml, QStringLiteral("synonym"), item.Synonyms2);
      writeGrade(xml, first, item.Box12, item.LastLearned12, item.Counter12);
      xml.writeEndElement();
      xml.writeEndElement();
    }
  }
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("lessons"));
  id = 0;
  for (const KvtmlExport::Lesson& lesson : data.lessons) {
    xml.writeStartElement(QStringLiteral("container"));
    writeText(xml, QStringLiteral("name"), lesson.name);
    xml.writeTextElement(QStringLiteral("inpractice"), QStringLiteral("true"));
    for (size_t i = 0; i < lesson.items.size(); ++i) {
      xml.writeEmptyElement(QStringLiteral("entry"));
      xml.writeAttribute(QStringLiteral("id"), QString::number(id++));
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  // False when a write to the device failed.
  return !xml.hasError();
}

bool writeKvtmlFile(const QString& path, const KvtmlExport& data, QString* error) {
  const auto fail = [&](const QString& message) {
    if (error) *error = message;
    return false;
  };
  // The open vocabulary file is passed as a path the output must not be, so an export cannot
  // overwrite it.
  if (const QString problem = outputFileProblem(path, {db_getFileName()}); !problem.isEmpty()) return fail(problem);
  StagedFile file(path);
  if (!file.open()) return fail(file.errorString());
  if (!kvtml_write(file.device(), data)) {
    // Discarding drops the staged part, so a failed write leaves any existing file as it was.
    file.discard();
    return fail(rs::rsoutputfilenotwritten());
  }
  // Committing puts the staged file in place, and a failure there is reported with the file's own
  // message.
  if (!file.commit()) return fail(file.errorString());
  return true;
}
