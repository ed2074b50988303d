#include "exchange/merge_vok5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>
#include <unistd.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "base/file_names.h"
#include "base/helper_functions.h"
#include "base/safe_files.h"
#include "data/connection.h"
#include "data/definitions.h"
#include "resources/resource_strings.h"

namespace {

QString num(qint64 value) { return QString::number(value); }

QString fmt(const char* pattern, std::initializer_list<QString> args) {
  return rs::format(QString::fromUtf8(pattern), args);
}

// A name as the learner gave it, also one that is not valid UTF-8.
QString shown(const QString& path) { return shownFileName(path); }

// Where a lesson name was first seen during the precheck.
struct TLessonInfo {
  int fileNumber = 0;
  qint64 lessonId = 0;
};

// A prepared statement on the raw library: the copy loops run a quarter of a
// million rows, and the wrapper's per-column objects and copies cost more
// than the copying itself.
class RawStatement final {
public:
  RawStatement(SQLite::Database& db, const char* sql) : m_db(db.getHandle()) {
    if (sqlite3_prepare_v2(m_db, sql, -1, &m_statement, nullptr) != SQLITE_OK) fail();
  }
  ~RawStatement() { sqlite3_finalize(m_statement); }
  RawStatement(const RawStatement&) = delete;
  RawStatement& operator=(const RawStatement&) = delete;

  sqlite3_stmt* get() const { return m_statement; }
  // True for a row, false at the end; throws on an error.
  bool next() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    fail();
  }
  // Runs an insert and makes it ready for the next row.
  void insert() {
    const int result = sqlite3_step(m_statement);
    sqlite3_reset(m_statement);
    if (result != SQLITE_DONE) fail();
  }
  void check(int result) const {
    if (result != SQLITE_OK) fail();
  }
  [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(m_db)); }

private:
  sqlite3* m_db;
  sqlite3_stmt* m_statement = nullptr;
};

// Rows of items and statistics go in many to one statement: a statement per
// row costs the AUTOINCREMENT bookkeeping and a step each time, which made the
// merge several times slower than copying the rows in SQL.
constexpr int kRowsPerInsert = 100;

std::string batchInsert(const char* table, const char* columns, int columnCount, int rows) {
  std::string row = "(";
  for (int i = 0; i < columnCount; ++i) row += i ? ",?" : "?";
  row += ")";
  std::string sql = std::string("INSERT INTO ") + table + " (" + columns + ") VALUES ";
  for (int i = 0; i < rows; ++i) sql += (i ? "," : "") + row;
  return sql;
}

constexpr const char* kItemColumnNames =
    "LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, Pronunciation2, Comment, ImageFilename, "
    "PronunciationFilename1, PronunciationFilename2, Box12, Box21, LastLearned12, LastLearned21, Counter12, Counter21";
constexpr const char* kStatisticsColumnNames =
    "LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, NumberAccepted, Method, Type, QueryType, "
    "Direction";

enum class Kind { Text, Integer };
constexpr Kind kItemColumns[] = {Kind::Text,    Kind::Text,    Kind::Text, Kind::Text, Kind::Text,    Kind::Text,
                                 Kind::Text,    Kind::Text,    Kind::Text, Kind::Text, Kind::Integer, Kind::Integer,
                                 Kind::Text,    Kind::Text,    Kind::Integer, Kind::Integer};
constexpr Kind kStatisticsColumns[] = {Kind::Text,    Kind::Integer, Kind::Integer, Kind::Integer, Kind::Integer,
                                       Kind::Integer, Kind::Integer, Kind::Integer, Kind::Integer, Kind::Integer};

