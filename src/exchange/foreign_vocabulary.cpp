/*
 * Summarises foreign vocabulary for the preview and writes it into the open vocabulary file.
 * summarizeForeignVocabulary only counts: items per lesson and distinct media paths, without
 * touching the disk. importForeignVocabulary first counts the lessons the file lacks. It then
 * copies media through two MediaCopier instances, one per folder, and keeps or resets each item's
 * progress. Everything goes to db_addVocabularyItemsToLessons in one call, and when that fails
 * every copy made is removed again.
 */
#include "exchange/foreign_vocabulary.h"

#include "base/helper_functions.h"
#include "base/preferences.h"
#include "base/safe_files.h"
#include "data/file_directories.h"
#include "data/lessons.h"
#include "resources/resource_strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

ForeignSummary summarizeForeignVocabulary(const ForeignVocabulary& vocabulary) {
  ForeignSummary summary;
  QHash<QString, std::size_t> index;
  // Finds or appends a lesson's row, with index mapping the exact name to its position. Listed
  // lessons therefore come first, and lessons named only by items follow in order of first
  // appearance.
  const auto lessonRow = [&](const QString& name) -> ForeignSummary::Lesson& {
    auto found = index.constFind(name);
    if (found == index.constEnd()) {
      found = index.insert(name, summary.lessons.size());
      summary.lessons.push_back({name, 0});
    }
    return summary.lessons[found.value()];
  };
  // Registers listed lessons first, so lessons without items appear with a count of 0.
  for (const QString& name : vocabulary.lessons) lessonRow(name);
  // Counts each distinct path once: two items sharing one image count as 1 image. Both languages'
  // sound paths share one set.
  QSet<QString> images;
  QSet<QString> sounds;
  for (const ForeignItem& item : vocabulary.items) {
    ++lessonRow(item.lesson).items;
    ++summary.items;
    if (item.hasProgress) ++summary.withProgress;
    if (!item.imageSource.isEmpty()) images.insert(item.imageSource);
    if (!item.soundSource1.isEmpty()) sounds.insert(item.soundSource1);
    if (!item.soundSource2.isEmpty()) sounds.insert(item.soundSource2);
  }
  summary.images = static_cast<int>(images.size());
  summary.sounds = static_cast<int>(sounds.size());
  return summary;
}

namespace {

// Sizes are compared before anything is opened. A file that cannot be opened counts as different,
// so its name is treated as taken.
bool sameBytes(const QString& a, const QString& b) {
  QFile first(a);
  QFile second(b);
  if (first.size() != second.size()) return false;
  if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
  while (!first.atEnd()) {
    if (first.read(1 << 16) != second.read(1 << 16)) return false;
  }
  return true;
}

// Copies media into one folder under their own names, each source once,
// and can take back what it copied.
class MediaCopier {
 public:
  explicit MediaCopier(QString folder) : m_folder(std::move(folder)) {}

  // The name the item refers to, or "" when the file could not be placed
  // (the reason is in problems()).
  QString place(const QString& source) {
    if (source.isEmpty()) return {};
    // Failures are cached too, as an empty name, so a file that cannot be placed is reported once
    // and not tried again.
    const auto done = m_placed.constFind(source);
    if (done != m_placed.constEnd()) return done.value();
    const QString name = copy(source);
    m_placed.insert(source, name);
    return name;
  }

  // Removes only files this copier created; files found already present and reused stay.
  void removeCopies() {
    for (const QString& path : std::as_const(m_copies)) QFile::remove(path);
    m_copies.clear();
  }
  int copied() const { return static_cast<int>(m_copies.size()); }
  const QStringList& problems() const { return m_problems; }

