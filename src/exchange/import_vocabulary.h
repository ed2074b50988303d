#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Which data field (0-based) feeds which part of a new item; -1 = none.
struct ImportColumns {
  int lesson = -1;
  int language1 = -1;
  int language2 = -1;
  int synonyms1 = -1;
  int synonyms2 = -1;
  int pronunciation1 = -1;
  int pronunciation2 = -1;
  int comment = -1;
};

// The import grid's content: trimmed fields per row and one check per row.
struct ImportRows {
  const std::vector<QStringList>& rows;
  const std::vector<char>& checked;
};

// How many rows at the top are the title and author lines other vocabulary
// trainers write before the items of their CSV export: rows whose first field
// (trimmed) starts with "Title:" or "Author:", counted up to the first row
// that does not. Rows further down are items, whatever they hold.
size_t import_titleRowCount(const std::vector<QStringList>& rows);

// Unchecks every row whose two language values are already an item of the
// open file, and the leading title and author lines, and checks all others.
// False (and an error box) when a language column is not chosen; the checks
// are then unchanged.
bool import_autoCheck(const ImportRows& grid, const ImportColumns& columns, std::vector<char>& checks);

// Inserts the checked rows as new items in the starting box, creating the
// lessons they name (or one lesson for all) and reusing existing ones; all
// of it is one transaction. False after a refusal, shown in an error box,
// with nothing written; true when the import ran (a database error is shown
// by the data layer).
// progress (0..1000) is called now and then.
bool import_vocabulary(const ImportRows& grid, const ImportColumns& columns, bool allIntoOneLesson,
                       const QString& oneLessonName, const std::function<void(int)>& progress = {});
