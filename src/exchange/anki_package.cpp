/*
 * Reads an Anki package into a ForeignVocabulary in steps that must run in order: open the zip,
 * unpack the collection into a temporary folder, read its notes, then unpack the media those notes
 * name. PackageReader holds the state the steps share: the open file and archive, the temporary
 * folder, the bytes unpacked so far against the limit, and the first error message. Each step
 * returns false to stop the chain, and fail keeps only the first message. A media problem that
 * costs a single file (missing, damaged, or an unreadable media list) is counted as a skipped line
 * instead of failing the package. finish moves the items into the result and gives it the folder
 * through a shared pointer, so the folder outlives the reader.
 */
#include "exchange/anki_package.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "base/file_names.h"
#include "base/safe_files.h"
#include "exchange/anki_collection.h"
#include "exchange/protobuf_wire.h"
#include "exchange/zip_archive.h"
#include "resources/resource_strings.h"

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// Kept free beside what a package unpacks to, for everything else.
constexpr qint64 kSpareBytes = 16 * kMiB;

// A name for an unpacked file that stays inside its folder, whatever the
// package calls it: no separators, no control characters, no leading dot,
// at most 200 bytes.
QString safeFileName(const QString& name) {
  QString safe;
  safe.reserve(name.size());
  // Slash, backslash and control characters each become '_', so "a/b.jpg" becomes "a_b.jpg".
  for (const QChar c : name) safe.append(c == u'/' || c == u'\\' || c.unicode() < 32 ? QChar(u'_') : c);
  while (safe.startsWith(u'.')) safe[0] = u'_';
  // Only an empty input name reaches this point empty.
  if (safe.isEmpty()) safe = QStringLiteral("media");
  // The name is shortened one character at a time until it is 200 UTF-8 bytes or less. When the
  // last dot comes after index 1 and starts at most 16 characters from the end, the character
  // before the dot is removed, so the extension survives. For a 250-byte ASCII "xxx…x.mp3",
  // characters before ".mp3" go until 200 bytes remain. Otherwise the last character is removed.
  while (safe.toUtf8().size() > 200) {
    const qsizetype dot = safe.lastIndexOf(u'.');
    const qsizetype cut = dot > 1 && safe.size() - dot <= 16 ? dot - 1 : safe.size() - 1;
    safe.remove(cut, 1);
  }
  return safe;
}

// Rounds up to whole MiB: 1 byte gives "1", and 2 GiB gives "2048".
QString megabytes(qint64 bytes) { return QString::number((bytes + kMiB - 1) / kMiB); }

// readApkgFile makes one reader per package and calls read once; the members carry the state from
// each step to the next.
class PackageReader final {
 public:
  PackageReader(const QString& path, const AnkiPackageLimits& limits)
      : m_path(path), m_shown(shownFileName(path)), m_limits(limits) {}

  std::optional<ForeignVocabulary> read(QString* error) {
    // The && chain stops at the first failure. Each step needs the one before it: the open zip,
    // the folder, the collection file, and then m_notes.
    const bool ok = openArchive() && unpackCollection() && readCollection() && placeMedia();
    if (!ok) {
      if (error) *error = m_error;
      return std::nullopt;
    }
    return finish();
  }

 private:
  bool fail(const QString& message) {
    // Keeping the first message means a more general failure later cannot hide the specific cause;
    // the return value lets callers write "return fail(...)".
    if (m_error.isEmpty()) m_error = message;
    return false;
  }

  bool openArchive() {
    // fileProblem is asked first and given the missing-file message to use. Any non-empty answer
    // ends the read before the file is opened with the size cap.
    const QString problem = fileProblem(m_path, rs::format(rs::rsankifilemissing(), {m_shown}));
    if (!problem.isEmpty()) return fail(problem);
    switch (openInputFile(m_file, m_path, m_limits.totalBytes)) {
      case InputProblem::None:
        break;
      case InputProblem::TooLarge:
        return fail(rs::format(rs::rsankitoolarge(), {m_shown, megabytes(m_limits.totalBytes)}));
      case InputProblem::Missing:
        return fail(rs::format(rs::rsankifilemissing(), {m_shown}));
      case InputProblem::NotRegular:
        return fail(inputProblemMessage(InputProblem::NotRegular, m_path));
      case InputProblem::Unreadable:
        return fail(rs::format(rs::rsankifileunreadable(), {m_shown}));
    }
    QString detail;
    switch (m_zip.open(m_file, &detail)) {
      case ZipArchive::OpenResult::Ok:
        return true;
      case ZipArchive::OpenResult::NotZip:
        return fail(rs::format(rs::rsankinotazip(), {m_shown}));
      case ZipArchive::OpenResult::Damaged:
        break;
    }
    // Only Damaged reaches this point, and its message carries the archive's detail.
    return fail(rs::format(rs::rsankidamaged(), {m_shown, detail}));
  }

