/*
 * Builds package files for tests: a builder gathers note types, decks and notes in memory, and
 * `write` puts them into a fresh SQLite collection. In the JSON schema, types and decks go into
 * the col row as JSON. In the Tables schema, they go into separate tables, with type configs
 * hand-encoded as protocol buffer bytes. Notes refer to types and decks by the IDs those calls
 * returned, and nothing checks them. `ankiPackageEntries` lays out the zip entries, which are the
 * collection named for its form, the media list in old or new form and the numbered media.
 * `writeZip` writes those entries with libzip.
 */
#include "support/anki_package_builder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <zip.h>
#include <zstd.h>

#include <memory>

namespace {

// Base-128 varint with the low seven bits first and the high bit marking that more bytes follow.
// Example: 300 gives 0xAC then 0x02.
void appendVarint(QByteArray& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.append(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.append(static_cast<char>(value));
}

void appendVarintField(QByteArray& out, int field, std::uint64_t value) {
  // The tag is the field number shifted left by 3 with wire type 0. Field 9 gives the single byte
  // 0x48.
  appendVarint(out, static_cast<std::uint64_t>(field) << 3);
  appendVarint(out, value);
}

void appendBytesField(QByteArray& out, int field, const QByteArray& bytes) {
  // Wire type 2: the tag, then the byte count, then the bytes. Nested messages are written the
  // same way.
  appendVarint(out, (static_cast<std::uint64_t>(field) << 3) | 2);
  appendVarint(out, static_cast<std::uint64_t>(bytes.size()));
  out.append(bytes);
}

// Created for both schemas. In the JSON schema, col's models and decks columns carry the types and
// decks.
const char* const kSchemaJson[] = {
    "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null, "
    "ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null, "
    "models text not null, decks text not null, dconf text not null, tags text not null)",
    "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null, "
    "usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null, "
    "flags integer not null, data text not null)",
    "CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not null, "
    "mod integer not null, usn integer not null, type integer not null, queue integer not null, due integer not "
    "null, ivl integer not null, factor integer not null, reps integer not null, lapses integer not null, left "
    "integer not null, odue integer not null, odid integer not null, flags integer not null, data text not null)",
    "CREATE TABLE revlog (id integer primary key, cid integer not null, usn integer not null, ease integer not "
    "null, ivl integer not null, lastIvl integer not null, factor integer not null, time integer not null, type "
    "integer not null)",
    "CREATE TABLE graves (usn integer not null, oid integer not null, type integer not null)",
    "CREATE INDEX ix_cards_nid on cards (nid)",
    "CREATE INDEX ix_revlog_cid on revlog (cid)",
};

// Created only for the Tables schema. fields is keyed by type and position, without a rowid.
const char* const kSchemaTables[] = {
    "CREATE TABLE notetypes (id integer not null primary key, name text not null, mtime_secs integer not null, "
    "usn integer not null, config blob not null)",
    "CREATE TABLE fields (ntid integer not null, ord integer not null, name text not null, config blob not null, "
    "primary key (ntid, ord)) without rowid",
    "CREATE TABLE decks (id integer primary key not null, name text not null, mtime_secs integer not null, usn "
    "integer not null, common blob not null, kind blob not null)",
};

}  // namespace

std::int64_t AnkiCollectionBuilder::noteType(const QString& name, int kind, const QStringList& fields, int stockKind) {
  // Types, decks and notes draw on one counter, so their IDs never clash with each other. The
  // Default deck keeps ID 1.
  const std::int64_t id = m_nextId++;
  m_types.push_back({id, name, kind, stockKind, fields});
  return id;
}

std::int64_t AnkiCollectionBuilder::deck(const QString& name) {
  const std::int64_t id = m_nextId++;
  m_decks.push_back({id, name});
  return id;
}

std::int64_t AnkiCollectionBuilder::note(std::int64_t type, std::int64_t deck, const QStringList& fields,
                                         const std::vector<AnkiCard>& cards) {
  // Fields are joined with U+001F, so a field that contains that character splits into more fields
  // when read back.
  return rawNote(type, deck, fields.join(QChar(u'\x1f')), cards);
}

std::int64_t AnkiCollectionBuilder::rawNote(std::int64_t type, std::int64_t deck, const QString& flds,
                                            const std::vector<AnkiCard>& cards) {
  // flds is stored exactly as given, so tests can supply broken or missing separators.
  const std::int64_t id = m_nextId++;
  m_notes.push_back({id, type, deck, flds, cards});
  return id;
}

bool AnkiCollectionBuilder::write(const QString& path, int pageSize) const {
  // Any SQLiteCpp exception returns false. The uncommitted Transaction rolls back when it is
  // destroyed.
  try {
    // Removing the old file makes OPEN_CREATE start from an empty database instead of adding to
    // existing tables.
    QFile::remove(path);
    SQLite::Database db(QFile::encodeName(path).constData(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // SQLite applies page_size only before the first table exists, so it must come before the
    // schema.
    if (pageSize > 0) db.exec("PRAGMA page_size = " + std::to_string(pageSize));
    SQLite::Transaction transaction(db);
    for (const char* sql : kSchemaJson) db.exec(sql);
    QString models;
    QString decks;
    // In the Tables schema the models and decks strings stay empty in the col row.
    if (m_schema == Schema::Json) {
      QJsonObject modelObject;
      for (const Type& type : m_types) {
        QJsonArray fields;
        for (int i = 0; i < type.fields.size(); ++i)
          fields.append(QJsonObject{{"name", type.fields.at(i)}, {"ord", i}});
        QJsonObject model{{"id", static_cast<qint64>(type.id)}, {"name", type.name}, {"type", type.kind},
                          {"flds", fields}, {"tmpls", QJsonArray{}}};
        if (type.stockKind != 0) model.insert("originalStockKind", type.stockKind);
        // Models and decks are keyed by their ID written as a decimal string.
        modelObject.insert(QString::number(type.id), model);
      }
      QJsonObject deckObject;
      for (const Deck& deck : m_decks)
        deckObject.insert(QString::number(deck.id), QJsonObject{{"id", static_cast<qint64>(deck.id)}, {"name", deck.name}});
      models = QString::fromUtf8(QJsonDocument(modelObject).toJson(QJsonDocument::Compact));
      decks = QString::fromUtf8(QJsonDocument(deckObject).toJson(QJsonDocument::Compact));
    } else {
      for (const char* sql : kSchemaTables) db.exec(sql);
      SQLite::Statement type(db, "INSERT INTO notetypes VALUES (?, ?, 0, 0, ?)");
      SQLite::Statement field(db, "INSERT INTO fields VALUES (?, ?, ?, x'')");
      for (const Type& t : m_types) {
        QByteArray config;
        // A zero kind is left out, as protocol buffers omit defaults. Field 2 is always written as
        // 0, field 3 holds the CSS text, and field 9 is added only for a nonzero stockKind.
        if (t.kind != 0) appendVarintField(config, 1, static_cast<std::uint64_t>(t.kind));
        appendVarintField(config, 2, 0);
        appendBytesField(config, 3, ".card { }");
        if (t.stockKind != 0) appendVarintField(config, 9, static_cast<std::uint64_t>(t.stockKind));
        type.bind(1, static_cast<std::int64_t>(t.id));
        type.bind(2, t.name.toStdString());
        type.bind(3, config.constData(), static_cast<int>(config.size()));
        type.exec();
        // reset lets the same prepared statement be bound again for the next row.
        type.reset();
        for (int i = 0; i < t.fields.size(); ++i) {
          field.bind(1, static_cast<std::int64_t>(t.id));
          field.bind(2, i);
          field.bind(3, t.fields.at(i).toStdString());
          field.exec();
          field.reset();
        }
      }
      SQLite::Statement deck(db, "INSERT INTO decks VALUES (?, ?, 0, 0, x'', x'')");
      for (const Deck& d : m_decks) {
        deck.bind(1, static_cast<std::int64_t>(d.id));
        // Levels are stored with U+001F instead of "::", so "A::B" becomes "A", U+001F, "B".
        deck.bind(2, QString(d.name).replace(QStringLiteral("::"), QStringLiteral("\x1f")).toStdString());
        deck.exec();
        deck.reset();
      }
    }
    SQLite::Statement col(db, "INSERT INTO col VALUES (1, 1600000000, 0, 0, 11, 0, 0, 0, '{}', ?, ?, '{}', '{}')");
    col.bind(1, models.toStdString());
    col.bind(2, decks.toStdString());
    col.exec();

    SQLite::Statement note(db, "INSERT INTO notes VALUES (?, ?, ?, 0, 0, '', ?, '', 0, 0, '')");
    SQLite::Statement card(db, "INSERT INTO cards VALUES (?, ?, ?, ?, ?, 0, ?, ?, 0, ?, 2500, ?, 0, 0, 0, ?, 0, '')");
    SQLite::Statement answer(db, "INSERT INTO revlog VALUES (?, ?, 0, 3, 1, 0, 2500, 5000, 1)");
    std::int64_t cardId = 1000;
    for (const Note& n : m_notes) {
      note.bind(1, static_cast<std::int64_t>(n.id));
      // The note's guid is its ID written in base 36.
      note.bind(2, QString::number(n.id, 36).toStdString());
      note.bind(3, static_cast<std::int64_t>(n.type));
      note.bind(4, n.flds.toStdString());
      note.exec();
      note.reset();
      for (const AnkiCard& c : n.cards) {
        const std::int64_t id = cardId++;
        card.bind(1, static_cast<std::int64_t>(id));
        card.bind(2, static_cast<std::int64_t>(n.id));
        // A card deck of 0 falls back to the note's deck.
        card.bind(3, static_cast<std::int64_t>(c.deck != 0 ? c.deck : n.deck));
        card.bind(4, c.ord);
        card.bind(5, static_cast<std::int64_t>(c.modified));
        card.bind(6, c.type);
        // The queue column copies the type, except that type 3 goes into queue 1.
        card.bind(7, c.type == 3 ? 1 : c.type);
        card.bind(8, static_cast<std::int64_t>(c.interval));
        card.bind(9, static_cast<std::int64_t>(c.reps));
        card.bind(10, static_cast<std::int64_t>(c.homeDeck));
        card.exec();
        card.reset();
        // Each answer becomes a revlog row whose ID is its millisecond value. Since that ID is the
        // primary key, a time repeated anywhere in the collection makes `write` return false.
        for (const std::int64_t ms : c.answers) {
          answer.bind(1, static_cast<std::int64_t>(ms));
          answer.bind(2, static_cast<std::int64_t>(id));
          answer.exec();
          answer.reset();
        }
      }
    }
    transaction.commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

QByteArray AnkiCollectionBuilder::bytes(int pageSize) const {
  // The directory and its file are removed when dir goes out of scope, after the bytes are read.
  // Any failure returns an empty array.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("collection"));
  if (!write(path, pageSize)) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeZip(const QString& path, const std::vector<AnkiZipEntry>& entries) {
  int error = 0;
  // ZIP_TRUNCATE makes the archive start empty even if the path already holds one.
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const AnkiZipEntry& entry : entries) {
    // The bytes stay with the caller until zip_close has written them.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.constData(), static_cast<zip_uint64_t>(entry.bytes.size()), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      // A source that was not added still belongs to the caller and must be freed here.
      // `zip_discard` then drops the archive without writing it.
      if (source) zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    // Entries with deflate false are stored without compression.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) {
    // A failed `zip_close` leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    return false;
  }
  return true;
}

QByteArray zstdCompress(const QByteArray& bytes, bool withContentSize) {
  const std::unique_ptr<ZSTD_CCtx, std::size_t (*)(ZSTD_CCtx*)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_contentSizeFlag, withContentSize ? 1 : 0);
  // The buffer is sized with ZSTD_compressBound, so one call always has room. It is then cut to
  // the real size. An error gives an empty array.
  QByteArray out(static_cast<qsizetype>(ZSTD_compressBound(static_cast<std::size_t>(bytes.size()))), Qt::Uninitialized);
  const std::size_t size = ZSTD_compress2(context.get(), out.data(), static_cast<std::size_t>(out.size()),
                                          bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (ZSTD_isError(size)) return {};
  out.truncate(static_cast<qsizetype>(size));
  return out;
}

std::vector<AnkiZipEntry> ankiPackageEntries(const AnkiPackage& package) {
  std::vector<AnkiZipEntry> entries;
  switch (package.form) {
    case AnkiPackage::Form::Anki2:
      entries.push_back({QStringLiteral("collection.anki2"), package.collection});
      break;
    case AnkiPackage::Form::Anki21:
      entries.push_back({QStringLiteral("collection.anki21"), package.collection});
      break;
    case AnkiPackage::Form::Anki21b:
      // The newer collection is zstd-compressed and stored in the zip without deflate.
      entries.push_back({QStringLiteral("collection.anki21b"), zstdCompress(package.collection), false});
      break;
  }
  if (package.newerMedia) {
    QByteArray list;
    // Each media file becomes a nested message of name, size and SHA-1 hash, added as a repeated
    // field 1 of the list. The list is then compressed as one frame.
    for (const auto& [name, bytes] : package.media) {
      QByteArray entry;
      appendBytesField(entry, 1, name.toUtf8());
      appendVarintField(entry, 2, static_cast<std::uint64_t>(bytes.size()));
      appendBytesField(entry, 3, QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
      appendBytesField(list, 1, entry);
    }
    entries.push_back({QStringLiteral("media"), zstdCompress(list), false});
  } else {
    QJsonObject list;
    // Maps each index to its file name, for example {"0":"a.jpg"}. The entry itself is deflated.
    for (std::size_t i = 0; i < package.media.size(); ++i) list.insert(QString::number(i), package.media[i].first);
    entries.push_back({QStringLiteral("media"), QJsonDocument(list).toJson(QJsonDocument::Compact)});
  }
  for (std::size_t i = 0; i < package.media.size(); ++i) {
    const QByteArray& bytes = package.media[i].second;
    // In the newer form each file is zstd-compressed and stored. In the older form the raw bytes
    // are deflated.
    entries.push_back({QString::number(i), package.newerMedia ? zstdCompress(bytes) : bytes, !package.newerMedia});
  }
  // Extras come last, so an extra entry with an existing name replaces that entry.
  for (const AnkiZipEntry& extra : package.extraEntries) entries.push_back(extra);
  return entries;
}

bool writeAnkiPackage(const QString& path, const AnkiPackage& package) {
  return writeZip(path, ankiPackageEntries(package));
}
