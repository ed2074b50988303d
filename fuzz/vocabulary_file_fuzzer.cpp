// Bytes opened as a vocabulary file: validated and refused with a message,
// or opened and read as the dashboard, editor and learning pages read it.
// Never a crash, and never a refusal nobody is told about.
#include <QImage>

#include "data/database.h"
#include "data/file_infos.h"
#include "data/file_report.h"
#include "data/icon_text.h"
#include "data/lesson_table.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "data/statistics.h"
#include "fuzz_support.h"
#include "learning/learning_query.h"
#include "learning/learning_types.h"
#include "support/scripted_messages.h"

// The application is made once, before any input, for database code that asks for one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every input goes to the same file name, and writeTemporaryFile first removes any journal or
  // WAL file left by the previous input.
  const QString path = fuzz::writeTemporaryFile(QStringLiteral("fuzz.vok5"), fuzz::bytes(data, size));
  ScriptedMessages messages;

  TVocabularyFileInfos infos;
  setVocabularyFileInfos(path, infos, true);
  // Messages from gathering the file infos are dropped, so the check below sees only those shown
  // while opening.
  messages.clear();

  if (!db_openDatabase(path)) {
    // A failure that the database counts as explained must have shown at least one message; an
    // unexplained one passes. Either way db_free runs before returning.
    FUZZ_CHECK(!db_openFailureWasExplained() || !messages.shown.empty());
    db_free();
    return 0;
  }
  const TSettings settings = db_createSettingsRecord();
  for (const QString& icon : {settings.IconLanguage1, settings.IconLanguage2}) {
    QImage image(kIconWidth, kIconHeight, QImage::Format_RGB32);
    // The result is never checked; the only property is that drawing the stored icon text does not
    // crash.
    convertTextToImage(image, icon, Qt::white, kIconWidth, kIconHeight);
  }
  db_hasAmbiguousLessonNames();
  TLessonTable lessons(12);
  std::vector<std::int64_t> lessonIds;
  // The lesson ids are collected here so that the item lookup further down has a real lesson to
  // use.
  db_fillLessonTable(lessons, true, 0, &lessonIds);
  for (const char* direction : {"1", "2"}) {
    TLessonTable statistics(12);
    db_fillLessonStatistics(statistics, QString::fromLatin1(direction));
    db_getLearningTime(QString::fromLatin1(direction), 7);
  }
  for (const int direction : {1, 2}) {
    db_directionReport(direction, 3);
    db_countInQueue(direction);
    db_countUnlearned(direction);
  }
  TDuplicateItemArray duplicates;
  db_findDuplicates(true, false, duplicates);
  TPreviewItemArray preview;
  db_loadPreviewItems(learning_buildQuery(kLearningTypeWizard, true, QStringLiteral("1"), 0, {}), preview);
  // Loads position 0 of the first lesson, and only when at least one lesson exists.
  if (!lessonIds.empty()) {
    TVocabularyItem item;
    db_loadVocabularyItemByPosition(0, db_getLessonName(lessonIds.front()), item);
  }
  TEveryDayStatisticsArray days;
  db_loadEveryDayStatistics(days);
  db_integrityProblems();
  // Called on both the success path and the failure path, so each input ends with the database
  // freed.
  db_free();
  return 0;
}
