#include "data/database.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

#include "base/file_names.h"
#include "base/messages.h"
#include "base/safe_files.h"
#include "data/connection.h"
#include "data/definitions.h"
#include "data/settings.h"
#include "resources/resource_strings.h"

namespace {

struct SharedConnection {
  QString name;
  std::unique_ptr<SQLite::Database> database;
};

SharedConnection& shared() {
  static SharedConnection s;
  return s;
}

}  // namespace

namespace dbx {

SQLite::Database& connection() {
  SharedConnection& s = shared();
  if (!s.database) throw std::runtime_error("No vocabulary file is open.");
  return *s.database;
}

std::unique_ptr<SQLite::Database> openConnection(const QString& name, int flags) {
  // SQLite takes the path's bytes as they are, so a name that is not valid
  // UTF-8 reaches the same file the folder listing showed.
  const QByteArray path = name.startsWith(QLatin1Char(':')) ? name.toUtf8() : QFile::encodeName(name);
  // Another program holding the file briefly makes us wait instead of failing.
  // Each connection is used by the thread that opened it alone, so SQLite
  // need not lock it around every call (a large share of reading rows).
  auto database = std::make_unique<SQLite::Database>(path.constData(), flags | SQLITE_OPEN_NOMUTEX, kBusyTimeoutMs);
  sqlite3* handle = database->getHandle();
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
  // A file comes from anywhere: its schema must not run anything on our
  // behalf (a trigger deleting rows at our first write, a view or schema
  // function doing work at every read) nor let SQL damage the file's format.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  return database;
}

bool isBusyError(const std::exception& error) {
  const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error);
  if (!sqlite) return false;
  const int code = sqlite->getErrorCode() & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

namespace {

// Whether a key has reached the largest number SQLite can give: an
// AUTOINCREMENT key never reuses a number, so the file takes no more rows.
bool keyNumbersUsedUp() {
  for (const char* sql : {"SELECT 1 FROM sqlite_sequence WHERE seq >= 9223372036854775807",
                          "SELECT 1 FROM Lessons WHERE rowid = 9223372036854775807",
                          "SELECT 1 FROM Settings WHERE rowid = 9223372036854775807",
                          "SELECT 1 FROM Vocabulary WHERE rowid = 9223372036854775807",
                          "SELECT 1 FROM Statistics WHERE rowid = 9223372036854775807"}) {
    try {
      SQLite::Statement query(connection(), sql);
      if (query.executeStep()) return true;
    } catch (const std::exception&) {
      // A file without that table cannot have used it up.
    }
  }
  return false;
}

}  // namespace

QString writeErrorMessage(const std::exception& error) {
  const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error);
  if (sqlite && (sqlite->getErrorCode() & 0xff) == SQLITE_FULL && keyNumbersUsedUp())
    return rs::format(rs::rsdatabasefilefull(), {shownFileName(db_getFileName())});
  return QString::fromUtf8(error.what());
}

}  // namespace dbx

void db_reportError(const QString& message) { showDatabaseErrorMessage(message); }

