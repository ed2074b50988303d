/*
 * A modal dialog that edits the open file's settings record in two tabs. Each text field is made
 * by addLine or addMemo, which records a Binding of a TSettings member with read and write
 * closures. showEvent writes the record from db_createSettingsRecord into every binding, and apply
 * reads all bindings into a new record passed to db_saveSettingsRecord. The two language icons
 * live in m_icons as images and are stored in the record as text. loadIcon, deleteIcon and
 * showIcon keep each image and its label in step. UpdateTranslation finds labels and help images
 * by object name, so the names used in the builders must match its lookups.
 */
#include "dialogs/ui/form_file_settings.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/messages.h"
#include "base/ui/function_icons.h"
#include "base/ui/icon_theme.h"
#include "data/icon_text.h"
#include "dialogs/ui/help_image.h"
#include "resources/resource_strings.h"

namespace {

QString nameOf(const char* text) { return QString::fromLatin1(text); }

}  // namespace

TFormFileSettings::TFormFileSettings(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormFileSettings"));
  setModal(true);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("PageControl1"));
  // Both builders run before the bottom buttons are made, so m_bindings holds the General fields
  // first and the Command line fields after.
  m_tabGeneral = buildGeneralTab();
  m_tabCommandLine = buildCommandLineTab();
  m_tabs->addTab(m_tabGeneral, QString());
  m_tabs->addTab(m_tabCommandLine, QString());

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("PanelBottom"));
  m_save = new QPushButton(bottom);
  m_save->setObjectName(QStringLiteral("BitBtnSave"));
  m_save->setIcon(themeIcon("document-save"));
  // Enter triggers Apply; Cancel is kept from becoming the default button when it gets the focus.
  m_save->setDefault(true);
  m_cancel = new QPushButton(bottom);
  m_cancel->setObjectName(QStringLiteral("BitBtnCancel"));
  m_cancel->setIcon(themeIcon("process-stop"));
  m_cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout(bottom);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch();
  buttons->addWidget(m_save);
  buttons->addWidget(m_cancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(m_tabs);
  layout->addWidget(bottom);
  // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_save, &QPushButton::clicked, this, &TFormFileSettings::apply);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Runs last, because UpdateTranslation looks up widgets by name and they have to exist by then.
  UpdateTranslation();
}

QLabel* TFormFileSettings::label(const char* name) {
  auto* l = new QLabel(this);
  l->setObjectName(nameOf(name));
  return l;
}

// Binds the field to one TSettings string: write puts the record's value into the field, read
// returns the field's current text.
QLineEdit* TFormFileSettings::addLine(QString TSettings::*member, const char* name) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(nameOf(name));
  m_bindings.push_back({member, [edit] { return edit->text(); }, [edit](const QString& v) { edit->setText(v); }});
  return edit;
}

QPlainTextEdit* TFormFileSettings::addMemo(QString TSettings::*member, const char* name) {
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName(nameOf(name));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The lists here hold one entry a line; Tab moves on to the next field.
  memo->setTabChangesFocus(true);
  m_bindings.push_back(
      {member, [memo] { return memo->toPlainText(); }, [memo](const QString& v) { memo->setPlainText(v); }});
  return memo;
}

