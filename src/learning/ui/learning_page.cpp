/*
 * Builds and drives the learning page: a tool bar, the question with its comment, synonyms and
 * picture, an overview box with classic or patience counters, the answer field, the solution and a
 * verdict panel with decision buttons. The page owns a LearningEngine, constructed with the page
 * as its view, plus a TFormPreview, and it registers itself as the selection host that showPreview
 * and startPhase serve. The view methods redraw the page from the header, question, check and
 * counter data they receive, while button connections and the event filter turn clicks and keys
 * into engine calls. Per question the order is showQuestion hiding the verdict widgets,
 * checkAnswer locking the entry, then showChecked revealing the buttons that fit the verdict.
 */
#include "learning/ui/learning_page.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/contrast.h"
#include "base/preferences.h"
#include "base/program_icons.h"
#include "base/ui/function_icons.h"
#include "base/ui/icon_theme.h"
#include "learning/ui/form_preview.h"
#include "learning/ui/shape_widget.h"
#include "resources/resource_strings.h"

namespace {

// Shared by counter labels, decision buttons and pile captions: green for correct, OK and empty
// piles, yellow for accept, red for wrong and repeat.
const QColor kGreen(0, 153, 0);
const QColor kYellow(239, 191, 0);
const QColor kRed(255, 51, 0);
const QColor kTextBackground(210, 210, 210);

// A null name leaves the object name unset, which is how the static captions are made.
QLabel* label(QWidget* parent, const char* name, bool bold = false) {
  auto* l = new QLabel(parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  if (bold) {
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
  }
  return l;
}

// Tool buttons take no focus, so clicking one leaves keyboard focus where it was.
QToolButton* toolButton(QWidget* parent, const char* name, FunctionIcon icon, int size) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setIcon(functionIcon(icon));
  b->setIconSize(QSize(size, size));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// The black 200x4 strip under a decision button; moveMarker shows the one under the button that
// has the focus.
QWidget* bar(QWidget* parent, const char* name) {
  auto* shape = new ShapeWidget(parent);
  shape->setObjectName(QString::fromLatin1(name));
  shape->setColours(Qt::black, Qt::black, 0);
  shape->setFixedSize(200, 4);
  return shape;
}

// With a resizable widget the content follows the viewport's width, so a word-wrapped label wraps
// at the box's edge and only a taller text scrolls.
QScrollArea* scrollBox(QWidget* parent, const char* name, QWidget* content) {
  auto* box = new QScrollArea(parent);
  if (name) box->setObjectName(QString::fromLatin1(name));
  box->setFrameShape(QFrame::NoFrame);
  box->setWidgetResizable(true);
  box->setWidget(content);
  return box;
}

void setTextColour(QLabel* l, const QColor& colour) {
  QPalette palette = l->palette();
  palette.setColor(QPalette::WindowText, colour);
  l->setPalette(palette);
}

// Without autoFillBackground a label does not paint the Window colour at all.
void setBackground(QWidget* w, const QColor& colour) {
  w->setAutoFillBackground(true);
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, colour);
  w->setPalette(palette);
}

// A negative index means no icon and yields a null pixmap, which leaves the label empty.
QPixmap iconPixmap(int index, int size = 16) {
  return index < 0 ? QPixmap() : QPixmap::fromImage(learningIcon(index, size));
}

}  // namespace

LearningPage::LearningPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PageLearning"));
  m_engine = std::make_unique<LearningEngine>(m_environment, *this, this);
  m_preview = new TFormPreview(this);
  buildUi();
  // Size 0 and "default" keep the application font; this must follow buildUi because it sets fonts
  // on the widgets built there.
  applyFontPreferences(0, QStringLiteral("default"));
  retranslateUi();
  // Registration comes last, once the page is fully built; the destructor passes nullptr to undo
  // it.
  learning_setSelectionHost(this);
}

LearningPage::~LearningPage() { learning_setSelectionHost(nullptr); }