  // Sets the message for an entry that could not be unpacked; true only for Ok.
  bool readFailure(ZipArchive::ReadResult result, const QString& detail) {
    switch (result) {
      case ZipArchive::ReadResult::Ok:
        return true;
      case ZipArchive::ReadResult::TooLarge:
        return fail(rs::format(rs::rsankitoolarge(), {m_shown, megabytes(m_limits.totalBytes)}));
      case ZipArchive::ReadResult::LargerThanDeclared:
        return fail(rs::format(rs::rsankisizemismatch(), {m_shown}));
      case ZipArchive::ReadResult::Damaged:
        return fail(rs::format(rs::rsankidamaged(), {m_shown, detail}));
      case ZipArchive::ReadResult::SinkFailed:
        // This case names the temporary folder, since writing there is what failed, so m_folder
        // must already exist.
        return fail(rs::format(rs::rsankiunpackfailed(), {QDir::toNativeSeparators(m_folder->path()), detail}));
    }
    // Reached only for a value outside the enumeration.
    return false;
  }

  bool ensureFolder() {
    if (m_folder) return true;
    // The folder is made once and shared, so the result can keep the unpacked media alive after
    // the reader is gone.
    m_folder = std::make_shared<QTemporaryDir>();
    if (!m_folder->isValid())
      return fail(rs::format(rs::rsankiunpackfailed(), {QDir::toNativeSeparators(QDir::tempPath()), m_folder->errorString()}));
    return true;
  }

  bool ensureSpace(qint64 bytes) {
    const QStorageInfo storage(m_folder->path());
    // Needs the requested bytes plus 16 MiB free: 100 MiB fails with less than 116 MiB available.
    // The check is skipped when the storage or its free space is unknown.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < bytes + kSpareBytes)
      return fail(rs::format(rs::rsankinospace(), {QDir::toNativeSeparators(m_folder->path()), megabytes(bytes)}));
    return true;
  }

  // What the total limit still allows after every earlier successful unpack.
  qint64 budget() const { return m_limits.totalBytes - m_unpacked; }

  // Unpacks an entry into a new file of our naming, through zstd when asked.
  // Sets the message and removes the file on failure; *outcome tells why.
  bool unpack(qint64 index, const QString& target, bool zstd, ZipArchive::ReadResult* outcome = nullptr) {
    QFile out(target);
    // NewOnly refuses an existing file, so nothing already in the folder is overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      return fail(rs::format(rs::rsankiunpackfailed(), {QDir::toNativeSeparators(m_folder->path()), out.errorString()}));
    // Counts the bytes handed to the file. They are added to m_unpacked only when the whole entry
    // succeeds.
    qint64 written = 0;
    const auto write = [&out, &written](const char* data, qsizetype size) {
      written += size;
      return out.write(data, size) == size;
    };
    QString detail;
    ZipArchive::ReadResult result = ZipArchive::ReadResult::Ok;
    // For zstd, the zip read is capped by the total limit on its compressed bytes, while the
    // stream caps the decompressed output by budget().
    if (zstd) {
      ZstdStream stream(budget(), write);
      result = m_zip.read(
          index, m_limits.totalBytes, [&stream](const char* data, qsizetype size) { return stream.feed(data, size); },
          &detail);
      // The stream is finished only after a complete read; a broken read leaves the partial frame
      // unfinished.
      if (result == ZipArchive::ReadResult::Ok) stream.finish();
      // When the stream reports a problem, that result replaces the zip's, so a refused feed is
      // reported by its real reason.
      switch (stream.result()) {
        case ZstdStream::Result::Ok:
          break;
        case ZstdStream::Result::TooLarge:
          result = ZipArchive::ReadResult::TooLarge;
          break;
        case ZstdStream::Result::Damaged:
          result = ZipArchive::ReadResult::Damaged;
          detail = QStringLiteral("zstd");
          break;
        case ZstdStream::Result::SinkFailed:
          result = ZipArchive::ReadResult::SinkFailed;
          detail = out.errorString();
          break;
      }
    } else {
      result = m_zip.read(index, budget(), write, &detail);
      if (result == ZipArchive::ReadResult::SinkFailed) detail = out.errorString();
    }
    // A write that only fails on flush still turns success into SinkFailed.
    if (result == ZipArchive::ReadResult::Ok && !out.flush()) {
      result = ZipArchive::ReadResult::SinkFailed;
      detail = out.errorString();
    }
    out.close();
    if (outcome) *outcome = result;
    if (result != ZipArchive::ReadResult::Ok) {
      // The partial file is removed, so on failure nothing of the entry stays in the folder.
      out.remove();
      return readFailure(result, detail);
    }
    m_unpacked += written;
    return true;
  }

