/*
 * Runs a learning phase. start stores the items and the selection, resets every item and begins
 * the phase. Each question then goes through learning_nextQuestion, learning_checkAnswer and one
 * of the mark methods, and decide moves on until learning_isPhaseComplete holds. Classic cycles
 * through the items until each has been marked correct or accepted, keeping the result of the
 * first try. Patience moves item indices from a waiting queue into pile 4 and one pile down per
 * right answer until they leave pile 1. completePhase stores statistics and boxes through the
 * environment, while learning_cancel ends the phase without storing anything.
 */
#include "learning/learning_engine.h"

#include <QFileInfo>

#include <algorithm>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "data/database.h"
#include "data/icon_text.h"
#include "learning/learning_command.h"
#include "learning/learning_text.h"
#include "resources/resource_strings.h"

namespace {

// decide receives these values as a plain int.
enum Decision { DecisionCorrect, DecisionAccepted, DecisionWrong };

// Preferences and settings are text; only "1" counts as set.
bool isFlag(const QString& value) { return value == QLatin1String("1"); }

// Maps the direction code to an icon number, with -1 for any other code.
int directionIcon(const QString& direction) {
  switch (learning_directionCode(direction)) {
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    default: return -1;
  }
}

}  // namespace

LearningEngine::LearningEngine(LearningEnvironment& environment, LearningView& view, QObject* parent)
    : QObject(parent), m_env(environment), m_view(view) {
  // The elapsed time is refreshed every 500 ms, while the countdown steps once per 1000 ms.
  m_learningTimer.setInterval(500);
  m_countdownTimer.setInterval(1000);
  connect(&m_learningTimer, &QTimer::timeout, this, &LearningEngine::tickTimer);
  connect(&m_countdownTimer, &QTimer::timeout, this, &LearningEngine::tickCountdown);
}

LearningEngine::~LearningEngine() = default;

void LearningEngine::start(TLearningItemArray items, LearningMethod method, QueryType queryType,
                           const LearningSelection& selection) {
  // Stopping first keeps a previous phase's timers from firing into the new state.
  stopTimers();
  m_items = std::move(items);
  m_method = method;
  m_queryType = queryType;
  m_selection = selection;
  // Items have to be reset before learning_beginPhase, because that fills the piles from m_items.
  learning_resetItems();
  learning_beginPhase();
}

void LearningEngine::learning_resetItems() {
  const QString direction = m_selection.direction;
  for (TLearningItem& item : m_items) {
    const std::int64_t id = item.VocabularyID;
    // Each item is wiped back to its defaults except for its ID, so attempts and first-try flags
    // from an earlier phase are gone.
    item = TLearningItem{};
    item.VocabularyID = id;
    if (direction == QLatin1String("3")) {
      // Direction "3" draws a direction for each item: a random value above 0.5 gives "1",
      // otherwise "2".
      item.Direction = m_env.random() > 0.5 ? QStringLiteral("1") : QStringLiteral("2");
    } else {
      // Any value but "2" is read as "1", as the dashboard reads it.
      item.Direction = direction == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    }
  }
}

