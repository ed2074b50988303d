#include "exchange/anki_package.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <sqlite3.h>

#include "base/file_names.h"
#include "base/safe_files.h"
#include "data/connection.h"
#include "exchange/anki_notes.h"
#include "exchange/protobuf_wire.h"
#include "exchange/zip_archive.h"
#include "resources/resource_strings.h"

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// Kept free beside what a package unpacks to, for everything else.
constexpr qint64 kSpareBytes = 16 * kMiB;
constexpr qint64 kDefaultDeck = 1;

// The rows of one statement read straight through the C interface: the
// large tables are read column by column, and SQLiteCpp's columns each copy
// a shared pointer. Errors throw, as SQLiteCpp's do.
class Rows final {
 public:
  Rows(SQLite::Database& database, const char* sql) : m_database(database.getHandle()) {
    if (sqlite3_prepare_v2(m_database, sql, -1, &m_statement, nullptr) != SQLITE_OK) fail();
  }
  ~Rows() { sqlite3_finalize(m_statement); }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;

  bool next() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) fail();
    return false;
  }
  qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
  QString text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
  }

 private:
  [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(m_database)); }
  sqlite3* m_database;
  sqlite3_stmt* m_statement = nullptr;
};

enum class NoteKind { Standard, Cloze, ImageOcclusion, Other };

struct NoteType {
  QString name;
  NoteKind kind = NoteKind::Other;
  QStringList fields;
};

// The kind of note type from its type (0 standard, 1 cloze) and the stock
// type it was made from (6 image occlusion, which newer versions mark cloze).
NoteKind noteKind(qint64 type, qint64 stockKind) {
  if (stockKind == 6) return NoteKind::ImageOcclusion;
  if (type == 0) return NoteKind::Standard;
  if (type == 1) return NoteKind::Cloze;
  return NoteKind::Other;
}

struct Card {
  int ord = 0;
  qint64 id = 0;
  AnkiCardState state;
};

struct NoteCards {
  qint64 deck = kDefaultDeck;  // of the first card
  bool hasCard = false;
  std::optional<Card> forward;   // template 0: language 1 asked
  std::optional<Card> backward;  // template 1: language 2 asked
};

// An item waiting for its media to be unpacked.
struct PendingMedia {
  QString image;
  QString sound1;
  QString sound2;
};

// A name for an unpacked file that stays inside its folder, whatever the
// package calls it: no separators, no control characters, no leading dot,
// at most 200 bytes.
QString safeFileName(const QString& name) {
  QString safe;
  safe.reserve(name.size());
  for (const QChar c : name) safe.append(c == u'/' || c == u'\\' || c.unicode() < 32 ? QChar(u'_') : c);
  while (safe.startsWith(u'.')) safe[0] = u'_';
  if (safe.isEmpty()) safe = QStringLiteral("media");
  while (safe.toUtf8().size() > 200) {
    const qsizetype dot = safe.lastIndexOf(u'.');
    const qsizetype cut = dot > 1 && safe.size() - dot <= 16 ? dot - 1 : safe.size() - 1;
    safe.remove(cut, 1);
  }
  return safe;
}

QString megabytes(qint64 bytes) { return QString::number((bytes + kMiB - 1) / kMiB); }

class PackageReader final {
 public:
  PackageReader(const QString& path, const AnkiPackageLimits& limits)
      : m_path(path), m_shown(shownFileName(path)), m_limits(limits) {}

  std::optional<ForeignVocabulary> read(QString* error) {
    const bool ok = openArchive() && unpackCollection() && readCollection() && placeMedia();
    if (!ok) {
      if (error) *error = m_error;
      return std::nullopt;
    }
    finish();
    return std::move(m_result);
  }

 private:
  bool fail(const QString& message) {
    if (m_error.isEmpty()) m_error = message;
    return false;
  }

  bool openArchive() {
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
    return fail(rs::format(rs::rsankidamaged(), {m_shown, detail}));
  }

