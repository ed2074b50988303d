#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <deque>

#include "data/definitions.h"
#include "data/statistics.h"
#include "learning/learning_types.h"

// Everything a learning phase reads from and writes to the world outside the
// engine. SystemLearningEnvironment is the program's; tests replace parts.
class LearningEnvironment {
public:
  virtual ~LearningEnvironment() = default;

  virtual QDateTime now() = 0;
  // Uniform in [0, 1).
  virtual double random() = 0;
  virtual QString preference(const QString& key) = 0;
  virtual QString fileSetting(const QString& key) = 0;
  virtual QString languageDescription(bool language1) = 0;
  virtual QString imageDirectory() = 0;
  virtual QString pronunciationDirectory() = 0;

  virtual void loadItem(std::int64_t vocabularyId, TVocabularyItem& item) = 0;
  virtual std::int64_t lessonId(const QString& lessonName) = 0;
  // The phase's statistics row and item updates, all or nothing.
  virtual void storePhase(const TStatistics& statistics, const std::vector<TLearnedItem>& items) = 0;

  virtual void play(const QString& path) = 0;
  virtual void stopPlaying() = 0;
  // Starts the program without waiting for it to end.
  virtual void startCommand(const QString& program, const QStringList& arguments) = 0;
  virtual void copyToClipboard(const QString& text) = 0;
};

// Preferences, file settings, the database, audio, processes and the
// clipboard of the running program.
class SystemLearningEnvironment : public LearningEnvironment {
public:
  QDateTime now() override;
  double random() override;
  QString preference(const QString& key) override;
  QString fileSetting(const QString& key) override;
  QString languageDescription(bool language1) override;
  QString imageDirectory() override;
  QString pronunciationDirectory() override;
  void loadItem(std::int64_t vocabularyId, TVocabularyItem& item) override;
  std::int64_t lessonId(const QString& lessonName) override;
  void storePhase(const TStatistics& statistics, const std::vector<TLearnedItem>& items) override;
  void play(const QString& path) override;
  void stopPlaying() override;
  void startCommand(const QString& program, const QStringList& arguments) override;
  void copyToClipboard(const QString& text) override;
};

// What the learning phase came from: the selection's module state.
struct LearningSelection {
  int type = kLearningTypeAllBoxesSelection;
  bool allLessons = false;
  QString lessonName;  // the one lesson of types 1..7, "" otherwise
  QString direction = QStringLiteral("1");  // "LastDirection" when the phase was chosen
};

struct LearningPhaseHeader {
  LearningMethod method = LearningMethod::Classic;
  int type = 0;
  QString typeText;
  int typeIcon = -1;
  bool oneLesson = false;
  QString lessonText;  // lesson name, or "All lessons" / "Lesson selection"
  int directionIcon = -1;
};

struct LearningQuestion {
  std::int64_t vocabularyId = 0;
  QString direction;  // "1" or "2"
  QString questionLanguage;
  QString answerLanguage;
  QImage questionIcon;
  QImage answerIcon;
  QString given;  // display form
  QString givenSynonyms;
  QString answerSynonyms;
  bool answerSynonymsVisible = true;
  QString comment;
  bool commentVisible = true;
  QImage image;
  bool givenPlayVisible = false;
  bool answerPlayVisible = false;
};

enum class LearningVerdict { QuickCheck, Correct, CorrectBySynonym, Wrong };

struct LearningCheck {
  LearningVerdict verdict = LearningVerdict::Wrong;
  QString expected;
  bool solutionVisible = false;  // expected answer, copy button
  bool commandVisible = false;
  QString commandHint;
};

enum class PileCaption { Normal, Empty, Current };

struct LearningCounters {
  LearningMethod method = LearningMethod::Classic;
  int total = 0;
  int remaining = 0;
  int progress = 0;  // progress bar position; its maximum is total
  // classic
  int correct = 0;
  int accepted = 0;
  int wrong = 0;
  // patience, index 0 = P 1
  std::array<int, 4> piles{};
  std::array<PileCaption, 4> pileCaptions{};
  int waiting = 0;
};