// language must be 1 or 2: it chooses between the two sets of names and members, and language - 1
// indexes m_iconLabels and m_icons.
QWidget* TFormFileSettings::buildLanguageBlock(int language) {
  const bool first = language == 1;
  auto* shape = new QFrame(this);
  shape->setObjectName(first ? QStringLiteral("Shape1") : QStringLiteral("Shape2"));
  shape->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(shape);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  QLineEdit* name = addLine(first ? &TSettings::DescriptionLanguage1 : &TSettings::DescriptionLanguage2,
                            first ? "EditLanguage1" : "EditLanguage2");
  QLineEdit* iso = addLine(first ? &TSettings::ISO639Language1 : &TSettings::ISO639Language2,
                           first ? "EditISO639L1" : "EditISO639L2");
  QLineEdit* emoji = addLine(first ? &TSettings::EmojiLanguage1 : &TSettings::EmojiLanguage2,
                             first ? "EditLang1Emoji" : "EditLang2Emoji");
  emoji->setMaximumWidth(90);
  iso->setMaximumWidth(90);
  grid->addWidget(label(first ? "LabelLanguage1" : "LabelLanguage2"), 0, 0);
  // The name field spans columns 1 to 5, and every help image sits in column 6.
  grid->addWidget(name, 0, 1, 1, 5);
  grid->addWidget(makeHelpImage(shape, first ? nameOf("ImageHelpLanguage1") : nameOf("ImageHelpLanguage2")),
                  0, 6);
  grid->addWidget(label(first ? "LabelISO639Language1" : "LabelISO639Language2"), 1, 0);
  grid->addWidget(iso, 1, 1);
  grid->addWidget(makeHelpImage(shape, first ? nameOf("ImageHelpISO639L1") : nameOf("ImageHelpISO639L2")), 1,
                  6);

  auto* image = new QLabel(shape);
  image->setObjectName(first ? QStringLiteral("ImageLanguage1") : QStringLiteral("ImageLanguage2"));
  image->setFixedSize(24, 16);
  image->setAlignment(Qt::AlignCenter);
  // A refused picture leaves the icon hidden; its place stays, so the buttons beside it do not move.
  QSizePolicy keepPlace = image->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  image->setSizePolicy(keepPlace);
  // Kept so showIcon and loadIcon can reach this label later.
  m_iconLabels[static_cast<size_t>(language - 1)] = image;
  auto* load = new QPushButton(shape);
  load->setObjectName(first ? QStringLiteral("BitBtnLoadIcon1") : QStringLiteral("BitBtnLoadIcon2"));
  load->setIcon(functionIcon(FunctionIcon::ChooseFile));
  load->setAutoDefault(false);
  auto* remove = new QPushButton(shape);
  remove->setObjectName(first ? QStringLiteral("BitBtnDeleteIcon1") : QStringLiteral("BitBtnDeleteIcon2"));
  remove->setIcon(themeIcon("edit-delete"));
  remove->setAutoDefault(false);
  // The icon row has a layout of its own: sharing the columns of the long
  // ISO label above made each block, and the dialog, far too wide.
  auto* iconRow = new QHBoxLayout;
  iconRow->setSpacing(8);
  iconRow->addWidget(image);
  iconRow->addWidget(load);
  iconRow->addWidget(remove);
  iconRow->addStretch(1);
  iconRow->addWidget(label(first ? "LabelLang1Emoji" : "LabelLang2Emoji"));
  iconRow->addWidget(emoji);
  grid->addLayout(iconRow, 2, 0, 1, 6);
  grid->addWidget(makeHelpImage(shape, first ? nameOf("ImageHelpIcon1") : nameOf("ImageHelpIcon2")), 2, 6);
  // Only column 5 stretches, so extra width goes to the name field.
  grid->setColumnStretch(5, 1);
  // language is captured by value, so each block's buttons act on their own icon.
  connect(load, &QPushButton::clicked, this, [this, language] { loadIcon(language); });
  connect(remove, &QPushButton::clicked, this, [this, language] { deleteIcon(language); });
  return shape;
}

QWidget* TFormFileSettings::buildGeneralTab() {
  auto* tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("TabSheetGeneral"));
  auto* grid = new QGridLayout(tab);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  int row = 0;
  // The lambda holds row by reference, so each call places its label, field and help image on the
  // next row.
  auto addRow = [&](const char* labelName, QWidget* input, const char* helpName) {
    // Labels of multi-line fields sit at the top, the others beside their line.
    const Qt::Alignment align = qobject_cast<QPlainTextEdit*>(input) ? Qt::AlignTop : Qt::AlignVCenter;
    grid->addWidget(label(labelName), row, 0, align);
    grid->addWidget(input, row, 1);
    grid->addWidget(makeHelpImage(tab, nameOf(helpName)), row, 2, align);
    ++row;
  };
  addRow("LabelTitle", addLine(&TSettings::Title, "EditTitle"), "ImageHelpTitle");
  addRow("LabelAuthor", addLine(&TSettings::Author, "EditAuthor"), "ImageHelpAuthor");
  QPlainTextEdit* comment = addMemo(&TSettings::Comment, "MemoComment");
  comment->setFixedHeight(64);
  addRow("LabelComment", comment, "ImageHelpComment");
  auto* languages = new QHBoxLayout;
  languages->setSpacing(12);
  languages->addWidget(buildLanguageBlock(1));
  languages->addWidget(buildLanguageBlock(2));
  // The two language blocks share one row across all three columns.
  grid->addLayout(languages, row++, 0, 1, 3);
  addRow("LabelImagesSubdirectory", addLine(&TSettings::ImageSubdirectory, "EditImagesSubdirectory"),
         "ImageHelpImageSubdir");
  addRow("LabelPronunciationSubdirectory",
         addLine(&TSettings::PronunciationSubdirectory, "EditPronunciationSubdirectory"), "ImagePronunciationSubdir");
  QLineEdit* separator = addLine(&TSettings::Separator, "EditSeparator");
  separator->setMaximumWidth(90);
  addRow("LabelSeparator", separator, "ImageHelpSeparator");
  // The wide input column fixes most of the dialog's width.
  grid->setColumnMinimumWidth(1, 640);
  // The stretch on the empty row below the last field keeps the rows packed at the top.
  grid->setRowStretch(row, 1);
  return tab;
}

