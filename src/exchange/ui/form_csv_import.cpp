/*
 * Reads CSV text from a file or from the clipboard into a table of checkable rows, lets the user
 * assign table columns to the eight vocabulary fields, and passes the checked rows with that
 * assignment to import_vocabulary. The constructor builds and wires the widgets once. Each
 * showEvent resets the inputs and hides the vocabulary group box. Both read paths end in fillGrid,
 * which trims the values, loads the model, refills the eight column lists and shows the box again.
 * The check buttons only change the model's checks, and a successful import closes the dialog with
 * accept().
 */
#include "exchange/ui/form_csv_import.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/function_icons.h"
#include "base/ui/icon_theme.h"
#include "data/settings.h"
#include "editing/wait_cursor.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_table_model.h"
#include "exchange/import_vocabulary.h"
#include "exchange/ui/csv_grid_style.h"
#include "resources/resource_strings.h"

namespace {

// The order here (lesson, language 1 and 2, synonyms, pronunciations, comment) is the index order
// of m_columns, of the label names and of the values BitBtnImportClick gives to ImportColumns, so
// all of them must be reordered together.
constexpr const char* kColumnNames[8] = {"ComboBoxLesson",         "ComboBoxLanguage1", "ComboBoxLanguage2",
                                         "ComboBoxSynonyms1",      "ComboBoxSynonyms2", "ComboBoxPronunciation1",
                                         "ComboBoxPronunciation2", "ComboBoxComment"};

}  // namespace

// The model is created in the initializer list because buildLayout hands it to the grid with
// setModel; it is parented to the dialog, which frees it.
TFormCSVImport::TFormCSVImport(QWidget* parent) : QDialog(parent), m_model(new CsvTableModel(this)) {
  setObjectName(QStringLiteral("FormCSVImport"));
  setMinimumSize(850, 600);
  resize(850, 600);
  buildLayout();
  // What the first activation does once: alternate colour, separator list.
  exchange_styleGrid(m_grid);
  // Only the index of the chosen item reaches csv_separatorFromPosition, so the separator is keyed
  // by position: 0 is ";", 1 is "," and 2 is tab, and UpdateTranslation renames item 2 on that
  // basis.
  m_separator->addItems({QStringLiteral(";"), QStringLiteral(","), rs::rsmisctab()});
  m_separator->setCurrentIndex(0);
  // Runs after the separator items exist because it renames item 2.
  UpdateTranslation();
}

TFormCSVImport::~TFormCSVImport() = default;

