/*
 * Collects a list of .vok5 input files and an output name, checks them, then runs MergeVok5Files
 * on the GUI thread, feeding each line the engine logs into the read-only memo. The output field
 * takes no typing: a double-click on it, caught by eventFilter, opens the save dialog that fills
 * it. prepare sets the file list's texts and clears the log, output, join choice and inputs, so it
 * has to run before each use; showMe runs it before exec.
 */
#include "exchange/ui/form_merge.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/safe_files.h"
#include "base/ui/icon_theme.h"
#include "controls/ui/file_action_list_view.h"
#include "data/database.h"
#include "dialogs/new_file.h"
#include "editing/wait_cursor.h"
#include "exchange/merge_vok5.h"
#include "resources/resource_strings.h"

namespace {

// Positions of the two answers in the list passed to askQuestion; DoNotOverwrite is also the
// question's default.
enum OverwriteAnswer { Overwrite = 0, DoNotOverwrite = 1 };

}  // namespace

TFormMerge::TFormMerge(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormMerge"));
  setModal(true);
  setMinimumSize(800, 600);
  resize(1224, 712);

  m_labelInfo = new QLabel(this);
  m_labelInfo->setObjectName(QStringLiteral("LabelInfo"));
  m_labelInfo->setWordWrap(true);
  m_files = new TFileActionListView(this);
  m_files->setObjectName(QStringLiteral("FileActionListView1"));
  m_files->setMinimumSize(260, 120);

  m_joinLessons = new QCheckBox(this);
  m_joinLessons->setObjectName(QStringLiteral("CheckBoxJoinLessons"));

  m_start = new QPushButton(this);
  m_start->setObjectName(QStringLiteral("BitBtnStartMerge"));
  m_start->setIcon(themeIcon("system-run"));
  m_start->setMinimumSize(200, 32);
  m_start->setAutoDefault(false);
  m_labelOutput = new QLabel(this);
  m_labelOutput->setObjectName(QStringLiteral("LabelOutputFile"));
  m_output = new QLineEdit(this);
  m_output->setObjectName(QStringLiteral("EditOutputFile"));
  m_output->setReadOnly(true);
  // The field is read-only; this filter turns a double-click on it into the file choice.
  m_output->installEventFilter(this);
  m_labelLog = new QLabel(this);
  m_labelLog->setObjectName(QStringLiteral("LabelLog"));
  m_log = new QPlainTextEdit(this);
  m_log->setObjectName(QStringLiteral("MemoLog"));
  m_log->setReadOnly(true);
  m_log->setMinimumHeight(150);
  m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  auto* output = new QVBoxLayout;
  output->setSpacing(2);
  output->addWidget(m_labelOutput);
  output->addWidget(m_output);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_start, 0, Qt::AlignBottom);
  bottom->addSpacing(12);
  bottom->addLayout(output, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(8);
  layout->addWidget(m_labelInfo);
  layout->addWidget(m_files, 3);
  layout->addWidget(m_joinLessons);
  layout->addLayout(bottom);
  layout->addWidget(m_labelLog);
  layout->addWidget(m_log, 2);

  connect(m_start, &QPushButton::clicked, this, &TFormMerge::BitBtnStartMergeClick);
  UpdateTranslation();
}

void TFormMerge::UpdateTranslation() {
  setWindowTitle(tr("Merge .vok5 files"));
  m_labelInfo->setText(tr("Here you can merge multiple .vok5 files into a new vocabulary file, including all statistics."));
  m_joinLessons->setText(tr("Join lessons of the same name into one"));
  m_joinLessons->setToolTip(
      tr("Lessons whose names are the same apart from blanks at the ends become one lesson. "
         "Without this choice the merge refuses such files."));
  m_start->setText(tr("Start merging!"));
  m_labelOutput->setText(tr("Output file (doubleclick to edit):"));
  m_labelLog->setText(tr("Log:"));
}

void TFormMerge::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) UpdateTranslation();
  QDialog::changeEvent(event);
}