QWidget* TFormFileSettings::buildCommandLineTab() {
  auto* tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("TabSheetCommandLine"));
  auto* grid = new QGridLayout(tab);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  int row = 0;
  // Each language adds two rows, a command line and a word-beginnings memo, giving rows 0 to 3.
  for (int language = 1; language <= 2; ++language) {
    const bool first = language == 1;
    grid->addWidget(label(first ? "LabelCommandLine1" : "LabelCommandLine2"), row, 0);
    grid->addWidget(addLine(first ? &TSettings::CommandLine1 : &TSettings::CommandLine2,
                            first ? "EditCommandLine1" : "EditCommandLine2"),
                    row, 1);
    grid->addWidget(makeHelpImage(tab, first ? nameOf("ImageHelpCommandLine1") : nameOf("ImageHelpCommandLine2")),
                    row++, 2);
    grid->addWidget(label(first ? "LabelWordBeginnings1" : "LabelWordBeginnings2"), row, 0, Qt::AlignTop);
    QPlainTextEdit* beginnings = addMemo(first ? &TSettings::WordBeginningsToIgnore1 : &TSettings::WordBeginningsToIgnore2,
                                         first ? "MemoWordBeginnings1" : "MemoWordBeginnings2");
    beginnings->setFixedHeight(110);
    grid->addWidget(beginnings, row, 1);
    grid->addWidget(
        makeHelpImage(tab, first ? nameOf("ImageHelpWordBeginnings1") : nameOf("ImageHelpWordBeginnings2")),
        row++, 2, Qt::AlignTop);
  }
  grid->setRowStretch(row, 1);
  return tab;
}

void TFormFileSettings::UpdateTranslation() {
  setWindowTitle(tr("File settings"));
  m_tabs->setTabText(0, tr("General"));
  m_tabs->setTabText(1, tr("Command line"));
  // A name with no matching widget is skipped silently, so a renamed widget simply loses its text.
  auto text = [this](const char* name, const QString& value) {
    if (auto* w = findChild<QLabel*>(nameOf(name))) w->setText(value);
  };
  auto hint = [this](const char* name, const QString& value) {
    if (auto* w = findChild<QWidget*>(nameOf(name))) w->setToolTip(value);
  };
  text("LabelTitle", rs::rsfilesettingstitle());
  text("LabelAuthor", rs::rsfilesettingsauthor());
  text("LabelComment", tr("Comment:"));
  text("LabelLanguage1", rs::rsfilesettingslanguage1());
  text("LabelLanguage2", rs::rsfilesettingslanguage2());
  text("LabelISO639Language1", tr("Description for language 1 (ISO-639):"));
  text("LabelISO639Language2", tr("Description for language 2 (ISO-639):"));
  text("LabelLang1Emoji", tr("Emoji:"));
  text("LabelLang2Emoji", tr("Emoji:"));
  text("LabelImagesSubdirectory", rs::rsfilesettingssubdirectoryimagefiles());
  text("LabelPronunciationSubdirectory", rs::rsfilesettingssubdirectorypronunciationfiles());
  text("LabelSeparator", rs::rsfilesettingsseparator());
  text("LabelCommandLine1", tr("Command line (language 1):"));
  text("LabelCommandLine2", tr("Command line (language 2):"));
  text("LabelWordBeginnings1", tr("Word beginnings to ignore (language 1):"));
  text("LabelWordBeginnings2", tr("Word beginnings to ignore (language 2):"));
  hint("ImageHelpTitle", tr("e.g. \"English 9th grade\""));
  hint("ImageHelpAuthor", tr("Information on the author of the vocabulary file, e.g. with email address"));
  hint("ImageHelpComment", tr("Comment to this vocabulary file"));
  hint("ImageHelpLanguage1", tr("e.g. \"German\""));
  hint("ImageHelpLanguage2", tr("e.g. \"English\""));
  const QString isoHint = tr("e.g. \"en\", \"de\" or \"fr\" (without quotation marks)");
  hint("ImageHelpISO639L1", isoHint);
  hint("ImageHelpISO639L2", isoHint);
  hint("ImageHelpIcon1", tr("Icon (20x12 pixel) or emoji (only Linux) which symbolizes language 1"));
  hint("ImageHelpIcon2", tr("Icon (20x12 pixel) or emoji (only Linux) which symbolizes language 2"));
  hint("ImageHelpImageSubdir",
       rs::rsmiscfilesettingsimageexample() + QLatin1Char('\n') + rs::rsmiscfilesettingsimagegoup());
  hint("ImagePronunciationSubdir", rs::rsmiscfilesettingspronunciationexample() + QLatin1Char('\n') +
                                       rs::rsmiscfilesettingspronunciationgoup());
  hint("ImageHelpSeparator",
       tr("e.g. \";\" (without quotation marks), with that character the synonyms entries are separated"));
  const QString commandHint = tr("e.g. \"https://en.wiktionary.org/wiki/%s\"");
  hint("ImageHelpCommandLine1", commandHint);
  hint("ImageHelpCommandLine2", commandHint);
  const QString beginningsHint = tr("e.g. \"il\", \"la\", \"un\" (in separate lines)");
  hint("ImageHelpWordBeginnings1", beginningsHint);
  hint("ImageHelpWordBeginnings2", beginningsHint);
  for (const char* button : {"BitBtnLoadIcon1", "BitBtnLoadIcon2"})
    if (auto* b = findChild<QPushButton*>(nameOf(button))) b->setText(tr("Load icon"));
  for (const char* button : {"BitBtnDeleteIcon1", "BitBtnDeleteIcon2"})
    if (auto* b = findChild<QPushButton*>(nameOf(button))) b->setText(tr("Delete icon"));
  m_save->setText(tr("Apply"));
  m_cancel->setText(tr("Cancel"));
}

