// Subcommands that exchange items with other formats and files: import-csv,
// export-csv, merge, convert-vok2. Each only calls the core of the dialog it
// stands for, with the same rules and refusals.
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "base/file_names.h"
#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/safe_files.h"
#include "cli/cli.h"
#include "cli/collected_messages.h"
#include "data/database.h"
#include "data/file_report.h"
#include "data/lessons.h"
#include "exchange/conversion_rules.h"
#include "exchange/csv_reader.h"
#include "exchange/export_csv.h"
#include "exchange/export_selection.h"
#include "exchange/import_vocabulary.h"
#include "exchange/merge_vok5.h"
#include "exchange/vok2_conversion.h"
#include "exchange/vok2_csv_writer.h"
#include "exchange/vok2_reader.h"
#include "resources/resource_strings.h"

namespace cli {

namespace {

// Maps the --separator word to its character; without the option the default is a semicolon. Any
// other word, such as "pipe", prints the help, sets *exitCode to kUsage and yields nullopt.
std::optional<QChar> separatorOption(const Arguments& args, const Command& command, int* exitCode) {
  const QString name = args.has(QStringLiteral("separator")) ? args.value(QStringLiteral("separator"))
                                                              : QStringLiteral("semicolon");
  if (name == QLatin1String("semicolon")) return QLatin1Char(';');
  if (name == QLatin1String("comma")) return QLatin1Char(',');
  if (name == QLatin1String("tab")) return QLatin1Char('\t');
  *exitCode = usageError(command, QStringLiteral("--separator must be semicolon, comma or tab"));
  return std::nullopt;
}

// A message that does not name the file gets its name in front.
void printFileError(const QString& path, const QString& message) {
  // A message that already contains the shown file name is printed as it is; any other gets the
  // shown name and ": " in front.
  printError(message.contains(shownFileName(path)) ? message : shownFileName(path) + QStringLiteral(": ") + message);
}

// Refuses an output that is one of the inputs or no regular file.
bool mayWriteOutput(const QString& output, const QStringList& inputs) {
  // Unlike mayReplaceOutput, this does not refuse an existing file; convertVok2 checks existence
  // itself later, after the input has been read.
  const QString problem = outputFileProblem(output, inputs);
  if (!problem.isEmpty()) printError(problem);
  return problem.isEmpty();
}

void printCollected(const CollectedMessages& messages) {
  // Each collected text becomes one line on stderr, with its carriage returns turned into spaces.
  for (const QString& text : messages.texts()) printError(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
}

}  // namespace

// Checks run in this order: arguments, separator, required columns, the lesson choice, the column
// numbers and then the CSV file. The vocabulary file is opened only after all of them pass, so a
// usage or CSV problem never touches the database.
int importCsv(const QStringList& args) {
  const Command& command = commandNamed("import-csv");
  const QStringList columnOptions = {QStringLiteral("language1-column"), QStringLiteral("language2-column"),
                                     QStringLiteral("lesson-column"),    QStringLiteral("synonyms1-column"),
                                     QStringLiteral("synonyms2-column"), QStringLiteral("pronunciation1-column"),
                                     QStringLiteral("pronunciation2-column"), QStringLiteral("comment-column")};
  int exitCode = kOk;
  // FILE and CSV are the two positional arguments; the column options, --lesson and --separator
  // take a value, and --skip-existing is the only flag.
  const std::optional<Arguments> parsed =
      parseArguments("import-csv", args, 2, columnOptions + QStringList{QStringLiteral("lesson"), QStringLiteral("separator")},
                     {QStringLiteral("skip-existing")}, &exitCode);
  if (!parsed) return exitCode;
  const std::optional<QChar> separator = separatorOption(*parsed, command, &exitCode);
  if (!separator) return exitCode;
  for (const char* required : {"language1-column", "language2-column"})
    if (!parsed->has(QString::fromLatin1(required)))
      return usageError(command, QStringLiteral("--%1 is required").arg(QString::fromLatin1(required)));
  // Exactly one lesson source is allowed: giving both or neither produces the same usage error.
  if (parsed->has(QStringLiteral("lesson-column")) == parsed->has(QStringLiteral("lesson")))
    return usageError(command, QStringLiteral("give either --lesson-column or --lesson"));

  // Column numbers are 1-based, as the import dialog shows them.
  ImportColumns columns;
  // Pairs each option with the ImportColumns member it fills; the same list is walked again below
  // to check the numbers against the table's width.
  const std::pair<const char*, int*> fields[] = {
      {"language1-column", &columns.language1},       {"language2-column", &columns.language2},
      {"lesson-column", &columns.lesson},             {"synonyms1-column", &columns.synonyms1},
      {"synonyms2-column", &columns.synonyms2},       {"pronunciation1-column", &columns.pronunciation1},
      {"pronunciation2-column", &columns.pronunciation2}, {"comment-column", &columns.comment}};
  for (const auto& [option, target] : fields) {
    if (!parsed->has(QString::fromLatin1(option))) continue;
    bool ok = false;
    const int number = parsed->value(QString::fromLatin1(option)).toInt(&ok);
    // toInt fails on text, and the 1-based rule refuses 0 and negatives; "--comment-column 3"
    // stores 2, the third field.
    if (!ok || number < 1) return usageError(command, QStringLiteral("--%1 must be a column number from 1").arg(QString::fromLatin1(option)));
    *target = number - 1;
  }

  const QString vocabulary = absolutePath(parsed->positional().at(0));
  const QString csvPath = absolutePath(parsed->positional().at(1));
  QString error;
  // The CSV is read with the chosen separator before the vocabulary file is opened.
  std::optional<CsvTable> table = csv_readFile(csvPath, *separator, &error);
  if (!table) {
    printFileError(csvPath, error);
    return kFailure;
  }
  for (const auto& [option, target] : fields) {
    // A stored 0-based column must be below columnCount: with 4 columns, --comment-column 5 stores
    // 4 and is refused.
    if (*target >= table->columnCount) {
      printError(QStringLiteral("--%1: the file has only %2 columns").arg(QString::fromLatin1(option)).arg(table->columnCount));
      return kFailure;
    }
  }
  // Rows stay as long as they are: padded to the widest, one row of 50,000
  // separators made every row 50,000 fields.
  std::vector<QStringList> rows = std::move(table->records);
  // Every field passes through trimText before the title rows are counted and before the import
  // sees it.
  for (QStringList& row : rows)
    for (QString& value : row) value = trimText(value);
  // Other trainers' exports start with title and author lines: never items,
  // and without a lesson field they would make --lesson-column refuse the file.
  const size_t rowsInFile = rows.size();
  // rowsInFile keeps the count from before the erase, so the summary counts title rows among the
  // rows of the file.
  const size_t titleRows = import_titleRowCount(rows);
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(titleRows));
  // One mark per remaining row, all set at first; the marks still set at the end give the number
  // reported as imported.
  std::vector<char> checked(rows.size(), 1);

