/*
 * Keeps the start page's lists in the preferences file: recent files as numbered keys, favourites
 * as numbered keys read up to the first empty one, and groups as whole sections whose names start
 * with a prefix. Every function opens the preferences file itself and, where it writes, saves it
 * before returning, so the calls need no particular order.
 */
#include "data/start_lists.h"

#include <QFileInfo>

#include "data/file_infos.h"
#include "base/file_names.h"
#include "base/helper_functions.h"
#include "base/ini_file.h"
#include "base/preferences.h"

namespace {

// Keys are numbered from 1, e.g. n = 3 gives the MRU prefix followed by 3.
QString mruKey(int n) { return QString::fromLatin1(pref::MRUVocFile) + QString::number(n); }
QString favKey(int n) { return QString::fromLatin1(pref::FavFile) + QString::number(n); }

bool isExistingFile(const QString& name) {
  if (name.isEmpty()) return false;
  const QFileInfo info(name);
  return info.exists() && !info.isDir();
}

const QString& groupPrefix() {
  static const QString prefix = QStringLiteral("Group:");
  return prefix;
}

}  // namespace

void addVocabularyFileToMRU(const QString& fileName) {
  IniFile file = openPreferencesFile();
  const QString section = QString::fromLatin1(pref::kSection);
  // A name the preferences file cannot hold on one line is not recorded, nor
  // a link that lasts only for this run.
  QStringList entries{IniFile::isWritableText(fileName) && !isTemporaryFileNameAlias(fileName) ? fileName : QString()};
  // Slot 0 holds the new file; this loop adds stored entries 1 to 9, so the tenth stored entry
  // drops off and entries whose file vanished become empty slots.
  for (int n = 1; n < kMaxRecentFiles; ++n) {
    const QString value = file.readString(section, mruKey(n));
    entries << (isExistingFile(value) ? value : QString());
  }
  // Later copies of a name are cleared, so a file already listed keeps only its new place at the
  // head.
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (entries.at(i).isEmpty()) continue;
    for (qsizetype j = i + 1; j < entries.size(); ++j)
      if (entries.at(j) == entries.at(i)) entries[j].clear();
  }
  // Survivors are written without gaps and k counts only writes that succeeded. Example: new X and
  // stored A, X, B (B gone) give X, A, empty, so MRU1 = X and MRU2 = A.
  int k = 0;
  for (const QString& entry : entries)
    if (!entry.isEmpty() && file.writeString(section, mruKey(k + 1), entry)) ++k;
  // Clears the keys after the last written one up to ten, so no stale entry of the old list
  // remains.
  for (int n = k + 1; n <= kMaxRecentFiles; ++n) (void)file.writeString(section, mruKey(n), QString());
  savePreferencesFile(file);
}

QStringList getMRUVocabularyFiles() {
  const IniFile file = openPreferencesFile();
  const QString section = QString::fromLatin1(pref::kSection);
  QStringList files;
  for (int n = 1; n <= kMaxRecentFiles; ++n) {
    const QString value = file.readString(section, mruKey(n));
    if (isExistingFile(value)) files << value;
  }
  return files;
}

QStringList getFavouriteFiles() {
  const IniFile file = openPreferencesFile();
  const QString section = QString::fromLatin1(pref::kSection);
  QStringList files;
  for (int n = 1;; ++n) {
    const QString value = trimText(file.readString(section, favKey(n)));
    if (value.isEmpty()) break;
    files << value;
  }
  return files;
}

std::vector<FavouriteRow> start_favouriteRows(bool details, int directionTag) {
  const QStringList favourites = getFavouriteFiles();
  const bool forward = directionTag == 0;
  std::vector<FavouriteRow> rows;
  rows.reserve(static_cast<size_t>(favourites.size()));
  for (qsizetype i = 0; i < favourites.size(); ++i) {
    const QString& name = favourites.at(i);
    FavouriteRow row;
    row.path = name;
    TVocabularyFileInfos infos;
    if (details) setVocabularyFileInfos(name, infos, true);
    row.missing = !isExistingFile(name);
    if (!row.missing) {
      // The number is the 1-based place in the favourites list, missing entries included, so rows
      // keep their stored order and numbering.
      row.cells[0] = QString::number(i + 1);
      row.cells[1] = QFileInfo(name).fileName();
      if (details) {
        row.cells[2] = infos.Language1Name;
        row.cells[3] = infos.Language2Name;
        row.cells[4] = QString::number(infos.TotalItems);
        row.cells[5] = QString::number(infos.TotalMarked);
        // Cells 6 to 9 take the 12 or the 21 variants of the learning times, the unlearned count
        // and the queue count.
        row.cells[6] = forward ? infos.Time24h12 : infos.Time24h21;
        row.cells[7] = forward ? infos.Time72h12 : infos.Time72h21;
        row.cells[8] = forward ? infos.Unlearned12 : infos.Unlearned21;
        row.cells[9] = QString::number(forward ? infos.InQueue12 : infos.InQueue21);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool start_isQueueCellHighlighted(const QString& cellText) {
  bool ok = false;
  const int value = cellText.toInt(&ok);
  // Example: "30" is highlighted, "29" is not, and text that is not a whole number never is.
  return ok && value > kFavouriteQueueWarning;
}

// The prefix check here is case-sensitive, while getGroupFiles and deleteGroup accept "group:" in
// any case.
QStringList getGroupNames() {
  QStringList names;
  for (const QString& section : openPreferencesFile().sectionNames())
    if (section.startsWith(groupPrefix(), Qt::CaseSensitive)) names << trimText(section.mid(groupPrefix().size()));
  return names;
}

QStringList getGroupFiles(const QString& groupName) {
  const IniFile file = openPreferencesFile();
  const QStringList sections = file.sectionNames();
  QStringList files;
  for (qsizetype i = 0; i < sections.size(); ++i) {
    const QString& section = sections.at(i);
    if (section.left(groupPrefix().size()).toLower() != QLatin1String("group:")) continue;
    // groupName is compared as given against the trimmed section suffix, and the files of every
    // matching section are joined in section order.
    if (trimText(section.mid(groupPrefix().size())) != groupName) continue;
    for (const QString& value : file.sectionValuesAt(static_cast<int>(i))) {
      const QString trimmed = trimText(value);
      if (!trimmed.isEmpty()) files << trimmed;
    }
  }
  return files;
}

void saveGroup(const QString& section, const QStringList& files) {
  IniFile file = openPreferencesFile();
  file.eraseSection(section);
  // Keys are numbered over the successful writes only, so the section runs File1, File2, ...
  // without gaps; an empty list leaves the section erased.
  int written = 0;
  for (const QString& name : files)
    if (file.writeString(section, QStringLiteral("File") + QString::number(written + 1), name)) ++written;
  savePreferencesFile(file);
}

void deleteGroup(const QString& groupName) {
  IniFile file = openPreferencesFile();
  const QStringList sections = file.sectionNames();
  bool changed = false;
  // From the end, so the indexes of the sections still to visit stay valid.
  for (qsizetype i = sections.size() - 1; i >= 0; --i) {
    const QString& section = sections.at(i);
    if (section.left(groupPrefix().size()).toLower() != QLatin1String("group:")) continue;
    if (trimText(section.mid(groupPrefix().size())) != groupName) continue;
    file.eraseSectionAt(static_cast<int>(i));
    changed = true;
  }
  if (changed) savePreferencesFile(file);
}