bool db_isDatabaseAvailable() {
  bool available = true;
  try {
    auto probe = dbx::openConnection(QStringLiteral(":memory:"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    probe->exec("SELECT 1");
  } catch (const std::exception&) {
    available = false;
  }
  // The probe has a connection of its own, so an open file stays open.
  return available;
}

QString db_getSQLiteVersion() {
  try {
    std::unique_ptr<SQLite::Database> temporary;
    SQLite::Database* database = shared().database.get();
    if (!database) {
      temporary = dbx::openConnection(QStringLiteral(":memory:"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      database = temporary.get();
    }
    SQLite::Statement query(*database, "SELECT sqlite_version() AS \"SQLiteVersion\"");
    QString version;
    while (query.executeStep()) version = dbx::text(query.getColumn("SQLiteVersion"));
    return version;
  } catch (const std::exception& e) {
    db_reportError(QString::fromUtf8(e.what()));
    return {};
  }
}

bool db_createDatabase(const QString& fileName, const QString& title, const QString& language1,
                       const QString& language2) {
  SharedConnection& s = shared();
  s.database.reset();
  // Built beside the target and renamed over it once complete and closed, so
  // a crash leaves the former file or the new one, never a part of it.
  StagedFile staged(fileName);
  if (!staged.open()) {
    db_reportError(staged.errorString());
    return false;
  }
  staged.device().close();
  try {
    s.database = dbx::openConnection(staged.partName(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    s.name = staged.partName();
  } catch (const std::exception& e) {
    db_reportError(QString::fromUtf8(e.what()));
    return false;
  }
  bool written = true;
  for (const char* statement :
       {kCreateLessonsTable, kCreateSettingsTable, kCreateVocabularyTable, kCreateStatisticsTable}) {
    written = written && dbx::guardedWrite([&](SQLite::Database& db) { db.exec(statement); });
  }
  const std::pair<const char*, QString> settings[] = {{"Title", title},
                                                      {"DescriptionLanguage1", language1},
                                                      {"DescriptionLanguage2", language2},
                                                      {"Version", QStringLiteral("1")},
                                                      {"LastDirection", QStringLiteral("1")}};
  for (const auto& [key, value] : settings) written = written && db_setSetting(QString::fromLatin1(key), value);
  s.database.reset();
  s.name.clear();
  if (!written) return false;
  if (!staged.commit()) {
    db_reportError(staged.errorString());
    return false;
  }
  try {
    s.database = dbx::openConnection(fileName, SQLite::OPEN_READWRITE);
    s.name = fileName;
  } catch (const std::exception& e) {
    db_reportError(QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

namespace {

bool g_openFailureExplained = false;

// Refuses the file being opened with a message that says all there is to say.
void refuseExplained(const QString& message) {
  showDatabaseErrorMessage(message);
  g_openFailureExplained = true;
}

}  // namespace

bool db_openFailureWasExplained() { return g_openFailureExplained; }

bool db_openDatabase(const QString& fileName, bool showMessages) {
  g_openFailureExplained = false;
  SharedConnection& s = shared();
  s.name = fileName;
  try {
    // Never create: a failed open must leave no file behind.
    s.database = dbx::openConnection(fileName, SQLite::OPEN_READWRITE);
  } catch (const std::exception& e) {
    db_reportError(QString::fromUtf8(e.what()));
    return false;
  }
  return db_checkDatabase(showMessages);
}

namespace {

// Intact tables can still sit on corrupt pages; reading them would fail at
// every statement or show an empty file that invites writes. One quick check
// refuses such a file with a single message.
bool checkIntegrity() {
  QString damage;
  try {
    SQLite::Statement query(dbx::connection(), "PRAGMA quick_check(1)");
    if (query.executeStep()) {
      const QString result = dbx::text(query.getColumn(0));
      if (result != QLatin1String("ok")) damage = result;
    }
  } catch (const std::exception& e) {
    if (dbx::isBusyError(e)) {
      refuseExplained(rs::rsdatabasefilelocked());
      return false;
    }
    damage = QString::fromUtf8(e.what());
  }
  if (damage.isEmpty()) return true;
  refuseExplained(rs::format(rs::rsdatabasefiledamaged(), {damage}));
  return false;
}

}  // namespace

bool db_checkDatabase(bool showMessages) {
  const QStringList tables{QStringLiteral("Lessons"), QStringLiteral("Settings"), QStringLiteral("Statistics"),
                           QStringLiteral("Vocabulary")};
  // A lock held by another program (after the busy timeout) is said as such,
  // instead of every check below failing as if a table were missing.
  try {
    dbx::connection().execAndGet("SELECT count(*) FROM sqlite_master");
  } catch (const std::exception& e) {
    if (dbx::isBusyError(e)) {
      refuseExplained(rs::rsdatabasefilelocked());
      return false;
    }
    // Not a database at all, or its header damaged: the table checks below
    // would each fail with the same error and then call a table missing.
    refuseExplained(rs::format(rs::rsdatabasefiledamaged(), {QString::fromUtf8(e.what())}));
    return false;
  }
  for (const QString& table : tables) {
    if (!db_existsTable(table)) {
      if (showMessages) showDatabaseErrorMessage(rs::format(rs::rsdatabasetablemissing(), {table}));
      return false;
    }
  }
  const QStringList* expected[] = {&expectedLessonsColumns(), &expectedSettingsColumns(),
                                   &expectedStatisticsColumns(), &expectedVocabularyColumns()};
  for (int i = 0; i < 4; ++i)
    if (!db_checkUnnecessaryColumns(tables[i], *expected[i])) return false;
  for (int i = 0; i < 4; ++i)
    if (!db_checkMissingColumns(tables[i], *expected[i])) return false;
  if (!checkIntegrity()) return false;
  if (db_hasAmbiguousLessonNames()) {
    if (showMessages) showDatabaseErrorMessage(rs::rsdatabaseambiguouslessonnames());
    return false;
  }
  return true;
}

bool db_existsTable(const QString& tableName) {
  return dbx::guarded(false, [&] {
    SQLite::Statement query(dbx::connection(), "SELECT name FROM sqlite_master WHERE name=? and type=\"table\";");
    dbx::bind(query, 1, tableName);
    int rows = 0;
    while (query.executeStep()) ++rows;
    return rows > 0;
  });
}

namespace {

// Column names of a table, in table order, hidden and generated ones
// included (a generated column would otherwise be computed by every
// "SELECT *"); throws on a database error.
QStringList tableColumns(const QString& tableName) {
  SQLite::Statement query(dbx::connection(), "SELECT name FROM pragma_table_xinfo(?)");
  dbx::bind(query, 1, tableName);
  QStringList names;
  while (query.executeStep()) names << dbx::text(query.getColumn(0));
  return names;
}

}  // namespace

bool db_checkUnnecessaryColumns(const QString& tableName, const QStringList& expected) {
  return dbx::guarded(false, [&] {
    for (const QString& column : tableColumns(tableName)) {
      if (!expected.contains(column, Qt::CaseSensitive)) {
        showDatabaseErrorMessage(rs::format(rs::rsdatabasecolumnunnecessary(), {column, tableName}));
        return false;
      }
    }
    return true;
  });
}

bool db_checkMissingColumns(const QString& tableName, const QStringList& expected) {
  return dbx::guarded(false, [&] {
    const QStringList present = tableColumns(tableName);
    for (const QString& column : expected) {
      if (!present.contains(column, Qt::CaseSensitive)) {
        showDatabaseErrorMessage(rs::format(rs::rsdatabasecolumnmissing(), {column, tableName}));
        return false;
      }
    }
    return true;
  });
}

bool db_hasAmbiguousLessonNames() {
  return dbx::guarded(false, [] {
    SQLite::Statement query(dbx::connection(),
                            "select trim(Name) as LessonName, count(*) as HowOften from Lessons group by trim(Name) "
                            "having HowOften > 1 order by HowOften asc");
    return query.executeStep();
  });
}

QString db_getFileName() { return shared().database ? shared().name : QString(); }

bool db_isOpen() { return shared().database != nullptr; }

void db_closeConnection() { db_free(); }

void db_free() {
  SharedConnection& s = shared();
  s.database.reset();  // an open transaction is rolled back by SQLite on close
  s.name.clear();
}