  // From here every path passes db_free before returning.
  if (!openVocabularyFile(vocabulary)) return kFailure;
  // Installed after the open, so the core's messages during the check and the import are gathered
  // and printed only when the import fails.
  CollectedMessages messages;
  bool imported = true;
  const bool skipExisting = parsed->has(QStringLiteral("skip-existing"));
  // import_autoCheck clears the marks of rows already in the file, and a false result ends the run
  // as a failure.
  if (skipExisting) imported = import_autoCheck({rows, checked}, columns, checked);
  // Run again on the same rows, an import that skips existing ones has nothing
  // left to do; for a script that is success, not the dialog's refusal of a
  // grid whose boxes the learner cleared.
  const bool nothingLeft = skipExisting && std::count(checked.begin(), checked.end(), char(1)) == 0;
  // The boolean tells import_vocabulary whether the fixed lesson applies; the trimmed --lesson
  // value is empty when --lesson-column is used.
  if (imported && !nothingLeft) imported = import_vocabulary({rows, checked}, columns, parsed->has(QStringLiteral("lesson")),
                                             trimText(parsed->value(QStringLiteral("lesson"))));
  db_free();
  if (!imported) {
    printCollected(messages);
    return kFailure;
  }
  const auto count = std::count(checked.begin(), checked.end(), char(1));
  // With 10 rows in the file, 2 of them title rows, and 8 imported, this prints "Imported 8 of 10
  // rows; 2 title lines left out."
  printOut(titleRows == 0 ? QStringLiteral("Imported %1 of %2 rows.").arg(count).arg(rowsInFile)
                          : QStringLiteral("Imported %1 of %2 rows; %3 title lines left out.")
                                .arg(count)
                                .arg(rowsInFile)
                                .arg(titleRows));
  return kOk;
}

// Arguments, separator and column list are checked before any file is touched. Then the output is
// refused or accepted, the vocabulary file is opened, the chosen rows are read and the database is
// closed. The CSV is written only after that.
int exportCsv(const QStringList& args) {
  const Command& command = commandNamed("export-csv");
  int exitCode = kOk;
  const std::optional<Arguments> parsed =
      parseArguments("export-csv", args, 2, {QStringLiteral("columns"), QStringLiteral("separator"), QStringLiteral("lesson")},
                     {QStringLiteral("overwrite")}, &exitCode);
  if (!parsed) return exitCode;
  const std::optional<QChar> separator = separatorOption(*parsed, command, &exitCode);
  if (!separator) return exitCode;
  // The fields of the export grid, in its order.
  const QStringList names = {QStringLiteral("lesson"),         QStringLiteral("language1"),
                             QStringLiteral("language2"),      QStringLiteral("synonyms1"),
                             QStringLiteral("synonyms2"),      QStringLiteral("pronunciation1"),
                             QStringLiteral("pronunciation2"), QStringLiteral("comment")};
  std::vector<int> fields;
  const QString columns = parsed->has(QStringLiteral("columns")) ? parsed->value(QStringLiteral("columns"))
                                                                  : QStringLiteral("language1,language2");
  // Empty parts are skipped and names are trimmed, so "language1, comment" gives fields 1 and 7. A
  // repeated name is added to fields twice, and an unknown name is shown untrimmed.
  for (const QString& name : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const qsizetype field = names.indexOf(name.trimmed());
    if (field < 0) return usageError(command, QStringLiteral("unknown column \"%1\"").arg(name));
    fields.push_back(static_cast<int>(field));
  }
  // Reached when the list holds nothing but commas, as with --columns ",,".
  if (fields.empty()) return usageError(command, rs::rsoutputnocolumnselected());

  const QString vocabulary = absolutePath(parsed->positional().at(0));
  const QString output = absolutePath(parsed->positional().at(1));
  // The vocabulary file is the only input, so an OUT equal to FILE is refused before anything is
  // opened.
  if (!mayReplaceOutput(*parsed, output, {vocabulary})) return kFailure;
  if (!openVocabularyFile(vocabulary)) return kFailure;
  CollectedMessages messages;
  const std::optional<ChosenLessons> lessons = chooseLessons(*parsed, vocabulary);
  // chooseLessons frees the connection itself on an unknown lesson, so returning here leaves
  // nothing open.
  if (!lessons) return kFailure;
  // Only the fields that are written are read.
  const std::vector<QStringList> rows = export_loadVocabularyRows(lessons->ids, lessons->names, lessons->checked, fields);
  db_free();
  // Any message the core raised while reading counts as failure, even when rows came back.
  if (!messages.texts().isEmpty()) {
    printCollected(messages);
    return kFailure;
  }
  StagedFile file(output);
  // Open, export_writeCsv and commit run in order, and the first failure skips the rest; the
  // message printed is file.errorString().
  if (!file.open() || !export_writeCsv(file.device(), rows, *separator) ||
      !file.commit()) {
    printFileError(output, file.errorString());
    return kFailure;
  }
  // One line per row read, so the count is the number of items written.
  printOut(QStringLiteral("Exported %1 items.").arg(rows.size()));
  return kOk;
}

// Parses the arguments itself rather than through parseArguments, because the number of positional
// arguments varies: OUT, then two or more inputs. No option takes a value.
int merge(const QStringList& args) {
  int exitCode = kOk;
  QString error;
  std::optional<Arguments> parsed =
      Arguments::parse(args, {}, {QStringLiteral("overwrite"), QStringLiteral("join-lessons")}, &error);
  if (!parsed) return usageError(commandNamed("merge"), error);
  if (parsed->positional().size() < 3)
    return usageError(commandNamed("merge"), QStringLiteral("an output file and at least two input files are needed"));
  (void)exitCode;
  const QString output = absolutePath(parsed->positional().first());
  QStringList inputs;
  for (const QString& input : parsed->positional().mid(1)) inputs << absolutePath(input);
  // Unlike the other writers, only existence and --overwrite are checked here before the merge
  // starts.
  if (QFileInfo::exists(output) && !parsed->has(QStringLiteral("overwrite"))) {
    printError(shownFileName(output) + QStringLiteral(": the file already exists. Use --overwrite to replace it."));
    return kFailure;
  }
  // Gathers the core's boxes during the merge without printing them, so the log lines and a
  // MergeError message are the only output.
  CollectedMessages messages;
  // The lines the merge dialog shows, in the same words.
  printOut(QStringLiteral("Input file count: %1").arg(inputs.size()));
  try {
    MergeVok5Files(
        inputs, output,
        [](const QString& line) {
          printOut(line);
          // Each log line is flushed at once, so a reader of a pipe sees progress while a long
          // merge runs.
          std::fflush(stdout);
        },
        MergeOptions{.joinLessons = parsed->has(QStringLiteral("join-lessons"))});
  } catch (const MergeError& e) {
    // A stopped merge is reported on standard output after the log, as the usage text describes,
    // and ends with kFailure.
    printOut(QStringLiteral("Stopped: ") + e.message());
    return kFailure;
  }
  return kOk;
}

int convertVok2(const QStringList& args) {
  int exitCode = kOk;
  const std::optional<Arguments> parsed =
      parseArguments("convert-vok2", args, 2, {QStringLiteral("rules")}, {QStringLiteral("overwrite")}, &exitCode);
  if (!parsed) return exitCode;
  const QString input = absolutePath(parsed->positional().at(0));
  const QString output = absolutePath(parsed->positional().at(1));
  const QString rulesPath = parsed->has(QStringLiteral("rules")) ? absolutePath(parsed->value(QStringLiteral("rules")))
                                                                  : QString();
  // The rules path counts as an input, so OUT may equal neither IN nor the rules file; without
  // --rules an empty path is passed in the list.
  if (!mayWriteOutput(output, {input, rulesPath})) return kFailure;
  // The built-in table applies unless --rules names a file, whose rules then replace it.
  TConversionRuleArray rules = rules_defaultTable();
  if (!rulesPath.isEmpty()) {
    QFile rulesFile;
    const InputProblem problem = openInputFile(rulesFile, rulesPath);
    if (problem != InputProblem::None) {
      printFileError(rulesPath, inputProblemMessage(problem, rulesPath));
      return kFailure;
    }
    rules = rules_read(rulesFile);
  }
  QFile vok2;
  const InputProblem problem = openInputFile(vok2, input);
  // A missing IN gets the conversion's own message; any other open problem uses the shared
  // wording.
  if (problem == InputProblem::Missing) {
    printFileError(input, rs::rsvok2filedoesnotexist());
    return kFailure;
  }
  if (problem != InputProblem::None) {
    printFileError(input, inputProblemMessage(problem, input));
    return kFailure;
  }
  bool fieldTooLong = false;
  std::optional<TVok2EntryArray> read = vok2_read(vok2, &fieldTooLong);
  // nullopt means the read failed; fieldTooLong tells an over-long field apart from a file that
  // could not be read as XML.
  if (!read) {
    printFileError(input, fieldTooLong ? rs::format(rs::rsfieldtoolong(), {shownFileName(input)})
                                       : rs::rsvok2erroropeningxml());
    return kFailure;
  }
  TVok2EntryArray entries = std::move(*read);
  // Existence is checked only after IN has been read, so an unreadable input is reported before an
  // existing output.
  if (QFileInfo::exists(output) && !parsed->has(QStringLiteral("overwrite"))) {
    printError(shownFileName(output) + QStringLiteral(": the file already exists. Use --overwrite to replace it."));
    return kFailure;
  }
  // Applying the rules fails when a result grows too long; nothing has been written to OUT at that
  // point.
  if (!vok2_applyRules(entries, rules)) {
    printError(rs::rsconversiontoolong());
    return kFailure;
  }
  StagedFile csv(output);
  if (!csv.open() || !vok2_writeCsv(csv.device(), entries) || !csv.commit()) {
    printFileError(output, rs::rsvok2errorwritingcsvfile() + QLatin1Char(' ') + csv.errorString());
    return kFailure;
  }
  // vok2_countCandidates counts the fields in which codes remain after the rules, printed next to
  // the number of entries converted.
  printOut(QStringLiteral("Converted %1 entries; %2 fields still hold codes.")
               .arg(entries.size())
               .arg(vok2_countCandidates(entries)));
  return kOk;
}

}  // namespace cli
