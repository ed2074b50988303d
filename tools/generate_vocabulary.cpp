// Writes a large vocabulary file for benchmarks and load tests:
//   generate_vocabulary FILE [--items N] [--lessons N] [--statistics N] [--seed N]
// Defaults: 100,000 items in 200 lessons, half of them learned in each
// direction, 20,000 phases over the last two years. A few texts hold "%" or
// "_" and some are case variants of others, so the duplicate search has
// work of every kind. The same seed gives the same file.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "data/definitions.h"

namespace {

// Command-line settings with their defaults.
struct Options {
  std::string file;
  long items = 100000;
  long lessons = 200;
  long statistics = 20000;
  unsigned seed = 1;
};

// Works like the package tool's parser. Numeric values must be whole, non-negative base-10
// numbers, and the first argument without a leading "-" is the output file.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](long& target) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      target = std::strtol(argv[++i], &end, 10);
      return *end == '\0' && target >= 0;
    };
    long seed = 0;
    if (arg == "--items") {
      if (!number(options.items)) return false;
    } else if (arg == "--lessons") {
      if (!number(options.lessons)) return false;
    } else if (arg == "--statistics") {
      if (!number(options.statistics)) return false;
    } else if (arg == "--seed") {
      if (!number(seed)) return false;
      options.seed = static_cast<unsigned>(seed);
    } else if (options.file.empty() && !arg.starts_with("-")) {
      options.file = arg;
    } else {
      return false;
    }
  }
  // Zero lessons is allowed only when there are no items, since every item needs a lesson id.
  // Statistics cope with zero lessons on their own.
  return !options.file.empty() && (options.items == 0 || options.lessons > 0);
}

// One generator is shared by all the generation, so any added, removed or reordered pick changes
// every value after it.
class Words {
public:
  explicit Words(unsigned seed) : m_random(seed) {}

  long pick(long n) { return std::uniform_int_distribution<long>(0, n - 1)(m_random); }

  // A pronounceable word of 2..4 syllables; the index makes most texts unique.
  std::string word(long index) {
    static const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sta", "ber", "gin", "tho", "val",
                                            "qui", "dre", "ös", "ün", "ça", "fle", "wor", "ya", "zen", "pa"};
    std::string w;
    for (long n = 2 + pick(3); n > 0; --n) w += syllables[pick(20)];
    return w + std::to_string(index);
  }

  // Texts of the item with the given number in one language.
  std::string text(long index, const char* language) {
    // Of every 1000 draws, 2 get a trailing "%", 1 gets a leading "_", 57 get a shared "Shared N"
    // text and 20 get its upper-case form. N is taken from 0..199, and the language suffix keeps
    // the two languages' duplicates apart.
    const long kind = pick(1000);
    if (kind < 2) return word(index) + "%";             // a pattern with a fixed beginning
    if (kind < 3) return "_" + word(index);             // a pattern that must be tried against all
    if (kind < 60) return "Shared " + std::to_string(pick(200)) + language;  // true duplicates
    if (kind < 80) return "SHARED " + std::to_string(pick(200)) + language;  // case variants of them
    return word(index) + language;
  }

