/*
 * Gathers the counts, language names, icons and learning times that the file summaries show for
 * one vocabulary file, reading them through the shared database connection. setVocabularyFileInfos
 * first resets the numbers and texts to their unknown values. It then checks the file on disk,
 * opens it, runs the queries and frees the connection again. A failure stops early and writes one
 * line to standard output. formatUnlearnedText reads whichever file is open when it is called.
 */
#include "data/file_infos.h"

#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <limits>

#include "base/file_names.h"
#include "data/database.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "data/statistics.h"

namespace {

void writeLine(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  // Flushes at once, so each line reaches a reader of standard output before the program goes on.
  std::fflush(stdout);
}

}  // namespace

QString formatUnlearnedText(int direction) {
  const int unlearned = db_countUnlearned(direction);
  const int total = db_countVocabulary();
  QString text = QString::number(unlearned);
  // Example: with 3 items, 1 of them unlearned, the share is 1 * 100.0 / 3, which gives "1
  // (33.3%)". A file with 0 or 1 item gets no share, so there is never a division by zero.
  if (total > 1) {
    QString share = QString::asprintf("%.1f", unlearned * 100.0 / total);
    // asprintf always writes a dot, so the dot is replaced by the locale's separator, e.g. "33,3"
    // where the comma is the decimal point.
    share.replace(QLatin1Char('.'), QLocale().decimalPoint());
    text += QStringLiteral(" (") + share + QStringLiteral("%)");
  }
  return text;
}

bool isWritableVocabularyFile(const QString& fileName) { return isWritableFileInWritableFolder(fileName); }

void setVocabularyFileInfos(const QString& fileName, TVocabularyFileInfos& infos, bool showMessages) {
  infos.FileSize = -1;
  infos.TotalItems = -1;
  infos.TotalMarked = -1;
  infos.InQueue12 = -1;
  infos.InQueue21 = -1;
  infos.Language1Name.clear();
  infos.Language2Name.clear();
  infos.Unlearned12.clear();
  infos.Unlearned21.clear();

  const QFileInfo file(fileName);
  if (!file.isFile()) return;
  const qint64 size = file.size();
  // A size beyond int's range is reported as -1, the same value the fields hold when the file is
  // unknown.
  infos.FileSize = size > std::numeric_limits<int>::max() ? -1 : static_cast<int>(size);
  if (!isWritableVocabularyFile(fileName)) {
    writeLine("Error: The file is read-only.");
    return;
  }
  if (!db_openDatabase(file.absoluteFilePath(), showMessages)) {
    writeLine("Error: The vocabulary file was not loaded successfully.");
    // Releases the shared connection on this failure path too, just as the success path does at
    // its end.
    db_free();
    return;
  }
  infos.TotalItems = db_countVocabulary();
  infos.TotalMarked = db_countMarkedVocabulary();
  infos.Language1Name = getLanguageDescription(true);
  infos.Language2Name = getLanguageDescription(false);
  infos.Icon1 = db_getSetting(QStringLiteral("IconLanguage1"));
  infos.Icon2 = db_getSetting(QStringLiteral("IconLanguage2"));
  infos.InQueue12 = db_countInQueue(1);
  infos.Unlearned12 = formatUnlearnedText(1);
  infos.InQueue21 = db_countInQueue(2);
  infos.Unlearned21 = formatUnlearnedText(2);
  infos.Time24h12 = db_getLearningTime(QStringLiteral("1"), 1);
  infos.Time24h21 = db_getLearningTime(QStringLiteral("2"), 1);
  infos.Time72h12 = db_getLearningTime(QStringLiteral("1"), 3);
  infos.Time72h21 = db_getLearningTime(QStringLiteral("2"), 3);
  db_free();
}
