// import-kvtml and export-kvtml: the files of the KDE vocabulary trainers.
#include <QFileInfo>

#include "base/file_names.h"
#include "base/helper_functions.h"
#include "base/safe_files.h"
#include "cli/cli.h"
#include "cli/collected_messages.h"
#include "cli/foreign_commands.h"
#include "data/database.h"
#include "data/lessons.h"
#include "exchange/kvtml.h"

namespace cli {

// Uses the shared foreign-import form, with readKvtmlFile as the reader.
int importKvtml(const QStringList& args) { return importForeignCommand("import-kvtml", args, readKvtmlFile); }

// Writes the chosen lessons of FILE to the KVTML file OUT. --lesson picks the lessons and
// --overwrite allows replacing OUT. Returns kFailure if any message arrives or the writer fails.
int exportKvtml(const QStringList& args) {
  int exitCode = kOk;
  const std::optional<Arguments> parsed =
      parseArguments("export-kvtml", args, 2, {QStringLiteral("lesson")}, {QStringLiteral("overwrite")}, &exitCode);
  if (!parsed) return exitCode;
  const QString vocabulary = absolutePath(parsed->positional().at(0));
  const QString output = absolutePath(parsed->positional().at(1));
  // Checked before the vocabulary is opened; the vocabulary path is passed as a file that the
  // output must not be.
  if (!mayReplaceOutput(*parsed, output, {vocabulary})) return kFailure;
  if (!openVocabularyFile(vocabulary)) return kFailure;
  CollectedMessages messages;
  const std::optional<ChosenLessons> lessons = chooseLessons(*parsed, vocabulary);
  if (!lessons) return kFailure;
  const KvtmlExport data = kvtml_loadExport(lessons->ids, lessons->names, lessons->checked);
  QString error;
  // Written while the file is open, so the writer sees which file it must
  // never replace.
  const bool written = messages.texts().isEmpty() && writeKvtmlFile(output, data, &error);
  db_free();
  for (const QString& text : messages.texts()) printError(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
  if (!written) {
    if (!error.isEmpty())
      printError(error.contains(shownFileName(output)) ? error : shownFileName(output) + QStringLiteral(": ") + error);
    return kFailure;
  }
  size_t items = 0;
  // Sums the items of every exported lesson for the closing line.
  for (const KvtmlExport::Lesson& lesson : data.lessons) items += lesson.items.size();
  printOut(QStringLiteral("Exported %1 items in %2 lessons.").arg(items).arg(data.lessons.size()));
  return kOk;
}

}  // namespace cli
