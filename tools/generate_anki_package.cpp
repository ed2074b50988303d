// Writes a large Anki package for benchmarks, and the CSV file of the same
// rows as the import reads them:
//   generate_anki_package FILE [--notes N] [--decks N] [--csv FILE] [--newer] [--seed N]
// Defaults: 100,000 notes of a standard note type in 200 nested decks, their
// fields with a little HTML (bold, a line break, character references), one
// card each, a third of them reviewed once; --newer writes the zstd-compressed
// collection of newer versions. The CSV holds lesson, language 1 and
// language 2 as the package's reader turns them into text.

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/anki_package_builder.h"

namespace {

// Command-line settings, holding the defaults until parse overwrites them. An empty csv means no
// CSV is written.
struct Options {
  QString file;
  QString csv;
  long notes = 100000;
  long decks = 200;
  bool newer = false;
  unsigned seed = 1;
};

// Walks the arguments once. The first argument that does not start with "-" is the package path,
// and a second such argument fails. A "--csv" with nothing after it also fails, because it then
// reaches the final branch.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i past the value so the loop resumes after it. A value counts only if strtol
    // consumes all of it and it is not negative, so "12x" and "-3" both fail.
    auto number = [&](long& target) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      target = std::strtol(argv[++i], &end, 10);
      return *end == '\0' && target >= 0;
    };
    // The seed goes through a long first, so a negative seed is rejected before the cast to
    // unsigned.
    long seed = 0;
    if (arg == "--notes") {
      if (!number(options.notes)) return false;
    } else if (arg == "--decks") {
      if (!number(options.decks)) return false;
    } else if (arg == "--seed") {
      if (!number(seed)) return false;
      options.seed = static_cast<unsigned>(seed);
    } else if (arg == "--csv" && i + 1 < argc) {
      options.csv = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == "--newer") {
      options.newer = true;
    } else if (options.file.isEmpty() && !arg.starts_with("-")) {
      options.file = QString::fromLocal8Bit(argv[i]);
    } else {
      return false;
    }
  }
  // At least one deck is needed because pick(options.decks) draws from 0..decks-1. Zero notes is
  // allowed.
  return !options.file.isEmpty() && options.decks > 0;
}

// CSV quoting that doubles inner quotes, so a"b becomes "a""b". The copy lets replace work on a
// const argument.
QString quoted(const QString& field) { return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: generate_anki_package FILE [--notes N] [--decks N] [--csv FILE] [--newer] [--seed N]\n");
    return 2;
  }
  std::mt19937 random(options.seed);
  // Uniform value in 0..n-1, drawn from the one seeded generator. Every draw shifts all later
  // ones, so the order of calls fixes the output.
  const auto pick = [&random](long n) { return std::uniform_int_distribution<long>(0, n - 1)(random); };
  static const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sta", "ber", "gin", "tho", "val",
                                          "qui", "dre", "ös", "ün", "ça", "fle", "wor", "ya", "zen", "pa"};
  // Two to four syllables followed by the index. The front uses i and the back uses i + notes, so
  // with 100 notes, note 5 gets fronts ending in 5 and backs ending in 105, and no two texts
  // collide.
  const auto word = [&](long index) {
    std::string w;
    for (long n = 2 + pick(3); n > 0; --n) w += syllables[pick(20)];
    return QString::fromStdString(w + std::to_string(index));
  };

  // The schema must match the package form chosen below: Tables goes with Anki21b and Json with
  // Anki21.
  AnkiCollectionBuilder collection(options.newer ? AnkiCollectionBuilder::Schema::Tables
                                                 : AnkiCollectionBuilder::Schema::Json);
  const auto basic = collection.noteType(QStringLiteral("Basic"), 0, {QStringLiteral("Front"), QStringLiteral("Back")});
  std::vector<std::int64_t> decks;
  QStringList lessons;
  // decks[k] and lessons[k] describe the same deck, so one pick gives both the note's deck id and
  // its CSV lesson. The deck is nested with "::" and the lesson is written with " / ".
  for (long i = 1; i <= options.decks; ++i) {
    const QString unit = QStringLiteral("Unit %1").arg(i);
    decks.push_back(collection.deck(QStringLiteral("Generated::") + unit));
    lessons << QStringLiteral("Generated / ") + unit;
  }
  QByteArray csv;
  // Each reviewed card's answer stamp is this base plus the note index, so no two stamps are
  // equal.
  const std::int64_t reviewed = 1700000000000;
  for (long i = 0; i < options.notes; ++i) {
    const long deck = pick(options.decks);
    const QString front = word(i);
    const QString back = word(i + options.notes);
    QStringList fields;
    QString frontText = front;
    QString backText = back;
    // Cycles the markup by i % 4, while frontText and backText hold the plain text expected in the
    // CSV. Bold tags vanish, <br> becomes a newline, and &amp; becomes &. A trailing &nbsp; inside
    // a div leaves the back text unchanged.
    switch (i % 4) {
      case 0:
        fields = {QStringLiteral("<b>%1</b>").arg(front), back};
        break;
      case 1:
        fields = {front, QStringLiteral("%1<br>%2").arg(back, front)};
        backText = back + u'\n' + front;
        break;
      case 2:
        fields = {QStringLiteral("%1 &amp; co").arg(front), QStringLiteral("<div>%1&nbsp;</div>").arg(back)};
        frontText = front + QStringLiteral(" & co");
        break;
      default:
        fields = {front, back};
        break;
    }
    std::vector<AnkiCard> cards(1);
    // Every third note, starting with note 0, gets one review with an interval of 1..100. With
    // 100,000 notes that is 33,334 notes.
    if (i % 3 == 0) {
      cards[0].type = 2;
      cards[0].interval = 1 + pick(100);
      cards[0].reps = 1;
      cards[0].answers = {reviewed + i};
    }
    collection.note(basic, decks[static_cast<std::size_t>(deck)], fields, cards);
    // Rows are collected in memory as UTF-8 and are only written once the package has succeeded.
    if (!options.csv.isEmpty())
      csv += (quoted(lessons.at(deck)) + u',' + quoted(frontText) + u',' + quoted(backText) + u'\n').toUtf8();
  }

  AnkiPackage package;
  package.form = options.newer ? AnkiPackage::Form::Anki21b : AnkiPackage::Form::Anki21;
  package.collection = collection.bytes();
  // An empty collection counts as a failure, and in that case the CSV is never written.
  if (package.collection.isEmpty() || !writeAnkiPackage(options.file, package)) {
    std::fprintf(stderr, "generate_anki_package: cannot write %s\n", qPrintable(options.file));
    return 1;
  }
  if (!options.csv.isEmpty()) {
    QFile out(options.csv);
    // A short write is reported the same way as a failed open.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(csv) != csv.size()) {
      std::fprintf(stderr, "generate_anki_package: cannot write %s\n", qPrintable(options.csv));
      return 1;
    }
  }
  return 0;
}
