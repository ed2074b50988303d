#pragma once

#include "data/definitions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;

// Vocabulary read from another trainer's file (KVTML, Anki package), held in
// memory until the learner has seen what it holds and it is written into a
// vocabulary file in one go. Readers fill it; importForeignVocabulary writes
// it. Nothing here knows the format it came from.

struct ForeignItem {
  QString lesson;  // nested lessons already flattened as "Parent / Child"
  // Texts, and the learning progress when the file had any (boxes 1..5, dates
  // in the form "YYYY-MM-DD hh:mm:ss", counters). ImageFilename and the two
  // PronunciationFilename fields stay empty: the importer names the copies.
  TVocabularyItem item;
  bool hasProgress = false;  // false: the importer puts the item into the starting box
  // Absolute paths of files to copy into the vocabulary's image and
  // pronunciation folders; "" for none. A reader only names files it has
  // checked to be regular files inside the folder it may read from.
  QString imageSource;
  QString soundSource1;
  QString soundSource2;
};

struct ForeignVocabulary {
  QString format;  // shown to the learner, e.g. "KVTML 2"
  QString title;
  QString author;
  QString language1;  // names of the two languages as the file gives them
  QString language2;
  QStringList lessons;  // every lesson in the file's order, each once (empty ones too)
  std::vector<ForeignItem> items;
  int skipped = 0;         // entries or notes that could not be taken over
  QStringList skippedWhy;  // one line per kind, e.g. "Cloze: 3 notes"
  // Keeps files the reader unpacked (the media of a package) until the
  // import has copied them.
  std::shared_ptr<QTemporaryDir> unpacked;
};

// What the preview shows before anything is written.
struct ForeignSummary {
  struct Lesson {
    QString name;
    int items = 0;
  };
  std::vector<Lesson> lessons;  // file order
  int items = 0;
  int withProgress = 0;
  int images = 0;
  int sounds = 0;
};
ForeignSummary summarizeForeignVocabulary(const ForeignVocabulary& vocabulary);

enum class ForeignProgress {
  Keep,        // boxes, dates and counters as the reader mapped them
  StartFresh,  // every item in the starting box, never learned
};

struct ForeignImportResult {
  int items = 0;
  int lessonsCreated = 0;  // lessons that did not exist in the file before
  int filesCopied = 0;     // media copied (a file already there with the same bytes is reused, not counted)
  QStringList problems;    // media that could not be copied, one line each; the items are kept without them
};

// Writes every item into the open vocabulary file in one transaction,
// creating the lessons it names (joining existing lessons of the same
// trimmed name), and copies the media into the file's image and
// pronunciation folders first (created when missing; a name already taken by
// other bytes gets " (2)", " (3)", ... before its extension). Copies made for
// an import that then fails are removed again. Returns nullopt when nothing
// was written (the reason has been shown through the message interface).
// progress (0..1000) is called now and then.
std::optional<ForeignImportResult> importForeignVocabulary(const ForeignVocabulary& vocabulary,
                                                           ForeignProgress progressChoice,
                                                           const std::function<void(int)>& progress = {});
