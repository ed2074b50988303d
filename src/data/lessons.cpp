/*
 * Reads and writes the lessons and vocabulary items of the open SQLite file. Reads run inside
 * dbx::guarded, which returns the given default on failure. Writes run through dbx::guardedWrite,
 * whose bool tells whether the work in its transaction succeeded. Lesson look-ups share one
 * trimmed-name query, kFindLesson, so adding, finding, renaming and importing agree on which
 * lesson a name means. Bulk inserts go through BatchedItemInsert, which binds items by position
 * into multi-row statements; finish must run before the write ends.
 */
#include "data/lessons.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QHash>

#include "base/helper_functions.h"
#include "data/connection.h"
#include "data/rows.h"
#include "resources/resource_strings.h"

namespace {

// The insert of `rows` items, their 17 values each in column order.
std::string insertItemsSql(int rows) {
  std::string sql =
      "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, "
      "Pronunciation2, Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, "
      "LastLearned12, LastLearned21, Counter12, Counter21) VALUES ";
  // Each row adds 17 placeholders. Three rows give parameters 1 to 51, which bindItem fills from
  // positions 1, 18 and 35.
  for (int r = 0; r < rows; ++r) sql += r == 0 ? "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  return sql;
}

// Binds one item to a prepared insert, by position: its 17 parameters in
// column order from `first` on. The 12 texts are kept alive in `texts` until
// the insert ran.
void bindItem(SQLite::Statement& insert, const TVocabularyItem& item, std::int64_t lessonId, int first,
              std::string* texts) {
  // The order of this array fixes the binding. The first ten texts fill first+1 to first+10 in
  // column order; the last two, the LastLearned texts, go after the two boxes.
  const QString* fields[] = {&item.Language1,      &item.Language2,      &item.Synonyms1,
                             &item.Synonyms2,      &item.Pronunciation1, &item.Pronunciation2,
                             &item.Comment,        &item.ImageFilename,  &item.PronunciationFilename1,
                             &item.PronunciationFilename2, &item.LastLearned12, &item.LastLearned21};
  // Every text is stored trimmed. The copies are made here because bindNoCopy keeps only a pointer
  // into each string.
  for (std::size_t i = 0; i < 12; ++i) texts[i] = trimText(*fields[i]).toStdString();
  insert.bind(first, lessonId);
  for (int i = 0; i < 10; ++i) insert.bindNoCopy(first + 1 + i, texts[i]);
  insert.bind(first + 11, item.Box12);
  insert.bind(first + 12, item.Box21);
  insert.bindNoCopy(first + 13, texts[10]);
  insert.bindNoCopy(first + 14, texts[11]);
  insert.bind(first + 15, item.Counter12);
  insert.bind(first + 16, item.Counter21);
}

// Inserts items many rows per statement: each statement costs SQLite its own
// setup and, with the table's AUTOINCREMENT key, a write of the key's
// sequence, so one row per statement took about twice as long. Rows keep
// their order, so the keys follow the list.
class BatchedItemInsert {
public:
  static constexpr int kRowsPerStatement = 64;

  explicit BatchedItemInsert(SQLite::Database& db) : m_db(db) {}

  void add(const TVocabularyItem& item, std::int64_t lessonId) {
    // Only a pointer to the item is kept, so each item must stay alive until the batch holding it
    // runs, in add or in finish.
    m_rows.push_back({&item, lessonId});
    // A batch runs as soon as it reaches exactly 64 rows, so m_rows never holds more than one
    // statement's worth.
    if (static_cast<int>(m_rows.size()) == kRowsPerStatement) {
      // Prepared at the first full batch: short lists never need it.
      if (!m_full) m_full = std::make_unique<SQLite::Statement>(m_db, insertItemsSql(kRowsPerStatement));
      run(*m_full);
    }
  }
  // Inserts what is left (fewer rows than a full statement holds).
  void finish() {
    if (m_rows.empty()) return;
    // The remainder has its own row count, so its statement is prepared here. With 130 items, two
    // full runs of 64 leave 2 rows for this one.
    SQLite::Statement rest(m_db, insertItemsSql(static_cast<int>(m_rows.size())));
    run(rest);
  }

private:
  struct Row {
    const TVocabularyItem* item;
    std::int64_t lessonId;
  };