// The learning page as the engine sees it.
class LearningView {
public:
  virtual ~LearningView() = default;
  virtual void showPhaseStart(const LearningPhaseHeader& header) = 0;
  virtual void showQuestion(const LearningQuestion& question) = 0;
  // Refreshed question texts after the current item was corrected.
  virtual void refreshQuestion(const LearningQuestion& question, const QString& expected) = 0;
  virtual void showChecked(const LearningCheck& check) = 0;
  virtual void showCounters(const LearningCounters& counters) = 0;
  virtual void showCountdown(const QString& text) = 0;
  virtual void showTimer(const QString& text) = 0;
  virtual void setBusy(bool busy) = 0;
  // The phase is over; completed phases were stored and the dashboard must be
  // refreshed, cancelled ones leave everything as it was.
  virtual void phaseEnded(bool completed) = 0;
};

// One learning phase at a time: classic or patience method, keyboard or
// quick check. Operations keep their names from the program's design.
class LearningEngine final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LearningEngine)

public:
  LearningEngine(LearningEnvironment& environment, LearningView& view, QObject* parent = nullptr);
  ~LearningEngine() override;

  // Resets the items and begins the phase.
  void start(TLearningItemArray items, LearningMethod method, QueryType queryType,
             const LearningSelection& selection);

  void learning_resetItems();
  void learning_beginPhase();
  void learning_nextQuestion();
  // Keyboard: judges the typed answer; quick check: reveals the answer.
  void learning_checkAnswer(const QString& typedAnswer);
  bool learning_evaluateAnswer(const QString& typedAnswer, bool& viaSynonym);
  void learning_markCorrect();
  void learning_markAccepted();
  void learning_markWrong();
  bool learning_isPhaseComplete() const;
  void learning_showCounters();
  // Asks; true when the phase was cancelled.
  bool learning_cancel();
  void learning_reloadCurrentItem();
  QString learning_pronunciationPath(int side) const;
  bool learning_pronunciationExists(int side) const;
  void learning_playPronunciation(int side);
  void learning_autoPlay();
  void learning_runCommand(const QString& word);
  void learning_copyAnswer();
  bool learning_isQuickCheck() const { return m_queryType == QueryType::QuickCheck; }

  // Timer ticks, public so tests can drive them without waiting.
  void tickTimer();
  void tickCountdown();

  bool isRunning() const { return m_running; }
  bool isCountdownRunning() const { return m_countdown > 0; }
  bool isChecked() const { return m_checked; }
  LearningMethod method() const { return m_method; }
  QueryType queryType() const { return m_queryType; }
  const LearningSelection& selection() const { return m_selection; }
  const TLearningItemArray& items() const { return m_items; }
  // Index of the item now asked, -1 when none.
  int currentIndex() const { return m_current; }
  const TVocabularyItem& currentRow() const { return m_row; }
  QString expectedAnswer() const;
  int currentPile() const { return m_currentPile; }
  std::array<int, 4> pileSizes() const;
  int waitingCount() const { return static_cast<int>(m_waiting.size()); }
  LearningCounters counters() const;

private:
  LearningQuestion buildQuestion();
  void completePhase();
  void stopTimers();
  void decide(int decision);
  QString commandSetting() const;

  LearningEnvironment& m_env;
  LearningView& m_view;
  QTimer m_learningTimer;
  QTimer m_countdownTimer;

  TLearningItemArray m_items;
  LearningMethod m_method = LearningMethod::Classic;
  QueryType m_queryType = QueryType::Keyboard;
  LearningSelection m_selection;
  bool m_running = false;
  bool m_checked = false;
  int m_cursor = -1;   // classic
  int m_current = -1;  // index of the asked item
  std::array<std::deque<int>, 4> m_piles;  // index 0 = P 1; entries index m_items
  std::deque<int> m_waiting;
  int m_currentPile = 4;
  TVocabularyItem m_row;
  QString m_currentDirection = QStringLiteral("1");
  QDateTime m_startTime;
  QDateTime m_stopTime;
  int m_countdown = 0;
};
