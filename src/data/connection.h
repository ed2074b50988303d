#pragma once

// Internal to the data layer: the shared connection and the helpers every
// operation uses. Windows never include this file.

#include <QString>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <exception>
#include <stdexcept>
#include <utility>

#include "data/database.h"

namespace dbx {

// The open file's connection; throws when no file is open.
SQLite::Database& connection();

// How long every connection waits for another program's lock before it fails.
inline constexpr int kBusyTimeoutMs = 5000;

// Opens a connection with double-quoted string literals enabled, which the
// file's statements rely on, with the file's triggers, views and schema
// functions switched off, a busy timeout of kBusyTimeoutMs and no locking of
// its own: a connection belongs to the thread that opened it.
std::unique_ptr<SQLite::Database> openConnection(const QString& name, int flags);

// Whether an error is another connection's lock (busy or locked).
bool isBusyError(const std::exception& error);

// The message for a failed write: the library's, unless the file has used up
// the numbers of a key, which SQLite reports as a full disk.
QString writeErrorMessage(const std::exception& error);

inline QString text(const SQLite::Column& column) {
  // One call into the library per value: NULL comes back as no text.
  const char* value = column.getText(nullptr);
  return value ? QString::fromUtf8(value) : QString();
}

inline void bind(SQLite::Statement& query, const char* name, const QString& value) {
  query.bind(name, value.toStdString());
}

inline void bind(SQLite::Statement& query, int index, const QString& value) {
  query.bind(index, value.toStdString());
}

// Runs fn; on any error shows the database error box and returns fallback.
template <class T, class F>
T guarded(T fallback, F&& fn) {
  try {
    return std::forward<F>(fn)();
  } catch (const std::exception& e) {
    db_reportError(QString::fromUtf8(e.what()));
    return fallback;
  }
}

// Runs fn inside its own transaction and commits; rolls back, reports and
// returns false on any error. The transaction takes the write lock at once:
// one that read first could not wait for another program's write (SQLite
// refuses at once to avoid a deadlock), while BEGIN IMMEDIATE waits out the
// busy timeout.
template <class F>
bool guardedWrite(F&& fn) {
  try {
    SQLite::Database& db = connection();
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    std::forward<F>(fn)(db);
    transaction.commit();
    return true;
  } catch (const std::exception& e) {
    db_reportError(writeErrorMessage(e));
    return false;
  }
}

}  // namespace dbx