void TFormMerge::prepare() {
  m_log->clear();
  // The style hint lets Qt fall back to some fixed-width font where no family of that name exists,
  // so log columns line up.
  QFont font(QStringLiteral("Monospace"), 10);
  font.setStyleHint(QFont::Monospace);
  m_log->setFont(font);
  TFileActionListViewTexts* texts = m_files->Texts();
  texts->setColFileCaption(rs::rsmiscfilename());
  texts->setColNumberCaption(QStringLiteral("#"));
  texts->setHintDelete(rs::rsalvdeleterow());
  texts->setHintInsert(rs::rsalvinsertrow());
  texts->setHintMoveDown(rs::rsalvmovedown());
  texts->setHintMoveUp(rs::rsalvmoveup());
  texts->setHintPickFile(rs::rsalvchoosefile());
  texts->setOpenDialogFilter(rs::rsvocopendialogfilter());
  texts->setOpenDialogTitle(rs::rsvocopendialogtitle());
  m_output->clear();
  m_joinLessons->setChecked(false);
  // An empty list, so a reopened dialog starts without the previous inputs.
  m_files->SetFiles({});
}

void TFormMerge::showMe() {
  prepare();
  exec();
}

bool TFormMerge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_output && event->type() == QEvent::MouseButtonDblClick) {
    EditOutputFileDblClick();
    // Consumed, so the line edit does not also handle the double-click itself.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormMerge::EditOutputFileDblClick() {
  const QString chosen =
      messageInterface().chooseSaveFile(rs::rsvocopendialogtitle(), rs::rsvocopendialogfilter(), QString());
  if (chosen.isEmpty()) return;
  // The trimmed name goes through withVocabularyExtension before it is shown.
  m_output->setText(withVocabularyExtension(trimText(chosen)));
}

void TFormMerge::log(const QString& line) {
  m_log->appendPlainText(line);
  // The merge runs on this thread: let the memo and the window repaint now,
  // without taking clicks or keys in the middle of it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormMerge::BitBtnStartMergeClick() {
  m_log->clear();
  QStringList inputs;
  m_files->GetFiles(&inputs, false);
  // Checked in this order: at least two inputs, an output name, an output that is not the open
  // file, and consent to overwrite an existing file. Each refusal shows one message and logs
  // nothing.
  if (inputs.size() < 2) {
    showErrorMessage(rs::rsmergeatleasttwoinputfiles());
    return;
  }
  const QString output = trimText(m_output->text());
  if (output.isEmpty()) {
    showErrorMessage(rs::rsmergeoutputfilenameempty());
    return;
  }
  // The engine refuses the inputs; the file open in the main window is ours to protect.
  if (const QString problem = outputFileProblem(output, {db_getFileName()}); !problem.isEmpty()) {
    showErrorMessage(problem);
    return;
  }
  if (QFileInfo::exists(output)) {
    const int answer = messageInterface().askQuestion(
        rs::rsmessageboxquestion(), rs::rsmiscfileexistswhattodo(),
        {rs::rsmiscfileexistsoverwrite(), rs::rsmiscfileexistsdonotoverwrite()}, DoNotOverwrite);
    // Closing the question without a choice keeps the file, like the safe button.
    if (answer != Overwrite) return;
  }
  // The input count is the first log line, written before the wait cursor appears.
  log(QStringLiteral("Input file count: %1").arg(inputs.size()));
  WaitCursor wait;
  // Disabled while the merge runs; it is enabled again whether the engine returns or throws
  // MergeError, whose message then ends the log.
  m_start->setEnabled(false);
  try {
    // Each engine line goes through log, so it is appended and painted at once.
    MergeVok5Files(
        inputs, output, [this](const QString& line) { log(line); },
        MergeOptions{.joinLessons = m_joinLessons->isChecked()});
  } catch (const MergeError& e) {
    log(QStringLiteral("Stopped: ") + e.message());
  }
  m_start->setEnabled(true);
}