void LearningEngine::learning_beginPhase() {
  m_running = true;
  m_checked = false;
  m_countdown = 0;
  m_view.showCountdown(QString());

  for (auto& pile : m_piles) pile.clear();
  m_waiting.clear();
  // Pile 4 is selected up front so that m_currentPile - 1 is a valid index before the first
  // question is chosen.
  m_currentPile = 4;
  if (m_method == LearningMethod::Patience) {
    // All indices are queued in order and up to three move into pile 4: with 10 items, pile 4
    // holds 0, 1 and 2 and the queue holds 3 to 9.
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) m_waiting.push_back(i);
    for (int i = 0; i < 3 && !m_waiting.empty(); ++i) {
      m_piles[3].push_back(m_waiting.front());
      m_waiting.pop_front();
    }
  }

  LearningPhaseHeader header;
  header.method = m_method;
  header.type = m_selection.type;
  header.typeText = learning_typeText(m_selection.type);
  header.typeIcon = learning_typeIcon(m_selection.type);
  header.oneLesson = learning_isOneLessonType(m_selection.type);
  if (header.oneLesson)
    header.lessonText = m_selection.lessonName;
  else
    header.lessonText = m_selection.allLessons ? rs::rslearninglessonsnumberall()
                                               : rs::rslearninglessonsnumberselection();
  header.directionIcon = directionIcon(m_selection.direction);
  m_view.showPhaseStart(header);

  m_startTime = m_env.now();
  // Until the phase stops, the stop time equals the start time.
  m_stopTime = m_startTime;
  m_view.showTimer(QStringLiteral("0:00"));
  m_learningTimer.start();

  // Starting the cursor at -1 makes the first Classic step land on index 0.
  m_cursor = -1;
  m_current = -1;
  learning_nextQuestion();
}

void LearningEngine::learning_nextQuestion() {
  if (!m_running) return;
  // Checked before a question is chosen. With no items the test is already true, so the Classic
  // search below never runs on an empty list or loops without end.
  if (learning_isPhaseComplete()) {
    completePhase();
    return;
  }
  m_checked = false;

  if (m_method == LearningMethod::Classic) {
    const int count = static_cast<int>(m_items.size());
    // The cursor moves forward and wraps around, skipping finished items. With 3 items, the cursor
    // at 2 and item 0 done, it passes 0 and stops at 1. The loop ends because the phase is not
    // complete.
    do {
      ++m_cursor;
      if (m_cursor >= count) m_cursor = 0;
    } while (m_items[m_cursor].Done);
    m_current = m_cursor;
  } else {
    auto size = [this](int pile) { return m_piles[pile - 1].size(); };
    // Piles are checked from 4 down to 1 against the sizes 4, 6, 6 and 8, and the first that has
    // reached its size is worked on. Otherwise pile 4 takes a waiting item while it holds fewer
    // than 3, and the highest non-empty pile is chosen. For sizes 2, 0, 5, 1 (piles 1 to 4) no
    // pile has reached its size, so pile 4 grows to 2 and is chosen.
    if (size(4) >= 4) {
      m_currentPile = 4;
    } else if (size(3) >= 6) {
      m_currentPile = 3;
    } else if (size(2) >= 6) {
      m_currentPile = 2;
    } else if (size(1) >= 8) {
      m_currentPile = 1;
    } else {
      if (size(4) < 3 && !m_waiting.empty()) {
        m_piles[3].push_back(m_waiting.front());
        m_waiting.pop_front();
      }
      for (int pile = 4; pile >= 1; --pile) {
        if (size(pile) > 0) {
          m_currentPile = pile;
          break;
        }
      }
    }
    // The phase is not complete, so a pile holds an item, or the branch above has just moved a
    // waiting one into pile 4; the chosen pile is never empty.
    m_current = m_piles[m_currentPile - 1].front();
  }

  // The direction is kept for the current question, because buildQuestion, the answer check,
  // pronunciation and the command all read it.
  m_currentDirection = m_items[m_current].Direction;
  m_view.showQuestion(buildQuestion());
  learning_showCounters();

  // Only quick check counts down from 3, and not when DeactivateCountdown is "1".
  if (learning_isQuickCheck() && !isFlag(m_env.preference(QString::fromLatin1(pref::DeactivateCountdown)))) {
    m_countdown = 3;
    m_view.showCountdown(QStringLiteral("3"));
    m_countdownTimer.start();
  } else {
    m_countdown = 0;
    m_countdownTimer.stop();
  }
}