  bool unpackCollection() {
    std::optional<qint64> index;
    // The first name found wins, in this order of preference; only anki21b is zstd-compressed.
    for (const char* name : {"collection.anki21b", "collection.anki21", "collection.anki2"}) {
      index = m_zip.find(QString::fromLatin1(name));
      if (index) {
        m_newerPackage = std::strcmp(name, "collection.anki21b") == 0;
        break;
      }
    }
    if (!index) return fail(rs::format(rs::rsankinocollection(), {m_shown}));
    if (!ensureFolder()) return false;
    // The declared size is only a first check against the limit and free space; unpack still
    // enforces budget() on the actual bytes.
    const qint64 declared = m_zip.declaredSize(*index);
    if (declared > m_limits.totalBytes)
      return fail(rs::format(rs::rsankitoolarge(), {m_shown, megabytes(m_limits.totalBytes)}));
    if (!ensureSpace(declared)) return false;
    m_collection = m_folder->filePath(QStringLiteral("collection.sqlite"));
    if (!unpack(*index, m_collection, m_newerPackage)) return false;
    return true;
  }

  bool readCollection() {
    try {
      std::optional<AnkiNotes> notes = anki_readNotes(m_collection);
      if (!notes) return fail(rs::format(rs::rsankicollectionunknown(), {m_shown}));
      m_notes = std::move(*notes);
    } catch (const std::exception& e) {
      return fail(rs::format(rs::rsankicollectionunreadable(), {m_shown, QString::fromUtf8(e.what())}));
    }
    // Only the media stay.
    QFile::remove(m_collection);
    return true;
  }