 private:
  QString copy(const QString& source) {
    const InputProblem problem = checkInputFile(source);
    if (problem != InputProblem::None) {
      m_problems << rs::format(rs::rsforeignmedianotcopied(), {QDir::toNativeSeparators(source)});
      return {};
    }
    // The folder is created only when a file passes checkInputFile, so an import without media
    // creates no folder.
    if (!QDir().mkpath(m_folder)) {
      m_problems << rs::format(rs::rsforeignfoldernotcreated(), {QDir::toNativeSeparators(m_folder)});
      return {};
    }
    // Only the last part of the name is ever used: a name from a file must
    // not lead the copy out of the folder.
    const QFileInfo info(source);
    // completeBaseName keeps everything before the last dot: "a.b.png" gives base "a.b" and suffix
    // "png".
    QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    if (base.isEmpty()) base = QStringLiteral("media");
    const QString dot = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
    // Tries "word.png", then "word (2).png" and so on, up to 9999. A dangling symlink counts as
    // taken even though exists() misses it. A regular file with the same bytes is reused and not
    // recorded as a copy.
    for (int n = 1; n < 10000; ++n) {
      const QString name = n == 1 ? base + dot : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(dot);
      const QString target = m_folder + QLatin1Char('/') + name;
      const QFileInfo there(target);
      if (there.exists() || there.isSymLink()) {
        if (there.isFile() && sameBytes(source, target)) return name;
        continue;
      }
      // A failed copy ends the search at once, and the file is reported as not copied.
      if (!QFile::copy(source, target)) break;
      m_copies << target;
      return name;
    }
    m_problems << rs::format(rs::rsforeignmedianotcopied(), {QDir::toNativeSeparators(source)});
    return {};
  }

  QString m_folder;
  QHash<QString, QString> m_placed;
  QStringList m_copies;
  QStringList m_problems;
};

bool validBox(int box) { return box >= 1 && box <= 5; }

}  // namespace

std::optional<ForeignImportResult> importForeignVocabulary(const ForeignVocabulary& vocabulary,
                                                           ForeignProgress progressChoice,
                                                           const std::function<void(int)>& progress) {
  const auto report = [&](std::size_t done, std::size_t all, int from, int to) {
    // Maps done of all onto from..to, multiplying before dividing so small fractions are not lost.
    // An empty list reports nothing.
    if (progress && all > 0) progress(from + static_cast<int>((to - from) * done / all));
  };
  ForeignImportResult result;

  // Lessons new to the file, counted before anything is written.
  QSet<QString> names;
  // Names are trimmed as the import joins lessons. The count is taken before writing, since
  // afterwards every name exists.
  for (const QString& name : vocabulary.lessons) names.insert(trimText(name));
  for (const ForeignItem& item : vocabulary.items) names.insert(trimText(item.lesson));
  for (const QString& name : std::as_const(names))
    if (!db_existsLesson(name)) ++result.lessonsCreated;

  MediaCopier images(getImageDirectory());
  MediaCopier sounds(getPronunciationDirectory());
  const int startingBox = getStartingBox();
  TVocabularyItemArray items;
  QStringList lessons;
  items.reserve(vocabulary.items.size());
  lessons.reserve(static_cast<qsizetype>(vocabulary.items.size()));
  for (std::size_t i = 0; i < vocabulary.items.size(); ++i) {
    const ForeignItem& foreign = vocabulary.items[i];
    TVocabularyItem& item = items.emplace_back(foreign.item);
    // Zeroed so the database gives the item and its lesson link new IDs.
    item.VocabularyID = 0;
    item.LessonsID = 0;
    // The item refers to the copy's name in the folder, or to nothing when there was no file or it
    // could not be placed.
    item.ImageFilename = images.place(foreign.imageSource);
    item.PronunciationFilename1 = sounds.place(foreign.soundSource1);
    item.PronunciationFilename2 = sounds.place(foreign.soundSource2);
    // Progress is kept only when chosen and the reader mapped any. Even then a box outside 1..5,
    // such as 7, goes to the starting box while dates and counters stay.
    const bool keep = progressChoice == ForeignProgress::Keep && foreign.hasProgress;
    if (!keep || !validBox(item.Box12)) item.Box12 = startingBox;
    if (!keep || !validBox(item.Box21)) item.Box21 = startingBox;
    if (!keep) {
      item.LastLearned12.clear();
      item.LastLearned21.clear();
      item.Counter12 = 0;
      item.Counter21 = 0;
    }
    lessons.append(foreign.lesson);
    // Copying takes 0..400 of the progress range, reported every 4096 items; the database write
    // takes the rest up to 1000.
    if (i % 4096 == 0) report(i, vocabulary.items.size(), 0, 400);
  }
  if (progress) progress(400);
  // lessons runs parallel to items, index by index, giving each item's lesson name as the file had
  // it.
  if (!db_addVocabularyItemsToLessons(items, lessons, vocabulary.lessons)) {
    images.removeCopies();
    sounds.removeCopies();
    return std::nullopt;
  }
  if (progress) progress(1000);
  result.items = static_cast<int>(items.size());
  result.filesCopied = images.copied() + sounds.copied();
  // Problems from both copiers, images first.
  result.problems = images.problems() + sounds.problems();
  return result;
}