LearningQuestion LearningEngine::buildQuestion() {
  // Cleared before loading, so fields that loadItem leaves unset do not keep the previous item's
  // values.
  m_row = TVocabularyItem{};
  m_env.loadItem(m_items[m_current].VocabularyID, m_row);
  // Any direction other than "2" asks in language 1 and expects language 2.
  const bool oneToTwo = m_currentDirection != QLatin1String("2");

  LearningQuestion q;
  q.vocabularyId = m_items[m_current].VocabularyID;
  q.direction = m_currentDirection;
  q.given = learning_formatGivenText(oneToTwo ? m_row.Language1 : m_row.Language2);
  q.givenSynonyms = oneToTwo ? m_row.Synonyms1 : m_row.Synonyms2;
  q.answerSynonyms = oneToTwo ? m_row.Synonyms2 : m_row.Synonyms1;
  q.comment = m_row.Comment;
  q.questionLanguage = m_env.languageDescription(oneToTwo);
  q.answerLanguage = m_env.languageDescription(!oneToTwo);
  q.questionIcon = iconImageFromText(m_env.fileSetting(oneToTwo ? QStringLiteral("IconLanguage1")
                                                                : QStringLiteral("IconLanguage2")));
  q.answerIcon = iconImageFromText(m_env.fileSetting(oneToTwo ? QStringLiteral("IconLanguage2")
                                                              : QStringLiteral("IconLanguage1")));
  // CommentAfterInput "1" hides the comment until the answer is checked; AcceptSynonyms "1" hides
  // the answer synonyms.
  q.commentVisible = !isFlag(m_env.preference(QString::fromLatin1(pref::CommentAfterInput)));
  q.answerSynonymsVisible = !isFlag(m_env.preference(QString::fromLatin1(pref::AcceptSynonyms)));
  // Side 0 is the given text, side 1 the answer.
  q.givenPlayVisible = learning_pronunciationExists(0);
  q.answerPlayVisible = learning_pronunciationExists(1);
  if (!m_row.ImageFilename.isEmpty()) {
    const QFileInfo image(m_env.imageDirectory() + QLatin1Char('/') + m_row.ImageFilename);
    // A picture that cannot be read just leaves the image empty.
    if (image.isFile()) q.image.load(image.absoluteFilePath());
  }
  return q;
}

QString LearningEngine::expectedAnswer() const {
  return m_currentDirection != QLatin1String("2") ? m_row.Language2 : m_row.Language1;
}

void LearningEngine::learning_checkAnswer(const QString& typedAnswer) {
  // Ignored unless a question is shown and running, it has not been checked yet, and no countdown
  // is running; m_checked keeps an answer from being checked twice.
  if (!m_running || m_current < 0 || m_checked || isCountdownRunning()) return;
  m_checked = true;

  LearningCheck check;
  check.expected = expectedAnswer();
  const QString command = commandSetting();
  check.commandVisible = !command.isEmpty();
  check.commandHint = check.commandVisible ? rs::rslearningcommandline() + QLatin1Char('\n') + command : QString();

  if (learning_isQuickCheck()) {
    check.verdict = LearningVerdict::QuickCheck;
    check.solutionVisible = true;
    // Quick check shows the caption alone, without the command.
    if (check.commandVisible) check.commandHint = rs::rslearningcommandline();
  } else {
    bool viaSynonym = false;
    // A plain correct answer hides both the solution and the command. A match through a synonym
    // shows the solution, so the expected word is still seen.
    if (learning_evaluateAnswer(typedAnswer, viaSynonym)) {
      check.verdict = viaSynonym ? LearningVerdict::CorrectBySynonym : LearningVerdict::Correct;
      check.solutionVisible = viaSynonym;
      if (!viaSynonym) check.commandVisible = false;
    } else {
      check.verdict = LearningVerdict::Wrong;
      check.solutionVisible = true;
    }
  }
  m_view.showChecked(check);
  learning_autoPlay();
}

