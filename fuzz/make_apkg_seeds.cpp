// Seeds for the Anki package target, written by our own package builder
// with small pages: whole packages of each form, and the same parts in the
// flat form the target zips itself.
//   make_apkg_seeds OUT_DIR
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>

#include "support/anki_package_builder.h"

namespace {

// A collection of the given schema with three note types, one nested deck and three notes whose
// fields mix tags, entities, a sound, an image and a cloze.
AnkiCollectionBuilder collection(AnkiCollectionBuilder::Schema schema) {
  AnkiCollectionBuilder c(schema);
  const auto basic = c.noteType(QStringLiteral("Basic"), 0, {"Front", "Back"});
  const auto extended = c.noteType(QStringLiteral("Basic+"), 0, {"Front", "Back", "Example"});
  const auto cloze = c.noteType(QStringLiteral("Cloze"), 1, {"Text", "Extra"});
  const auto verbs = c.deck(QStringLiteral("Spanish::Verbs"));
  // A fixed moment, so every run writes the same seed bytes.
  const std::int64_t answered = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)).toMSecsSinceEpoch();
  // The sound and image names match the two files in the media list built in main, so the seed
  // references media that really exists.
  c.note(basic, verbs, {"[sound:a.mp3]<b>ir</b>&nbsp;&amp;", "gehen<br><img src=\"b.png\">"},
         {{.ord = 0, .type = 2, .interval = 30, .reps = 4, .answers = {answered}}, {.ord = 1, .type = 1, .reps = 1}});
  // The deck is given as the number 1 here, not as the deck made above.
  c.note(extended, 1, {"<div>ser</div><div>estar</div>", "sein", "&lt;Beispiel&gt;"});
  c.note(cloze, verbs, {"{{c1::ir}}", ""});
  return c;
}

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Exit code 2 for wrong usage, 1 when the folder or any file cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_apkg_seeds OUT_DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
  const std::vector<std::pair<QString, QByteArray>> media = {{"a.mp3", "ID3 sound"}, {"b.png", "PNG image"}};
  bool ok = true;
  // Two rounds: first the older form with a JSON-schema collection, then the newer form with table
  // schema and the newer media list, each giving an .apkg and a .parts file.
  for (const bool newer : {false, true}) {
    AnkiPackage package;
    package.form = newer ? AnkiPackage::Form::Anki21b : AnkiPackage::Form::Anki2;
    package.collection =
        collection(newer ? AnkiCollectionBuilder::Schema::Tables : AnkiCollectionBuilder::Schema::Json).bytes(512);
    package.newerMedia = newer;
    package.media = media;
    const QString name = newer ? QStringLiteral("newer") : QStringLiteral("older");
    // Because of the short circuit, nothing more is written once a write has failed.
    ok = ok && writeAnkiPackage(out.filePath(name + QStringLiteral(".apkg")), package);
    // The flat form: the parts as the package holds them.
    QByteArray flat;
    const std::vector<AnkiZipEntry> entries = ankiPackageEntries(package);
    // The target reads the first part as the collection, the second as the media list and the rest
    // as media "0", "1" and so on, so this follows the order of ankiPackageEntries.
    for (std::size_t i = 0; i < entries.size(); ++i) flat += (i ? "\n@@\n" : "") + entries[i].bytes;
    ok = ok && write(out.filePath(name + QStringLiteral(".parts")), flat);
  }
  return ok ? 0 : 1;
}