  // The media list: file name -> name of its entry in the zip, and the size
  // the newer list declares (-1 where unknown). False when it is unreadable.
  bool readMediaList(QHash<QString, std::pair<QString, qint64>>* list) {
    const std::optional<qint64> index = m_zip.find(QStringLiteral("media"));
    // A package without a media list gives an empty list, so every name the notes use later counts
    // as missing.
    if (!index) return true;
    QByteArray bytes;
    QString detail;
    const ZipArchive::ReadResult result = m_zip.readAll(*index, m_limits.mediaListBytes, &bytes, &detail);
    if (result == ZipArchive::ReadResult::LargerThanDeclared) return fail(rs::format(rs::rsankisizemismatch(), {m_shown}));
    // Other failures return false without a message, which placeMedia reads as an unreadable list
    // rather than a broken package.
    if (result != ZipArchive::ReadResult::Ok) return false;
    // Newer lists are zstd-compressed protocol buffers. Each field-1 entry holds a name (field 1),
    // a size (field 2, capped at 2^62) and possibly a numeric zip name (field 255).
    if (zstd_hasMagic(bytes)) {
      QByteArray plain;
      ZstdStream stream(m_limits.mediaListBytes, [&plain](const char* data, qsizetype size) {
        plain.append(data, size);
        return true;
      });
      stream.feed(bytes.constData(), bytes.size());
      if (stream.finish() != ZstdStream::Result::Ok) return false;
      m_newerMedia = true;
      WireReader entries(plain);
      qint64 position = 0;
      while (entries.next()) {
        if (entries.field != 1 || entries.type != 2) continue;
        QString name;
        qint64 size = -1;
        std::optional<quint64> legacyName;
        WireReader entry(entries.bytes);
        while (entry.next()) {
          if (entry.field == 1 && entry.type == 2) name = QString::fromUtf8(entry.bytes);
          if (entry.field == 2 && entry.type == 0) size = static_cast<qint64>(std::min<quint64>(entry.value, 1ULL << 62));
          if (entry.field == 255 && entry.type == 0) legacyName = entry.value;
        }
        if (entry.failed()) return false;
        // Without field 255, the zip entry is named after the entry's position among the field-1
        // entries: the third entry gives "2".
        const QString zipName = QString::number(legacyName ? *legacyName : static_cast<quint64>(position));
        // Among duplicate names, the first entry wins.
        if (!name.isEmpty() && !list->contains(name)) list->insert(name, {zipName, size});
        ++position;
      }
      return !entries.failed();
    }
    QJsonParseError parseError;
    // Older lists are a JSON object from zip entry name to file name: {"0": "cat.jpg"} gives
    // cat.jpg -> ("0", -1).
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
      const QString name = it.value().toString();
      if (!name.isEmpty() && !list->contains(name)) list->insert(name, {it.key(), -1});
    }
    return true;
  }

  bool placeMedia() {
    // Every name once, in the order the items name them.
    QStringList names;
    QSet<QString> seen;
    for (const AnkiNoteMedia& media : m_notes.media) {
      for (const QString* name : {&media.image, &media.sound1, &media.sound2}) {
        if (!name->isEmpty() && !seen.contains(*name)) {
          seen.insert(*name);
          names << *name;
        }
      }
    }
    // When no item names media, the media list is never read.
    if (names.isEmpty()) return true;
    QHash<QString, std::pair<QString, qint64>> list;
    if (!readMediaList(&list)) {
      if (!m_error.isEmpty()) return false;
      // Each distinct name counts once as skipped; the items keep no media.
      m_mediaListUnreadable = names.size();
      return true;
    }
    struct Entry {
      QString name;      // as the notes give it
      QString fileName;  // as the media list gives it
      qint64 index = 0;
    };
    std::vector<Entry> entries;
    qint64 needed = 0;
    for (const QString& name : std::as_const(names)) {
      auto found = list.constFind(name);
      // Falls back to the percent-decoded name, so "caf%C3%A9.jpg" matches a list entry
      // "café.jpg".
      if (found == list.constEnd()) found = list.constFind(QUrl::fromPercentEncoding(name.toUtf8()));
      // A name in the list whose entry is absent from the zip counts as missing too.
      const std::optional<qint64> index = found == list.constEnd() ? std::nullopt : m_zip.find(found->first);
      if (!index) {
        ++m_missingMedia;
        continue;
      }
      entries.push_back({name, found.key(), *index});
      // Takes the larger of the list's size and the zip's size. One file over the total limit
      // fails the package; the sum is then checked against budget() and free space before anything
      // is written.
      const qint64 size = std::max(found->second, m_zip.declaredSize(*index));
      if (size > m_limits.totalBytes) return fail(rs::format(rs::rsankitoolarge(), {m_shown, megabytes(m_limits.totalBytes)}));
      needed += size;
    }
    if (needed > budget()) return fail(rs::format(rs::rsankitoolarge(), {m_shown, megabytes(m_limits.totalBytes)}));
    if (!ensureSpace(needed)) return false;

    QHash<QString, QString> placed;
    const QDir media(m_folder->filePath(QStringLiteral("media")));
    for (std::size_t n = 0; n < entries.size(); ++n) {
      const Entry& entry = entries[n];
      // Each file in a folder of its own, so two names made the same by
      // safeFileName cannot meet.
      const QString folder = media.filePath(QString::number(n));
      if (!QDir().mkpath(folder))
        return fail(rs::format(rs::rsforeignfoldernotcreated(), {QDir::toNativeSeparators(folder)}));
      // With n = 0 and file name cat.jpg, the target is media/0/cat.jpg inside the temporary
      // folder.
      const QString target = folder + QLatin1Char('/') + safeFileName(entry.fileName);
      ZipArchive::ReadResult outcome = ZipArchive::ReadResult::Ok;
      // Only a newer media list makes zstd possible, and then each entry is checked by its first
      // bytes.
      const bool zstd = m_newerMedia && startsWithZstd(entry.index);
      if (!unpack(entry.index, target, zstd, &outcome)) {
        // A damaged file costs its item the file; a bomb or a full disk the
        // whole package.
        if (outcome != ZipArchive::ReadResult::Damaged) return false;
        // The message from unpack is cleared, so a later failure can still set its own message
        // through fail.
        m_error.clear();
        ++m_damagedMedia;
        continue;
      }
      placed.insert(entry.name, target);
    }
    // m_notes.media runs parallel to the items by index. A name that was not placed gives an empty
    // source.
    for (std::size_t i = 0; i < m_notes.media.size(); ++i) {
      ForeignItem& item = m_notes.items[i];
      item.imageSource = placed.value(m_notes.media[i].image);
      item.soundSource1 = placed.value(m_notes.media[i].sound1);
      item.soundSource2 = placed.value(m_notes.media[i].sound2);
    }
    return true;
  }

  // Reads at most the first 4 bytes: the sink stops the read once it has them. The read's result
  // is ignored, and a shorter entry passes fewer bytes to zstd_hasMagic.
  bool startsWithZstd(qint64 index) {
    char head[4] = {};
    qsizetype got = 0;
    QString ignored;
    m_zip.read(
        index, m_limits.totalBytes,
        [&](const char* data, qsizetype size) {
          const qsizetype take = std::min<qsizetype>(size, 4 - got);
          std::memcpy(head + got, data, static_cast<std::size_t>(take));
          got += take;
          return got < 4;
        },
        &ignored);
    return zstd_hasMagic(head, got);
  }

  ForeignVocabulary finish() {
    ForeignVocabulary result;
    result.format = rs::rsankiformat();
    result.unpacked = m_folder;
    result.items = std::move(m_notes.items);
    result.language1 = m_notes.language1;
    result.language2 = m_notes.language2;
    result.skipped = m_notes.skipped;
    result.skippedWhy = m_notes.skippedWhy;
    QSet<QString> lessons;
    // Collects each lesson once, in order of first appearance; the stable sort then keeps that
    // order among names that differ only in case.
    for (const ForeignItem& item : result.items) {
      if (!lessons.contains(item.lesson)) {
        lessons.insert(item.lesson);
        result.lessons << item.lesson;
      }
    }
    std::stable_sort(result.lessons.begin(), result.lessons.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // A package of one deck (with its subdecks) is titled after it.
    if (!result.lessons.isEmpty()) {
      // The title is the first level of the first sorted lesson, kept only if every lesson is that
      // level or below it. "Spanish" and "Spanish / Verbs" give "Spanish"; adding "French" gives
      // no title.
      const QString top = result.lessons.front().section(QStringLiteral(" / "), 0, 0);
      if (std::all_of(result.lessons.begin(), result.lessons.end(), [&top](const QString& lesson) {
            return lesson == top || lesson.startsWith(top + QStringLiteral(" / "));
          }))
        result.title = top;
    }

    // Adds a count and its line only when something was left out.
    const auto skip = [&result](int count, const QString& line) {
      if (count <= 0) return;
      result.skipped += count;
      result.skippedWhy << line;
    };
    const auto number = [](qsizetype n) { return QString::number(n); };
    skip(m_missingMedia, rs::format(rs::rsankiskippedmediamissing(), {number(m_missingMedia)}));
    skip(m_damagedMedia, rs::format(rs::rsankiskippedmediadamaged(), {number(m_damagedMedia)}));
    skip(m_mediaListUnreadable, rs::format(rs::rsankiskippedmedialist(), {number(m_mediaListUnreadable)}));
    // The count is clamped to INT_MAX, while the message shows the full number.
    skip(static_cast<int>(std::min<qint64>(m_notes.furtherMedia, INT_MAX)),
         rs::format(rs::rsankiskippedmediaextra(), {number(m_notes.furtherMedia)}));
    return result;
  }

  QString m_path;
  // The file's name as messages show it.
  QString m_shown;
  AnkiPackageLimits m_limits;
  QString m_error;
  QFile m_file;
  ZipArchive m_zip;
  std::shared_ptr<QTemporaryDir> m_folder;
  QString m_collection;
  bool m_newerPackage = false;
  bool m_newerMedia = false;
  // Bytes written by successful unpacks, checked against the total limit through budget().
  qint64 m_unpacked = 0;

  AnkiNotes m_notes;
  // Names with no file in the package, damaged files, and names lost to an unreadable list; finish
  // reports each as skipped.
  int m_missingMedia = 0;
  int m_damagedMedia = 0;
  int m_mediaListUnreadable = 0;
};

}  // namespace

std::optional<ForeignVocabulary> readApkgFile(const QString& path, QString* error) {
  // Uses the default limits: 2 GiB in all and 64 MiB for the media list.
  return readApkgFile(path, error, AnkiPackageLimits());
}

std::optional<ForeignVocabulary> readApkgFile(const QString& path, QString* error, const AnkiPackageLimits& limits) {
  PackageReader reader(path, limits);
  return reader.read(error);
}
