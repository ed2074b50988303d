#pragma once

#include <QString>

// Facts about one vocabulary file, as the console report, the favourites of
// the start page and the multi-file editor show them.
struct TVocabularyFileInfos {
  int FileSize = -1;
  int TotalItems = -1;    // items whose lesson exists
  int TotalMarked = -1;   // comments containing "[X]"
  QString Language1Name;
  QString Language2Name;
  QString Icon1;          // icon pixel texts of the file settings
  QString Icon2;
  int InQueue12 = -1;
  int InQueue21 = -1;
  QString Unlearned12;    // formatUnlearnedText
  QString Unlearned21;
  QString Time24h12;      // learning times of the last day and the last 3 days
  QString Time24h21;
  QString Time72h12;
  QString Time72h21;

  bool operator==(const TVocabularyFileInfos&) const = default;
};

// Opens the file with the shared connection, fills the record and releases the
// connection again, so no file may be open in the main window. Icons and
// learning times keep the caller's values when the file cannot be read. A
// read-only file or one that fails to open writes its error line to standard
// output; showMessages is handed to the validation.
void setVocabularyFileInfos(const QString& fileName, TVocabularyFileInfos& infos, bool showMessages);

// Never-learned items of direction 1 or 2 in the open file, e.g. "1 (33.3%)";
// the share, with the locale's decimal separator, only when the file holds more
// than one item.
QString formatUnlearnedText(int direction);

// Whether the program may write the file: the file itself and its folder,
// where SQLite keeps its journal (or WAL and shared-memory files) beside it.
bool isWritableVocabularyFile(const QString& fileName);