void LearningPage::buildUi() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 4, 6, 6);

  // Tool bar.
  auto* toolBar = new QWidget(this);
  toolBar->setObjectName(QStringLiteral("ToolBarLearning"));
  auto* toolLayout = new QHBoxLayout(toolBar);
  toolLayout->setContentsMargins(0, 0, 0, 0);
  m_title = label(toolBar, "LabelLearningProgram", true);
  const double scale = getScaleFactor();
  const int toolSize = toolBarIconSize(scale);
  const int smallSize = smallButtonIconSize(scale);
  m_cancel = toolButton(toolBar, "ToolButtonTeachingCancel", FunctionIcon::Cancel, toolSize);
  m_correct = toolButton(toolBar, "ToolButtonCorrectCurrentVocabulary", FunctionIcon::EditVocabulary, toolSize);
  m_characterTable = toolButton(toolBar, "ToolButtonTeachingCharacterTable", FunctionIcon::CharacterTable, toolSize);
  toolLayout->addWidget(m_title);
  toolLayout->addSpacing(12);
  toolLayout->addWidget(m_cancel);
  toolLayout->addWidget(m_correct);
  toolLayout->addWidget(m_characterTable);
  toolLayout->addStretch();
  root->addWidget(toolBar);

  // Question area (left) and overview (right).
  auto* top = new QHBoxLayout;
  root->addLayout(top, 2);
  auto* questionArea = new QWidget(this);
  auto* questionLayout = new QVBoxLayout(questionArea);
  questionLayout->setContentsMargins(0, 0, 0, 0);
  auto* languageRow = new QHBoxLayout;
  m_iconGiven = label(questionArea, "ImageLearningGiven");
  m_iconGiven->setFixedSize(20, 12);
  m_languageGiven = label(questionArea, "LabelLearningLanguageGiven", true);
  languageRow->addWidget(m_iconGiven);
  languageRow->addWidget(m_languageGiven, 1);
  questionLayout->addLayout(languageRow);

  auto* splitter = new QSplitter(Qt::Horizontal, questionArea);
  splitter->setObjectName(QStringLiteral("SplitterLearning"));
  auto* notes = new QWidget(splitter);
  auto* notesLayout = new QGridLayout(notes);
  notesLayout->setContentsMargins(0, 0, 0, 0);
  m_commentIcon = label(notes, "ImageVocabularyGivenComment");
  m_commentIcon->setPixmap(themePixmap("user-available-symbolic", 16));
  // The labels shown inside scroll boxes start without a parent; QScrollArea::setWidget in
  // scrollBox reparents them into the area.
  m_givenComment = label(nullptr, "LabelVocabularyGivenComment");
  m_givenComment->setWordWrap(true);
  m_givenComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_commentBox = scrollBox(notes, "ScrollBoxVocabularyGivenComment", m_givenComment);
  m_synonymsIcon = label(notes, "ImageVocabularyGivenSynonyms");
  m_synonymsIcon->setPixmap(themePixmap("view-list-symbolic", 16));
  m_givenSynonyms = label(nullptr, "LabelVocabularyGivenSynonyms");
  m_givenSynonyms->setWordWrap(true);
  m_givenSynonyms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_synonymsBox = scrollBox(notes, "ScrollBoxVocabularyGivenSynonyms", m_givenSynonyms);
  notesLayout->addWidget(m_commentIcon, 0, 0, Qt::AlignTop);
  notesLayout->addWidget(m_commentBox, 0, 1);
  notesLayout->addWidget(m_synonymsIcon, 1, 0, Qt::AlignTop);
  notesLayout->addWidget(m_synonymsBox, 1, 1);
  m_image = label(splitter, "ImageLearning");
  m_image->setAlignment(Qt::AlignCenter);
  m_image->setMinimumWidth(80);
  splitter->addWidget(notes);
  splitter->addWidget(m_image);
  // The notes take three parts of the width to the picture's one when the splitter has room to
  // share.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  questionLayout->addWidget(splitter, 1);
  top->addWidget(questionArea, 1);

  m_overview = new QGroupBox(this);
  m_overview->setObjectName(QStringLiteral("GroupBoxOverview"));
  m_overview->setFixedWidth(300);
  auto* overviewLayout = new QGridLayout(m_overview);
  m_methodStatic = label(m_overview, nullptr);
  m_methodImage = label(m_overview, "ImageLearningMethod");
  m_method = label(m_overview, "LabelLearningMethod");
  m_typeStatic = label(m_overview, nullptr);
  m_typeImage = label(m_overview, "ImageLearningType");
  m_type = label(m_overview, "LabelLearningType");
  // The longer type texts take a second line rather than being cut at the box's edge.
  m_type->setWordWrap(true);
  m_lessonStatic = label(m_overview, nullptr);
  m_lesson = label(m_overview, "LabelLesson");
  // A long name is shortened to the room the box gives it, never widening the box.
  m_lesson->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The filter redraws the shortened lesson name whenever the label's width or font changes.
  m_lesson->installEventFilter(this);
  m_directionStatic = label(m_overview, nullptr);
  m_directionImage = label(m_overview, "ImageLearningDirection");
  m_timer = label(m_overview, "LabelTimer", true);
  overviewLayout->addWidget(m_methodStatic, 0, 0);
  overviewLayout->addWidget(m_methodImage, 0, 1);
  overviewLayout->addWidget(m_method, 0, 2);
  overviewLayout->addWidget(m_typeStatic, 1, 0);
  overviewLayout->addWidget(m_typeImage, 1, 1);
  overviewLayout->addWidget(m_type, 1, 2);
  overviewLayout->addWidget(m_lessonStatic, 2, 0);
  overviewLayout->addWidget(m_lesson, 2, 1, 1, 2);
  overviewLayout->addWidget(m_directionStatic, 3, 0);
  overviewLayout->addWidget(m_directionImage, 3, 1);
  overviewLayout->addWidget(m_timer, 3, 2, Qt::AlignRight);
  overviewLayout->setColumnStretch(2, 1);

  m_notebook = new QStackedWidget(m_overview);
  m_notebook->setObjectName(QStringLiteral("NotebookLearning"));
  auto* classic = new QWidget(m_notebook);
  classic->setObjectName(QStringLiteral("PageClassic"));
  auto* classicLayout = new QGridLayout(classic);
  // The name array and the member array are parallel, and index i also picks the caption text in
  // retranslateUi, so the order Correct, Accepted, Wrong, Total, Remaining must match there.
  const char* classicNames[] = {"LabelClassicCorrect", "LabelClassicAccepted", "LabelClassicWrong",
                                "LabelClassicTotal", "LabelClassicRemaining"};
  QLabel** classicValues[] = {&m_classicCorrect, &m_classicAccepted, &m_classicWrong, &m_classicTotal,
                              &m_classicRemaining};
  for (int i = 0; i < 5; ++i) {
    m_classicStatics[i] = label(classic, nullptr);
    *classicValues[i] = label(classic, classicNames[i], true);
    classicLayout->addWidget(m_classicStatics[i], i, 0);
    classicLayout->addWidget(*classicValues[i], i, 1, Qt::AlignRight);
  }
  setTextColour(m_classicCorrect, kGreen);
  setTextColour(m_classicAccepted, kYellow);
  setTextColour(m_classicWrong, kRed);
  m_classicProgress = new QProgressBar(classic);
  m_classicProgress->setObjectName(QStringLiteral("ProgressBarClassic"));
  m_classicProgress->setTextVisible(false);
  classicLayout->addWidget(m_classicProgress, 5, 0, 1, 2);
  m_notebook->addWidget(classic);

  auto* patience = new QWidget(m_notebook);
  patience->setObjectName(QStringLiteral("PagePatience"));
  auto* patienceLayout = new QGridLayout(patience);
  const char* patienceNames[] = {"LabelPatienceTotal", "LabelPatienceWaiting", "LabelPatienceRemaining"};
  QLabel** patienceValues[] = {&m_patienceTotal, &m_patienceWaiting, &m_patienceRemaining};
  for (int i = 0; i < 3; ++i) {
    m_patienceStatics[i] = label(patience, nullptr);
    *patienceValues[i] = label(patience, patienceNames[i], true);
    // Each patience row spans two of the four columns, so caption and value share the width of the
    // four pile columns below.
    patienceLayout->addWidget(m_patienceStatics[i], i, 0, 1, 2);
    patienceLayout->addWidget(*patienceValues[i], i, 2, 1, 2, Qt::AlignRight);
  }
  for (int i = 0; i < 4; ++i) {
    // The names run P1 to P4; the temporary byte array lives until the end of the full expression,
    // which covers label's copy of the name.
    m_pileCaptions[i] = label(patience, QStringLiteral("LabelStaticPatienceP%1").arg(i + 1).toLatin1().constData());
    m_pileCaptions[i]->setAlignment(Qt::AlignCenter);
    // The background must be filled so the pile colour set in showCounters is visible.
    m_pileCaptions[i]->setAutoFillBackground(true);
    m_pileSizes[i] = label(patience, QStringLiteral("LabelPatienceP%1").arg(i + 1).toLatin1().constData(), true);
    m_pileSizes[i]->setAlignment(Qt::AlignCenter);
    patienceLayout->addWidget(m_pileCaptions[i], 3, i);
    patienceLayout->addWidget(m_pileSizes[i], 4, i);
  }
  m_patienceProgress = new QProgressBar(patience);
  m_patienceProgress->setObjectName(QStringLiteral("ProgressBarPatience"));
  m_patienceProgress->setTextVisible(false);
  patienceLayout->addWidget(m_patienceProgress, 5, 0, 1, 4);
  m_notebook->addWidget(patience);
  overviewLayout->addWidget(m_notebook, 4, 0, 1, 3);
  top->addWidget(m_overview, 0, Qt::AlignTop);

  // Question text.
  auto* givenRow = new QHBoxLayout;
  m_given = label(this, "LabelVocabularyGiven");
  m_given->setWordWrap(true);
  m_given->setMinimumHeight(48);
  m_given->setMargin(6);
  setBackground(m_given, kTextBackground);
  m_givenPlay = toolButton(this, "SpeedButtonVocabularyGivenPlay", FunctionIcon::Play, smallSize);
  givenRow->addWidget(m_given, 1);
  givenRow->addWidget(m_givenPlay, 0, Qt::AlignTop);
  root->addLayout(givenRow);

  // Answer entry.
  auto* enterLanguageRow = new QHBoxLayout;
  m_iconEnter = label(this, "ImageLearningEnter");
  m_iconEnter->setFixedSize(20, 12);
  m_languageEnter = label(this, "LabelLearningLanguageEnter", true);
  enterLanguageRow->addWidget(m_iconEnter);
  enterLanguageRow->addWidget(m_languageEnter, 1);
  root->addLayout(enterLanguageRow);
  auto* enterRow = new QHBoxLayout;
  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("MemoVocabularyEnter"));
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Tab moves focus instead of inserting a tab; Enter is taken by the event filter to check the
  // answer.
  m_memo->setTabChangesFocus(true);
  m_memo->installEventFilter(this);
  m_check = new QPushButton(this);
  m_check->setObjectName(QStringLiteral("BitBtnCheckVocabulary"));
  m_check->setIcon(functionIcon(FunctionIcon::CheckAnswer));
  m_check->setIconSize(QSize(smallSize, smallSize));
  m_check->setFixedSize(32, 32);
  m_answerPlay = toolButton(this, "SpeedButtonVocabularyToBeGivenPlay", FunctionIcon::Play, smallSize);
  m_countdown = label(this, "LabelCountdown", true);
  setTextColour(m_countdown, Qt::red);
  m_countdown->setMinimumWidth(24);
  enterRow->addWidget(m_memo, 1);
  enterRow->addWidget(m_check, 0, Qt::AlignTop);
  enterRow->addWidget(m_answerPlay, 0, Qt::AlignTop);
  enterRow->addWidget(m_countdown, 0, Qt::AlignTop);
  root->addLayout(enterRow);
  m_answerSynonyms = label(this, "LabelVocabularyToBeGivenSynonyms");
  m_answerSynonyms->setWordWrap(true);
  root->addWidget(m_answerSynonyms);

  // Solution.
  m_correctAnswerStatic = label(this, "LabelCorrectAnswerStatic");
  root->addWidget(m_correctAnswerStatic);
  auto* solutionRow = new QHBoxLayout;
  m_solution = label(nullptr, "LabelVocabularyToBeGiven");
  m_solution->setWordWrap(true);
  m_solution->setMargin(6);
  m_solution->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setBackground(m_solution, kTextBackground);
  m_solutionBox = scrollBox(this, "ScrollBoxVocabularyToBeGiven", m_solution);
  m_command = toolButton(this, "SpeedButtonLearningCommandLine", FunctionIcon::RunCommand, smallSize);
  m_copy = toolButton(this, "SpeedButtonCopyToClipboard", FunctionIcon::CopyToClipboard, smallSize);
  solutionRow->addWidget(m_solutionBox, 1);
  solutionRow->addWidget(m_command, 0, Qt::AlignTop);
  solutionRow->addWidget(m_copy, 0, Qt::AlignTop);
  root->addLayout(solutionRow);
  root->addStretch(1);

  // Verdict panel: the frame is drawn behind the verdict and the buttons.
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("PanelLearningBottom"));
  bottom->setMinimumHeight(110);
  auto* stack = new QStackedLayout(bottom);
  // StackAll keeps the verdict shape visible behind the content; making content current raises it
  // on top, so the shape acts as a frame behind the verdict and buttons.
  stack->setStackingMode(QStackedLayout::StackAll);
  m_verdictShape = new ShapeWidget(bottom);
  m_verdictShape->setObjectName(QStringLiteral("ShapeCorrectWrong"));
  auto* content = new QWidget(bottom);
  auto* contentLayout = new QVBoxLayout(content);
  m_verdict = label(content, "LabelLearningComment", true);
  m_verdict->setAlignment(Qt::AlignCenter);
  QFont verdictFont = m_verdict->font();
  verdictFont.setPixelSize(19);
  m_verdict->setFont(verdictFont);
  contentLayout->addWidget(m_verdict);
  auto* buttons = new QGridLayout;
  m_repeatOrCorrect = new QPushButton(content);
  m_repeatOrCorrect->setObjectName(QStringLiteral("BitBtnLearningRepeatQCorrect"));
  m_okay = new QPushButton(content);
  m_okay->setObjectName(QStringLiteral("BitBtnLearningOkay"));
  m_acceptOrWrong = new QPushButton(content);
  m_acceptOrWrong->setObjectName(QStringLiteral("BitBtnLearningAcceptQWrong"));
  m_barRepeat = bar(content, "ShapeRepeatVocabularyQCorrect");
  m_barOkay = bar(content, "ShapeVocabularyOK");
  m_barAccept = bar(content, "ShapeAcceptVocabularyQWrong");
  QPushButton* decisionButtons[] = {m_repeatOrCorrect, m_okay, m_acceptOrWrong};
  QWidget* bars[] = {m_barRepeat, m_barOkay, m_barAccept};
  // The stretching empty columns 0 and 4 centre the three buttons in columns 1 to 3, each with its
  // bar in the row below.
  buttons->setColumnStretch(0, 1);
  for (int i = 0; i < 3; ++i) {
    decisionButtons[i]->setMinimumSize(200, 30);
    // Enter on the focused button decides, as on a dialog's default button.
    decisionButtons[i]->setAutoDefault(true);
    // The filter lets the arrow keys move the marker between the two paired buttons.
    decisionButtons[i]->installEventFilter(this);
    buttons->addWidget(decisionButtons[i], 0, i + 1);
    buttons->addWidget(bars[i], 1, i + 1, Qt::AlignHCenter);
  }
  buttons->setColumnStretch(4, 1);
  contentLayout->addLayout(buttons);
  stack->addWidget(m_verdictShape);
  stack->addWidget(content);
  stack->setCurrentWidget(content);
  root->addWidget(bottom);

  connect(m_cancel, &QToolButton::clicked, this, [this] { m_engine->learning_cancel(); });
  connect(m_correct, &QToolButton::clicked, this, [this] {
    // Index -1 means the engine has no current item, and then nothing is requested.
    if (m_engine->currentIndex() >= 0)
      Q_EMIT correctionRequested(m_engine->items()[m_engine->currentIndex()].VocabularyID);
  });
  connect(m_characterTable, &QToolButton::clicked, this, &LearningPage::characterTableRequested);
  connect(m_givenPlay, &QToolButton::clicked, this, [this] { m_engine->learning_playPronunciation(0); });
  connect(m_answerPlay, &QToolButton::clicked, this, [this] { m_engine->learning_playPronunciation(1); });
  connect(m_command, &QToolButton::clicked, this, [this] { m_engine->learning_runCommand(m_solution->text()); });
  connect(m_copy, &QToolButton::clicked, this, [this] { m_engine->learning_copyAnswer(); });
  connect(m_check, &QPushButton::clicked, this, &LearningPage::checkAnswer);
  connect(m_okay, &QPushButton::clicked, this, [this] { m_engine->learning_markCorrect(); });
  // After a quick check the left button means "correct"; after a wrong answer the same button
  // means "repeat" and marks the item wrong.
  connect(m_repeatOrCorrect, &QPushButton::clicked, this, [this] {
    if (m_engine->learning_isQuickCheck())
      m_engine->learning_markCorrect();
    else
      m_engine->learning_markWrong();
  });
  // After a quick check the right button means "wrong"; after a wrong answer it means "accept".
  connect(m_acceptOrWrong, &QPushButton::clicked, this, [this] {
    if (m_engine->learning_isQuickCheck())
      m_engine->learning_markWrong();
    else
      m_engine->learning_markAccepted();
  });
}