void TFormFileSettings::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) UpdateTranslation();
  QDialog::changeEvent(event);
}

void TFormFileSettings::showEvent(QShowEvent* event) {
  // Each opening reloads the stored record, so edits that were cancelled earlier do not survive.
  const TSettings settings = db_createSettingsRecord();
  for (const Binding& binding : m_bindings) binding.write(settings.*binding.member);
  // Stored icon texts are drawn into images on the window's background colour at kIconWidth ×
  // kIconHeight. Empty text leaves a null image, and showIcon then clears the label.
  const QString iconTexts[] = {settings.IconLanguage1, settings.IconLanguage2};
  const QColor background = palette().color(QPalette::Window);
  for (int language = 1; language <= 2; ++language) {
    QImage& icon = m_icons[static_cast<size_t>(language - 1)];
    icon = QImage();
    const QString& text = iconTexts[language - 1];
    if (!text.isEmpty()) convertTextToImage(icon, text, background, kIconWidth, kIconHeight);
    showIcon(language);
  }
  // Every opening starts on the General tab.
  m_tabs->setCurrentIndex(0);
  QDialog::showEvent(event);
}

void TFormFileSettings::showIcon(int language) {
  const QImage& icon = m_icons[static_cast<size_t>(language - 1)];
  QLabel* image = m_iconLabels[static_cast<size_t>(language - 1)];
  if (icon.isNull())
    image->clear();
  else
    image->setPixmap(QPixmap::fromImage(icon));
}

void TFormFileSettings::loadIcon(int language) {
  const QString file =
      messageInterface().chooseOpenFile(rs::rsgraphicsdialogtitle(), rs::rsgraphicsdialogfilter(), QString());
  // An empty name means the file chooser was cancelled: nothing changes.
  if (file.isEmpty()) return;
  QLabel* image = m_iconLabels[static_cast<size_t>(language - 1)];
  image->hide();
  QImage picture;
  // The file must load as PNG and be exactly kIconWidth × kIconHeight. When it does not, m_icons
  // keeps its previous image.
  if (!picture.load(file, "PNG") || picture.size() != QSize(kIconWidth, kIconHeight)) {
    showErrorMessage(rs::rsgraphicserrorwrongformat());
    return;
  }
  m_icons[static_cast<size_t>(language - 1)] = picture;
  showIcon(language);
  image->show();
}

void TFormFileSettings::deleteIcon(int language) {
  // A null image is saved as empty icon text by apply.
  m_icons[static_cast<size_t>(language - 1)] = QImage();
  showIcon(language);
}

void TFormFileSettings::apply() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A default-built record: a field with no binding that is not set below gets TSettings' default,
  // not the value loaded in showEvent.
  TSettings settings;
  for (const Binding& binding : m_bindings) settings.*binding.member = binding.read();
  // A null image becomes empty text; otherwise iconTextFromImage turns the picture into the stored
  // text form.
  settings.IconLanguage1 = m_icons[0].isNull() ? QString() : iconTextFromImage(m_icons[0]);
  settings.IconLanguage2 = m_icons[1].isNull() ? QString() : iconTextFromImage(m_icons[1]);
  db_saveSettingsRecord(settings);
  QApplication::restoreOverrideCursor();
  accept();
}