bool LearningEngine::learning_evaluateAnswer(const QString& typedAnswer, bool& viaSynonym) {
  AnswerOptions options;
  options.ignoreCase = isFlag(m_env.preference(QString::fromLatin1(pref::IgnoreUpperLowerCase)));
  options.acceptSynonyms = isFlag(m_env.preference(QString::fromLatin1(pref::AcceptSynonyms)));
  options.separator = m_env.fileSetting(QStringLiteral("Separator"));
  // These are the synonyms of the answer language, the one expectedAnswer returns.
  const QString synonyms = m_currentDirection != QLatin1String("2") ? m_row.Synonyms2 : m_row.Synonyms1;
  return ::learning_evaluateAnswer(typedAnswer, expectedAnswer(), synonyms, options, viaSynonym);
}

void LearningEngine::learning_markCorrect() { decide(DecisionCorrect); }
void LearningEngine::learning_markAccepted() { decide(DecisionAccepted); }
void LearningEngine::learning_markWrong() { decide(DecisionWrong); }

void LearningEngine::decide(int decision) {
  // A decision counts only after learning_checkAnswer has set m_checked for the current question.
  if (!m_running || m_current < 0 || !m_checked) return;
  if (m_method == LearningMethod::Classic) {
    TLearningItem& item = m_items[m_current];
    // The first-try flags are set on the first attempt only. A wrong answer leaves the item open,
    // so it comes round again: wrong and then correct gives WrongFirst, 2 attempts, Done.
    if (item.Attempts == 0) {
      item.CorrectFirst = decision == DecisionCorrect;
      item.AcceptedFirst = decision == DecisionAccepted;
      item.WrongFirst = decision == DecisionWrong;
    }
    ++item.Attempts;
    if (decision != DecisionWrong) item.Done = true;
  } else {
    // Patience always works on the front of the current pile. A wrong answer sends the item to the
    // back of pile 4, a right one moves it one pile down, and from pile 1 it leaves all piles,
    // e.g. a right answer in pile 3 moves it to pile 2.
    std::deque<int>& pile = m_piles[m_currentPile - 1];
    const int entry = pile.front();
    pile.pop_front();
    if (decision == DecisionWrong)
      m_piles[3].push_back(entry);
    else if (m_currentPile > 1)
      m_piles[m_currentPile - 2].push_back(entry);
  }
  learning_nextQuestion();
}

bool LearningEngine::learning_isPhaseComplete() const {
  if (m_method == LearningMethod::Classic)
    return std::all_of(m_items.begin(), m_items.end(), [](const TLearningItem& item) { return item.Done; });
  // A Patience phase ends only when the waiting queue and all four piles are empty.
  return m_waiting.empty() &&
         std::all_of(m_piles.begin(), m_piles.end(), [](const std::deque<int>& pile) { return pile.empty(); });
}

std::array<int, 4> LearningEngine::pileSizes() const {
  return {static_cast<int>(m_piles[0].size()), static_cast<int>(m_piles[1].size()),
          static_cast<int>(m_piles[2].size()), static_cast<int>(m_piles[3].size())};
}

LearningCounters LearningEngine::counters() const {
  LearningCounters c;
  c.method = m_method;
  c.total = static_cast<int>(m_items.size());
  if (m_method == LearningMethod::Classic) {
    int done = 0;
    for (const TLearningItem& item : m_items) {
      c.correct += item.CorrectFirst;
      c.accepted += item.AcceptedFirst;
      c.wrong += item.WrongFirst;
      done += item.Done;
    }
    // In Classic, progress is the number of finished items, whatever their first result.
    c.remaining = c.total - done;
    c.progress = done;
  } else {
    c.piles = pileSizes();
    c.waiting = waitingCount();
    c.remaining = c.piles[0] + c.piles[1] + c.piles[2] + c.piles[3] + c.waiting;
    c.progress = c.total - c.remaining;
    // Scanning down from pile 4, each pile is Empty while it and every pile above it are empty.
    // For sizes 0, 3, 0, 0 (piles 1 to 4), piles 4 and 3 are Empty, while piles 2 and 1 are Normal
    // even though pile 1 is empty. The current pile then overrides its caption.
    bool emptyAbove = true;  // this pile and every pile above it are empty
    for (int pile = 4; pile >= 1; --pile) {
      emptyAbove = emptyAbove && c.piles[pile - 1] == 0;
      c.pileCaptions[pile - 1] = emptyAbove ? PileCaption::Empty : PileCaption::Normal;
    }
    c.pileCaptions[m_currentPile - 1] = PileCaption::Current;
  }
  return c;
}