void LearningPage::retranslateUi() {
  m_title->setText(tr("Learning program"));
  m_cancel->setToolTip(tr("Cancel"));
  m_correct->setToolTip(tr("Correct current vocabulary!"));
  m_characterTable->setToolTip(tr("Character table"));
  m_overview->setTitle(tr("Overview"));
  m_methodStatic->setText(tr("Learning method:"));
  m_typeStatic->setText(tr("Learning type:"));
  m_lessonStatic->setText(tr("Lesson:"));
  m_directionStatic->setText(tr("Direction:"));
  const QString classicTexts[] = {tr("Correct:"), tr("Accepted:"), tr("Wrong:"), tr("Total:"), tr("Remaining:")};
  for (int i = 0; i < 5; ++i) m_classicStatics[i]->setText(classicTexts[i]);
  const QString patienceTexts[] = {tr("Total:"), tr("Waiting outside:"), tr("Remaining:")};
  for (int i = 0; i < 3; ++i) m_patienceStatics[i]->setText(patienceTexts[i]);
  for (int i = 0; i < 4; ++i) m_pileCaptions[i]->setText(QStringLiteral("P %1").arg(i + 1));
  m_commentIcon->setToolTip(tr("Comment"));
  m_synonymsIcon->setToolTip(tr("Synonyms"));
  m_givenPlay->setToolTip(tr("Play pronunciation file"));
  m_answerPlay->setToolTip(tr("Play pronunciation file"));
  m_check->setToolTip(tr("Check vocabulary!"));
  m_answerSynonyms->setToolTip(tr("Synonyms"));
  m_correctAnswerStatic->setText(tr("Correct answer:"));
  m_copy->setToolTip(tr("Copy to clipboard"));
  m_okay->setText(tr("OK"));
  // The OK button's text and colours are set again while its current default state is kept.
  setDecisionButton(m_okay, tr("OK"), kGreen, m_okay->isDefault());
}

void LearningPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}

void LearningPage::applyFontPreferences(int size, const QString& family) {
  QFont font = QApplication::font();
  if (size > 0) font.setPointSize(size);
  if (family != QLatin1String("default") && !family.isEmpty()) font.setFamily(family);
  // Each text widget takes the chosen font but keeps its own boldness; the lesson label keeps its
  // italic in the same way.
  for (QWidget* text : std::initializer_list<QWidget*>{m_givenComment, m_givenSynonyms, m_memo, m_answerSynonyms,
                                                        m_solution}) {
    QFont own = font;
    own.setBold(text->font().bold());
    text->setFont(own);
  }
  QFont lesson = font;
  lesson.setItalic(m_lesson->font().italic());
  m_lesson->setFont(lesson);
  QFont question = font;
  // The question is drawn larger than the rest by the factor kQuestionFontScale.
  question.setPointSizeF(font.pointSizeF() * kQuestionFontScale);
  m_given->setFont(question);
  // Two lines of the answer and of the solution stay in view.
  const int twoLines = QFontMetrics(font).lineSpacing() * 2 + 16;
  m_memo->setFixedHeight(twoLines);
  m_solutionBox->setFixedHeight(twoLines);
}

// --- selection host ---

void LearningPage::showPreview(const QString& query) { m_preview->showForQuery(query); }

