#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "learning/learning_engine.h"
#include "learning/learning_selection.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class ShapeWidget;
class TFormPreview;

// Page 3 of the main window: shows the running learning phase. The engine
// decides; this page shows its states and hands keys and clicks to it. It is
// also where the learning selection hands over: the preview window or the
// start of a phase.
class LearningPage final : public QWidget, public LearningView, public LearningSelectionHost {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LearningPage)

public:
  // The page only signals; the main window wires its requests and gives it
  // the learner's method and query type.
  explicit LearningPage(QWidget* parent = nullptr);
  ~LearningPage() override;

  LearningEngine& engine() { return *m_engine; }
  TFormPreview* preview() const { return m_preview; }
  // After the current item was corrected elsewhere.
  void reloadCurrentItem() { m_engine->learning_reloadCurrentItem(); }
  // Where the method and query type of a new phase come from (Classic and
  // Keyboard when none is set).
  void setChoicesProvider(std::function<LearningChoices()> provider) { m_choices = std::move(provider); }
  // Font size (0: the toolkit's) and family of the page's texts. The question
  // text has a font of its own, larger by kQuestionFontScale, so it reads at a glance.
  void applyFontPreferences(int size, const QString& family);
  static constexpr double kQuestionFontScale = 1.6;

  // LearningSelectionHost
  void showPreview(const QString& query) override;
  void startPhase(TLearningItemArray items, const LearningSelection& selection) override;

  // LearningView
  void showPhaseStart(const LearningPhaseHeader& header) override;
  void showQuestion(const LearningQuestion& question) override;
  void refreshQuestion(const LearningQuestion& question, const QString& expected) override;
  void showChecked(const LearningCheck& check) override;
  void showCounters(const LearningCounters& counters) override;
  void showCountdown(const QString& text) override;
  void showTimer(const QString& text) override;
  void setBusy(bool busy) override;
  void phaseEnded(bool completed) override;

Q_SIGNALS:
  // The correction dialog of the current item is wanted.
  void correctionRequested(std::int64_t vocabularyId);
  void characterTableRequested();
  // The answer field became the character table's target (nullptr: it lost
  // the focus; the target stays, only the status is cleared).
  void characterTableTargetChanged(QPlainTextEdit* memo);
  // A completed phase was stored: the dashboard must be refreshed.
  void phaseCompleted();
  // A phase starts: the page must be shown.
  void pageShowRequested();
  // The phase ended (completed or cancelled): back to the dashboard.
  void leaveRequested();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildUi();
  void retranslateUi();
  void checkAnswer();
  void moveMarker(QPushButton* to);
  void showLessonCaption();
  void setDecisionButton(QPushButton* button, const QString& text, const QColor& colour, bool isDefault);
  void applyQuestionTexts(const LearningQuestion& question);

  std::function<LearningChoices()> m_choices;
  SystemLearningEnvironment m_environment;
  std::unique_ptr<LearningEngine> m_engine;
  TFormPreview* m_preview = nullptr;
  QString m_lessonName;
  bool m_lessonIsName = false;

  QLabel* m_title = nullptr;
  QToolButton* m_cancel = nullptr;
  QToolButton* m_correct = nullptr;
  QToolButton* m_characterTable = nullptr;
  QGroupBox* m_overview = nullptr;
  QLabel* m_methodStatic = nullptr;
  QLabel* m_method = nullptr;
  QLabel* m_methodImage = nullptr;
  QLabel* m_typeStatic = nullptr;
  QLabel* m_type = nullptr;
  QLabel* m_typeImage = nullptr;
  QLabel* m_lessonStatic = nullptr;
  QLabel* m_lesson = nullptr;
  QLabel* m_directionStatic = nullptr;
  QLabel* m_directionImage = nullptr;
  QLabel* m_timer = nullptr;
  QStackedWidget* m_notebook = nullptr;
  QLabel* m_classicStatics[5] = {};
  QLabel* m_classicCorrect = nullptr;
  QLabel* m_classicAccepted = nullptr;
  QLabel* m_classicWrong = nullptr;
  QLabel* m_classicTotal = nullptr;
  QLabel* m_classicRemaining = nullptr;
  QProgressBar* m_classicProgress = nullptr;
  QLabel* m_patienceStatics[3] = {};
  QLabel* m_patienceTotal = nullptr;
  QLabel* m_patienceWaiting = nullptr;
  QLabel* m_patienceRemaining = nullptr;
  QProgressBar* m_patienceProgress = nullptr;
  QLabel* m_pileCaptions[4] = {};
  QLabel* m_pileSizes[4] = {};

  QLabel* m_languageGiven = nullptr;
  QLabel* m_iconGiven = nullptr;
  QLabel* m_commentIcon = nullptr;
  QLabel* m_givenComment = nullptr;
  QScrollArea* m_commentBox = nullptr;
  QLabel* m_synonymsIcon = nullptr;
  QLabel* m_givenSynonyms = nullptr;
  QScrollArea* m_synonymsBox = nullptr;
  QLabel* m_image = nullptr;
  QLabel* m_given = nullptr;
  QToolButton* m_givenPlay = nullptr;
  QLabel* m_languageEnter = nullptr;
  QLabel* m_iconEnter = nullptr;
  QPlainTextEdit* m_memo = nullptr;
  QPushButton* m_check = nullptr;
  QToolButton* m_answerPlay = nullptr;
  QLabel* m_countdown = nullptr;
  QLabel* m_answerSynonyms = nullptr;
  QLabel* m_correctAnswerStatic = nullptr;
  QScrollArea* m_solutionBox = nullptr;
  QLabel* m_solution = nullptr;
  QToolButton* m_command = nullptr;
  QToolButton* m_copy = nullptr;
  ShapeWidget* m_verdictShape = nullptr;
  QLabel* m_verdict = nullptr;
  QPushButton* m_repeatOrCorrect = nullptr;
  QPushButton* m_okay = nullptr;
  QPushButton* m_acceptOrWrong = nullptr;
  QWidget* m_barRepeat = nullptr;
  QWidget* m_barOkay = nullptr;
  QWidget* m_barAccept = nullptr;
};