  // The message for an entry that could not be unpacked, or false when the
  // reading stopped because the sink failed (its message is set already).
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
        return fail(rs::format(rs::rsankiunpackfailed(), {QDir::toNativeSeparators(m_folder->path()), detail}));
    }
    return false;
  }

  bool ensureFolder() {
    if (m_folder) return true;
    m_folder = std::make_shared<QTemporaryDir>();
    if (!m_folder->isValid())
      return fail(rs::format(rs::rsankiunpackfailed(), {QDir::toNativeSeparators(QDir::tempPath()), m_folder->errorString()}));
    return true;
  }

  bool ensureSpace(qint64 bytes) {
    const QStorageInfo storage(m_folder->path());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < bytes + kSpareBytes)
      return fail(rs::format(rs::rsankinospace(), {QDir::toNativeSeparators(m_folder->path()), megabytes(bytes)}));
    return true;
  }

  qint64 budget() const { return m_limits.totalBytes - m_unpacked; }

  // Unpacks an entry into a new file of our naming, through zstd when asked.
  // Sets the message and removes the file on failure; `result` tells why.
  bool unpack(qint64 index, const QString& target, bool zstd, ZipArchive::ReadResult* outcome = nullptr) {
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      return fail(rs::format(rs::rsankiunpackfailed(), {QDir::toNativeSeparators(m_folder->path()), out.errorString()}));
    qint64 written = 0;
    const auto write = [&out, &written](const char* data, qsizetype size) {
      written += size;
      return out.write(data, size) == size;
    };
    QString detail;
    ZipArchive::ReadResult result = ZipArchive::ReadResult::Ok;
    if (zstd) {
      ZstdStream stream(budget(), write);
      result = m_zip.read(
          index, m_limits.totalBytes, [&stream](const char* data, qsizetype size) { return stream.feed(data, size); },
          &detail);
      if (result == ZipArchive::ReadResult::Ok) stream.finish();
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
    if (result == ZipArchive::ReadResult::Ok && !out.flush()) {
      result = ZipArchive::ReadResult::SinkFailed;
      detail = out.errorString();
    }
    out.close();
    if (outcome) *outcome = result;
    if (result != ZipArchive::ReadResult::Ok) {
      out.remove();
      return readFailure(result, detail);
    }
    m_unpacked += written;
    return true;
  }

  bool unpackCollection() {
    std::optional<qint64> index;
    for (const char* name : {"collection.anki21b", "collection.anki21", "collection.anki2"}) {
      index = m_zip.find(QString::fromLatin1(name));
      if (index) {
        m_newerPackage = std::strcmp(name, "collection.anki21b") == 0;
        break;
      }
    }
    if (!index) return fail(rs::format(rs::rsankinocollection(), {m_shown}));
    if (!ensureFolder()) return false;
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
      const auto database = dbx::openConnection(m_collection, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
      readModelsAndDecks(*database);
      if (m_noteTypes.isEmpty()) return fail(rs::format(rs::rsankicollectionunknown(), {m_shown}));
      readCards(*database);
      readNotes(*database);
    } catch (const std::exception& e) {
      return fail(rs::format(rs::rsankicollectionunreadable(), {m_shown, QString::fromUtf8(e.what())}));
    }
    // Only the media stay.
    QFile::remove(m_collection);
    return true;
  }

  static bool hasTable(SQLite::Database& database, const char* name) {
    SQLite::Statement query(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, name);
    return query.executeStep();
  }

  void readModelsAndDecks(SQLite::Database& database) {
    QString models;
    QString decks;
    if (hasTable(database, "col")) {
      SQLite::Statement query(database, "SELECT * FROM col LIMIT 1");
      if (query.executeStep()) {
        for (int i = 0; i < query.getColumnCount(); ++i) {
          const std::string name = query.getColumnName(i);
          if (name == "models") models = dbx::text(query.getColumn(i));
          if (name == "decks") decks = dbx::text(query.getColumn(i));
        }
      }
    }
    if (hasTable(database, "notetypes")) {
      SQLite::Statement types(database, "SELECT id, name, config FROM notetypes");
      while (types.executeStep()) {
        NoteType type;
        type.name = dbx::text(types.getColumn(1));
        qint64 kind = 0;
        qint64 stock = 0;
        const SQLite::Column config = types.getColumn(2);
        WireReader reader(QByteArrayView(static_cast<const char*>(config.getBlob()), config.getBytes()));
        while (reader.next()) {
          if (reader.type != 0) continue;
          if (reader.field == 1) kind = static_cast<qint64>(std::min<quint64>(reader.value, 1000));
          if (reader.field == 9) stock = static_cast<qint64>(std::min<quint64>(reader.value, 1000));
        }
        type.kind = noteKind(kind, stock);
        m_noteTypes.insert(types.getColumn(0).getInt64(), type);
      }
      if (hasTable(database, "fields")) {
        SQLite::Statement fields(database, "SELECT ntid, name FROM fields ORDER BY ntid, ord");
        while (fields.executeStep()) {
          const auto found = m_noteTypes.find(fields.getColumn(0).getInt64());
          if (found != m_noteTypes.end()) found->fields << dbx::text(fields.getColumn(1));
        }
      }
    } else {
      const QJsonObject object = QJsonDocument::fromJson(models.toUtf8()).object();
      for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonObject model = it.value().toObject();
        NoteType type;
        type.name = model.value(QLatin1String("name")).toString();
        type.kind = noteKind(model.value(QLatin1String("type")).toInteger(0),
                             model.value(QLatin1String("originalStockKind")).toInteger(0));
        std::vector<std::pair<qint64, QString>> fields;
        const QJsonArray list = model.value(QLatin1String("flds")).toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
          const QJsonObject field = list.at(i).toObject();
          fields.emplace_back(field.value(QLatin1String("ord")).toInteger(i), field.value(QLatin1String("name")).toString());
        }
        std::stable_sort(fields.begin(), fields.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& field : fields) type.fields << field.second;
        bool numeric = false;
        qint64 id = it.key().toLongLong(&numeric);
        if (!numeric) id = model.value(QLatin1String("id")).toInteger(0);
        m_noteTypes.insert(id, type);
      }
    }
    if (hasTable(database, "decks")) {
      SQLite::Statement query(database, "SELECT id, name FROM decks");
      while (query.executeStep())
        m_decks.insert(query.getColumn(0).getInt64(), anki_lessonName(dbx::text(query.getColumn(1))));
    } else {
      const QJsonObject object = QJsonDocument::fromJson(decks.toUtf8()).object();
      for (auto it = object.begin(); it != object.end(); ++it) {
        bool numeric = false;
        qint64 id = it.key().toLongLong(&numeric);
        if (!numeric) id = it.value().toObject().value(QLatin1String("id")).toInteger(0);
        m_decks.insert(id, anki_lessonName(it.value().toObject().value(QLatin1String("name")).toString()));
      }
    }
  }

  void readCards(SQLite::Database& database) {
    if (!hasTable(database, "cards")) return;
    bool anyLearned = false;
    // Sorted here into note order, as the notes are read, so each note finds
    // its cards by walking along; SQLite's sorter took twice as long.
    struct Row {
      qint64 note;
      int ord;
      qint64 deck;
      Card card;
    };
    std::vector<Row> rows;
    Rows cards(database, "SELECT id, nid, did, odid, ord, type, ivl, reps, mod FROM cards");
    while (cards.next()) {
      Row row;
      row.card.id = cards.integer(0);
      row.note = cards.integer(1);
      // A card in a filtered deck keeps its home deck in odid.
      const qint64 home = cards.integer(3);
      row.deck = home != 0 ? home : cards.integer(2);
      row.ord = static_cast<int>(std::clamp<qint64>(cards.integer(4), -1, 1000));
      row.card.ord = row.ord;
      row.card.state.type = static_cast<int>(std::clamp<qint64>(cards.integer(5), -1, 1000));
      row.card.state.intervalDays = cards.integer(6);
      row.card.state.reviews = cards.integer(7);
      row.card.state.lastReviewSeconds = cards.integer(8);
      if (row.card.state.type != 0) anyLearned = true;
      rows.push_back(row);
    }
    // Cards are mostly stored in the order of their notes already.
    const auto before = [](const Row& a, const Row& b) {
      return std::tie(a.note, a.ord, a.card.id) < std::tie(b.note, b.ord, b.card.id);
    };
    if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
    for (const Row& row : rows) {
      if (m_cards.empty() || m_cards.back().first != row.note) {
        NoteCards entry;
        entry.hasCard = true;
        entry.deck = row.deck;
        m_cards.emplace_back(row.note, entry);
      }
      NoteCards& entry = m_cards.back().second;
      std::optional<Card>* slot = row.ord == 0 ? &entry.forward : row.ord == 1 ? &entry.backward : nullptr;
      if (slot && !*slot) *slot = row.card;
    }
    if (!anyLearned || !hasTable(database, "revlog")) return;
    // The time of a card's last answer: revlog ids are milliseconds.
    QHash<qint64, qint64> lastAnswer;
    Rows answers(database, "SELECT cid, max(id) FROM revlog GROUP BY cid");
    while (answers.next()) lastAnswer.insert(answers.integer(0), answers.integer(1) / 1000);
    for (auto& [note, entry] : m_cards) {
      for (std::optional<Card>* card : {&entry.forward, &entry.backward}) {
        if (!*card || (*card)->state.type == 0) continue;
        const auto found = lastAnswer.constFind((*card)->id);
        if (found != lastAnswer.constEnd()) (*card)->state.lastReviewSeconds = found.value();
      }
    }
  }

  // The cards of a note; notes come in ascending order.
  const NoteCards& cardsOf(qint64 note) {
    static const NoteCards none;
    while (m_nextCards < m_cards.size() && m_cards[m_nextCards].first < note) ++m_nextCards;
    return m_nextCards < m_cards.size() && m_cards[m_nextCards].first == note ? m_cards[m_nextCards].second : none;
  }

  void readNotes(SQLite::Database& database) {
    {
      SQLite::Statement count(database, "SELECT count(*) FROM notes");
      if (count.executeStep()) {
        const auto notes = static_cast<std::size_t>(std::clamp<qint64>(count.getColumn(0).getInt64(), 0, 10'000'000));
        m_result.items.reserve(notes);
        m_media.reserve(notes);
      }
    }
    Rows notes(database, "SELECT id, mid, flds FROM notes ORDER BY id");
    QHash<qint64, int> importedPerType;
    std::vector<QStringView> fields;
    while (notes.next()) {
      const qint64 id = notes.integer(0);
      const qint64 typeId = notes.integer(1);
      const auto type = m_noteTypes.constFind(typeId);
      if (type == m_noteTypes.constEnd()) {
        ++m_unknownType;
        continue;
      }
      if (type->kind != NoteKind::Standard) {
        ++m_otherKinds[typeId];
        continue;
      }
      const QString flds = notes.text(2);
      fields.clear();
      for (qsizetype from = 0;;) {
        const qsizetype separator = flds.indexOf(u'\x1f', from);
        fields.push_back(QStringView(flds).sliced(from, (separator < 0 ? flds.size() : separator) - from));
        if (separator < 0) break;
        from = separator + 1;
      }
      if (std::any_of(fields.begin(), fields.end(), [](QStringView f) { return f.size() > kLongestInputField; })) {
        ++m_tooLong;
        continue;
      }
      AnkiField first = fields.size() > 0 ? anki_readField(fields.at(0)) : AnkiField();
      AnkiField second = fields.size() > 1 ? anki_readField(fields.at(1)) : AnkiField();
      if (first.text.isEmpty() && second.text.isEmpty() && first.sounds.isEmpty() && first.images.isEmpty() &&
          second.sounds.isEmpty() && second.images.isEmpty()) {
        ++m_empty;
        continue;
      }
      ForeignItem item;
      item.item.Language1 = std::move(first.text);
      item.item.Language2 = std::move(second.text);
      QStringList comment;
      for (std::size_t i = 2; i < fields.size(); ++i) {
        AnkiField further = anki_readField(fields.at(i));
        if (!further.text.isEmpty()) comment << further.text;
        m_extraMedia += further.sounds.size() + further.images.size();
      }
      item.item.Comment = comment.join(u'\n');
      PendingMedia media;
      const QStringList images = first.images + second.images;
      if (!images.isEmpty()) media.image = images.front();
      if (!first.sounds.isEmpty()) media.sound1 = first.sounds.front();
      if (!second.sounds.isEmpty()) media.sound2 = second.sounds.front();
      m_extraMedia += std::max<qsizetype>(images.size() - 1, 0) + std::max<qsizetype>(first.sounds.size() - 1, 0) +
                      std::max<qsizetype>(second.sounds.size() - 1, 0);

      const NoteCards& cards = cardsOf(id);
      item.lesson = m_decks.value(cards.deck);
      if (item.lesson.isEmpty()) item.lesson = rs::format(rs::rsankideckid(), {QString::number(cards.deck)});
      setProgress(item, cards);
      m_result.items.push_back(std::move(item));
      m_media.push_back(std::move(media));
      ++importedPerType[typeId];
    }
    // The languages are named after the fields of the type most notes have.
    qint64 mostUsed = 0;
    int most = 0;
    for (auto it = importedPerType.constBegin(); it != importedPerType.constEnd(); ++it) {
      if (it.value() > most || (it.value() == most && it.key() < mostUsed)) {
        most = it.value();
        mostUsed = it.key();
      }
    }
    if (most > 0) {
      const QStringList& names = m_noteTypes.value(mostUsed).fields;
      m_result.language1 = names.value(0);
      m_result.language2 = names.value(1);
    }
  }

  static void setProgress(ForeignItem& item, const NoteCards& cards) {
    const auto progress = [](const std::optional<Card>& card) {
      return card ? anki_directionProgress(card->state) : AnkiDirectionProgress();
    };
    const AnkiDirectionProgress forward = progress(cards.forward);
    const AnkiDirectionProgress backward = progress(cards.backward);
    item.hasProgress = forward.learned || backward.learned;
    item.item.Box12 = forward.box;
    item.item.LastLearned12 = forward.lastLearned;
    item.item.Counter12 = forward.counter;
    item.item.Box21 = backward.box;
    item.item.LastLearned21 = backward.lastLearned;
    item.item.Counter21 = backward.counter;
  }

  // The media list: file name -> name of its entry in the zip, and the size
  // the newer list declares (-1 where unknown). False when it is unreadable.
  bool readMediaList(QHash<QString, std::pair<QString, qint64>>* list) {
    const std::optional<qint64> index = m_zip.find(QStringLiteral("media"));
    if (!index) return true;
    QByteArray bytes;
    QString detail;
    const ZipArchive::ReadResult result = m_zip.readAll(*index, m_limits.mediaListBytes, &bytes, &detail);
    if (result == ZipArchive::ReadResult::LargerThanDeclared) return fail(rs::format(rs::rsankisizemismatch(), {m_shown}));
    if (result != ZipArchive::ReadResult::Ok) return false;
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
        const QString zipName = QString::number(legacyName ? *legacyName : static_cast<quint64>(position));
        if (!name.isEmpty() && !list->contains(name)) list->insert(name, {zipName, size});
        ++position;
      }
      return !entries.failed();
    }
    QJsonParseError parseError;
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
    for (const PendingMedia& media : m_media) {
      for (const QString* name : {&media.image, &media.sound1, &media.sound2}) {
        if (!name->isEmpty() && !seen.contains(*name)) {
          seen.insert(*name);
          names << *name;
        }
      }
    }
    if (names.isEmpty()) return true;
    QHash<QString, std::pair<QString, qint64>> list;
    if (!readMediaList(&list)) {
      if (!m_error.isEmpty()) return false;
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
      if (found == list.constEnd()) found = list.constFind(QUrl::fromPercentEncoding(name.toUtf8()));
      const std::optional<qint64> index = found == list.constEnd() ? std::nullopt : m_zip.find(found->first);
      if (!index) {
        ++m_missingMedia;
        continue;
      }
      entries.push_back({name, found.key(), *index});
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
      const QString target = folder + QLatin1Char('/') + safeFileName(entry.fileName);
      ZipArchive::ReadResult outcome = ZipArchive::ReadResult::Ok;
      const bool zstd = m_newerMedia && startsWithZstd(entry.index);
      if (!unpack(entry.index, target, zstd, &outcome)) {
        // A damaged file costs its item the file; a bomb or a full disk the
        // whole package.
        if (outcome != ZipArchive::ReadResult::Damaged) return false;
        m_error.clear();
        ++m_damagedMedia;
        continue;
      }
      placed.insert(entry.name, target);
    }
    for (std::size_t i = 0; i < m_media.size(); ++i) {
      ForeignItem& item = m_result.items[i];
      item.imageSource = placed.value(m_media[i].image);
      item.soundSource1 = placed.value(m_media[i].sound1);
      item.soundSource2 = placed.value(m_media[i].sound2);
    }
    return true;
  }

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

  void finish() {
    ForeignVocabulary& result = m_result;
    result.format = rs::rsankiformat();
    result.unpacked = m_folder;
    QSet<QString> lessons;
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
      const QString top = result.lessons.front().section(QStringLiteral(" / "), 0, 0);
      if (std::all_of(result.lessons.begin(), result.lessons.end(), [&top](const QString& lesson) {
            return lesson == top || lesson.startsWith(top + QStringLiteral(" / "));
          }))
        result.title = top;
    }

    const auto skip = [&result](int count, const QString& line) {
      if (count <= 0) return;
      result.skipped += count;
      result.skippedWhy << line;
    };
    const auto number = [](qsizetype n) { return QString::number(n); };
    std::map<QString, std::pair<NoteKind, int>> kinds;  // by name, for a stable order
    for (auto it = m_otherKinds.constBegin(); it != m_otherKinds.constEnd(); ++it) {
      const NoteType type = m_noteTypes.value(it.key());
      auto& entry = kinds[type.name + QChar(u'\x1f') + QString::number(static_cast<int>(type.kind))];
      entry.first = type.kind;
      entry.second += it.value();
    }
    for (const auto& [key, entry] : kinds) {
      const QString name = key.section(QChar(u'\x1f'), 0, 0);
      switch (entry.first) {
        case NoteKind::Cloze:
          skip(entry.second, rs::format(rs::rsankiskippedcloze(), {name, number(entry.second)}));
          break;
        case NoteKind::ImageOcclusion:
          skip(entry.second, rs::format(rs::rsankiskippedocclusion(), {name, number(entry.second)}));
          break;
        default:
          skip(entry.second, rs::format(rs::rsankiskippedotherkind(), {name, number(entry.second)}));
          break;
      }
    }
    skip(m_unknownType, rs::format(rs::rsankiskippedunknowntype(), {number(m_unknownType)}));
    skip(m_empty, rs::format(rs::rsankiskippedempty(), {number(m_empty)}));
    skip(m_tooLong, rs::format(rs::rsankiskippedfieldtoolong(), {number(m_tooLong)}));
    skip(m_missingMedia, rs::format(rs::rsankiskippedmediamissing(), {number(m_missingMedia)}));
    skip(m_damagedMedia, rs::format(rs::rsankiskippedmediadamaged(), {number(m_damagedMedia)}));
    skip(m_mediaListUnreadable, rs::format(rs::rsankiskippedmedialist(), {number(m_mediaListUnreadable)}));
    skip(static_cast<int>(std::min<qint64>(m_extraMedia, INT_MAX)),
         rs::format(rs::rsankiskippedmediaextra(), {number(m_extraMedia)}));
  }

  QString m_path;
  QString m_shown;
  AnkiPackageLimits m_limits;
  QString m_error;
  QFile m_file;
  ZipArchive m_zip;
  std::shared_ptr<QTemporaryDir> m_folder;
  QString m_collection;
  bool m_newerPackage = false;
  bool m_newerMedia = false;
  qint64 m_unpacked = 0;

  QHash<qint64, NoteType> m_noteTypes;
  QHash<qint64, QString> m_decks;
  std::vector<std::pair<qint64, NoteCards>> m_cards;  // by note, ascending
  std::size_t m_nextCards = 0;
  std::vector<PendingMedia> m_media;  // one per item
  ForeignVocabulary m_result;

  int m_unknownType = 0;
  QHash<qint64, int> m_otherKinds;  // note type -> skipped notes
  int m_empty = 0;
  int m_tooLong = 0;
  qint64 m_extraMedia = 0;
  int m_missingMedia = 0;
  int m_damagedMedia = 0;
  int m_mediaListUnreadable = 0;
};

}  // namespace

std::optional<ForeignVocabulary> readApkgFile(const QString& path, QString* error) {
  return readApkgFile(path, error, AnkiPackageLimits());
}

std::optional<ForeignVocabulary> readApkgFile(const QString& path, QString* error, const AnkiPackageLimits& limits) {
  PackageReader reader(path, limits);
  return reader.read(error);
}
