// KVTML files of the KDE trainers, read, written as our export writes them
// and read again.
#include <QBuffer>
#include <QHash>

#include "base/safe_files.h"
#include "exchange/kvtml.h"
#include "fuzz_support.h"

namespace {

// What a text is once written: characters XML cannot carry are left out.
QString writable(const QString& text) {
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      result += c;
      result += text[++i];
      continue;
    }
    const char16_t u = c.unicode();
    if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')) continue;
    result += c;
  }
  return result;
}

bool tooLong(const ForeignVocabulary& v) {
  if (v.title.size() > kLongestInputField || v.language1.size() > kLongestInputField ||
      v.language2.size() > kLongestInputField)
    return true;
  for (const QString& lesson : v.lessons)
    if (lesson.size() > kLongestInputField) return true;
  for (const ForeignItem& f : v.items) {
    const TVocabularyItem& i = f.item;
    for (const QString* text :
         {&i.Language1, &i.Language2, &i.Synonyms1, &i.Synonyms2, &i.Pronunciation1, &i.Pronunciation2, &i.Comment})
      if (text->size() > kLongestInputField) return true;
  }
  return false;
}

// The progress of one direction as it comes back: a direction still in the
// entry box, never dated nor counted, is written as no progress.
QString direction(bool has, int box, const QString& date, int counter) {
  if (!has || box == 0 || (box == 5 && date.isEmpty() && counter == 0)) return QStringLiteral("-");
  return QStringLiteral("%1/%2/%3").arg(box).arg(date).arg(counter);
}

QString describe(const ForeignItem& f, bool cleaned) {
  const TVocabularyItem& i = f.item;
  QStringList parts;
  for (const QString* text :
       {&i.Language1, &i.Language2, &i.Synonyms1, &i.Synonyms2, &i.Pronunciation1, &i.Pronunciation2, &i.Comment})
    parts << (cleaned ? writable(*text) : *text);
  parts << direction(f.hasProgress, i.Box12, i.LastLearned12, i.Counter12)
        << direction(f.hasProgress, i.Box21, i.LastLearned21, i.Counter21);
  return parts.join(QChar(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ensureApplication();
  QBuffer input;
  input.setData(fuzz::bytes(data, size));
  input.open(QIODevice::ReadOnly);
  QString error;
  const std::optional<ForeignVocabulary> read = readKvtml(input, QString(), QStringLiteral("f.kvtml"), &error);
  FUZZ_CHECK(read.has_value() != !error.isEmpty());
  if (!read) return 0;

  KvtmlExport exported;
  exported.title = read->title;
  exported.language1 = read->language1;
  exported.language2 = read->language2;
  QHash<QString, std::size_t> lessonAt;
  for (const QString& name : read->lessons) {
    FUZZ_CHECK(!name.isEmpty() && !lessonAt.contains(name));
    lessonAt.insert(name, exported.lessons.size());
    exported.lessons.push_back({name, {}});
  }
  for (const ForeignItem& f : read->items) {
    // Every item names a listed lesson, no media without a folder, and
    // progress only in boxes with well-formed dates.
    FUZZ_CHECK(lessonAt.contains(f.lesson));
    FUZZ_CHECK(f.imageSource.isEmpty() && f.soundSource1.isEmpty() && f.soundSource2.isEmpty());
    FUZZ_CHECK(!f.item.Language1.trimmed().isEmpty() || !f.item.Language2.trimmed().isEmpty());
    for (const int box : {f.item.Box12, f.item.Box21}) FUZZ_CHECK(box >= 0 && box <= 5);
    for (const QString* date : {&f.item.LastLearned12, &f.item.LastLearned21})
      FUZZ_CHECK(date->isEmpty() || (date->size() == 19 && !kvtml_fileDate(*date).isEmpty()));
    TVocabularyItem item = f.item;
    if (!f.hasProgress || item.Box12 == 0) item.Box12 = 5;
    if (!f.hasProgress || item.Box21 == 0) item.Box21 = 5;
    exported.lessons[lessonAt.value(f.lesson)].items.push_back(item);
  }

  QBuffer output;
  output.open(QIODevice::WriteOnly);
  FUZZ_CHECK(kvtml_write(output, exported));
  output.close();
  output.open(QIODevice::ReadOnly);
  const std::optional<ForeignVocabulary> again = readKvtml(output, QString(), QStringLiteral("f.kvtml"), &error);
  if (!again) {
    // Only joined texts (comments of both languages, synonyms, nested
    // lesson names) may grow past what the reader takes.
    FUZZ_CHECK(tooLong(*read));
    return 0;
  }
  FUZZ_CHECK(again->format == QStringLiteral("KVTML 2"));
  FUZZ_CHECK(again->title == writable(read->title).trimmed());
  FUZZ_CHECK(again->language1 == writable(read->language1).trimmed());
  FUZZ_CHECK(again->language2 == writable(read->language2).trimmed());
  // Lesson by lesson the same items in the same order; an item whose texts
  // were only characters XML cannot carry is dropped as empty.
  QHash<QString, QStringList> before;
  QHash<QString, QStringList> after;
  for (const KvtmlExport::Lesson& lesson : exported.lessons) {
    for (const TVocabularyItem& item : lesson.items) {
      if (writable(item.Language1).trimmed().isEmpty() && writable(item.Language2).trimmed().isEmpty()) continue;
      ForeignItem written;
      written.item = item;
      written.hasProgress = true;
      before[writable(lesson.name).trimmed()] << describe(written, true);
    }
  }
  for (const ForeignItem& f : again->items) after[f.lesson] << describe(f, false);
  FUZZ_CHECK(before == after);
  return 0;
}
