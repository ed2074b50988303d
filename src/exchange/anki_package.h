#pragma once

#include <QString>

#include <optional>

#include "exchange/foreign_vocabulary.h"

// Anki packages (.apkg): a zip archive holding the collection, an SQLite
// file (collection.anki21b, zstd-compressed, taken when present; else
// collection.anki21 or collection.anki2), the list of media ("media": JSON
// in older packages, a zstd-compressed protocol buffer in newer ones) and
// the media as numbered entries. Both forms of the collection are read: note
// types and decks as JSON in the col table, or in the tables notetypes,
// fields and decks. Notes of standard note types become items (first field
// language 1, second language 2, further fields the comment), in the lesson
// of their first card's deck; cloze, image occlusion and notes whose type is
// missing are counted as skipped. See docs/ARCHITECTURE.md for the rules.

// How much a package may unpack to: a zip declares the sizes of its entries
// and a compressed collection may declare its own, but neither is trusted.
struct AnkiPackageLimits {
  qint64 totalBytes = qint64(2) * 1024 * 1024 * 1024;  // collection and media together
  qint64 mediaListBytes = qint64(64) * 1024 * 1024;    // the list of media names
};

// Reads the package; nullopt with one message naming the file in *error when
// it cannot be read. The collection and the media the items name are
// unpacked into a temporary folder kept alive by the result's `unpacked`.
std::optional<ForeignVocabulary> readApkgFile(const QString& path, QString* error);
std::optional<ForeignVocabulary> readApkgFile(const QString& path, QString* error, const AnkiPackageLimits& limits);