void LearningPage::startPhase(TLearningItemArray items, const LearningSelection& selection) {
  // Method and query type are the dashboard's choices, fixed while learning.
  const LearningChoices choices = m_choices ? m_choices() : LearningChoices{};
  Q_EMIT pageShowRequested();
  m_engine->start(std::move(items), choices.method, choices.queryType, selection);
  // Focus is moved only if the phase really started and the answer field can take input.
  if (m_engine->isRunning() && m_memo->isVisible() && m_memo->isEnabled()) {
    // Coming from the preview window, the main window must be active again
    // before the answer field can hold the keyboard.
    window()->activateWindow();
    m_memo->setFocus();
  }
}

// --- view ---

void LearningPage::showPhaseStart(const LearningPhaseHeader& header) {
  m_countdown->clear();
  m_directionImage->setPixmap(iconPixmap(header.directionIcon));
  // Patience selects notebook page 1 and method icon 1; classic selects page 0 and icon 0.
  const bool patience = header.method == LearningMethod::Patience;
  m_method->setText(patience ? rs::rslearningtypepatience() : rs::rslearningtypeclassic());
  m_methodImage->setPixmap(iconPixmap(patience ? 1 : 0));
  m_notebook->setCurrentIndex(patience ? 1 : 0);
  m_type->setText(header.typeText);
  m_typeImage->setPixmap(iconPixmap(header.typeIcon));
  QFont font = m_lesson->font();
  // Italic marks a lesson text that is not a single lesson's name; only such a name is shortened,
  // and the tooltip always holds the full text.
  font.setItalic(!header.oneLesson);
  m_lesson->setFont(font);
  m_lessonName = header.lessonText;
  m_lessonIsName = header.oneLesson;
  m_lesson->setToolTip(header.lessonText);
  showLessonCaption();
  m_timer->setText(QStringLiteral("0:00"));
}