  void run(SQLite::Statement& insert) {
    // Twelve text slots per row. Row r binds from parameter r*17+1 and keeps its texts in slots
    // r*12 to r*12+11.
    m_texts.resize(m_rows.size() * 12);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
      bindItem(insert, *m_rows[r].item, m_rows[r].lessonId, static_cast<int>(r) * 17 + 1, &m_texts[r * 12]);
    insert.exec();
    // Reset makes the prepared 64-row statement usable again; the next full batch rebinds all of
    // its 1088 parameters.
    insert.reset();
    m_rows.clear();
  }

  SQLite::Database& m_db;
  std::unique_ptr<SQLite::Statement> m_full;
  std::vector<Row> m_rows;
  std::vector<std::string> m_texts;  // alive until the statement ran
};

// A lesson is found by its name without the characters below 33 at both
// ends, as db_addLesson stores names, so a writer never adds a second lesson
// beside one another tool stored with blanks around its name ("Unit " for
// "Unit"): the file would then be refused as ambiguous. An exact match wins
// over one that only agrees once trimmed.
const std::string kFindLesson = [] {
  std::string blanks = "char(1";
  for (int c = 2; c < 33; ++c) blanks += "," + std::to_string(c);
  blanks += ")";
  // ?1 is a single parameter used twice, so one bind serves both the trimmed comparison and the
  // exact-match ordering. Among equal trimmed names, the lowest LessonsID comes next.
  return "SELECT LessonsID FROM Lessons WHERE trim(Name, " + blanks + ") = trim(?1, " + blanks +
         ") ORDER BY Name = ?1 DESC, LessonsID LIMIT 1";
}();

// Runs one bound write statement in its own transaction.
template <class Bind>
bool write(const char* sql, Bind&& bind) {
  // An UPDATE or DELETE that matches no row still returns true, since exec fails only on an error.
  return dbx::guardedWrite([&](SQLite::Database& db) {
    SQLite::Statement query(db, sql);
    bind(query);
    query.exec();
  });
}

}  // namespace

// ---- Lessons ----

bool db_existsLesson(const QString& name) {
  return dbx::guarded(false, [&] {
    // The comparison is trimmed, so "Unit " and "Unit" both report an existing "Unit".
    SQLite::Statement query(dbx::connection(), kFindLesson);
    dbx::bind(query, 1, name);
    return query.executeStep();
  });
}

bool db_addLesson(const QString& name) {
  // The check uses the name as it will be stored, so no two lessons can end
  // up with the same trimmed name (such a file would be refused at open).
  const QString trimmed = trimText(name);
  // A lesson with that trimmed name makes this return false without writing anything.
  if (db_existsLesson(trimmed)) return false;
  return write("INSERT INTO Lessons (Name) VALUES (:PNAME)",
               [&](SQLite::Statement& q) { dbx::bind(q, ":PNAME", trimmed); });
}

std::int64_t db_getLessonID(const QString& name) {
  // -1 stands for both no matching lesson and a failed query.
  return dbx::guarded(std::int64_t{-1}, [&] {
    SQLite::Statement query(dbx::connection(), kFindLesson);
    dbx::bind(query, 1, name);
    return query.executeStep() ? query.getColumn(0).getInt64() : std::int64_t{-1};
  });
}

QString db_getLessonName(std::int64_t lessonId) {
  return dbx::guarded(QString(), [&] {
    SQLite::Statement query(dbx::connection(), "SELECT Name FROM Lessons WHERE LessonsID=?;");
    query.bind(1, lessonId);
    QString name;
    while (query.executeStep()) name = dbx::text(query.getColumn(0));
    return name;
  });
}

void db_getLessonNames(QStringList& names) {
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(), "select * from Lessons order by Name asc");
    // The column index is looked up by name, so this read does not depend on the table's column
    // order.
    const int column = query.getColumnIndex("Name");
    while (query.executeStep()) names << dbx::text(query.getColumn(column));
    return 0;
  });
}

