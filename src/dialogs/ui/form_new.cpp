/*
 * Runs the modal dialog that asks for a title and two language names and creates a vocabulary file
 * from them. Each time it opens, showEvent empties the three edits, applies the stored font
 * preferences and clears m_createdFile, so createdFile() is empty after a cancelled or failed run.
 * createNew checks the fields in order, asks for a save path, rejects paths that outputFileProblem
 * objects to, and asks before replacing an existing file. Only a successful creation adds the path
 * to the recently used list, stores it and accepts the dialog.
 */
#include "dialogs/ui/form_new.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/safe_files.h"
#include "data/start_lists.h"
#include "base/ui/icon_theme.h"
#include "data/database.h"
#include "dialogs/new_file.h"
#include "dialogs/ui/help_image.h"
#include "resources/resource_strings.h"

namespace {

// These are listed in the same order as the two answer texts passed to askQuestion in createNew,
// so the returned index can be compared with them directly.
enum OverwriteAnswer { Overwrite = 0, DoNotOverwrite = 1 };

}  // namespace

TFormNew::TFormNew(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormNew"));
  setModal(true);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  // Each row puts a label, its edit and a help image in grid columns 0, 1 and 2. setBuddy lets the
  // label's shortcut move the focus to its edit.
  auto addRow = [&](int row, const char* labelName, const char* editName, const char* imageName, QLabel*& label,
                    QLineEdit*& edit, QLabel*& help) {
    label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(labelName));
    edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setMinimumWidth(320);
    help = makeHelpImage(panel, QString::fromLatin1(imageName));
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(help, row, 2);
  };
  addRow(0, "LabelTitle", "EditTitle", "ImageTitle", m_labelTitle, m_title, m_helpTitle);
  addRow(1, "LabelLanguage1", "EditLanguage1", "ImageLanguage1", m_labelLanguage1, m_language1, m_helpLanguage1);
  addRow(2, "LabelLanguage2", "EditLanguage2", "ImageLanguage2", m_labelLanguage2, m_language2, m_helpLanguage2);

  auto* info = new QLabel(this);
  info->setObjectName(QStringLiteral("ImageInfo"));
  info->setPixmap(themePixmap("dialog-information", 32));
  info->setAlignment(Qt::AlignTop);
  m_hintLanguages = new QLabel(this);
  m_hintLanguages->setObjectName(QStringLiteral("LabelHintLanguages"));
  m_hintLanguages->setWordWrap(true);
  m_more = new QLabel(this);
  m_more->setObjectName(QStringLiteral("LabelMore"));
  m_more->setWordWrap(true);
  auto* hints = new QVBoxLayout;
  hints->addWidget(m_hintLanguages);
  hints->addWidget(m_more);
  auto* infoRow = new QHBoxLayout;
  infoRow->addWidget(info, 0, Qt::AlignTop);
  infoRow->addLayout(hints, 1);

  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);

  m_create = new QPushButton(this);
  m_create->setObjectName(QStringLiteral("BitBtnCreateNew"));
  m_create->setIcon(themeIcon("document-new"));
  m_create->setDefault(true);
  m_cancel = new QPushButton(this);
  m_cancel->setObjectName(QStringLiteral("BitBtn1"));
  m_cancel->setIcon(themeIcon("process-stop"));
  m_cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_create);
  buttons->addWidget(m_cancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 18, 18, 14);
  layout->setSpacing(12);
  layout->addWidget(panel);
  layout->addLayout(infoRow);
  layout->addWidget(bevel);
  layout->addLayout(buttons);
  // SetFixedSize gives the dialog its layout's size hint and keeps the user from resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_create, &QPushButton::clicked, this, &TFormNew::createNew);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The texts are set last because UpdateTranslation uses every label and button pointer created
  // above.
  UpdateTranslation();
}

void TFormNew::UpdateTranslation() {
  setWindowTitle(tr("Create new vocabulary file ..."));
  m_labelTitle->setText(rs::rsnewtitle());
  m_labelLanguage1->setText(rs::rsnewlanguage1());
  m_labelLanguage2->setText(rs::rsnewlanguage2());
  m_helpTitle->setToolTip(tr("e.g. \"English 9th grade\""));
  m_helpLanguage1->setToolTip(tr("e.g. \"German\""));
  m_helpLanguage2->setToolTip(tr("e.g. \"English\""));
  m_hintLanguages->setText(rs::rsnewhintlanguages());
  m_more->setText(tr("More properties can be set in the \"File settings\"."));
  m_create->setText(tr("Create vocabulary file!"));
  m_cancel->setText(tr("Cancel"));
}

void TFormNew::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) UpdateTranslation();
  QDialog::changeEvent(event);
}

void TFormNew::showEvent(QShowEvent* event) {
  // Cleared on every opening so createdFile() never reports a file from an earlier run.
  m_createdFile.clear();
  const int size = getFontSize();
  const QString family = getFontName();
  for (QLineEdit* edit : {m_title, m_language1, m_language2}) {
    edit->clear();
    QFont font = QApplication::font();
    // A size of 0 or less keeps the application font's size, and the family "default" keeps its
    // family. For example, a size of 12 with family "default" gives the application font at 12 pt.
    if (size > 0) font.setPointSize(size);
    if (family != QLatin1String("default")) font.setFamily(family);
    edit->setFont(font);
  }
  m_hintLanguages->setText(rs::rsnewhintlanguages());
  QDialog::showEvent(event);
  // The focus is set after the base show handling, so typing starts in the title field.
  m_title->setFocus();
}

void TFormNew::createNew() {
  const QString title = trimText(m_title->text());
  const QString language1 = trimText(m_language1->text());
  const QString language2 = trimText(m_language2->text());
  // The fields are checked in the order title, language 1, language 2. The first one that is empty
  // after trimming shows its message and gets the focus, and the method returns without asking for
  // a path.
  const struct {
    const QString& value;
    QString (*message)();
    QLineEdit* edit;
  } required[] = {{title, &rs::rsnewentertitle, m_title},
                  {language1, &rs::rsnewenterlanguage1, m_language1},
                  {language2, &rs::rsnewenterlanguage2, m_language2}};
  for (const auto& field : required) {
    if (field.value.isEmpty()) {
      showErrorMessage(field.message());
      field.edit->setFocus();
      return;
    }
  }
  const QString chosen =
      messageInterface().chooseSaveFile(rs::rsvocsavedialogtitle(), rs::rsvocsavedialogfilter(), QString());
  // An empty choice ends here and leaves the dialog open with its fields kept.
  if (chosen.isEmpty()) return;
  const QString path = withVocabularyExtension(chosen);
  // The open file would be replaced under the program's feet.
  if (const QString problem = outputFileProblem(path, {db_getFileName()}); !problem.isEmpty()) {
    showErrorMessage(problem);
    return;
  }
  if (QFileInfo::exists(path)) {
    const int answer = messageInterface().askQuestion(
        rs::rsmessageboxquestion(), rs::rsmiscfileexistswhattodo(),
        {rs::rsmiscfileexistsoverwrite(), rs::rsmiscfileexistsdonotoverwrite()}, DoNotOverwrite);
    // Closing the question without a choice keeps the file, like the safe button.
    if (answer != Overwrite) return;
  }
  if (!db_createDatabase(path, title, language1, language2)) {
    // Nothing is open, so there is no dashboard to show: back to the start page.
    db_free();
    reject();
    return;
  }
  // Only a successful creation gets here, so the recently used list and m_createdFile receive the
  // same extended path.
  addVocabularyFileToMRU(path);
  m_createdFile = path;
  accept();
}
