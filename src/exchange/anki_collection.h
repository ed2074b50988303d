#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "exchange/foreign_vocabulary.h"

// The notes of an Anki collection, the SQLite file inside a package, in our
// terms. Both schemas are read: note types and decks as JSON in the col
// table (older), or in the tables notetypes, fields and decks (newer).
// Notes of standard note types become items: field 1 language 1, field 2
// language 2, further non-empty fields the comment, in the lesson of their
// first card's deck, with the progress of templates 0 (1->2) and 1 (2->1)
// (anki_notes.h). Every other note is counted by why it was left out.

// The media a note's first two fields name, as the notes spell them.
struct AnkiNoteMedia {
  QString image;   // the first image of either field
  QString sound1;  // the first sound of field 1
  QString sound2;  // the first sound of field 2
};

struct AnkiNotes {
  std::vector<ForeignItem> items;    // lesson, texts, progress; no media yet
  std::vector<AnkiNoteMedia> media;  // one per item
  QString language1;  // the first two field names of the note type most items come from
  QString language2;
  int skipped = 0;
  QStringList skippedWhy;         // notes left out, one line per kind
  qint64 furtherMedia = 0;         // media named beyond what AnkiNoteMedia takes
};

// Reads the collection file read-only. nullopt when it names no note types;
// throws std::exception when SQLite cannot read it.
std::optional<AnkiNotes> anki_readNotes(const QString& collectionFile);
