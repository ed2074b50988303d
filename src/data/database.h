#pragma once

#include <QString>
#include <QStringList>

// The one connection to the open vocabulary file. Every operation catches the
// database library's errors itself, shows the "Database error" box and returns
// its stated default; none lets an error reach its caller.

bool db_isDatabaseAvailable();
QString db_getSQLiteVersion();
// Creates a new vocabulary file (replacing a regular file of that name only
// when the new one is complete) and leaves the shared connection open on it.
bool db_createDatabase(const QString& fileName, const QString& title, const QString& language1,
                       const QString& language2);
bool db_openDatabase(const QString& fileName, bool showMessages = true);
// True when the last failed db_openDatabase said all there is to say: the
// file is damaged or locked by another program. Callers then add no box of
// their own.
bool db_openFailureWasExplained();
bool db_checkDatabase(bool showMessages);
bool db_existsTable(const QString& tableName);
bool db_checkUnnecessaryColumns(const QString& tableName, const QStringList& expected);
bool db_checkMissingColumns(const QString& tableName, const QStringList& expected);
bool db_hasAmbiguousLessonNames();
QString db_getFileName();
// Whether a vocabulary file is open through this layer.
bool db_isOpen();
void db_closeConnection();
void db_free();
void db_reportError(const QString& message);