void TFormCSVImport::buildLayout() {
  // Sets the object name and returns the widget; every call here ignores the return value.
  const auto named = [](QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
  };
  auto* top = new QVBoxLayout(this);

  auto* topPanel = new QWidget(this);
  named(topPanel, "PanelTop");
  auto* topLayout = new QGridLayout(topPanel);
  topLayout->setContentsMargins(0, 0, 0, 0);
  m_labelFile = new QLabel(topPanel);
  named(m_labelFile, "LabelFile");
  m_filename = new QLineEdit(topPanel);
  named(m_filename, "EditFilename");
  m_chooseFile = new QPushButton(QStringLiteral("..."), topPanel);
  named(m_chooseFile, "ButtonChooseFilename");
  m_chooseFile->setFixedWidth(32);
  m_readCsv = new QPushButton(functionIcon(FunctionIcon::ChooseFile), QString(), topPanel);
  named(m_readCsv, "BitBtnReadCSV");
  m_labelSeparator = new QLabel(topPanel);
  named(m_labelSeparator, "LabelSeparator");
  m_separator = new QComboBox(topPanel);
  named(m_separator, "ComboBoxSeparator");
  m_separator->setMinimumWidth(100);
  m_fromClipboard = new QPushButton(themeIcon("edit-paste"), QString(), topPanel);
  named(m_fromClipboard, "BitBtnLoadFromClipboard");
  auto* fileLine = new QHBoxLayout;
  fileLine->addWidget(m_filename, 1);
  fileLine->addWidget(m_chooseFile);
  auto* readLine = new QHBoxLayout;
  readLine->addWidget(m_readCsv);
  readLine->addStretch(1);
  readLine->addWidget(m_labelSeparator);
  readLine->addWidget(m_separator);
  topLayout->addWidget(m_labelFile, 0, 0);
  topLayout->addLayout(fileLine, 1, 0);
  topLayout->addLayout(readLine, 2, 0);
  auto* clipboardLine = new QHBoxLayout;
  clipboardLine->addWidget(m_fromClipboard);
  clipboardLine->addStretch(1);
  topLayout->addLayout(clipboardLine, 3, 0);
  top->addWidget(topPanel);

  m_groupBox = new QGroupBox(this);
  named(m_groupBox, "GroupBox");
  auto* groupLayout = new QVBoxLayout(m_groupBox);
  m_grid = new QTableView(m_groupBox);
  named(m_grid, "StringGrid");
  m_grid->setModel(m_model);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_grid, GridTab::LeavesAtOnce);
  m_grid->setShowGrid(true);
  m_grid->setWordWrap(true);
  m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  groupLayout->addWidget(m_grid, 1);

  auto* bottom = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* mapping = new QWidget(m_groupBox);
  named(mapping, "PanelColumnChoose");
  // A plain QWidget paints its palette's Window colour only with auto-fill enabled.
  mapping->setAutoFillBackground(true);
  QPalette sky = mapping->palette();
  sky.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
  mapping->setPalette(sky);
  auto* map = new QGridLayout(mapping);
  static const char* const labelNames[8] = {"LabelLesson",         "LabelLanguage1", "LabelLanguage2",
                                            "LabelSynonyms1",      "LabelSynonyms2", "LabelPronunciation1",
                                            "LabelPronunciation2", "LabelComment"};
  for (int i = 0; i < 8; ++i) {
    m_columns[i] = new QComboBox(mapping);
    named(m_columns[i], kColumnNames[i]);
    m_columns[i]->setMinimumWidth(140);
    m_columnLabels[i] = new QLabel(mapping);
    named(m_columnLabels[i], labelNames[i]);
    // The buddy moves focus to the matching column list when the label's shortcut is used.
    m_columnLabels[i]->setBuddy(m_columns[i]);
  }
  m_description1 = new QLabel(mapping);
  named(m_description1, "LabelDescriptionLanguage1");
  m_description2 = new QLabel(mapping);
  named(m_description2, "LabelDescriptionLanguage2");
  QFont bold = m_description1->font();
  bold.setBold(true);
  m_description1->setFont(bold);
  m_description2->setFont(bold);
  m_shape1 = new QFrame(mapping);
  named(m_shape1, "Shape1");
  m_shape2 = new QFrame(mapping);
  named(m_shape2, "Shape2");
  for (QFrame* shape : {m_shape1, m_shape2}) {
    shape->setFixedSize(8, 8);
    shape->setFrameShape(QFrame::NoFrame);
  }
  // Places two fields in one row, each as label and list, in grid columns 0–1 and 2–3.
  const auto pair = [&](int row, int leftIndex, int rightIndex) {
    map->addWidget(m_columnLabels[leftIndex], row, 0);
    map->addWidget(m_columns[leftIndex], row, 1);
    map->addWidget(m_columnLabels[rightIndex], row, 2);
    map->addWidget(m_columns[rightIndex], row, 3);
  };
  // Rows: 0 lesson and comment, 1 the two language descriptions (each two columns wide, above its
  // language), 2 the languages, 3 synonyms, 4 pronunciations.
  pair(0, 0, 7);
  auto* description1 = new QHBoxLayout;
  description1->addWidget(m_description1);
  description1->addWidget(m_shape1);
  description1->addStretch(1);
  auto* description2 = new QHBoxLayout;
  description2->addWidget(m_description2);
  description2->addWidget(m_shape2);
  description2->addStretch(1);
  map->addLayout(description1, 1, 0, 1, 2);
  map->addLayout(description2, 1, 2, 1, 2);
  pair(2, 1, 2);
  pair(3, 3, 4);
  pair(4, 5, 6);
  left->addWidget(mapping);
  m_import = new QPushButton(themeIcon("document-save"), QString(), m_groupBox);
  named(m_import, "BitBtnImport");
  left->addWidget(m_import, 0, Qt::AlignLeft);
  bottom->addLayout(left);
  bottom->addStretch(1);

  auto* right = new QVBoxLayout;
  m_checkAll = new QPushButton(m_groupBox);
  named(m_checkAll, "BitBtnCheckAll");
  m_uncheckAll = new QPushButton(m_groupBox);
  named(m_uncheckAll, "BitBtnUncheckAll");
  m_checkAutomatically = new QPushButton(m_groupBox);
  named(m_checkAutomatically, "BitBtnCheckAutomatically");
  for (QPushButton* b : {m_checkAll, m_uncheckAll, m_checkAutomatically}) right->addWidget(b);
  m_oneLessonBox = new QGroupBox(m_groupBox);
  named(m_oneLessonBox, "GroupBoxOneLesson");
  auto* one = new QVBoxLayout(m_oneLessonBox);
  m_allIntoOneLesson = new QCheckBox(m_oneLessonBox);
  named(m_allIntoOneLesson, "CheckBoxAllIntoOneLesson");
  m_labelNewLessonName = new QLabel(m_oneLessonBox);
  named(m_labelNewLessonName, "LabelNewLessonName");
  m_lessonName = new QLineEdit(m_oneLessonBox);
  named(m_lessonName, "EditLessonName");
  one->addWidget(m_allIntoOneLesson);
  one->addWidget(m_labelNewLessonName);
  one->addWidget(m_lessonName);
  right->addWidget(m_oneLessonBox);
  right->addStretch(1);
  bottom->addLayout(right);
  groupLayout->addLayout(bottom);
  top->addWidget(m_groupBox, 1);
  top->addStretch(0);  // keeps the file controls at the top while the grid is hidden

  // Buttons act on click only: Enter in the file name must not import.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  connect(m_chooseFile, &QPushButton::clicked, this, &TFormCSVImport::ButtonChooseFilenameClick);
  connect(m_readCsv, &QPushButton::clicked, this, &TFormCSVImport::BitBtnReadCSVClick);
  // Enter in the file name reads the file, as the button below it does.
  connect(m_filename, &QLineEdit::returnPressed, this, &TFormCSVImport::BitBtnReadCSVClick);
  connect(m_fromClipboard, &QPushButton::clicked, this, &TFormCSVImport::BitBtnLoadFromClipboardClick);
  connect(m_checkAll, &QPushButton::clicked, this, &TFormCSVImport::BitBtnCheckAllClick);
  connect(m_uncheckAll, &QPushButton::clicked, this, &TFormCSVImport::BitBtnUncheckAllClick);
  connect(m_checkAutomatically, &QPushButton::clicked, this, &TFormCSVImport::BitBtnCheckAutomaticallyClick);
  connect(m_import, &QPushButton::clicked, this, &TFormCSVImport::BitBtnImportClick);
}

