#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// Writes Anki packages from their public description, for the tests, the
// fuzz seeds and the benchmark: an SQLite collection (note types and decks
// as JSON in the col table, or in the tables of newer collections), zipped
// with libzip, optionally zstd-compressed, with a media list in either form.

struct AnkiCard {
  int ord = 0;
  std::int64_t deck = 0;  // 0: the note's deck
  std::int64_t homeDeck = 0;  // odid: set when the card sits in a filtered deck
  int type = 0;  // 0 new, 1 learning, 2 review, 3 relearning
  std::int64_t interval = 0;
  std::int64_t reps = 0;
  std::int64_t modified = 0;  // seconds
  std::vector<std::int64_t> answers;  // revlog ids: milliseconds of each answer
};

class AnkiCollectionBuilder final {
 public:
  enum class Schema { Json, Tables };
  explicit AnkiCollectionBuilder(Schema schema = Schema::Json) : m_schema(schema) {}

  // kind 0 standard, 1 cloze; stockKind 6 image occlusion.
  std::int64_t noteType(const QString& name, int kind, const QStringList& fields, int stockKind = 0);
  // A deck by its full name, levels separated by "::".
  std::int64_t deck(const QString& name);
  // fields are joined with U+001F as the collection keeps them.
  std::int64_t note(std::int64_t type, std::int64_t deck, const QStringList& fields,
                    const std::vector<AnkiCard>& cards = {AnkiCard{}});
  // A note whose field text is given as stored, separators included.
  std::int64_t rawNote(std::int64_t type, std::int64_t deck, const QString& flds, const std::vector<AnkiCard>& cards);

  // The collection as an SQLite file; pageSize 0 keeps SQLite's default.
  QByteArray bytes(int pageSize = 0) const;
  bool write(const QString& path, int pageSize = 0) const;

 private:
  struct Type {
    std::int64_t id;
    QString name;
    int kind;
    int stockKind;
    QStringList fields;
  };
  struct Deck {
    std::int64_t id;
    QString name;
  };
  struct Note {
    std::int64_t id;
    std::int64_t type;
    std::int64_t deck;
    QString flds;
    std::vector<AnkiCard> cards;
  };
  Schema m_schema;
  std::vector<Type> m_types;
  std::vector<Deck> m_decks = {{1, QStringLiteral("Default")}};
  std::vector<Note> m_notes;
  std::int64_t m_nextId = 1500000000000;
};

struct AnkiZipEntry {
  QString name;
  QByteArray bytes;
  bool deflate = true;
};
bool writeZip(const QString& path, const std::vector<AnkiZipEntry>& entries);

// One zstd frame; without content size when asked, as a streaming writer leaves it.
QByteArray zstdCompress(const QByteArray& bytes, bool withContentSize = true);

// A whole package: the collection under the name of its form, the media list
// and the media as numbered entries ("0", "1", ...).
struct AnkiPackage {
  enum class Form { Anki2, Anki21, Anki21b };
  Form form = Form::Anki2;
  QByteArray collection;  // SQLite bytes; compressed here for Anki21b
  std::vector<std::pair<QString, QByteArray>> media;  // file name, bytes
  // The newer list (zstd-compressed protocol buffer) with zstd-compressed
  // media; the JSON list otherwise.
  bool newerMedia = false;
  std::vector<AnkiZipEntry> extraEntries;
};
std::vector<AnkiZipEntry> ankiPackageEntries(const AnkiPackage& package);
bool writeAnkiPackage(const QString& path, const AnkiPackage& package);