bool db_renameLesson(const QString& oldName, const QString& newName) {
  const std::int64_t lessonId = db_getLessonID(oldName);
  // An old name that matches no lesson, even after trimming, returns false; the new name is stored
  // trimmed.
  if (lessonId < 0) return false;
  return write("UPDATE Lessons SET Name=:PNAMENEW WHERE LessonsID=:PLESSONID", [&](SQLite::Statement& q) {
    dbx::bind(q, ":PNAMENEW", trimText(newName));
    q.bind(":PLESSONID", lessonId);
  });
}

bool db_deleteLesson(std::int64_t lessonId) {
  // One transaction: a failure between the two deletes must not leave the
  // lesson without its items or the items without their lesson.
  return dbx::guardedWrite([&](SQLite::Database& db) {
    for (const char* sql :
         {"DELETE FROM Vocabulary WHERE LessonsID=:PLESSONID", "DELETE FROM Lessons WHERE LessonsID=:PLESSONID"}) {
      SQLite::Statement query(db, sql);
      query.bind(":PLESSONID", lessonId);
      query.exec();
    }
  });
}

// Rebuilds the rows from scratch, and changes the titles only when asked. firstColumn shifts every
// cell: on a 3-column table with firstColumn 1, the name goes to column 1 and the count to 2, and
// the editor's "0" for column 3 is ignored by setCell as outside the table.
void db_fillLessonTable(TLessonTable& table, bool setTitles, int firstColumn, std::vector<std::int64_t>* lessonIds) {
  table.rows.clear();
  if (setTitles && table.columnCount() >= 2) {
    table.titles[0] = rs::rslessonsgridname();
    table.titles[1] = rs::rslessonsgridcount();
  }
  if (table.editorLessons && table.columnCount() >= 3) table.titles[2] = QStringLiteral("   ");
  dbx::guarded(0, [&] {
    // COUNT of Vocabulary.LessonsID counts only joined items. A lesson without items therefore
    // shows 0, not 1 for the left join's null row.
    SQLite::Statement query(dbx::connection(),
                            "SELECT COUNT(Vocabulary.LessonsID) AS \"Anzahl\", \"Name\", Lessons.LessonsID AS \"LID\" "
                            "FROM Lessons LEFT JOIN Vocabulary ON Lessons.LessonsID = Vocabulary.LessonsID GROUP BY "
                            "Lessons.LessonsID ORDER BY \"Name\" ASC;");
    while (query.executeStep()) {
      const int row = table.appendRow();
      table.setCell(firstColumn, row, dbx::text(query.getColumn(1)));
      table.setCell(firstColumn + 1, row, QString::number(query.getColumn(0).getInt()));
      // IDs are appended to whatever the vector already holds, one per row and in the same order.
      if (lessonIds) lessonIds->push_back(query.getColumn(2).getInt64());
      if (table.editorLessons) table.setCell(firstColumn + 2, row, QStringLiteral("0"));
    }
    return 0;
  });
}

// ---- Single items ----

bool db_addVocabularyItem(const TVocabularyItem& item) {
  return dbx::guardedWrite([&](SQLite::Database& db) {
    // A single item goes through the same bindItem as imports, so it is trimmed and bound alike.
    // Its texts live in the local array until exec.
    SQLite::Statement insert(db, insertItemsSql(1));
    std::array<std::string, 12> texts;
    bindItem(insert, item, item.LessonsID, 1, texts.data());
    insert.exec();
  });
}

bool db_updateVocabularyItem(const TVocabularyItem& item) {
  // Only the text fields change. The lesson, boxes, dates and counters are left as stored.
  return write(
      "UPDATE Vocabulary SET Language1=:PLANGUAGE1, Language2=:PLANGUAGE2, Synonyms1=:PSYNONYMS1, "
      "Synonyms2=:PSYNONYMS2, Pronunciation1=:PPRONUNCIATION1, Pronunciation2=:PPRONUNCIATION2, "
      "PronunciationFilename1=:PPRONUNCIATIONFILENAME1, PronunciationFilename2=:PPRONUNCIATIONFILENAME2, "
      "Comment=:PCOMMENT, ImageFilename=:PIMAGEFILENAME WHERE VocabularyID=:PVOCABULARYID",
      [&](SQLite::Statement& q) {
        dbx::bind(q, ":PLANGUAGE1", trimText(item.Language1));
        dbx::bind(q, ":PLANGUAGE2", trimText(item.Language2));
        dbx::bind(q, ":PSYNONYMS1", trimText(item.Synonyms1));
        dbx::bind(q, ":PSYNONYMS2", trimText(item.Synonyms2));
        dbx::bind(q, ":PPRONUNCIATION1", trimText(item.Pronunciation1));
        dbx::bind(q, ":PPRONUNCIATION2", trimText(item.Pronunciation2));
        dbx::bind(q, ":PPRONUNCIATIONFILENAME1", trimText(item.PronunciationFilename1));
        dbx::bind(q, ":PPRONUNCIATIONFILENAME2", trimText(item.PronunciationFilename2));
        dbx::bind(q, ":PCOMMENT", trimText(item.Comment));
        dbx::bind(q, ":PIMAGEFILENAME", trimText(item.ImageFilename));
        q.bind(":PVOCABULARYID", item.VocabularyID);
      });
}