// Called from the constructor and on every LanguageChange, so every visible text is set here and
// nowhere else.
void TFormCSVImport::UpdateTranslation() {
  setWindowTitle(tr("Import vocabulary from CSV file"));
  m_labelFile->setText(rs::rscsvimportfile());
  m_readCsv->setText(tr("Read vocabulary from CSV file"));
  m_labelSeparator->setText(tr("Separator:"));
  m_fromClipboard->setText(tr("Read vocabulary from Clipboard"));
  m_groupBox->setTitle(tr("Vocabulary"));
  const QString labels[8] = {tr("Lesson:"),     tr("Language 1:"),      tr("Language 2:"),      tr("Synonyms 1:"),
                             tr("Synonyms 2:"), tr("Pronunciation 1:"), tr("Pronunciation 2:"), tr("Comment:")};
  for (int i = 0; i < 8; ++i) m_columnLabels[i]->setText(labels[i]);
  m_import->setText(tr("Import vocabulary!"));
  m_checkAll->setText(tr("Check all vocabulary items"));
  m_uncheckAll->setText(tr("Uncheck all vocabulary items"));
  m_checkAutomatically->setText(tr("Automatically check/uncheck"));
  m_allIntoOneLesson->setText(tr("Import all vocabulary into one lesson"));
  m_labelNewLessonName->setText(tr("New lesson name:"));
  m_separator->setItemText(2, rs::rsmisctab());
}

void TFormCSVImport::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) UpdateTranslation();
  QDialog::changeEvent(event);
}

void TFormCSVImport::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Runs on every show, so a reopened dialog starts with an empty file name, the first separator, no
// lesson name and the grid hidden until the next read.
void TFormCSVImport::FormShow() {
  m_groupBox->hide();
  m_description1->setText(getLanguageDescription(true));
  m_description2->setText(getLanguageDescription(false));
  m_filename->clear();
  m_lessonName->clear();
  m_separator->setCurrentIndex(0);
  m_allIntoOneLesson->setChecked(false);
  m_shape1->setVisible(false);
  m_shape2->setVisible(false);
  // The second argument asks for row heights to be adjusted, as for a file read.
  exchange_applyGridFont(m_grid, true);
  m_grid->resizeColumnsToContents();
}

// Returns 0, 1 or 2 as listed in the constructor, or -1 if nothing is selected.
int TFormCSVImport::separatorPosition() const { return m_separator->currentIndex(); }

void TFormCSVImport::ButtonChooseFilenameClick() {
  const QString path =
      messageInterface().chooseOpenFile(rs::rscsvopendialogtitle(), rs::rscsvopendialogfilter(), QString());
  // An empty path comes back when the file dialog is cancelled; the field then keeps its old text.
  if (!path.isEmpty()) m_filename->setText(path);
}