private:
  std::mt19937 m_random;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: generate_vocabulary FILE [--items N] [--lessons N] [--statistics N] [--seed N]\n");
    return 2;
  }
  try {
    // Removing any old file first makes the run start from an empty database.
    std::filesystem::remove(options.file);
    SQLite::Database db(options.file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Every insert runs in one transaction. If an exception leaves it uncommitted, its destructor
    // rolls it back.
    SQLite::Transaction transaction(db);
    for (const char* statement :
         {kCreateLessonsTable, kCreateSettingsTable, kCreateVocabularyTable, kCreateStatisticsTable})
      db.exec(statement);
    db.exec(
        "INSERT INTO Settings (Name, Value) VALUES ('Title', 'Generated'), ('DescriptionLanguage1', 'Language A'), "
        "('DescriptionLanguage2', 'Language B'), ('Version', '1'), ('LastDirection', '1'), ('Separator', ';')");

    Words words(options.seed);
    // Prepared once and then bound, executed and reset for each row. The items refer to the
    // lessons by the numbers 1..lessons.
    SQLite::Statement lesson(db, "INSERT INTO Lessons (Name) VALUES (?)");
    for (long i = 1; i <= options.lessons; ++i) {
      lesson.bind(1, "Lesson " + std::to_string(i) + " " + words.word(i));
      lesson.exec();
      lesson.reset();
    }

    SQLite::Statement item(
        db,
        "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, "
        "Pronunciation2, Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, "
        "LastLearned12, LastLearned21, Counter12, Counter21) VALUES (?1, ?2, ?3, ?4, '', '', '', ?5, '', '', '', "
        "?6, ?7, coalesce(datetime('now', 'localtime', ?8), ''), coalesce(datetime('now', 'localtime', ?9), ''), "
        "?10, ?11)");
    // Every bind below draws in a fixed order, so moving one changes the whole file for a seed.
    for (long i = 0; i < options.items; ++i) {
      // Half of the items learned in each direction, up to 100 days ago.
      const bool learned12 = words.pick(2) == 0;
      const bool learned21 = words.pick(2) == 0;
      // Spreads the items in order over the lessons. With 100,000 items and 200 lessons, items
      // 0..499 go to lesson 1 and item 500 goes to lesson 2.
      item.bind(1, static_cast<int>(1 + i * options.lessons / std::max(options.items, 1L)));
      item.bind(2, words.text(i, " a"));
      item.bind(3, words.text(i, " b"));
      item.bind(4, words.pick(10) == 0 ? words.word(i) : std::string());
      item.bind(5, words.pick(50) == 0 ? std::string("[X] check") : std::string());
      // Learned directions get a box of 1..5, and unlearned ones get 5.
      item.bind(6, learned12 ? static_cast<int>(1 + words.pick(5)) : 5);
      item.bind(7, learned21 ? static_cast<int>(1 + words.pick(5)) : 5);
      // The modifier goes back up to 100 days. An unbound ?8 is NULL, so datetime yields NULL and
      // coalesce stores ''.
      if (learned12) item.bind(8, "-" + std::to_string(words.pick(100 * 86400)) + " seconds");
      else item.bind(8);
      if (learned21) item.bind(9, "-" + std::to_string(words.pick(100 * 86400)) + " seconds");
      else item.bind(9);
      // Learned directions get a counter of 1..20, and unlearned ones get 0.
      item.bind(10, learned12 ? static_cast<int>(1 + words.pick(20)) : 0);
      item.bind(11, learned21 ? static_cast<int>(1 + words.pick(20)) : 0);
      item.exec();
      item.reset();
    }

    SQLite::Statement phase(
        db,
        "INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, "
        "NumberAccepted, Method, Type, QueryType, Direction) VALUES (?1, datetime('now', 'localtime', ?2), ?3, ?4, "
        "?5, ?6, 0, ?7, ?8, ?9, ?10)");
    for (long i = 0; i < options.statistics; ++i) {
      // The total is 5..34 and correct is 0..total, so correct plus wrong always equals the total.
      const int total = static_cast<int>(5 + words.pick(30));
      const int correct = static_cast<int>(words.pick(total + 1));
      // Lesson -1 stands in when there are no lessons, because pick(0) would have an empty range.
      phase.bind(1, options.lessons > 0 ? static_cast<int>(1 + words.pick(options.lessons)) : -1);
      // Phases fall within the last two years, and their durations are 30..1829.
      phase.bind(2, "-" + std::to_string(words.pick(2 * 365 * 86400)) + " seconds");
      phase.bind(3, static_cast<int>(30 + words.pick(1800)));
      phase.bind(4, total);
      phase.bind(5, correct);
      phase.bind(6, total - correct);
      phase.bind(7, static_cast<int>(1 + words.pick(2)));
      phase.bind(8, static_cast<int>(1 + words.pick(16)));
      phase.bind(9, static_cast<int>(1 + words.pick(2)));
      phase.bind(10, static_cast<int>(1 + words.pick(3)));
      phase.exec();
      phase.reset();
    }
    // Without reaching this commit, nothing is kept.
    transaction.commit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generate_vocabulary: %s\n", e.what());
    return 1;
  }
  return 0;
}