namespace {

constexpr const char* kUpdateMultiEditorItem =
    "UPDATE Vocabulary SET Language1=:PLANGUAGE1, Language2=:PLANGUAGE2, Synonyms1=:PSYNONYMS1, "
    "Synonyms2=:PSYNONYMS2, Comment=:PCOMMENT WHERE VocabularyID=:PVOCABULARYID";

void bindMultiEditorItem(SQLite::Statement& q, const TMultiEditorVocabularyItem& item) {
  dbx::bind(q, ":PLANGUAGE1", trimText(item.Language1));
  dbx::bind(q, ":PLANGUAGE2", trimText(item.Language2));
  dbx::bind(q, ":PSYNONYMS1", trimText(item.Synonyms1));
  dbx::bind(q, ":PSYNONYMS2", trimText(item.Synonyms2));
  dbx::bind(q, ":PCOMMENT", trimText(item.Comment));
  q.bind(":PVOCABULARYID", item.VocabularyID);
}

}  // namespace

bool db_updateMultiEditorItem(const TMultiEditorVocabularyItem& item) {
  return write(kUpdateMultiEditorItem, [&](SQLite::Statement& q) { bindMultiEditorItem(q, item); });
}

// All updates run in one transaction through one prepared statement, which is reset and rebound
// per item. A failure in any of them leaves none written.
bool db_updateMultiEditorItems(const std::vector<const TMultiEditorVocabularyItem*>& items) {
  return dbx::guardedWrite([&](SQLite::Database& db) {
    SQLite::Statement update(db, kUpdateMultiEditorItem);
    for (const TMultiEditorVocabularyItem* item : items) {
      bindMultiEditorItem(update, *item);
      update.exec();
      update.reset();
    }
  });
}

bool db_updateVocabularyField(std::int64_t vocabularyId, int field, const QString& value) {
  // field picks the column: 1 Language1, 2 Synonyms1, 3 Language2, 4 Synonyms2, 5 Comment. This is
  // not the table's column order.
  static const char* const statements[] = {
      "UPDATE Vocabulary SET Language1=:PVALUE WHERE VocabularyID=:PVOCABULARYID",
      "UPDATE Vocabulary SET Synonyms1=:PVALUE WHERE VocabularyID=:PVOCABULARYID",
      "UPDATE Vocabulary SET Language2=:PVALUE WHERE VocabularyID=:PVOCABULARYID",
      "UPDATE Vocabulary SET Synonyms2=:PVALUE WHERE VocabularyID=:PVOCABULARYID",
      "UPDATE Vocabulary SET Comment=:PVALUE WHERE VocabularyID=:PVOCABULARYID"};
  // Only -1 is refused as an ID. Any other ID that matches no item still returns true.
  if (vocabularyId == -1 || field < 1 || field > 5) return false;
  return write(statements[field - 1], [&](SQLite::Statement& q) {
    dbx::bind(q, ":PVALUE", value);  // stored as typed, blanks included
    q.bind(":PVOCABULARYID", vocabularyId);
  });
}

bool db_deleteVocabularyItem(std::int64_t vocabularyId) {
  return write("DELETE FROM Vocabulary WHERE VocabularyID=:PVOCABULARYID",
               [&](SQLite::Statement& q) { q.bind(":PVOCABULARYID", vocabularyId); });
}