// A text that is not a lesson name is shown as it is, never shortened.
void LearningPage::showLessonCaption() {
  if (!m_lessonIsName) {
    m_lesson->setText(m_lessonName);
    return;
  }
  // Characters are taken from the end until the name and "…" fit.
  const QFontMetrics metrics(m_lesson->font());
  const int available = m_lesson->contentsRect().width();
  if (metrics.horizontalAdvance(m_lessonName) <= available) {
    m_lesson->setText(m_lessonName);
    return;
  }
  QString name = m_lessonName;
  const QString dots = QStringLiteral("…");
  while (!name.isEmpty() && metrics.horizontalAdvance(name + dots) > available)
    name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
  m_lesson->setText(metrics.horizontalAdvance(name + dots) <= available ? name + dots : QString());
}

void LearningPage::applyQuestionTexts(const LearningQuestion& q) {
  m_given->setText(q.given);
  m_givenSynonyms->setText(q.givenSynonyms);
  m_answerSynonyms->setText(q.answerSynonyms);
  m_givenComment->setText(q.comment);
  m_languageGiven->setText(q.questionLanguage);
  m_languageEnter->setText(q.answerLanguage);
  m_iconGiven->setPixmap(QPixmap::fromImage(q.questionIcon));
  m_iconEnter->setPixmap(QPixmap::fromImage(q.answerIcon));
  // Without a picture the minimum size goes back to the 80 set in buildUi, so a previous picture's
  // size does not linger.
  if (q.image.isNull()) {
    m_image->clear();
    m_image->setMinimumSize(80, 0);
    return;
  }
  // The image is fitted into 240x180 keeping its proportions, e.g. 800x400 becomes 240x120.
  const QPixmap picture =
      QPixmap::fromImage(q.image.scaled(240, 180, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The splitter must give the picture its whole scaled size, not crop it.
  m_image->setMinimumSize(picture.size());
  m_image->setPixmap(picture);
}

void LearningPage::showQuestion(const LearningQuestion& q) {
  m_memo->setVisible(true);
  m_memo->setEnabled(true);
  m_memo->clear();
  m_check->setEnabled(true);
  m_verdict->setText(QStringLiteral(" "));
  // Everything belonging to a checked answer is hidden until showChecked shows what its verdict
  // needs.
  for (QWidget* w : {static_cast<QWidget*>(m_repeatOrCorrect), static_cast<QWidget*>(m_okay),
                     static_cast<QWidget*>(m_acceptOrWrong), m_barRepeat, m_barOkay, m_barAccept,
                     static_cast<QWidget*>(m_verdictShape), static_cast<QWidget*>(m_correctAnswerStatic),
                     static_cast<QWidget*>(m_solutionBox), static_cast<QWidget*>(m_command),
                     static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_correct)})
    w->setVisible(false);
  // No decision button stays default from the last answer, so Enter cannot decide anything before
  // the check.
  for (QPushButton* b : {m_repeatOrCorrect, m_okay, m_acceptOrWrong}) b->setDefault(false);
  m_solution->setText(QString());
  m_givenPlay->setVisible(q.givenPlayVisible);
  m_answerPlay->setVisible(q.answerPlayVisible);
  // The answer's pronunciation stays disabled until the check, when showChecked enables it if
  // visible.
  m_answerPlay->setEnabled(false);
  applyQuestionTexts(q);
  m_answerSynonyms->setVisible(q.answerSynonymsVisible);
  m_commentBox->setVisible(q.commentVisible);
  m_commentIcon->setVisible(q.commentVisible);
  // Focus is set only while the page is shown.
  if (isVisible()) m_memo->setFocus();
}

void LearningPage::refreshQuestion(const LearningQuestion& q, const QString& expected) {
  applyQuestionTexts(q);
  // The solution text is updated only after the check, so a refresh before it does not reveal the
  // answer.
  if (m_engine->isChecked()) m_solution->setText(expected);
}

void LearningPage::setDecisionButton(QPushButton* button, const QString& text, const QColor& colour,
                                     bool isDefault) {
  button->setText(text);
  // The text colour is chosen for contrast: white on the yellow of "Accept" is unreadable.
  button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; font-weight: bold; "
                                       "border: 1px solid #555; border-radius: 3px; padding: 4px 12px; }"
                                       "QPushButton:focus { border: 2px solid black; }")
                            .arg(colour.name(), readableTextColour(colour).name()));
  button->setDefault(isDefault);
}

