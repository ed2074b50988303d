#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "support/qt_printers.h"
#include "support/vocabulary_fixture.h"

// Arranges lessons, items and learning phases in a fixture file through its
// raw connection. Times are given as seconds before now and turned into local
// date-time texts by SQLite itself, as the program stores them, so tests of
// the due rule stay right whenever they run.
class VocabularyBuilder final {
public:
  struct Item {
    int lesson = 0;
    QString language1;
    QString language2;
    int box12 = 5;
    int box21 = 5;
    std::optional<long long> learnedSecondsAgo12;  // never learned when empty
    std::optional<long long> learnedSecondsAgo21;
    QString comment;
    QString synonyms1;
    QString synonyms2;
    int counter12 = 0;
    int counter21 = 0;
  };
  struct Phase {
    int lesson = 0;
    QString datetime;  // stored text; empty: secondsAgo is used
    long long secondsAgo = 0;
    int duration = 60;
    int direction = 1;
    int total = 10;
  };

  explicit VocabularyBuilder(const VocabularyFixture& file) : m_file(file) {}

  int lesson(const QString& name) const { return m_file.addLesson(name); }
  int item(const Item& item) const;
  // Many items in one transaction; their IDs in list order.
  std::vector<int> items(const std::vector<Item>& list) const;
  int phase(const Phase& phase) const;

private:
  const VocabularyFixture& m_file;
};

static constexpr long long kDay = 86400;

// An item with the fields most tests care about; everything else at its default.
VocabularyBuilder::Item testItem(int lesson, const QString& language1, const QString& language2 = QStringLiteral("x"),
                                 int box12 = 5, int box21 = 5, std::optional<long long> ago12 = {},
                                 std::optional<long long> ago21 = {}, int counter12 = 0, int counter21 = 0);

// Opens the file through the program's shared connection for the lifetime of
// the object (messages shown through whatever interface is installed).
class OpenedVocabularyFile final {
public:
  explicit OpenedVocabularyFile(const QString& path);
  ~OpenedVocabularyFile();
  OpenedVocabularyFile(const OpenedVocabularyFile&) = delete;
  OpenedVocabularyFile& operator=(const OpenedVocabularyFile&) = delete;
  bool ok() const { return m_ok; }

private:
  bool m_ok = false;
};