// The SELECT list that copies a table's columns by kind in SQL: text stays
// text (a blob is read as text), integers are made integers, NULL stays NULL.
// The lesson ID comes first, translated through the temporary map.
std::string copyColumns(const char* columns, const Kind* kinds, size_t count) {
  QStringList names = QString::fromLatin1(columns).split(QLatin1Char(','));
  std::string list = "CASE WHEN t.LessonsID IS NULL OR t.LessonsID = -1 THEN t.LessonsID ELSE m.new END";
  for (size_t i = 0; i < count; ++i) {
    const std::string c = "t." + names.at(static_cast<qsizetype>(i) + 1).trimmed().toStdString();
    // A text column of the output keeps NULL and text as they are and turns
    // numbers into text on insert; a cast does the same and turns a blob into
    // text as well, in one step instead of a typeof() call per value.
    list += ", " + (kinds[i] == Kind::Integer ? "CAST(" + c + " AS INTEGER)" : "CAST(" + c + " AS TEXT)");
  }
  return list;
}

class Merge final {
public:
  Merge(const QStringList& inputs, const QString& output, const MergeLog& log, const MergeOptions& options)
      : m_inputs(inputs), m_output(output), m_log(log), m_options(options) {}

  void run() {
    validate();
    precheck();
    createOutput();
    for (int n = 1; n <= m_inputs.size(); ++n) importFile(n);
    m_database->exec("PRAGMA foreign_keys = ON;");
    log(QStringLiteral("Output: committing transaction..."));
    m_transaction->commit();
    // Closed first: the journal is gone and every page is in the file
    // before it takes the output's name.
    closeOutput();
    if (!m_staged->commit())
      throw MergeError(fmt("Cannot write output file: \"%s\" (%s).", {shown(m_output), m_staged->errorString()}));
    log(QStringLiteral("Done: merge completed successfully."));
  }

  // Rolls back an open transaction and removes the part written so far. An
  // existing output the learner chose to replace is removed as well, unless
  // it names an input or is no regular file.
  void cleanUp() {
    closeOutput();
    m_staged.reset();
    if (m_outputChecked && !outputIsAnInput() && checkInputFile(m_output, std::numeric_limits<qint64>::max()) ==
                                                     InputProblem::None)
      ::unlink(fileNameBytes(m_output).constData());
  }

  void log(const QString& line) const {
    if (m_log) m_log(line);
  }

private:
  void validate() {
    if (m_inputs.isEmpty()) throw MergeError(QStringLiteral("Input file list is empty."));
    for (int n = 1; n <= m_inputs.size(); ++n) {
      const QString& path = m_inputs.at(n - 1);
      // A FIFO would keep SQLite waiting for a writer, a device be read as a
      // file, a folder be called a disk I/O error and a name too long missing.
      const InputProblem problem = checkInputFile(path, std::numeric_limits<qint64>::max());
      if (problem == InputProblem::Missing)
        throw MergeError(fmt("Input file #%s does not exist: \"%s\".", {num(n), shown(path)}));
      if (problem != InputProblem::None)
        throw MergeError(
            rs::format(rs::rsmergeinputnotafile(), {num(n), fileProblem(path, inputProblemMessage(problem, path))}));
      if (isSameFile(path, m_output))
        throw MergeError(fmt("Output file must not be one of the input files. Output=\"%s\" matches input file #%s: "
                             "\"%s\".",
                             {shown(m_output), num(n), shown(path)}));
    }
    for (int i = 1; i <= m_inputs.size(); ++i)
      for (int j = i + 1; j <= m_inputs.size(); ++j)
        if (isSameFile(m_inputs.at(i - 1), m_inputs.at(j - 1)))
          throw MergeError(fmt("Duplicate input file in list. Input file #%s (\"%s\") matches input file #%s "
                               "(\"%s\"). Each input file must appear only once.",
                               {num(i), shown(m_inputs.at(i - 1)), num(j), shown(m_inputs.at(j - 1))}));
    if (!outputFileProblem(m_output, {}).isEmpty())
      throw MergeError(fmt("Output file is not a regular file: \"%s\".", {shown(m_output)}));
    m_outputChecked = true;
  }

