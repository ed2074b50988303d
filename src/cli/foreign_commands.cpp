// The import of other trainers' files on the command line: the same reading,
// preview figures and writing as the window's import, without questions.
#include "cli/foreign_commands.h"

#include "base/file_names.h"
#include "cli/cli.h"
#include "cli/collected_messages.h"
#include "data/database.h"

namespace cli {

// The foreign file is read before the vocabulary is opened, so a reading error stops the command
// before FILE is touched. Failure to read, open or import returns kFailure; problems listed in a
// successful result go to standard error, but the command still returns kOk.
int importForeignCommand(const char* commandName, const QStringList& args, const ForeignReader& reader) {
  int exitCode = kOk;
  const std::optional<Arguments> parsed =
      parseArguments(commandName, args, 2, {}, {QStringLiteral("start-fresh")}, &exitCode);
  if (!parsed) return exitCode;
  const QString vocabulary = absolutePath(parsed->positional().at(0));
  const QString input = absolutePath(parsed->positional().at(1));

  QString error;
  // On failure the reader leaves its reason in error.
  const std::optional<ForeignVocabulary> read = reader(input, &error);
  if (!read) {
    // The input's shown name is put in front unless the reader's text already contains it.
    printError(error.contains(shownFileName(input)) ? error : shownFileName(input) + QStringLiteral(": ") + error);
    return kFailure;
  }
  if (!openVocabularyFile(vocabulary)) return kFailure;
  CollectedMessages messages;
  const std::optional<ForeignImportResult> result = importForeignVocabulary(
      *read, parsed->has(QStringLiteral("start-fresh")) ? ForeignProgress::StartFresh : ForeignProgress::Keep);
  db_free();
  // Collected messages are printed before the result is checked, so they appear on success and on
  // failure alike.
  for (const QString& text : messages.texts()) printError(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
  if (!result) return kFailure;
  printOut(QStringLiteral("Imported %1 items (%2 new lessons, %3 files copied).")
               .arg(result->items)
               .arg(result->lessonsCreated)
               .arg(result->filesCopied));
  // Media left out are said even when every entry came over.
  if (read->skipped > 0) printOut(QStringLiteral("Skipped %1 entries:").arg(read->skipped));
  else if (!read->skippedWhy.isEmpty()) printOut(QStringLiteral("Left out:"));
  for (const QString& why : read->skippedWhy) printOut(QStringLiteral("  ") + why);
  for (const QString& problem : result->problems) printError(problem);
  return kOk;
}

}  // namespace cli
