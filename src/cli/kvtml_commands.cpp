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

int importKvtml(const QStringList& args) { return importForeignCommand("import-kvtml", args, readKvtmlFile); }

int exportKvtml(const QStringList& args) {
  int exitCode = kOk;
  const std::optional<Arguments> parsed =
      parseArguments("export-kvtml", args, 2, {QStringLiteral("lesson")}, {QStringLiteral("overwrite")}, &exitCode);
  if (!parsed) return exitCode;
  const QString vocabulary = absolutePath(parsed->positional().at(0));
  const QString output = absolutePath(parsed->positional().at(1));
  if (const QString problem = outputFileProblem(output, {vocabulary}); !problem.isEmpty()) {
    printError(problem);
    return kFailure;
  }
  if (QFileInfo::exists(output) && !parsed->has(QStringLiteral("overwrite"))) {
    printError(shownFileName(output) + QStringLiteral(": the file already exists. Use --overwrite to replace it."));
    return kFailure;
  }
  if (!openVocabularyFile(vocabulary)) return kFailure;
  CollectedMessages messages;
  QStringList lessonNames;
  db_getLessonNames(lessonNames);
  std::vector<std::int64_t> lessonIds;
  for (const QString& name : lessonNames) lessonIds.push_back(db_getLessonID(name));
  const QStringList wanted = parsed->values(QStringLiteral("lesson"));
  std::vector<char> checked(lessonNames.size(), wanted.isEmpty() ? 1 : 0);
  for (const QString& name : wanted) {
    const qsizetype at = lessonNames.indexOf(trimText(name));
    if (at < 0) {
      db_free();
      printError(QStringLiteral("no lesson \"%1\" in %2").arg(name, shownFileName(vocabulary)));
      return kFailure;
    }
    checked[static_cast<size_t>(at)] = 1;
  }
  const KvtmlExport data = kvtml_loadExport(lessonIds, lessonNames, checked);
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
  for (const KvtmlExport::Lesson& lesson : data.lessons) items += lesson.items.size();
  printOut(QStringLiteral("Exported %1 items in %2 lessons.").arg(items).arg(data.lessons.size()));
  return kOk;
}

}  // namespace cli