void LearningEngine::learning_showCounters() { m_view.showCounters(counters()); }

void LearningEngine::stopTimers() {
  // The stop time is taken only while the learning timer runs, so stopping a second time keeps the
  // first time.
  if (m_learningTimer.isActive()) {
    m_learningTimer.stop();
    m_stopTime = m_env.now();
  }
  m_countdownTimer.stop();
  m_countdown = 0;
}

void LearningEngine::completePhase() {
  // The final counts are shown before the completion message.
  learning_showCounters();
  m_learningTimer.stop();
  m_stopTime = m_env.now();
  m_countdownTimer.stop();
  m_countdown = 0;
  m_env.stopPlaying();
  // With m_running false, the timer tick, learning_nextQuestion and the answer handlers do
  // nothing.
  m_running = false;
  m_current = -1;

  showInformationMessage(rs::rsmessageboxlearningphasecompleted());

  m_view.setBusy(true);
  TStatistics statistics;
  // Without a lesson name the lesson ID is -1.
  statistics.LessonsID = m_selection.lessonName.isEmpty() ? -1 : m_env.lessonId(m_selection.lessonName);
  statistics.Duration = static_cast<int>(m_startTime.secsTo(m_stopTime));
  statistics.NumberTotal = static_cast<int>(m_items.size());
  const bool classic = m_method == LearningMethod::Classic;
  // Patience stores -1 for the three counts; Classic counts first-try results.
  statistics.NumberCorrect = classic ? 0 : -1;
  statistics.NumberWrong = classic ? 0 : -1;
  statistics.NumberAccepted = classic ? 0 : -1;
  if (classic) {
    for (const TLearningItem& item : m_items) {
      statistics.NumberCorrect += item.CorrectFirst;
      statistics.NumberWrong += item.WrongFirst;
      statistics.NumberAccepted += item.AcceptedFirst;
    }
  }
  statistics.Method = static_cast<int>(m_method);
  statistics.Type = m_selection.type;
  statistics.QueryType = static_cast<int>(m_queryType);
  statistics.Direction = learning_directionCode(m_selection.direction);
  // The new boxes are worked out first, then everything is written at once.
  std::vector<TLearnedItem> learned;
  learned.reserve(m_items.size());
  for (const TLearningItem& item : m_items) {
    int box = -1;
    // Classic with a wrong first try gives box 5. A correct or accepted first try takes the stored
    // box for that direction, clamps it to 2 to 6 and subtracts 1: 1 gives 1, 4 gives 3, 9 gives
    // 5. Every Patience item gets -1.
    if (classic && item.WrongFirst) {
      box = 5;
    } else if (classic && (item.CorrectFirst || item.AcceptedFirst)) {
      TVocabularyItem row;
      m_env.loadItem(item.VocabularyID, row);
      const int current = item.Direction == QLatin1String("2") ? row.Box21 : row.Box12;
      box = std::clamp(current, 2, 6) - 1;  // no overflow for any stored box
    }
    learned.push_back({item.VocabularyID, item.Direction, box});
  }
  // Statistics and all boxes go to the environment in a single call.
  m_env.storePhase(statistics, learned);
  m_view.setBusy(false);
  m_view.phaseEnded(true);
}