void db_loadVocabularyItem(std::int64_t vocabularyId, TVocabularyItem& item) {
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(), "SELECT * FROM Vocabulary WHERE VocabularyID=" +
                                                   std::to_string(vocabularyId) + ";");
    const dbx::VocabularyColumns columns(query);
    // loaded starts as a copy of item and is copied back only after the loop. A read that fails
    // part way, or finds no row, leaves item as it was.
    TVocabularyItem loaded = item;
    while (query.executeStep()) columns.read(query, loaded);
    item = loaded;
    return 0;
  });
}

void db_loadVocabularyItemByPosition(int position, const QString& lessonName, TVocabularyItem& item) {
  const std::int64_t lessonId = db_getLessonID(lessonName);
  if (lessonId == -1) return;
  dbx::guarded(0, [&] {
    // LIMIT offset,1 with offset position-1. Position 1 is the lesson's item with the lowest
    // VocabularyID; position 3 skips two items.
    SQLite::Statement query(dbx::connection(), "SELECT * FROM Vocabulary WHERE LessonsID=" +
                                                   std::to_string(lessonId) + " ORDER BY VocabularyID ASC LIMIT " +
                                                   std::to_string(position - 1) + " ,1;");
    const dbx::VocabularyColumns columns(query);
    TVocabularyItem loaded = item;
    while (query.executeStep()) columns.read(query, loaded);
    item = loaded;
    return 0;
  });
}

// Positions count from 1 in VocabularyID order, matching db_loadVocabularyItemByPosition. An
// unknown lesson, an absent item or an error gives -1.
int db_getPositionInLesson(std::int64_t vocabularyId, const QString& lessonName) {
  const std::int64_t lessonId = db_getLessonID(lessonName);
  if (lessonId == -1) return -1;
  return dbx::guarded(-1, [&] {
    SQLite::Statement query(dbx::connection(), "SELECT VocabularyID FROM Vocabulary WHERE LessonsID=" +
                                                   std::to_string(lessonId) + " ORDER BY VocabularyID ASC");
    int position = 0;
    while (query.executeStep()) {
      ++position;
      if (query.getColumn(0).getInt64() == vocabularyId) return position;
    }
    return -1;
  });
}

bool db_existsVocabularyPair(const QString& language1, const QString& language2) {
  return dbx::guarded(false, [&] {
    // Trimmed values are compared exactly as stored, and one matching row is enough for true.
    SQLite::Statement query(dbx::connection(), "select * from Vocabulary where Language1=:PL1 and Language2=:PL2");
    dbx::bind(query, ":PL1", trimText(language1));
    dbx::bind(query, ":PL2", trimText(language2));
    return query.executeStep();
  });
}

// ---- Moving items between lessons ----

bool db_moveAllVocabulary(std::int64_t oldLessonId, std::int64_t newLessonId) {
  // Only the items move; both lessons stay in the Lessons table.
  return write("UPDATE Vocabulary SET LessonsID=:PIDNEW WHERE LessonsID=:PIDOLD", [&](SQLite::Statement& q) {
    q.bind(":PIDNEW", newLessonId);
    q.bind(":PIDOLD", oldLessonId);
  });
}

bool db_moveFirstVocabulary(std::int64_t oldLessonId, std::int64_t newLessonId, int count) {
  // LIMIT 0,:PCOUNT takes the lesson's first count items by VocabularyID. A count beyond the
  // lesson's size moves all of them.
  return write(
      "UPDATE Vocabulary SET LessonsID = :PIDNEW WHERE VocabularyID in (SELECT VocabularyID FROM Vocabulary WHERE "
      "LessonsID = :PIDOLD ORDER BY VocabularyID ASC LIMIT 0,:PCOUNT)",
      [&](SQLite::Statement& q) {
        q.bind(":PIDNEW", newLessonId);
        q.bind(":PIDOLD", oldLessonId);
        q.bind(":PCOUNT", count);
      });
}

