/*
 * A dialog that loads a .vok2 vocabulary file into a read-only grid, lets the user edit a table of
 * search and replacement rules, applies those rules to the loaded entries and saves the entries as
 * a CSV file. m_entries holds the vocabulary, and fillVocabularyGrid rebuilds the left grid from
 * it after each opening, load and conversion. The rule grid is the only store of the rules:
 * rulesFromTable reads them back each time they are applied or exported. m_loadedVok2, the typed
 * file name, m_loadedRules and the open database file are handed to outputFileProblem before
 * either kind of output is written. Every showing starts again from one blank entry and the
 * default rules.
 */
#include "exchange/ui/form_convert_vok2.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/safe_files.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/icon_theme.h"
#include "data/database.h"
#include "exchange/vok2_conversion.h"
#include "exchange/vok2_csv_writer.h"
#include "resources/resource_strings.h"

namespace {

// The number column plus one column per entry field, in the order of the header labels set in
// retranslateUi.
constexpr int kVocabularyColumns = 1 + TVok2Entry::kFieldCount;
// Row number, original text and converted text.
constexpr int kConversionColumns = 3;

// The path with the extension of its file name replaced (or added).
QString withExtension(const QString& path, const QString& extension) {
  // Only a dot after the last slash counts as an extension: "/a/list.vok2" becomes "/a/list.csv",
  // while "/a/b.c/list" has its dot before the slash and becomes "/a/b.c/list.csv".
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return (dot > slash ? path.left(dot) : path) + extension;
}

// An empty result stands for a folder that is unset or no longer exists, so a file dialog is never
// pointed at a missing folder.
QString existingFolderOrEmpty(const QString& folder) {
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

// The absolute folder of a chosen file, remembered as the next start folder.
QString folderOf(const QString& file) { return QFileInfo(file).absolutePath(); }

// The number column is the grid's fixed column: read-only, drawn like a header.
QTableWidgetItem* numberItem(const QString& text) {
  // With ItemIsEnabled alone the number cell can be neither selected nor edited, and the button
  // brush makes it look like a header.
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setBackground(QApplication::palette().button());
  return item;
}

// Selectable but not editable, so the current cell and the candidate search can still land on a
// vocabulary field.
QTableWidgetItem* readOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// A cell that has no item reads as empty text, so a row without items gives an empty rule instead
// of a null access.
QString cellText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

// Run on every opening, so font preferences changed since the last showing take effect.
void applyUserFont(QTableWidget& grid) {
  // Size 0 and the name "default" stand for the toolkit's own font.
  QFont font = grid.font();
  const QString family = getFontName();
  font.setFamily(family == QLatin1String("default") ? QApplication::font().family() : family);
  const int size = getFontSize();
  font.setPointSize(size > 0 ? size : QApplication::font().pointSize());
  grid.setFont(font);
  grid.verticalHeader()->setDefaultSectionSize(getDefaultRowHeight());
}

void setAlternateRowColour(QTableWidget& grid) {
  grid.setAlternatingRowColors(true);
  QPalette palette = grid.palette();
  palette.setColor(QPalette::AlternateBase, QColor(0xD7, 0xE4, 0xF2));
  grid.setPalette(palette);
}

// Grids start with no rows, and the vertical header is hidden because column 0 carries the row
// numbers.
QTableWidget* makeGrid(QWidget* parent, const char* name, int columns) {
  auto* grid = new QTableWidget(0, columns, parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->verticalHeader()->hide();
  grid->setWordWrap(false);
  grid->horizontalHeader()->setHighlightSections(false);
  return grid;
}

QToolButton* makeSpeedButton(QWidget* parent, const char* name, const QIcon& icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

// buildLayout must run before the connections below, because they use the widget members it
// creates.
TFormConvertVok2::TFormConvertVok2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormConvertVok2"));
  setMinimumSize(700, 500);
  resize(840, 572);
  buildLayout();
  retranslateUi();

  connect(m_buttonOpenVok2File, &QPushButton::clicked, this, &TFormConvertVok2::ButtonOpenVok2FileClick);
  connect(m_buttonLoadVok2, &QPushButton::clicked, this, &TFormConvertVok2::BitBtnLoadVok2Click);
  // Enter in the file name loads the file, as the button beside it does.
  connect(m_editFilenameVok2, &QLineEdit::returnPressed, this, &TFormConvertVok2::BitBtnLoadVok2Click);
  connect(m_buttonConvert, &QPushButton::clicked, this, &TFormConvertVok2::BitBtnConvertClick);
  connect(m_buttonSearchDown, &QToolButton::clicked, this, [this] { searchCandidate(true); });
  connect(m_buttonSearchUp, &QToolButton::clicked, this, [this] { searchCandidate(false); });
  connect(m_buttonAddRow, &QToolButton::clicked, this, &TFormConvertVok2::SpeedButtonAddRowClick);
  connect(m_buttonDeleteRow, &QToolButton::clicked, this, &TFormConvertVok2::SpeedButtonDeleteRowClick);
  connect(m_buttonClearTable, &QToolButton::clicked, this, &TFormConvertVok2::SpeedButtonClearTableClick);
  connect(m_buttonImportTable, &QToolButton::clicked, this, &TFormConvertVok2::SpeedButtonImportTableClick);
  connect(m_buttonExportTable, &QToolButton::clicked, this, &TFormConvertVok2::SpeedButtonExportTableClick);
  // Widens the columns to fit a rule as it is typed; bulk fills block this signal and resize once
  // at their end instead.
  connect(m_gridConversion, &QTableWidget::itemChanged, m_gridConversion,
          [this] { m_gridConversion->resizeColumnsToContents(); });
  connect(m_buttonOpenCSV, &QPushButton::clicked, this, &TFormConvertVok2::ButtonOpenCSVClick);
  connect(m_buttonSave, &QPushButton::clicked, this, &TFormConvertVok2::BitBtnSaveClick);
}

TFormConvertVok2::~TFormConvertVok2() = default;

// Three bands: the vocabulary file row, a splitter holding the vocabulary grid and the rule table,
// and the output file row. Auto-default is off on every push button, so Enter in a file name field
// does not press a button of the dialog.
void TFormConvertVok2::buildLayout() {
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  m_labelVok2File = new QLabel(this);
  m_labelVok2File->setObjectName(QStringLiteral("LabelVok2File"));
  m_editFilenameVok2 = new QLineEdit(this);
  m_editFilenameVok2->setObjectName(QStringLiteral("EditFilenameVok2"));
  m_labelVok2File->setBuddy(m_editFilenameVok2);
  m_buttonOpenVok2File = new QPushButton(this);
  m_buttonOpenVok2File->setObjectName(QStringLiteral("ButtonOpenVok2File"));
  m_buttonOpenVok2File->setAutoDefault(false);
  m_buttonLoadVok2 = new QPushButton(functionIcon(FunctionIcon::ChooseFile), QString(), this);
  m_buttonLoadVok2->setObjectName(QStringLiteral("BitBtnLoadVok2"));
  m_buttonLoadVok2->setAutoDefault(false);
  top->addWidget(m_labelVok2File);
  top->addWidget(m_editFilenameVok2, 1);
  top->addWidget(m_buttonOpenVok2File);
  top->addWidget(m_buttonLoadVok2);
  layout->addLayout(top);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  m_gridVocabulary = makeGrid(left, "StringGridVocabulary", kVocabularyColumns);
  m_gridVocabulary->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Nothing to edit here, so Tab moves on to the next control.
  gridTabKeys_install(m_gridVocabulary, GridTab::LeavesAtOnce);
  leftLayout->addWidget(m_gridVocabulary, 1);
  auto* candidates = new QHBoxLayout;
  m_labelNumberStatic = new QLabel(left);
  m_labelNumberStatic->setObjectName(QStringLiteral("LabelNumberStatic"));
  m_labelNumberOfCandidates = new QLabel(left);
  m_labelNumberOfCandidates->setObjectName(QStringLiteral("LabelNumberOfCandidates"));
  m_buttonSearchUp = makeSpeedButton(left, "SpeedButtonSearchUp", functionIcon(FunctionIcon::SearchUpwards));
  m_buttonSearchDown = makeSpeedButton(left, "SpeedButtonSearchDown", functionIcon(FunctionIcon::SearchDownwards));
  candidates->addWidget(m_labelNumberStatic);
  candidates->addWidget(m_labelNumberOfCandidates);
  candidates->addStretch();
  candidates->addWidget(m_buttonSearchUp);
  candidates->addWidget(m_buttonSearchDown);
  leftLayout->addLayout(candidates);

  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  m_labelConversionTable = new QLabel(right);
  m_labelConversionTable->setObjectName(QStringLiteral("LabelConversionTable"));
  rightLayout->addWidget(m_labelConversionTable);
  m_gridConversion = makeGrid(right, "StringGridConversionTable", kConversionColumns);
  // SingleSelection keeps exactly one current row, which is what the add and delete buttons act
  // on.
  m_gridConversion->setEditTriggers(QAbstractItemView::AllEditTriggers);
  m_gridConversion->setSelectionMode(QAbstractItemView::SingleSelection);
  gridTabKeys_install(m_gridConversion, GridTab::StepsThroughCells);
  rightLayout->addWidget(m_gridConversion, 1);
  auto* tableButtons = new QHBoxLayout;
  m_buttonAddRow = makeSpeedButton(right, "SpeedButtonAddRow", functionIcon(FunctionIcon::InsertRow));
  m_buttonDeleteRow = makeSpeedButton(right, "SpeedButtonDeleteRow", themeIcon("list-remove"));
  m_buttonClearTable = makeSpeedButton(right, "SpeedButtonClearTable", themeIcon("edit-clear-all"));
  m_buttonImportTable = makeSpeedButton(right, "SpeedButtonImportTable", functionIcon(FunctionIcon::ChooseFile));
  m_buttonExportTable = makeSpeedButton(right, "SpeedButtonExportTable", themeIcon("document-save"));
  for (QToolButton* button :
       {m_buttonAddRow, m_buttonDeleteRow, m_buttonClearTable, m_buttonImportTable, m_buttonExportTable}) {
    // Taking the focus on a click ends the editing of a rule cell, so a rule
    // just typed is in the table when the button acts on it.
    button->setFocusPolicy(Qt::StrongFocus);
    tableButtons->addWidget(button);
  }
  tableButtons->addStretch();
  rightLayout->addLayout(tableButtons);
  m_buttonConvert = new QPushButton(themeIcon("system-run"), QString(), right);
  m_buttonConvert->setObjectName(QStringLiteral("BitBtnConvert"));
  m_buttonConvert->setAutoDefault(false);
  rightLayout->addWidget(m_buttonConvert);
  splitter->addWidget(left);
  splitter->addWidget(right);
  // The vocabulary grid gets three parts of the extra width for each part the rule table gets.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter, 1);

  auto* bottom = new QHBoxLayout;
  m_labelOutput = new QLabel(this);
  m_labelOutput->setObjectName(QStringLiteral("LabelOutput"));
  m_editOutputFilename = new QLineEdit(this);
  m_editOutputFilename->setObjectName(QStringLiteral("EditOutputFilename"));
  m_labelOutput->setBuddy(m_editOutputFilename);
  m_buttonOpenCSV = new QPushButton(this);
  m_buttonOpenCSV->setObjectName(QStringLiteral("ButtonOpenCSV"));
  m_buttonOpenCSV->setAutoDefault(false);
  m_buttonSave = new QPushButton(themeIcon("document-save"), QString(), this);
  m_buttonSave->setObjectName(QStringLiteral("BitBtnSave"));
  m_buttonSave->setAutoDefault(false);
  bottom->addWidget(m_labelOutput);
  bottom->addWidget(m_editOutputFilename, 1);
  bottom->addWidget(m_buttonOpenCSV);
  bottom->addWidget(m_buttonSave);
  layout->addLayout(bottom);
}

// The header label lists match kVocabularyColumns and kConversionColumns, with an empty header
// above each number column.
void TFormConvertVok2::retranslateUi() {
  setWindowTitle(tr("Convert .vok2 vocabulary file"));
  m_labelVok2File->setText(tr("Vocabulary file:"));
  m_buttonOpenVok2File->setText(QStringLiteral("..."));
  m_buttonLoadVok2->setText(tr("Load vocabulary file!"));
  m_labelNumberStatic->setText(tr("Number of candidates:"));
  m_buttonSearchUp->setToolTip(tr("Search upwards"));
  m_buttonSearchDown->setToolTip(tr("Search downwards"));
  m_labelConversionTable->setText(tr("Conversion table:"));
  m_buttonAddRow->setToolTip(tr("Add row below current row"));
  m_buttonDeleteRow->setToolTip(tr("Delete current row"));
  m_buttonClearTable->setToolTip(tr("Clear table"));
  m_buttonImportTable->setToolTip(tr("Load conversion table"));
  m_buttonExportTable->setToolTip(tr("Save conversion table"));
  m_buttonConvert->setText(tr("Convert!"));
  m_labelOutput->setText(tr("Output file:"));
  m_buttonOpenCSV->setText(QStringLiteral("..."));
  m_buttonSave->setText(tr("Save output file!"));
  m_gridVocabulary->setHorizontalHeaderLabels({QString(), rs::rsmisclessonname(), rs::rsmisclanguage1(),
                                               rs::rsmisclanguage2(), rs::rsmiscsynonyms(), rs::rsmisccomment()});
  m_gridConversion->setHorizontalHeaderLabels({QString(), rs::rsvok2original(), rs::rsvok2converted()});
}

// Rebuilds every visible text when the application's language changes.
void TFormConvertVok2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QDialog::changeEvent(event);
}

// The palette needs setting once only, and m_activated remembers that it has been done; the reset
// runs on every showing.
void TFormConvertVok2::showEvent(QShowEvent* event) {
  if (!m_activated) {
    m_activated = true;
    setAlternateRowColour(*m_gridVocabulary);
    setAlternateRowColour(*m_gridConversion);
  }
  // Nothing of a former conversion survives a new opening.
  resetForOpening();
  QDialog::showEvent(event);
}

// Centres the dialog on its parent's screen, or on the primary screen when it has no parent, then
// runs it modally until it is closed.
void TFormConvertVok2::showMe() {
  if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  exec();
}

// The vocabulary grid always keeps at least one row, so a fresh opening shows a single blank entry
// whose number is cleared. The candidate label is left empty instead of showing a count for that
// blank entry.
void TFormConvertVok2::resetForOpening() {
  m_editFilenameVok2->clear();
  m_editOutputFilename->clear();
  m_loadedVok2.clear();
  m_loadedRules.clear();
  applyUserFont(*m_gridVocabulary);
  applyUserFont(*m_gridConversion);
  m_entries = {TVok2Entry{}};
  fillVocabularyGrid();
  // The item exists because fillVocabularyGrid has just created the one row.
  m_gridVocabulary->item(0, 0)->setText(QString());
  fillConversionTable(rules_defaultTable());
  m_labelNumberOfCandidates->clear();
}

// Drawing is paused while every cell item is replaced, then the columns are fitted once to the new
// contents.
void TFormConvertVok2::fillVocabularyGrid() {
  m_gridVocabulary->setUpdatesEnabled(false);
  m_gridVocabulary->clearContents();
  m_gridVocabulary->setRowCount(static_cast<int>(m_entries.size()));
  for (int row = 0; row < static_cast<int>(m_entries.size()); ++row) {
    const TVok2Entry& entry = m_entries[static_cast<std::size_t>(row)];
    m_gridVocabulary->setItem(row, 0, numberItem(QString::number(row + 1)));
    for (int field = 0; field < TVok2Entry::kFieldCount; ++field)
      m_gridVocabulary->setItem(row, field + 1, readOnlyItem(entry.Fields[static_cast<std::size_t>(field)]));
  }
  m_gridVocabulary->resizeColumnsToContents();
  m_gridVocabulary->setUpdatesEnabled(true);
}

// The blocker keeps itemChanged from firing, and resizing the columns, for each of the items set
// here.
void TFormConvertVok2::fillConversionTable(const TConversionRuleArray& rules) {
  const QSignalBlocker blocker(m_gridConversion);
  m_gridConversion->clearContents();
  m_gridConversion->setRowCount(static_cast<int>(rules.size()));
  for (int row = 0; row < static_cast<int>(rules.size()); ++row) {
    m_gridConversion->setItem(row, 0, numberItem(QString::number(row + 1)));
    m_gridConversion->setItem(row, 1, new QTableWidgetItem(rules[static_cast<std::size_t>(row)].Search));
    m_gridConversion->setItem(row, 2, new QTableWidgetItem(rules[static_cast<std::size_t>(row)].Replacement));
  }
  m_gridConversion->resizeColumnsToContents();
}

// Rewrites column 0 as a plain count from 1 after rows are inserted or removed; signals are
// blocked so only the number items change.
void TFormConvertVok2::renumberConversionTable() {
  const QSignalBlocker blocker(m_gridConversion);
  for (int row = 0; row < m_gridConversion->rowCount(); ++row)
    m_gridConversion->setItem(row, 0, numberItem(QString::number(row + 1)));
}

// One rule per row in table order, empty rows included; a missing or empty cell gives an empty
// search or replacement text.
TConversionRuleArray TFormConvertVok2::rulesFromTable() const {
  TConversionRuleArray rules;
  for (int row = 0; row < m_gridConversion->rowCount(); ++row)
    rules.push_back({cellText(*m_gridConversion, row, 1), cellText(*m_gridConversion, row, 2)});
  return rules;
}

void TFormConvertVok2::updateCandidateCount() {
  m_labelNumberOfCandidates->setText(QString::number(vok2_countCandidates(m_entries)));
}

// The suggested output name is the chosen path with ".csv", for example "/home/u/words.vok2" gives
// "/home/u/words.csv". The load below runs even when the dialog is cancelled, on whatever name the
// field holds.
void TFormConvertVok2::ButtonOpenVok2FileClick() {
  const QString chosen = messageInterface().chooseOpenFile(
      rs::rsvok2opendialogtitle(), rs::rsvok2opendialogfilter(),
      existingFolderOrEmpty(readPreference(QString::fromLatin1(pref::Vok2Directory))));
  if (!chosen.isEmpty()) {
    m_editFilenameVok2->setText(chosen);
    m_editOutputFilename->setText(withExtension(chosen, QStringLiteral(".csv")));
    writePreference(QString::fromLatin1(pref::Vok2Directory), folderOf(chosen));
  }
  BitBtnLoadVok2Click();
}

// On any failure m_entries, the grid and m_loadedVok2 stay as they were; on success the grid and
// the candidate count show the new entries.
void TFormConvertVok2::BitBtnLoadVok2Click() {
  const QString fileName = trimText(m_editFilenameVok2->text());
  if (fileName.isEmpty()) {
    showErrorMessage(rs::rsvok2filenamevok2empty());
    return;
  }
  QFile file;
  const InputProblem problem = openInputFile(file, fileName);
  // Missing, NotRegular and TooLarge each get their own message; any other problem skips the read
  // and falls through to the read-error message below.
  if (problem == InputProblem::Missing) {
    showErrorMessage(rs::rsvok2filedoesnotexist());
    return;
  }
  if (problem == InputProblem::NotRegular || problem == InputProblem::TooLarge) {
    showErrorMessage(inputProblemMessage(problem, fileName));
    return;
  }
  bool fieldTooLong = false;
  std::optional<TVok2EntryArray> entries;
  // vok2_read sets fieldTooLong when a field was too long, which picks the more specific message.
  if (problem == InputProblem::None) entries = vok2_read(file, &fieldTooLong);
  if (!entries) {
    showErrorMessage(fieldTooLong ? rs::format(rs::rsfieldtoolong(), {fileName}) : rs::rsvok2erroropeningxml());
    return;
  }
  m_entries = std::move(*entries);
  m_loadedVok2 = fileName;
  fillVocabularyGrid();
  updateCandidateCount();
}

// The files this dialog reads from: the loaded vocabulary file, the name now typed (which may
// differ from the loaded one), the loaded rules file and the open database file.
QStringList TFormConvertVok2::readFiles() const {
  return {m_loadedVok2, trimText(m_editFilenameVok2->text()), m_loadedRules, db_getFileName()};
}

// The vocabulary grid is rebuilt from the converted entries, while the text of the first number
// cell and the current cell are carried over. After a fresh opening that cell is "" and stays
// blank; after a load it is "1" and stays "1".
void TFormConvertVok2::BitBtnConvertClick() {
  if (!vok2_applyRules(m_entries, rulesFromTable())) {
    showErrorMessage(rs::rsconversiontoolong());
    return;
  }
  // The empty row of a fresh opening stays unnumbered.
  const QString firstNumber = m_gridVocabulary->rowCount() > 0 ? cellText(*m_gridVocabulary, 0, 0) : QString();
  const int row = m_gridVocabulary->currentRow();
  const int column = m_gridVocabulary->currentColumn();
  fillVocabularyGrid();
  if (m_gridVocabulary->rowCount() > 0) m_gridVocabulary->item(0, 0)->setText(firstNumber);
  if (row >= 0) m_gridVocabulary->setCurrentCell(row, column);
  updateCandidateCount();
}

// The search starts from the current row; column 1 is the lowest used, so the number column is
// never made current. Focus moves to the grid so the found row shows as selected.
void TFormConvertVok2::searchCandidate(bool downwards) {
  const std::optional<int> row = vok2_findCandidate(m_entries, m_gridVocabulary->currentRow(), downwards);
  if (!row) return;
  m_gridVocabulary->setCurrentCell(*row, std::max(1, m_gridVocabulary->currentColumn()));
  m_gridVocabulary->setFocus();
}

// A new row goes below the current one, or at the end when there is none: with row 2 current it
// becomes row 3, and with no current row in a four-row table it becomes row 4. Empty items are set
// so the new cells can be edited at once.
void TFormConvertVok2::SpeedButtonAddRowClick() {
  const int current = m_gridConversion->currentRow();
  const int row = current >= 0 ? current + 1 : m_gridConversion->rowCount();
  {
    const QSignalBlocker blocker(m_gridConversion);
    m_gridConversion->insertRow(row);
    m_gridConversion->setItem(row, 1, new QTableWidgetItem);
    m_gridConversion->setItem(row, 2, new QTableWidgetItem);
  }
  renumberConversionTable();
  m_gridConversion->setCurrentCell(row, 1);
  m_gridConversion->resizeColumnsToContents();
}

// The table keeps at least one row, and with no current row nothing is removed.
void TFormConvertVok2::SpeedButtonDeleteRowClick() {
  if (m_gridConversion->rowCount() < 2) {
    showErrorMessage(rs::rsvok2atleastoneentry());
    return;
  }
  const int current = m_gridConversion->currentRow();
  if (current < 0) return;
  m_gridConversion->removeRow(current);
  // Numbers stay a plain count after a row goes.
  renumberConversionTable();
}

// The default table replaces every rule, but only after a question whose default answer is No;
// m_loadedRules is left unchanged.
void TFormConvertVok2::SpeedButtonClearTableClick() {
  if (askYesNoQuestion(rs::rsvok2clearrulesquestion(), DefaultAnswer::No)) fillConversionTable(rules_defaultTable());
}

// Without a stored folder the program's "rules" subfolder is offered. The folder preference is
// written even when the file then cannot be read, and only a file that opens without a problem
// replaces the table and becomes m_loadedRules.
void TFormConvertVok2::SpeedButtonImportTableClick() {
  QString folder = readPreference(QString::fromLatin1(pref::RulesDirectory));
  if (folder.isEmpty()) folder = getProgramSubdirectory(QStringLiteral("rules"));
  const QString chosen = messageInterface().chooseOpenFile(rs::rsrulesopendialogtitle(),
                                                           rs::rsrulesopendialogfilter(), existingFolderOrEmpty(folder));
  if (!chosen.isEmpty()) {
    writePreference(QString::fromLatin1(pref::RulesDirectory), folderOf(chosen));
    QFile file;
    const InputProblem problem = openInputFile(file, chosen);
    if (problem == InputProblem::None) {
      fillConversionTable(rules_read(file));
      m_loadedRules = chosen;
    } else {
      showErrorMessage(inputProblemMessage(problem, chosen));
    }
  }
  // Runs on cancel and on error too, where it only refits the current table.
  m_gridConversion->resizeColumnsToContents();
}

// The saved name always ends in ".rules": "table.txt" becomes "table.rules". The output check and
// the overwrite question use that final name, not the one chosen.
void TFormConvertVok2::SpeedButtonExportTableClick() {
  const QString chosen = messageInterface().chooseSaveFile(
      rs::rsrulesopendialogtitle(), rs::rsrulesopendialogfilter(),
      existingFolderOrEmpty(readPreference(QString::fromLatin1(pref::RulesDirectory))));
  if (chosen.isEmpty()) return;
  writePreference(QString::fromLatin1(pref::RulesDirectory), folderOf(chosen));
  const QString fileName = withExtension(chosen, QStringLiteral(".rules"));
  if (const QString problem = outputFileProblem(fileName, readFiles()); !problem.isEmpty()) {
    showErrorMessage(problem);
    return;
  }
  // "Not saved" is an error box whatever the reason, as for the CSV file.
  if (QFileInfo::exists(fileName) && !askYesNoQuestion(rs::rsrulesfilealreadyexistsoverwrite(), DefaultAnswer::No)) {
    showErrorMessage(rs::rsrulesfilenotsaved());
    return;
  }
  // A failed write must not pass for a saved table, nor leave half a file.
  StagedFile file(fileName);
  if (!file.open() || !rules_write(file.device(), rulesFromTable()) || !file.commit()) {
    showErrorMessage(rs::rsrulesfilenotsaved());
    return;
  }
  showInformationMessage(rs::rsrulesfilesaved());
}

// Only fills in the output name, starting in the folder of the name already typed; nothing is
// written until the save button is pressed.
void TFormConvertVok2::ButtonOpenCSVClick() {
  const QString current = trimText(m_editOutputFilename->text());
  const QString chosen =
      messageInterface().chooseOpenFile(rs::rscsvopendialogtitle(), rs::rscsvopendialogfilter(),
                                        current.isEmpty() ? QString() : existingFolderOrEmpty(folderOf(current)));
  if (!chosen.isEmpty()) m_editOutputFilename->setText(chosen);
}

// The trimmed name passes three checks in order: not empty, not refused by outputFileProblem, and
// not an existing file the user declines to overwrite. Only then are the entries written.
void TFormConvertVok2::BitBtnSaveClick() {
  const QString fileName = trimText(m_editOutputFilename->text());
  if (fileName.isEmpty()) {
    showErrorMessage(rs::rsvok2filenamecsvempty());
    return;
  }
  if (const QString problem = outputFileProblem(fileName, readFiles()); !problem.isEmpty()) {
    showErrorMessage(problem);
    return;
  }
  if (QFileInfo::exists(fileName) && !askYesNoQuestion(rs::rsvok2csvalreadyexists(), DefaultAnswer::No)) {
    showErrorMessage(rs::rsvok2exportfilenotsaved());
    return;
  }
  // Written beside the target and renamed at the end, so a failed write
  // leaves any former file as it was.
  StagedFile file(fileName);
  if (!file.open() || !vok2_writeCsv(file.device(), m_entries) || !file.commit()) {
    // One box for one failure, and "not saved" is an error as after a refused overwrite.
    showErrorMessage(rs::rsvok2errorwritingcsvfile() + QLatin1Char('\n') + rs::rsvok2exportfilenotsaved());
    return;
  }
  showInformationMessage(rs::rsvok2exportfilesuccessfullysaved());
}
