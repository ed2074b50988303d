#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

// What one note and its cards of an Anki collection become in our terms;
// the package reader (anki_package.h) applies these to every note.

// One field of a note: its text without markup and the media it names.
// "[sound:NAME]" is taken out of the text; <img src="NAME"> is dropped with
// the other tags. Names are given with their character references decoded,
// as the package's media list spells them (an image's src may still be
// percent-encoded).
struct AnkiField {
  QString text;
  QStringList sounds;
  QStringList images;
};
AnkiField anki_readField(QStringView html);

// A deck's name as a lesson name: the levels, separated by "::" (or the unit
// separator U+001F of newer collections), trimmed and joined by " / ";
// empty levels are left out.
QString anki_lessonName(QStringView deckName);

// A card's state as the collection keeps it.
struct AnkiCardState {
  int type = 0;                       // 0 new, 1 learning, 2 review, 3 relearning
  std::int64_t intervalDays = 0;      // of a review card
  std::int64_t reviews = 0;           // how often it was answered
  std::int64_t lastReviewSeconds = 0; // Unix time of its last answer, 0 when unknown
};

// The progress of one direction of an item.
struct AnkiDirectionProgress {
  bool learned = false;  // false: never learned in this direction
  int box = 0;           // 1..5 when learned; 0 otherwise (the importer puts it into the starting box)
  QString lastLearned;   // local time "yyyy-MM-dd hh:mm:ss", "" when never learned
  int counter = 0;
};

// The rule that maps a card onto our card box:
// - a new card (or one of unknown type, or a learned one whose time of last
//   answer is unknown) was never learned;
// - a card in (re)learning is in box 5, due again after a day;
// - a review card goes into the box whose interval is the longest not above
//   the card's own: 81 days or more box 1, 27 box 2, 9 box 3, 3 box 4, less
//   box 5; so it is due with us no later than it would have been there;
// - last learned is the time of its last answer, the counter its number of
//   answers.
AnkiDirectionProgress anki_directionProgress(const AnkiCardState& card);