void TFormCSVImport::BitBtnReadCSVClick() {
  if (m_filename->text().isEmpty()) {
    showErrorMessage(rs::rsmessageboxenterfilename());
    return;
  }
  const QString path = trimText(m_filename->text());
  // The range 0–1000 matches the per-mille values the reader reports; with a minimum duration of
  // 400 ms a short read never shows the dialog.
  QProgressDialog progress(rs::rscsvimportreading(), tr("Cancel"), 0, 1000, this);
  progress.setObjectName(QStringLiteral("ProgressDialogCSV"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(400);
  progress.setValue(0);
  QString error;
  std::optional<CsvTable> table;
  {
    // The wait cursor is scoped to the read alone, so it is gone before any error box appears.
    WaitCursor wait;
    // The callback returns false once Cancel has been pressed, which is how the reader is told to
    // stop.
    table = csv_readFile(path, csv_separatorFromPosition(separatorPosition()), &error, [&progress](int permille) {
      progress.setValue(permille);  // a window-modal dialog also keeps the window painted
      return !progress.wasCanceled();
    });
  }
  // Closes the progress window before an error box is shown over the dialog.
  progress.reset();
  if (!table) {
    // A failed read with empty error text returns without any message.
    if (!error.isEmpty()) showErrorMessage(error);
    return;
  }
  // Row heights are adjusted for file reads only; the clipboard path passes false.
  fillGrid(std::move(*table), true);
}

void TFormCSVImport::BitBtnLoadFromClipboardClick() {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime || !mime->hasText()) return;
  // The clipboard path has no progress dialog; trimming happens later in fillGrid, as for file
  // reads.
  CsvTable table = csv_splitClipboard(mime->text(), csv_separatorFromPosition(separatorPosition()));
  if (table.records.empty()) return;
  // Later lines longer than the first are cut to the grid's columns.
  for (QStringList& record : table.records)
    if (record.size() > table.columnCount) record.resize(table.columnCount);
  fillGrid(std::move(table), false);
}

// Replaces all earlier rows, and resets the column assignment, on every read.
void TFormCSVImport::fillGrid(CsvTable table, bool adjustRowHeights) {
  WaitCursor wait;
  QStringList titles;
  // One title per column, e.g. three columns give "1. …", "2. …", "3. …"; the same list becomes
  // both the grid header and every column list, so list index k always means table column k.
  for (int k = 1; k <= table.columnCount; ++k)
    titles.append(QString::number(k) + QStringLiteral(". ") + rs::rscsvimportcolumn());
  for (QStringList& record : table.records)
    for (QString& value : record) value = trimText(value);
  // The records are moved into the model; the table is not used after this.
  m_model->setTable(titles, std::move(table.records), static_cast<int>(titles.size()));
  exchange_applyGridFont(m_grid, adjustRowHeights);
  m_grid->resizeColumnsToContents();
  for (QComboBox* list : m_columns) {
    list->clear();
    list->addItems(titles);
    // Index -1 leaves each field unassigned until the user chooses a column; an assignment from an
    // earlier read is dropped.
    list->setCurrentIndex(-1);
  }
  m_groupBox->show();
}

// Check and uncheck act on every row in the model.
void TFormCSVImport::BitBtnCheckAllClick() { m_model->setAllChecked(true); }

void TFormCSVImport::BitBtnUncheckAllClick() { m_model->setAllChecked(false); }

void TFormCSVImport::BitBtnCheckAutomaticallyClick() {
  WaitCursor wait;
  ImportColumns columns;
  // Only the two language columns are set here; the other ImportColumns fields keep the defaults
  // of its declaration.
  columns.language1 = m_columns[1]->currentIndex();
  columns.language2 = m_columns[2]->currentIndex();
  std::vector<char> checks;
  // The model's checks are replaced only when import_autoCheck reports success; otherwise they
  // stay as they were.
  if (import_autoCheck({m_model->rows(), m_model->checks()}, columns, checks)) m_model->setChecks(std::move(checks));
}

void TFormCSVImport::BitBtnImportClick() {
  // Aggregate initialisation follows the declaration order of ImportColumns, which must match the
  // m_columns order set by kColumnNames.
  const ImportColumns columns{m_columns[0]->currentIndex(), m_columns[1]->currentIndex(), m_columns[2]->currentIndex(),
                              m_columns[3]->currentIndex(), m_columns[4]->currentIndex(), m_columns[5]->currentIndex(),
                              m_columns[6]->currentIndex(), m_columns[7]->currentIndex()};
  bool imported = false;
  {
    WaitCursor wait;
    // A null cancel text gives a progress dialog without a Cancel button, and the progress
    // callback below returns nothing, so an import runs to its end.
    QProgressDialog progress(rs::rscsvimportimporting(), QString(), 0, 1000, this);
    progress.setObjectName(QStringLiteral("ProgressDialogImport"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    imported = import_vocabulary({m_model->rows(), m_model->checks()}, columns, m_allIntoOneLesson->isChecked(),
                                 m_lessonName->text(), [&progress](int permille) { progress.setValue(permille); });
  }
  // On failure the dialog stays open with the grid and the column assignment unchanged, so the
  // user can correct them and try again.
  if (imported) accept();
}
