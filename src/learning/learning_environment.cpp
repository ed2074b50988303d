/*
 * Implements the environment for the running program by forwarding each call to the program's own
 * helpers for preferences, file settings, the lesson and vocabulary database, audio playback,
 * detached processes and the clipboard. None of the methods keeps state between calls, so the
 * engine may call them in any order and as often as it likes.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>

#include "base/preferences.h"
#include "data/file_directories.h"
#include "audio/playback.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "data/statistics.h"
#include "learning/learning_engine.h"

QDateTime SystemLearningEnvironment::now() { return QDateTime::currentDateTime(); }

// generateDouble returns a value in [0, 1), which is the range the environment interface promises.
double SystemLearningEnvironment::random() { return QRandomGenerator::global()->generateDouble(); }

QString SystemLearningEnvironment::preference(const QString& key) { return readPreference(key); }

QString SystemLearningEnvironment::fileSetting(const QString& key) { return db_getSetting(key); }

QString SystemLearningEnvironment::languageDescription(bool language1) { return getLanguageDescription(language1); }

QString SystemLearningEnvironment::imageDirectory() { return getImageDirectory(); }

QString SystemLearningEnvironment::pronunciationDirectory() { return getPronunciationDirectory(); }

void SystemLearningEnvironment::loadItem(std::int64_t vocabularyId, TVocabularyItem& item) {
  db_loadVocabularyItem(vocabularyId, item);
}

std::int64_t SystemLearningEnvironment::lessonId(const QString& lessonName) { return db_getLessonID(lessonName); }

// The statistics row and the item updates go to the database in a single call, so the
// all-or-nothing store that the interface describes depends on that one call.
void SystemLearningEnvironment::storePhase(const TStatistics& statistics, const std::vector<TLearnedItem>& items) {
  db_storeLearningPhase(statistics, items);
}

void SystemLearningEnvironment::play(const QString& path) { bass_play(path); }

void SystemLearningEnvironment::stopPlaying() { bass_stop(); }

void SystemLearningEnvironment::startCommand(const QString& program, const QStringList& arguments) {
  // Started on its own: a browser that stays open must not freeze the
  // window. The arguments go to the program directly, never through a shell.
  QProcess::startDetached(program, arguments);
}

void SystemLearningEnvironment::copyToClipboard(const QString& text) {
  // The text is set only when a clipboard object is returned; otherwise the copy does nothing.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}