bool LearningEngine::learning_cancel() {
  // Returns false when no phase runs or the learner does not confirm; button index 1, "No", is the
  // default.
  if (!m_running) return false;
  const int answer = messageInterface().askQuestion(rs::rsmessageboxquestion(), rs::rslearningquestioncancel(),
                                                    {rs::rslearningcancelyes(), rs::rslearningcancelno()}, 1);
  if (answer != 0) return false;
  stopTimers();
  m_running = false;
  m_current = -1;
  // Unlike completePhase, nothing is stored, and the view is told the phase did not finish.
  m_view.phaseEnded(false);
  return true;
}

void LearningEngine::learning_reloadCurrentItem() {
  if (!m_running || m_current < 0) return;
  // The row is read again from the environment, so changes to the stored item appear without
  // moving on.
  const LearningQuestion question = buildQuestion();
  m_view.refreshQuestion(question, expectedAnswer());
}

QString LearningEngine::learning_pronunciationPath(int side) const {
  const bool oneToTwo = m_currentDirection != QLatin1String("2");
  // Side 0 in direction 1→2 is language 1, side 1 is language 2; direction "2" swaps them.
  const bool language1 = (side == 0) == oneToTwo;
  const QString name = language1 ? m_row.PronunciationFilename1 : m_row.PronunciationFilename2;
  return trimText(m_env.pronunciationDirectory() + QLatin1Char('/') + name);
}

bool LearningEngine::learning_pronunciationExists(int side) const {
  const QFileInfo info(learning_pronunciationPath(side));
  // An empty file name leaves a path to the directory, which is turned down because it is a
  // directory.
  return info.exists() && !info.isDir();
}

void LearningEngine::learning_playPronunciation(int side) {
  if (m_current < 0) return;
  if (learning_pronunciationExists(side)) m_env.play(learning_pronunciationPath(side));
}

void LearningEngine::learning_autoPlay() {
  // learning_autoPlaySide picks a side from the preference and from which files exist; a negative
  // side plays nothing.
  const int side = learning_autoPlaySide(m_env.preference(QString::fromLatin1(pref::PlayPronunciationOption)),
                                         learning_pronunciationExists(0), learning_pronunciationExists(1));
  if (side >= 0) learning_playPronunciation(side);
}

QString LearningEngine::commandSetting() const {
  // The command belongs to the answer language.
  const bool oneToTwo = m_currentDirection != QLatin1String("2");
  // Direction 1→2 answers in language 2, so CommandLine2 is read.
  return trimText(m_env.fileSetting(oneToTwo ? QStringLiteral("CommandLine2") : QStringLiteral("CommandLine1")));
}

void LearningEngine::learning_runCommand(const QString& word) {
  const bool oneToTwo = m_currentDirection != QLatin1String("2");
  const QString beginnings =
      m_env.fileSetting(oneToTwo ? QStringLiteral("WordBeginningsToIgnore2") : QStringLiteral("WordBeginningsToIgnore1"));
  // The word is combined with the answer language's command and its ignored word beginnings. The
  // permission is keyed on the database file name and the command setting, so the learner is asked
  // once per command and file.
  const std::optional<ExternalCommand> command = learning_buildCommand(commandSetting(), beginnings, word);
  if (command && learning_isCommandAllowed(db_getFileName(), commandSetting()))
    m_env.startCommand(command->program, command->arguments);
}

void LearningEngine::learning_copyAnswer() { m_env.copyToClipboard(trimText(expectedAnswer())); }

void LearningEngine::tickTimer() {
  if (!m_running) return;
  // Elapsed time is counted from the phase start to the environment's current time, not by
  // counting ticks.
  m_view.showTimer(learning_formatTimer(m_startTime.secsTo(m_env.now())));
}

void LearningEngine::tickCountdown() {
  // From 3, the ticks show "2" and "1", then clear the display and stop the timer.
  if (m_countdown <= 0) {
    m_countdownTimer.stop();
    return;
  }
  --m_countdown;
  if (m_countdown > 0) {
    m_view.showCountdown(QString::number(m_countdown));
  } else {
    m_view.showCountdown(QString());
    m_countdownTimer.stop();
  }
}
