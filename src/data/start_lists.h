#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Lists of the start page kept in the preferences file: the recently opened
// files, the favourites and the favourite groups.

inline constexpr int kMaxRecentFiles = 10;

// Puts a file at the head of the recent files: at most ten, newest first, no
// path twice, and entries whose file vanished are dropped.
void addVocabularyFileToMRU(const QString& fileName);
// The recent files that still exist, most recent first.
QStringList getMRUVocabularyFiles();

// Favourites in display order; the list ends at the first empty entry.
QStringList getFavouriteFiles();

// One data row of the favourites table (columns 0 to 9).
struct FavouriteRow {
  QString path;  // the stored entry, shown as the row's hint
  std::array<QString, 10> cells;
  bool missing = false;  // no file of that name: the cells stay empty
};
inline constexpr int kFavouriteColumns = 10;
inline constexpr int kFavouriteQueueColumn = 9;
// Items waiting beyond this number make the queue cell stand out.
inline constexpr int kFavouriteQueueWarning = 29;
// Builds the rows; with details every existing favourite is opened briefly
// through the shared connection, so no file may be open. directionTag 0
// shows direction 1 -> 2, any other value 2 -> 1.
std::vector<FavouriteRow> start_favouriteRows(bool details, int directionTag);
bool start_isQueueCellHighlighted(const QString& cellText);

// Favourite groups: sections "Group:" + name with keys "File1", "File2", ...
QStringList getGroupNames();
QStringList getGroupFiles(const QString& groupName);
// section is "Group:" + the trimmed name; the section is replaced as a whole.
void saveGroup(const QString& section, const QStringList& files);
// Removes every section that holds the group's files (all sections that
// getGroupFiles reads for that name), so it is gone from the group names.
void deleteGroup(const QString& groupName);