bool db_moveVocabularyItems(const std::vector<std::int64_t>& vocabularyIds, std::int64_t newLessonId) {
  if (vocabularyIds.empty() || newLessonId < 0) return false;
  // Each kept ID gets its own named parameter. Negative IDs are skipped, so {5, -1, 9} becomes IN
  // (:id0,:id1), bound to 5 and 9.
  std::string sql = "UPDATE Vocabulary SET LessonsID = :lesson_id WHERE VocabularyID IN (";
  std::vector<std::int64_t> ids;
  for (const std::int64_t id : vocabularyIds) {
    if (id < 0) continue;
    if (!ids.empty()) sql += ',';
    sql += ":id" + std::to_string(ids.size());
    ids.push_back(id);
  }
  sql += ')';
  // When every ID was negative, nothing runs and false is returned.
  if (ids.empty()) return false;
  return dbx::guardedWrite([&](SQLite::Database& db) {
    SQLite::Statement query(db, sql);
    query.bind(":lesson_id", newLessonId);
    for (std::size_t k = 0; k < ids.size(); ++k) query.bind(":id" + std::to_string(k), ids[k]);
    query.exec();
  });
}

// ---- Lists, counts and searches ----

int db_countRows(const QString& statement) {
  return dbx::guarded(-1, [&] {
    SQLite::Statement query(dbx::connection(), statement.toStdString());
    int rows = 0;
    while (query.executeStep()) ++rows;
    // Zero rows returns -1, the same value as an error, so a test for < 1 covers both.
    return rows > 0 ? rows : -1;
  });
}

void db_loadVocabularyArray(const QString& statement, TVocabularyItemArray& items) {
  // One run fills the array: a second run of a statement ordered by random()
  // could yield another set than the one counted.
  items.clear();
  // items is cleared first and takes the rows only when the whole read succeeded. An error leaves
  // it empty rather than half loaded.
  TVocabularyItemArray loaded;
  const bool ok = dbx::guarded(false, [&] {
    SQLite::Statement query(dbx::connection(), statement.toStdString());
    const dbx::VocabularyColumns columns(query);
    while (query.executeStep()) columns.read(query, loaded.emplace_back());
    return true;
  });
  if (ok) items = std::move(loaded);
}

void db_loadPreviewItems(const QString& statement, TPreviewItemArray& items) {
  // Clears and fills in the same all-or-nothing way as db_loadVocabularyArray.
  items.clear();
  TPreviewItemArray loaded;
  const bool ok = dbx::guarded(false, [&] {
    SQLite::Statement query(dbx::connection(), statement.toStdString());
    const dbx::VocabularyColumns columns(query);
    while (query.executeStep()) columns.readPreview(query, loaded.emplace_back());
    return true;
  });
  if (ok) items = std::move(loaded);
}

namespace {

int countOf(const char* sql) {
  return dbx::guarded(-1, [&] {
    SQLite::Statement query(dbx::connection(), sql);
    // Keeps the first column of the last row; a statement that yields no row gives -1.
    int count = -1;
    while (query.executeStep()) count = query.getColumn(0).getInt();
    return count;
  });
}

}  // namespace

int db_countVocabulary() {
  // The join drops items whose lesson does not exist, so only items of existing lessons are
  // counted.
  return countOf(
      "select count(*) as \"Anzahl\" from Vocabulary, Lessons where Vocabulary.LessonsID = Lessons.LessonsID;");
}

int db_countVocabularyOfLesson(std::int64_t lessonId) {
  // An unknown lesson ID matches no Lessons row and gives -1; an existing lesson without items
  // gives 0.
  return dbx::guarded(-1, [&] {
    SQLite::Statement query(dbx::connection(),
                            "SELECT COUNT(Vocabulary.LessonsID) AS \"Anzahl\" FROM Lessons LEFT JOIN Vocabulary ON "
                            "Lessons.LessonsID = Vocabulary.LessonsID WHERE Lessons.LessonsID = :PLESSONSID");
    query.bind(":PLESSONSID", lessonId);
    int count = -1;
    while (query.executeStep()) count = query.getColumn(0).getInt();
    return count;
  });
}

int db_countMarkedVocabulary() {
  // The % wildcards match the text [X] anywhere in the comment. In SQLite, LIKE is
  // case-insensitive for ASCII, so [x] matches as well.
  return countOf("SELECT COUNT(*) AS \"Anzahl\" FROM Vocabulary WHERE Comment LIKE \"%[X]%\";");
}

// One row answers the question; walking the whole table cost a large share of
// every dashboard refresh on big files.
bool db_isVocabularyEmpty() { return db_countRows(QStringLiteral("select * from Vocabulary limit 1")) < 1; }