  bool outputIsAnInput() const {
    for (const QString& input : m_inputs)
      if (isSameFile(input, m_output)) return true;
    return false;
  }

  static std::unique_ptr<SQLite::Database> openInput(const QString& path) {
    // Read-only: an input is never changed, whatever happens.
    // Each connection lives on this thread alone, so the library's locking of
    // every call is pure cost here.
    auto database = dbx::openConnection(path, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    // Every page is read twice (precheck and copy): mapped, not copied in.
    database->exec("PRAGMA mmap_size = 268435456");
    return database;
  }

  void precheck() const {
    log(QStringLiteral("Precheck: scanning lesson names across all input files..."));
    std::map<QString, TLessonInfo> names;  // sorted, case-sensitive
    QStringList problems;
    QStringList joins;  // logged once the precheck has passed
    for (int n = 1; n <= m_inputs.size(); ++n) {
      log(fmt("Precheck: opening file #%s: %s", {num(n), shown(m_inputs.at(n - 1))}));
      auto database = openInput(m_inputs.at(n - 1));
      SQLite::Transaction transaction(*database);
      SQLite::Statement lessons(*database, "SELECT LessonsID, Name FROM Lessons");
      while (lessons.executeStep()) {
        const qint64 id = lessons.getColumn(0).getInt64();
        const SQLite::Column name = lessons.getColumn(1);
        if (const std::optional<QString> problem = lessonNameProblem(n, id, name, names, joins)) problems << *problem;
      }
      // NOT IN looks each row up in one small in-memory list of the keys,
      // about twice as fast as a join with Lessons on 100,000 rows; the keys
      // are never NULL, so it finds exactly the rows the join would.
      const char* missing[][2] = {
          {"SELECT DISTINCT LessonsID FROM Vocabulary WHERE LessonsID IS NOT NULL AND LessonsID <> -1 AND "
           "LessonsID NOT IN (SELECT LessonsID FROM Lessons)",
           "File #%s: Vocabulary references missing LessonsID=%s (no matching row in Lessons)."},
          {"SELECT DISTINCT LessonsID FROM Statistics WHERE LessonsID IS NOT NULL AND LessonsID <> -1 AND "
           "LessonsID NOT IN (SELECT LessonsID FROM Lessons)",
           "File #%s: Statistics references missing LessonsID=%s (no matching row in Lessons)."}};
      for (const auto& [sql, message] : missing) {
        SQLite::Statement query(*database, sql);
        while (query.executeStep()) problems << fmt(message, {num(n), num(query.getColumn(0).getInt64())});
      }
    }
    if (!problems.isEmpty()) {
      log(fmt("Precheck: FAILED (%s problem(s)). Merge will not run.", {num(problems.size())}));
      log(QStringLiteral("Precheck details:"));
      for (const QString& problem : problems) log(QStringLiteral("  - ") + problem);
      throw MergeError(fmt("Precheck failed (%s problem(s)). See log output for details.", {num(problems.size())}));
    }
    log(QStringLiteral("Precheck: OK."));
    for (const QString& join : joins) log(join);
  }

  std::optional<QString> lessonNameProblem(int n, qint64 id, const SQLite::Column& column,
                                           std::map<QString, TLessonInfo>& names, QStringList& joins) const {
    if (column.isNull()) return fmt("File #%s: Lessons.LessonsID=%s has NULL Name.", {num(n), num(id)});
    const std::string bytes = column.getString();
    const QString name = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (name.isEmpty()) return fmt("File #%s: Lessons.LessonsID=%s has empty Name.", {num(n), num(id)});
    const QString trimmed = trimText(name);
    if (trimmed.isEmpty())
      return fmt("File #%s: Lessons.LessonsID=%s has Name that becomes empty after Trim(). Original=\"%s\".",
                 {num(n), num(id), mergeShownName(name)});
    static const struct {
      QChar character;
      const char* label;
    } forbidden[] = {{QChar(9), "TAB (#9)"}, {QChar(10), "LF (#10)"}, {QChar(13), "CR (#13)"},
                     {QChar(0xA0), "NBSP (U+00A0)"}};
    for (const auto& f : forbidden)
      if (name.contains(f.character))
        return fmt("File #%s: Lessons.LessonsID=%s has forbidden character %s in Name. Original=\"%s\".",
                   {num(n), num(id), QString::fromLatin1(f.label), mergeShownName(name)});
    const auto found = names.find(trimmed);
    if (found != names.end() && m_options.joinLessons) {
      joins << rs::format(rs::rsmergejoinedlesson(), {trimmed, num(n), num(id), num(found->second.fileNumber),
                                                      num(found->second.lessonId)});
      return std::nullopt;
    }
    if (found != names.end())
      return fmt("Duplicate lesson name after Trim(): \"%s\". First seen in file #%s (LessonsID=%s), again in file "
                 "#%s (LessonsID=%s).",
                 {trimmed, num(found->second.fileNumber), num(found->second.lessonId), num(n), num(id)});
    names.emplace(trimmed, TLessonInfo{n, id});
    return std::nullopt;
  }

  void createOutput() {
    // The existing file is replaced only by the complete merge, renamed over
    // it at the end: a crash before leaves it as it was.
    if (QFileInfo::exists(m_output)) log(fmt("Output: deleting existing file: %s", {shown(m_output)}));
    m_staged = std::make_unique<StagedFile>(m_output);
    if (!m_staged->open())
      throw MergeError(fmt("Cannot create output file: \"%s\" (%s).", {shown(m_output), m_staged->errorString()}));
    m_staged->device().close();
    log(fmt("Output: creating database: %s", {shown(m_output)}));
    m_database = dbx::openConnection(m_staged->partName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE |
                                                               SQLite::OPEN_NOMUTEX | SQLite::OPEN_URI);
    // The whole output is written in one transaction: a page cache large
    // enough for it keeps SQLite from spilling pages to the file midway.
    m_database->exec("PRAGMA cache_size = -65536");
    // Takes the write lock now, so another program holding it is waited for.
    m_transaction = std::make_unique<SQLite::Transaction>(*m_database, SQLite::TransactionBehavior::IMMEDIATE);
    m_database->exec("PRAGMA foreign_keys = OFF;");
    m_database->exec("CREATE TEMP TABLE merge_lesson_map (old INTEGER PRIMARY KEY, new INTEGER)");
    log(QStringLiteral("Output: creating schema..."));
    for (const char* statement :
         {kCreateLessonsTable, kCreateSettingsTable, kCreateVocabularyTable, kCreateStatisticsTable})
      m_database->exec(statement);
    m_insertLesson = std::make_unique<RawStatement>(*m_database, "INSERT INTO Lessons (Name) VALUES (:Name)");
    m_insertSetting = std::make_unique<RawStatement>(*m_database, "INSERT INTO Settings (Name, Value) VALUES (:Name, :Value)");
    m_insertItem = std::make_unique<RawStatement>(
        *m_database,
        "INSERT INTO Vocabulary (  LessonsID, Language1, Language2, Synonyms1, Synonyms2,  Pronunciation1, "
        "Pronunciation2, Comment, ImageFilename,  PronunciationFilename1, PronunciationFilename2,  Box12, Box21, "
        "LastLearned12, LastLearned21, Counter12, Counter21) VALUES (  :LessonsID, :Language1, :Language2, "
        ":Synonyms1, :Synonyms2,  :Pronunciation1, :Pronunciation2, :Comment, :ImageFilename,  "
        ":PronunciationFilename1, :PronunciationFilename2,  :Box12, :Box21, :LastLearned12, :LastLearned21, "
        ":Counter12, :Counter21)");
    m_insertStatistics = std::make_unique<RawStatement>(
        *m_database,
        "INSERT INTO Statistics (  LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong,  "
        "NumberAccepted, Method, Type, QueryType, Direction) VALUES (  :LessonsID, :Datetime, :Duration, "
        ":NumberTotal, :NumberCorrect, :NumberWrong,  :NumberAccepted, :Method, :Type, :QueryType, :Direction)");
    m_insertItems = std::make_unique<RawStatement>(
        *m_database, batchInsert("Vocabulary", kItemColumnNames, 17, kRowsPerInsert).c_str());
    m_insertStatisticsRows = std::make_unique<RawStatement>(
        *m_database, batchInsert("Statistics", kStatisticsColumnNames, 11, kRowsPerInsert).c_str());
  }

  void closeOutput() {
    m_insertLesson.reset();
    m_insertSetting.reset();
    m_insertItem.reset();
    m_insertStatistics.reset();
    m_insertItems.reset();
    m_insertStatisticsRows.reset();
    m_transaction.reset();  // rolls back unless committed
    m_database.reset();
  }

  // Columns are copied by kind: NULL stays NULL, text as text, integers as
  // integers. Parameters are bound by position (1-based), in column order.
  static void copyColumn(RawStatement& from, int column, RawStatement& to, int parameter, Kind kind) {
    sqlite3_stmt* source = from.get();
    sqlite3_stmt* target = to.get();
    const int type = sqlite3_column_type(source, column);
    if (type == SQLITE_NULL)
      to.check(sqlite3_bind_null(target, parameter));
    else if (kind == Kind::Integer)
      to.check(sqlite3_bind_int64(target, parameter, sqlite3_column_int64(source, column)));
    else if (type == SQLITE_TEXT)
      to.check(sqlite3_bind_value(target, parameter, sqlite3_column_value(source, column)));
    else
      to.check(sqlite3_bind_text(target, parameter, reinterpret_cast<const char*>(sqlite3_column_text(source, column)),
                                 sqlite3_column_bytes(source, column), SQLITE_TRANSIENT));
  }

  static qint64 translate(const QHash<qint64, qint64>& map, qint64 old) {
    const auto it = map.constFind(old);
    if (it == map.constEnd())
      throw MergeError(fmt("Internal error: missing lesson ID mapping for old LessonsID=%s.", {num(old)}));
    return it.value();
  }

  static void bindLessonId(RawStatement& from, RawStatement& to, int parameter, const QHash<qint64, qint64>& map) {
    if (sqlite3_column_type(from.get(), 0) == SQLITE_NULL) {
      to.check(sqlite3_bind_null(to.get(), parameter));
      return;
    }
    const qint64 old = sqlite3_column_int64(from.get(), 0);
    to.check(sqlite3_bind_int64(to.get(), parameter, old == -1 ? -1 : translate(map, old)));
  }

  void importFile(int n) {
    log(fmt("Import: opening file #%s: %s", {num(n), shown(m_inputs.at(n - 1))}));
    auto database = openInput(m_inputs.at(n - 1));
    SQLite::Transaction transaction(*database);
    if (n == 1) {
      log(QStringLiteral("Import: copying Settings from file #1..."));
      RawStatement settings(*database, "SELECT Name, Value FROM Settings");
      while (settings.next()) {
        copyColumn(settings, 0, *m_insertSetting, 1, Kind::Text);
        copyColumn(settings, 1, *m_insertSetting, 2, Kind::Text);
        m_insertSetting->insert();
      }
    }

    log(fmt("Import: copying Lessons from file #%s (variant A, new IDs)...", {num(n)}));
    QHash<qint64, qint64> lessonIds;
    RawStatement lessons(*database, "SELECT LessonsID, Name FROM Lessons");
    while (lessons.next()) {
      const qint64 old = sqlite3_column_int64(lessons.get(), 0);
      QString joinedName;
      if (m_options.joinLessons) {
        // The precheck has refused NULL names.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lessons.get(), 1));
        joinedName = trimText(QString::fromUtf8(text, sqlite3_column_bytes(lessons.get(), 1)));
        const auto joined = m_lessonsByName.constFind(joinedName);
        if (joined != m_lessonsByName.constEnd()) {
          lessonIds.insert(old, joined.value());
          continue;
        }
      }
      copyColumn(lessons, 1, *m_insertLesson, 1, Kind::Text);
      m_insertLesson->insert();
      const qint64 created = m_database->getLastInsertRowid();
      lessonIds.insert(old, created);
      if (m_options.joinLessons) m_lessonsByName.insert(joinedName, created);
    }

    // Inputs the output connection can attach are copied by SQLite itself,
    // row for row as below but without a round trip through this code per
    // value; the library attaches at most a few files at once.
    if (attachInput(n)) {
      copyAttached(n, lessonIds);
    } else {
      log(fmt("Import: copying Vocabulary from file #%s...", {num(n)}));
      RawStatement items(*database,
                         "SELECT LessonsID, Language1, Language2, Synonyms1, Synonyms2,       Pronunciation1, "
                         "Pronunciation2, Comment, ImageFilename,       PronunciationFilename1, "
                         "PronunciationFilename2,       Box12, Box21, LastLearned12, LastLearned21, Counter12, "
                         "Counter21 FROM Vocabulary");
      copyRows(rowCount(*database, "SELECT count(*) FROM Vocabulary"), items, *m_insertItem, *m_insertItems,
               lessonIds, kItemColumns);

      log(fmt("Import: copying Statistics from file #%s...", {num(n)}));
      RawStatement statistics(*database,
                              "SELECT LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong,       "
                              "NumberAccepted, Method, Type, QueryType, Direction FROM Statistics");
      copyRows(rowCount(*database, "SELECT count(*) FROM Statistics"), statistics, *m_insertStatistics,
               *m_insertStatisticsRows, lessonIds, kStatisticsColumns);
    }

    log(fmt("Import: finished file #%s.", {num(n)}));
  }

  // Attaches input n read-only to the output connection; false when the
  // library's limit of attached files is reached.
  bool attachInput(int n) {
    sqlite3* db = m_database->getHandle();
    if (m_attached >= sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, -1)) return false;
    const QString uri = QUrl::fromLocalFile(QFileInfo(m_inputs.at(n - 1)).absoluteFilePath())
                            .toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    RawStatement attach(*m_database, ("ATTACH ? AS input" + std::to_string(n)).c_str());
    const QByteArray bytes = uri.toUtf8();
    attach.check(sqlite3_bind_text(attach.get(), 1, bytes.constData(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT));
    attach.insert();
    ++m_attached;
    return true;
  }

  void copyAttached(int n, const QHash<qint64, qint64>& lessonIds) {
    const std::string schema = "input" + std::to_string(n);
    m_database->exec("DELETE FROM temp.merge_lesson_map");
    RawStatement map(*m_database, "INSERT INTO temp.merge_lesson_map (old, new) VALUES (?, ?)");
    for (auto it = lessonIds.constBegin(); it != lessonIds.constEnd(); ++it) {
      map.check(sqlite3_bind_int64(map.get(), 1, it.key()));
      map.check(sqlite3_bind_int64(map.get(), 2, it.value()));
      map.insert();
    }
    const struct {
      const char* table;
      const char* columns;
      const Kind* kinds;
      size_t count;
    } tables[] = {{"Vocabulary", kItemColumnNames, kItemColumns, std::size(kItemColumns)},
                  {"Statistics", kStatisticsColumnNames, kStatisticsColumns, std::size(kStatisticsColumns)}};
    for (const auto& table : tables) {
      log(fmt("Import: copying %s from file #%s...", {QString::fromLatin1(table.table), num(n)}));
      const std::string from = " FROM " + schema + "." + table.table + " t";
      RawStatement unmapped(*m_database, ("SELECT t.LessonsID" + from +
                                          " WHERE t.LessonsID IS NOT NULL AND t.LessonsID <> -1 AND t.LessonsID NOT IN "
                                          "(SELECT old FROM temp.merge_lesson_map) LIMIT 1")
                                             .c_str());
      if (unmapped.next()) translate(lessonIds, sqlite3_column_int64(unmapped.get(), 0));
      m_database->exec("INSERT INTO main." + std::string(table.table) + " (" + table.columns + ") SELECT " +
                       copyColumns(table.columns, table.kinds, table.count) + from +
                       " LEFT JOIN temp.merge_lesson_map m ON m.old = t.LessonsID ORDER BY t.rowid");
    }
  }

  static qint64 rowCount(SQLite::Database& database, const char* sql) {
    return database.execAndGet(sql).getInt64();
  }

  // Copies every row, the lesson ID translated and the other columns by kind:
  // whole batches through the many-row statement, the rest one by one. The
  // count comes from the same read transaction, so it matches the rows read.
  template <size_t N>
  static void copyRows(qint64 total, RawStatement& from, RawStatement& single, RawStatement& batch,
                       const QHash<qint64, qint64>& lessonIds, const Kind (&kinds)[N]) {
    const qint64 inBatches = total - total % kRowsPerInsert;
    qint64 row = 0;
    for (; from.next(); ++row) {
      const bool batched = row < inBatches;
      RawStatement& to = batched ? batch : single;
      const int offset = batched ? static_cast<int>(row % kRowsPerInsert) * static_cast<int>(N + 1) : 0;
      bindLessonId(from, to, offset + 1, lessonIds);
      for (size_t i = 0; i < N; ++i)
        copyColumn(from, static_cast<int>(i) + 1, to, offset + static_cast<int>(i) + 2, kinds[i]);
      if (!batched || row % kRowsPerInsert == kRowsPerInsert - 1) to.insert();
    }
    if (row < inBatches) throw std::runtime_error("The rows of an input file changed while they were copied.");
  }

  int m_attached = 0;
  bool m_outputChecked = false;  // validated: neither an input nor something else than a file
  std::unique_ptr<StagedFile> m_staged;
  const QStringList& m_inputs;
  const QString& m_output;
  const MergeLog& m_log;
  const MergeOptions& m_options;
  QHash<QString, qint64> m_lessonsByName;  // output lessons by trimmed name, when joining
  std::unique_ptr<SQLite::Database> m_database;
  std::unique_ptr<SQLite::Transaction> m_transaction;
  std::unique_ptr<RawStatement> m_insertLesson;
  std::unique_ptr<RawStatement> m_insertSetting;
  std::unique_ptr<RawStatement> m_insertItem;
  std::unique_ptr<RawStatement> m_insertStatistics;
  std::unique_ptr<RawStatement> m_insertItems;           // kRowsPerInsert rows
  std::unique_ptr<RawStatement> m_insertStatisticsRows;  // kRowsPerInsert rows
};

}  // namespace

QString mergeShownName(const QString& name) {
  QString shown = name;
  shown.replace(QChar(9), QStringLiteral("\\t"));
  shown.replace(QChar(10), QStringLiteral("\\n"));
  shown.replace(QChar(13), QStringLiteral("\\r"));
  shown.replace(QChar(0xA0), QStringLiteral("[NBSP]"));
  return shown;
}

void MergeVok5Files(const QStringList& inputs, const QString& outputPath, const MergeLog& log,
                    const MergeOptions& options) {
  Merge merge(inputs, outputPath, log, options);
  try {
    merge.run();
  } catch (const MergeError& e) {
    merge.log(QStringLiteral("Error: ") + e.message());
    merge.cleanUp();
    throw;
  } catch (const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    merge.log(QStringLiteral("Error: ") + message);
    merge.cleanUp();
    throw MergeError(message);
  }
}
