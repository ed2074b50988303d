/*
 * Lets the learner pick another trainer's file, reads it through the Reader passed to the
 * constructor and keeps the result in m_vocabulary, whose presence is what enables Import;
 * clearPreview drops it whenever the file name changes or a new opening starts. showPreview turns
 * the held vocabulary into a summary text, a lesson table and the progress choice.
 * ButtonImportClick writes through importIntoOpenFile or importIntoNewFile. The latter creates a
 * vocabulary file and writes into it over the shared database connection; on failure it deletes
 * that file and reopens the one open before. Each showing runs prepare first, which resets the
 * target and progress choices.
 */
#include "exchange/ui/form_foreign_import.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/file_names.h"
#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/safe_files.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/icon_theme.h"
#include "data/database.h"
#include "dialogs/new_file.h"
#include "editing/wait_cursor.h"
#include "resources/resource_strings.h"

namespace {

// Files with more items than this show a progress dialog while they are written.
constexpr int kProgressFromItems = 2000;

// Sets the Qt object name, taken as Latin-1, and hands back the same pointer, so a widget can be
// created, named and stored in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// UpdateTranslation needs the widgets buildLayout creates. clearPreview comes last, so the dialog
// starts with the hint text shown and Import and the progress choice disabled.
TFormForeignImport::TFormForeignImport(Reader reader, QWidget* parent) : QDialog(parent), m_reader(std::move(reader)) {
  setObjectName(QStringLiteral("FormForeignImport"));
  setModal(true);
  setMinimumSize(640, 480);
  resize(760, 560);
  buildLayout();
  UpdateTranslation();
  clearPreview();
}

TFormForeignImport::~TFormForeignImport() = default;

void TFormForeignImport::buildLayout() {
  m_labelFile = named(new QLabel(this), "LabelFile");
  m_filename = named(new QLineEdit(this), "EditFilename");
  m_labelFile->setBuddy(m_filename);
  m_chooseFile = named(new QPushButton(QStringLiteral("..."), this), "ButtonChooseFilename");
  m_chooseFile->setFixedWidth(32);
  m_chooseFile->setAutoDefault(false);
  m_readFile = named(new QPushButton(functionIcon(FunctionIcon::ChooseFile), QString(), this), "ButtonReadFile");
  m_readFile->setAutoDefault(false);

  m_contents = named(new QLabel(this), "LabelContents");
  m_contents->setWordWrap(true);
  m_contents->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Zero rows and two columns, lesson name and item count; showPreview sets the rows, the name
  // column stretches and the count column fits its numbers.
  m_lessons = named(new QTableWidget(0, 2, this), "GridLessons");
  m_lessons->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_lessons->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_lessons->verticalHeader()->setVisible(false);
  m_lessons->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_lessons->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  gridTabKeys_install(m_lessons, GridTab::LeavesAtOnce);
  m_skipped = named(new QLabel(this), "LabelSkipped");
  m_skipped->setWordWrap(true);

  // Each choice in a box of its own: Tab stops at its checked button, the arrow keys choose.
  m_groupProgress = named(new QGroupBox(this), "GroupProgress");
  // Radio buttons are exclusive only among siblings of one parent, so the two group boxes make two
  // independent pairs rather than one four-way choice.
  m_keepProgress = named(new QRadioButton(m_groupProgress), "RadioKeepProgress");
  m_startFresh = named(new QRadioButton(m_groupProgress), "RadioStartFresh");
  auto* progressLayout = new QVBoxLayout(m_groupProgress);
  progressLayout->addWidget(m_keepProgress);
  progressLayout->addWidget(m_startFresh);
  m_groupTarget = named(new QGroupBox(this), "GroupTarget");
  m_intoOpenFile = named(new QRadioButton(m_groupTarget), "RadioIntoOpenFile");
  m_intoNewFile = named(new QRadioButton(m_groupTarget), "RadioIntoNewFile");
  auto* targetLayout = new QVBoxLayout(m_groupTarget);
  targetLayout->addWidget(m_intoOpenFile);
  targetLayout->addWidget(m_intoNewFile);

  m_import = named(new QPushButton(themeIcon("document-save"), QString(), this), "ButtonImport");
  m_import->setAutoDefault(false);
  m_close = named(new QPushButton(themeIcon("window-close"), QString(), this), "ButtonClose");
  m_close->setAutoDefault(false);

  auto* fileLine = new QHBoxLayout;
  fileLine->addWidget(m_filename, 1);
  fileLine->addWidget(m_chooseFile);
  fileLine->addWidget(m_readFile);

  auto* choices = new QHBoxLayout;
  choices->addWidget(m_groupProgress, 1);
  choices->addWidget(m_groupTarget, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_import);
  buttons->addWidget(m_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(8);
  layout->addWidget(m_labelFile);
  layout->addLayout(fileLine);
  layout->addWidget(m_contents);
  layout->addWidget(m_lessons, 1);
  layout->addWidget(m_skipped);
  layout->addLayout(choices);
  layout->addLayout(buttons);

  connect(m_chooseFile, &QPushButton::clicked, this, &TFormForeignImport::ButtonChooseFilenameClick);
  connect(m_readFile, &QPushButton::clicked, this, &TFormForeignImport::ButtonReadFileClick);
  // Enter in the file field reads the file, as the button beside it does.
  connect(m_filename, &QLineEdit::returnPressed, this, &TFormForeignImport::ButtonReadFileClick);
  // A changed name no longer matches the preview: nothing is imported until it is read again.
  connect(m_filename, &QLineEdit::textEdited, this, [this] {
    // Only a loaded preview is cleared; while none is held, typing leaves the dialog alone instead
    // of resetting it on every key.
    if (m_vocabulary) clearPreview();
  });
  connect(m_import, &QPushButton::clicked, this, &TFormForeignImport::ButtonImportClick);
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormForeignImport::UpdateTranslation() {
  setWindowTitle(tr("Import from another trainer"));
  m_labelFile->setText(tr("&File (KVTML or Anki package):"));
  m_readFile->setText(tr("Read file"));
  m_lessons->setHorizontalHeaderLabels({tr("Lesson"), tr("Items")});
  m_groupProgress->setTitle(tr("Learning progress"));
  m_keepProgress->setText(tr("Keep the progress of the file"));
  m_startFresh->setText(tr("Start fresh (every item in the starting box)"));
  m_groupTarget->setTitle(tr("Import into"));
  m_intoOpenFile->setText(tr("The open vocabulary file"));
  m_intoNewFile->setText(tr("A new vocabulary file ..."));
  m_import->setText(tr("Import"));
  m_close->setText(tr("Close"));
  // Rebuilds the preview so its lines and table come out in the new language; without a read file
  // there is nothing to rebuild.
  if (m_vocabulary) showPreview();
}

void TFormForeignImport::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) UpdateTranslation();
  QDialog::changeEvent(event);
}

void TFormForeignImport::showEvent(QShowEvent* event) {
  // Reset before the base class shows the dialog, so a reopened dialog never shows the previous
  // file's preview or choices.
  prepare();
  QDialog::showEvent(event);
}

void TFormForeignImport::prepare() {
  // Cleared so that createdFile() after this opening names only a file made in it.
  m_createdFile.clear();
  clearPreview();
  const bool open = db_isOpen();
  m_intoOpenFile->setEnabled(open);
  (open ? m_intoOpenFile : m_intoNewFile)->setChecked(true);
  // Checked although clearPreview has just disabled it; showPreview enables it once a file with
  // progress is read.
  m_keepProgress->setChecked(true);
  m_filename->setFocus();
}

void TFormForeignImport::clearPreview() {
  // Dropping the vocabulary is what keeps ButtonImportClick from writing anything until a file is
  // read again.
  m_vocabulary.reset();
  m_contents->setText(tr("Choose a file and read it: you see what it holds before anything is written."));
  m_lessons->setRowCount(0);
  m_skipped->clear();
  m_skipped->setVisible(false);
  m_keepProgress->setEnabled(false);
  m_startFresh->setEnabled(false);
  m_import->setEnabled(false);
}

void TFormForeignImport::ButtonChooseFilenameClick() {
  // The filter lists captions and their patterns separated by '|', and the trimmed field text is
  // the starting point. A cancelled dialog returns an empty name and changes nothing; a chosen one
  // is read at once.
  const QString chosen = messageInterface().chooseOpenFile(
      tr("Import from another trainer"),
      tr("Files of other trainers (*.kvtml *.apkg *.colpkg)|*.kvtml;*.apkg;*.colpkg|All files (*)|*"),
      trimText(m_filename->text()));
  if (chosen.isEmpty()) return;
  m_filename->setText(chosen);
  ButtonReadFileClick();
}

void TFormForeignImport::ButtonReadFileClick() {
  const QString path = trimText(m_filename->text());
  // The old preview goes first, so an empty name or a failed read leaves no stale contents that
  // Import could write.
  clearPreview();
  if (path.isEmpty()) {
    showErrorMessage(rs::rsmessageboxenterfilename());
    return;
  }
  QString error;
  std::optional<ForeignVocabulary> read;
  {
    // The wait cursor is scoped to the read itself, so any error message below appears with the
    // normal cursor.
    WaitCursor wait;
    read = m_reader(path, &error);
  }
  if (!read) {
    // The shown file name goes in front only when the reader's message lacks it: for a file shown
    // as words.apkg and an error without that name, the text becomes "words.apkg: " followed by
    // the error.
    showErrorMessage(error.contains(shownFileName(path)) ? error : shownFileName(path) + QStringLiteral(": ") + error);
    return;
  }
  m_vocabulary = std::move(read);
  showPreview();
}

void TFormForeignImport::showPreview() {
  // All counts come from summarizeForeignVocabulary. The title and languages are listed only when
  // the file has them, and the media line only when at least one picture or sound is to be copied.
  const ForeignSummary summary = summarizeForeignVocabulary(*m_vocabulary);
  QStringList lines;
  lines << tr("Format: %1").arg(m_vocabulary->format);
  if (!m_vocabulary->title.isEmpty()) lines << tr("Title: %1").arg(m_vocabulary->title);
  if (!m_vocabulary->language1.isEmpty() || !m_vocabulary->language2.isEmpty())
    lines << tr("Languages: %1 – %2").arg(m_vocabulary->language1, m_vocabulary->language2);
  lines << tr("%1 items in %2 lessons, %3 of them with learning progress")
               .arg(summary.items)
               .arg(summary.lessons.size())
               .arg(summary.withProgress);
  if (summary.images + summary.sounds > 0)
    lines << tr("%1 pictures and %2 sound files to copy").arg(summary.images).arg(summary.sounds);
  m_contents->setText(lines.join(QLatin1Char('\n')));

  // One row per summarized lesson, in the summary's order; the counts are right-aligned so their
  // digits line up.
  m_lessons->setRowCount(static_cast<int>(summary.lessons.size()));
  for (int row = 0; row < m_lessons->rowCount(); ++row) {
    const ForeignSummary::Lesson& lesson = summary.lessons[static_cast<std::size_t>(row)];
    m_lessons->setItem(row, 0, new QTableWidgetItem(lesson.name));
    auto* count = new QTableWidgetItem(QString::number(lesson.items));
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lessons->setItem(row, 1, count);
  }
  // Media left out are said even when every entry comes over.
  if (m_vocabulary->skipped > 0 || !m_vocabulary->skippedWhy.isEmpty()) {
    m_skipped->setText(tr("Not imported: %1 entries (%2)")
                           .arg(m_vocabulary->skipped)
                           .arg(m_vocabulary->skippedWhy.join(QStringLiteral("; "))));
    m_skipped->setVisible(true);
  }
  // Both progress choices are offered only when some item carries progress; otherwise Start fresh
  // is checked and both stay disabled, since there is nothing to keep.
  const bool hasProgress = summary.withProgress > 0;
  m_keepProgress->setEnabled(hasProgress);
  m_startFresh->setEnabled(hasProgress);
  (hasProgress ? m_keepProgress : m_startFresh)->setChecked(true);
  // A file with lessons but no items can still be imported, so that its lessons come over; one
  // with neither leaves Import disabled.
  m_import->setEnabled(summary.items > 0 || !summary.lessons.empty());
}

ForeignProgress TFormForeignImport::progressChoice() const {
  // A disabled Keep counts as Start fresh even while it is still checked, as it is after prepare
  // for a file without progress.
  return m_keepProgress->isEnabled() && m_keepProgress->isChecked() ? ForeignProgress::Keep : ForeignProgress::StartFresh;
}

void TFormForeignImport::ButtonImportClick() {
  // Nothing is written without a read file, whatever triggered the button.
  if (!m_vocabulary) return;
  const bool imported = m_intoNewFile->isChecked() ? importIntoNewFile() : importIntoOpenFile();
  // After a failed or cancelled import the dialog stays open, so the learner can choose again.
  if (imported) accept();
}

namespace {

// Writes with a progress dialog for large files; the one transaction cannot
// be cancelled half-way, so the dialog offers no button for it.
std::optional<ForeignImportResult> writeWithProgress(QWidget* parent, const ForeignVocabulary& vocabulary,
                                                     ForeignProgress choice, const QString& label) {
  // Below kProgressFromItems items the write runs without a dialog; at 2000 items or more it gets
  // one.
  if (vocabulary.items.size() < static_cast<std::size_t>(kProgressFromItems))
    return importForeignVocabulary(vocabulary, choice);
  // The range is 0 to 1000 because the import reports permille. The empty cancel text leaves the
  // dialog without a cancel button, and it appears only if the write lasts longer than 400
  // milliseconds.
  QProgressDialog progress(label, QString(), 0, 1000, parent);
  progress.setObjectName(QStringLiteral("ProgressDialogImport"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(400);
  progress.setValue(0);
  WaitCursor wait;
  auto result = importForeignVocabulary(vocabulary, choice, [&progress](int permille) { progress.setValue(permille); });
  // Closes the progress dialog before the caller shows its report.
  progress.reset();
  return result;
}

}  // namespace

void TFormForeignImport::reportImport(const ForeignImportResult& result) {
  // For example, 120 items, 3 lessons and 2 files give "120 items were imported (3 new lessons, 2
  // files copied).", followed after a blank line by the import's problems, one per line.
  QString text = tr("%1 items were imported (%2 new lessons, %3 files copied).")
                     .arg(result.items)
                     .arg(result.lessonsCreated)
                     .arg(result.filesCopied);
  if (!result.problems.isEmpty()) text += QStringLiteral("\n\n") + result.problems.join(QLatin1Char('\n'));
  showInformationMessage(text);
}

bool TFormForeignImport::importIntoOpenFile() {
  // The open file may have been closed since prepare ran; then nothing is written and the dialog
  // stays open.
  if (!db_isOpen()) return false;
  const auto result = writeWithProgress(this, *m_vocabulary, progressChoice(), tr("Importing ..."));
  if (!result) return false;
  reportImport(*result);
  return true;
}

bool TFormForeignImport::importIntoNewFile() {
  const QString input = trimText(m_filename->text());
  const QFileInfo inputInfo(input);
  // Suggests the source's folder and base name with the .vok5 extension: /data/french.apkg becomes
  // /data/french.vok5.
  const QString suggestion = inputInfo.absolutePath() + QLatin1Char('/') + inputInfo.completeBaseName() + QStringLiteral(".vok5");
  const QString chosen = messageInterface().chooseSaveFile(rs::rsvocopendialogtitle(), rs::rsvocopendialogfilter(), suggestion);
  if (trimText(chosen).isEmpty()) return false;
  // The trimmed choice goes through withVocabularyExtension and is made absolute, so the checks
  // below compare full paths.
  const QString target = QFileInfo(withVocabularyExtension(trimText(chosen))).absoluteFilePath();
  const QString previous = db_isOpen() ? db_getFileName() : QString();
  // The source file and the currently open vocabulary file are the inputs the target must not
  // collide with.
  QStringList inputs = {input};
  if (!previous.isEmpty()) inputs << previous;
  if (const QString problem = outputFileProblem(target, inputs); !problem.isEmpty()) {
    showErrorMessage(problem);
    return false;
  }
  // A new file never replaces one: what is there may be the only copy of someone's work.
  if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
    showErrorMessage(tr("The file %1 already exists. Choose a name for the new vocabulary file that is not taken.")
                         .arg(shownFileName(target)));
    return false;
  }
  // Closes whatever connection is current, the new file's included, and reopens the file that was
  // open before, if there was one.
  const auto reopenPrevious = [&previous] {
    db_closeConnection();
    if (!previous.isEmpty()) db_openDatabase(previous);
  };
  // A file without a title gets the source's base name, and missing language names become the
  // generic ones.
  const QString title = m_vocabulary->title.isEmpty() ? inputInfo.completeBaseName() : m_vocabulary->title;
  const QString language1 = m_vocabulary->language1.isEmpty() ? rs::rsmisclanguage1() : m_vocabulary->language1;
  const QString language2 = m_vocabulary->language2.isEmpty() ? rs::rsmisclanguage2() : m_vocabulary->language2;
  // If the file cannot be created, the previously open file is reopened and nothing is written.
  if (!db_createDatabase(target, title, language1, language2)) {
    reopenPrevious();
    return false;
  }
  const auto result = writeWithProgress(this, *m_vocabulary, progressChoice(), tr("Importing ..."));
  if (!result) {
    // The file was made for this import only; an empty one would only puzzle.
    db_closeConnection();
    QFile::remove(target);
    reopenPrevious();
    return false;
  }
  // On success the new file stays open through the shared connection and is recorded for
  // createdFile().
  m_createdFile = target;
  reportImport(*result);
  return true;
}