// Each verdict sets its own buttons: a quick check shows Correct (green, default) and Wrong (red);
// Correct or CorrectBySynonym shows only OK; Wrong shows Repeat (red, default) and Accept
// (yellow).
void LearningPage::showChecked(const LearningCheck& check) {
  m_memo->setEnabled(false);
  m_check->setEnabled(false);
  m_answerSynonyms->setVisible(true);
  m_commentBox->setVisible(true);
  m_commentIcon->setVisible(true);
  m_solution->setText(check.expected);
  m_correctAnswerStatic->setVisible(check.solutionVisible);
  m_solutionBox->setVisible(check.solutionVisible);
  m_copy->setVisible(check.solutionVisible);
  m_command->setVisible(check.commandVisible);
  m_command->setToolTip(check.commandHint);
  m_verdictShape->setVisible(true);

  QPushButton* focus = nullptr;
  switch (check.verdict) {
    case LearningVerdict::QuickCheck:
      m_verdict->setText(rs::rslearninglabelqpleaserate());
      setDecisionButton(m_repeatOrCorrect, rs::rslearningbuttoncorrect(), kGreen, true);
      setDecisionButton(m_acceptOrWrong, rs::rslearningbuttonwrong(), kRed, false);
      m_verdictShape->setColours(QColor(215, 218, 230), QColor(36, 71, 219), 3);
      focus = m_repeatOrCorrect;
      break;
    case LearningVerdict::Correct:
    case LearningVerdict::CorrectBySynonym:
      m_verdict->setText(rs::rslearningcorrect());
      setDecisionButton(m_okay, tr("OK"), kGreen, true);
      m_verdictShape->setColours(QColor(200, 255, 198), QColor(0, 128, 0), 3);
      focus = m_okay;
      break;
    case LearningVerdict::Wrong:
      m_verdict->setText(rs::rslearningwrong());
      setDecisionButton(m_repeatOrCorrect, rs::rslearningbuttonrepeat(), kRed, true);
      setDecisionButton(m_acceptOrWrong, rs::rslearningbuttonaccept(), kYellow, false);
      m_verdictShape->setColours(QColor(255, 217, 217), Qt::red, 3);
      focus = m_repeatOrCorrect;
      break;
  }
  // The pair is shown when the focus lands on the left button, i.e. for a quick check or a wrong
  // answer; otherwise only OK is shown.
  const bool pair = focus == m_repeatOrCorrect;
  m_repeatOrCorrect->setVisible(pair);
  m_acceptOrWrong->setVisible(pair);
  m_okay->setVisible(!pair);
  m_correct->setVisible(check.verdict != LearningVerdict::QuickCheck);
  // isVisibleTo checks the visibility set in showQuestion, not whether the page itself is on
  // screen.
  if (m_answerPlay->isVisibleTo(this)) m_answerPlay->setEnabled(true);
  moveMarker(focus);
}