// This uses the same one-row probe as the vocabulary check, so an error also counts as empty.
bool db_isStatisticsEmpty() { return db_countRows(QStringLiteral("select * from Statistics limit 1")) < 1; }

bool db_addVocabularyItems(const TVocabularyItemArray& items) {
  // All or nothing: the first failing insert rolls the whole list back, so
  // no half import is ever committed by a later write.
  return dbx::guardedWrite([&](SQLite::Database& db) {
    BatchedItemInsert insert(db);
    // Each item keeps its own LessonsID. Batches run one after another inside the single
    // transaction.
    for (const TVocabularyItem& item : items) insert.add(item, item.LessonsID);
    insert.finish();
  });
}

bool db_addVocabularyItemsToLessons(const TVocabularyItemArray& items, const QStringList& lessonNames,
                                    const QStringList& alsoLessons) {
  return dbx::guardedWrite([&](SQLite::Database& db) {
    // Both statements are prepared once per call and reset after each use, so every new name costs
    // only a bind and a step.
    SQLite::Statement find(db, kFindLesson);
    SQLite::Statement addLesson(db, "INSERT INTO Lessons (Name) VALUES (?)");
    BatchedItemInsert insert(db);
    QHash<QString, std::int64_t> lessonIds;  // one look-up per distinct name
    // Resolves a name in order: trim it, check the per-call cache, search with kFindLesson, and
    // only then add a lesson. " Unit" and "Unit" share one entry and one ID.
    const auto lessonId = [&](const QString& untrimmed) {
      const QString name = trimText(untrimmed);
      auto known = lessonIds.constFind(name);
      if (known == lessonIds.constEnd()) {
        std::int64_t id = -1;
        dbx::bind(find, 1, name);
        while (find.executeStep()) id = find.getColumn(0).getInt64();
        find.reset();
        if (id < 0) {
          dbx::bind(addLesson, 1, name);
          addLesson.exec();
          addLesson.reset();
          // The ID is read right after this insert, before any batch can run another insert.
          id = db.getLastInsertRowid();
        }
        known = lessonIds.insert(name, id);
      }
      return known.value();
    };
    // These lessons are created even when no item names them. They are resolved first, so any new
    // ones get their IDs before lessons first named by items.
    for (const QString& name : alsoLessons) lessonId(name);
    for (std::size_t i = 0; i < items.size(); ++i)
      insert.add(items[i], lessonId(lessonNames.value(static_cast<qsizetype>(i))));
    insert.finish();
  });
}

namespace {

void fillDuplicateArray(SQLite::Statement& query, TDuplicateItemArray& items) {
  const dbx::DuplicateColumns columns(query);
  // The rows are built in a local array and moved into items only after every row was read.
  TDuplicateItemArray loaded;
  while (query.executeStep()) columns.read(query, loaded.emplace_back());
  items = std::move(loaded);
}

}  // namespace

void db_loadAllVocabularyWithLesson(TDuplicateItemArray& items) {
  dbx::guarded(0, [&] {
    SQLite::Statement query(dbx::connection(),
                            "select VocabularyID, Name, Language1, Language2, Synonyms1, Synonyms2, Comment from "
                            "Lessons, Vocabulary where Lessons.LessonsID = Vocabulary.LessonsID order by "
                            "Lessons.Name asc, VocabularyID asc");
    fillDuplicateArray(query, items);
    return 0;
  });
}

void db_searchVocabulary(const QString& searchText, const QString& condition, TDuplicateItemArray& items) {
  const bool ok = dbx::guarded(false, [&] {
    // condition is spliced in after the join and may use :PSP. :PSP is bound to the search text
    // inside % wildcards, so "cat" matches "concatenate".
    SQLite::Statement query(dbx::connection(),
                            "select VocabularyID, Name, Language1, Language2, Synonyms1, Synonyms2, Comment from "
                            "Lessons, Vocabulary where Lessons.LessonsID = Vocabulary.LessonsID " +
                                condition.toStdString() + " order by Name asc, VocabularyID asc");
    dbx::bind(query, ":PSP", QStringLiteral("%") + searchText + QStringLiteral("%"));
    fillDuplicateArray(query, items);
    return true;
  });
  // Any error leaves the result list empty.
  if (!ok) items.clear();
}