// Exactly the bar under the target button is shown, and that button takes the focus so Enter
// presses it.
void LearningPage::moveMarker(QPushButton* to) {
  m_barRepeat->setVisible(to == m_repeatOrCorrect);
  m_barOkay->setVisible(to == m_okay);
  m_barAccept->setVisible(to == m_acceptOrWrong);
  to->setFocus();
}

void LearningPage::showCounters(const LearningCounters& c) {
  if (c.method == LearningMethod::Classic) {
    m_classicTotal->setText(QString::number(c.total));
    m_classicCorrect->setText(QString::number(c.correct));
    m_classicAccepted->setText(QString::number(c.accepted));
    m_classicWrong->setText(QString::number(c.wrong));
    m_classicRemaining->setText(QString::number(c.remaining));
    // The maximum is at least 1 because a range of 0 to 0 makes QProgressBar show a busy
    // indicator; with a total of 0 the bar is simply empty.
    m_classicProgress->setMaximum(qMax(1, c.total));
    m_classicProgress->setValue(c.progress);
    return;
  }
  m_patienceTotal->setText(QString::number(c.total));
  m_patienceWaiting->setText(QString::number(c.waiting));
  m_patienceRemaining->setText(QString::number(c.remaining));
  m_patienceProgress->setMaximum(qMax(1, c.total));
  m_patienceProgress->setValue(c.progress);
  const QColor highlight = QApplication::palette().color(QPalette::Highlight);
  for (int i = 0; i < 4; ++i) {
    m_pileSizes[i]->setText(QString::number(c.piles[i]));
    // The current pile is red, an empty one green and any other the palette's highlight colour.
    const QColor colour = c.pileCaptions[i] == PileCaption::Current ? QColor(Qt::red)
                          : c.pileCaptions[i] == PileCaption::Empty ? kGreen
                                                                    : highlight;
    setBackground(m_pileCaptions[i], colour);
  }
}

void LearningPage::showCountdown(const QString& text) { m_countdown->setText(text); }

void LearningPage::showTimer(const QString& text) { m_timer->setText(text); }

void LearningPage::setBusy(bool busy) {
  // Override cursors stack in QApplication, so each setBusy(true) needs one setBusy(false) to
  // restore the cursor.
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void LearningPage::phaseEnded(bool completed) {
  // phaseCompleted is emitted only for a finished phase and comes before leaveRequested, which is
  // emitted in both cases.
  if (completed) Q_EMIT phaseCompleted();
  Q_EMIT leaveRequested();
}

// --- keys ---

void LearningPage::checkAnswer() {
  // The check is ignored while a countdown runs, outside a phase or after the answer was checked,
  // so a second Enter cannot check twice.
  if (m_engine->isCountdownRunning() || !m_engine->isRunning() || m_engine->isChecked()) return;
  m_memo->setEnabled(false);
  m_check->setEnabled(false);
  m_engine->learning_checkAnswer(m_memo->toPlainText());
}

bool LearningPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_lesson && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
    if (m_lessonIsName) showLessonCaption();
    // Returning false lets the label still handle its own resize and font change.
    return false;
  }
  if (watched == m_memo) {
    // The character table inserts into the answer field only while it has the focus.
    if (event->type() == QEvent::FocusIn) Q_EMIT characterTableTargetChanged(m_memo);
    if (event->type() == QEvent::FocusOut) Q_EMIT characterTableTargetChanged(nullptr);
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == m_memo && enter) {
    // With Shift, Ctrl or Alt the field handles Enter itself.
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    checkAnswer();
    return true;
  }
  const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
                     key->key() == Qt::Key_Down;
  // Any arrow key on one button of the pair moves the marker and focus to the other one.
  if (arrow && watched == m_repeatOrCorrect) {
    moveMarker(m_acceptOrWrong);
    return true;
  }
  if (arrow && watched == m_acceptOrWrong) {
    moveMarker(m_repeatOrCorrect);
    return true;
  }
  // On OK, the only button shown, the arrows are swallowed so focus cannot wander away from it.
  if (arrow && watched == m_okay) return true;
  return QWidget::eventFilter(watched, event);
}
