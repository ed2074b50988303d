/*
 * Shows the open vocabulary file's lessons in one check-box grid and the items of the checked
 * lessons in a second. It writes the checked items as CSV, HTML or KVTML, or prints them as a list
 * or as flashcards. Checking lessons reloads the item grid through refreshVocabulary; checking
 * items only updates the count. Each export reads the item model's rows and checks at the moment
 * of the click, takes its columns from its tab's eight check boxes and asks mayWrite about the
 * target before writing. Fixed texts are registered in m_texts and set again on a language change;
 * column labels depend on the file's languages and prepare sets them on each opening.
 */
#include "exchange/ui/form_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/helper_functions.h"
#include "base/safe_files.h"
#include "base/messages.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/icon_theme.h"
#include "data/database.h"
#include "data/lesson_table.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "editing/wait_cursor.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_table_model.h"
#include "exchange/export_csv.h"
#include "exchange/export_selection.h"
#include "exchange/kvtml.h"
#include "exchange/ui/csv_grid_style.h"
#include "resources/resource_strings.h"

namespace {

// Every grid here is read-only, shows the given model and gets the shared exchange style.
QTableView* makeGrid(QWidget* parent, const char* name, CsvTableModel* model) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(grid, GridTab::LeavesAtOnce);
  exchange_styleGrid(grid);
  return grid;
}

// Small auto-raised 24 by 24 icon buttons, used for the check-all and uncheck-all actions under
// each grid.
QToolButton* flatButton(QWidget* parent, const char* name, const char* icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setFixedSize(24, 24);
  button->setIcon(themeIcon(icon));
  return button;
}

// Three empty entries whose texts a registered text function sets: none, then the two kinds of
// blank column. sheetFor reads the index.
QComboBox* testSheetChoice(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems({QString(), QString(), QString()});
  return box;
}

// Positions of the entries in the print layout combo box.
enum PrintLayout { VocabularyList = 0, Flashcards = 1 };

// Swaps the extension within the same folder: /data/french.vok5 with ".csv" gives
// /data/french.csv, and a.b.vok5 keeps a.b. An empty path stays empty.
QString withExtension(const QString& path, const QString& extension) {
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  return info.dir().filePath(info.completeBaseName() + extension);
}

}  // namespace

// Both models are children of the dialog. A change in the lesson checks reloads the item grid; a
// change in the item checks only updates the count label.
TFormOutput::TFormOutput(QWidget* parent)
    : QDialog(parent), m_lessons(new CsvTableModel(this)), m_vocabulary(new CsvTableModel(this)) {
  setObjectName(QStringLiteral("FormOutput"));
  m_texts.add([this] { setWindowTitle(tr("Export and print")); });
  setMinimumSize(800, 500);
  resize(850, 550);
  buildLayout();
  connect(m_lessons, &CsvTableModel::checksChanged, this, &TFormOutput::refreshVocabulary);
  connect(m_vocabulary, &CsvTableModel::checksChanged, this, &TFormOutput::updateCountLabel);
}

TFormOutput::~TFormOutput() = default;

void TFormOutput::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    m_texts.retranslate();
    // The count label joins a resource string and a number, so it is rebuilt here beside the
    // registered texts.
    updateCountLabel();
  }
  QDialog::changeEvent(event);
}

QGroupBox* TFormOutput::buildColumnGroup(const char* name, std::array<QCheckBox*, 8>& boxes) {
  // Created without a parent; the tab's layout adopts it. The boxes are named after the group plus
  // their index, CheckGroupCSVItem0 to CheckGroupCSVItem7, and prepare labels them lesson, the two
  // languages, the two synonyms, the two pronunciations and comment.
  auto* group = new QGroupBox;
  group->setObjectName(QString::fromLatin1(name));
  m_texts.add([group] { group->setTitle(rs::rsoutputcolumns()); });
  auto* layout = new QVBoxLayout(group);
  layout->setSpacing(2);
  for (size_t i = 0; i < boxes.size(); ++i) {
    boxes[i] = new QCheckBox(group);
    boxes[i]->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(i));
    layout->addWidget(boxes[i]);
  }
  layout->addStretch(1);
  return group;
}

void TFormOutput::buildLayout() {
  auto* top = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("Splitter1"));

  auto* lessonBox = new QGroupBox(splitter);
  m_texts.add([this, lessonBox] { lessonBox->setTitle(tr("Lesson selection")); });
  lessonBox->setObjectName(QStringLiteral("GroupBoxLessonSelection"));
  lessonBox->setMinimumWidth(150);
  auto* lessonLayout = new QVBoxLayout(lessonBox);
  m_lessonGrid = makeGrid(lessonBox, "StringGridLessons", m_lessons);
  // The name takes the width the count and the check leave, so the count is
  // always in view; a long name ends in "…".
  m_lessonGrid->setTextElideMode(Qt::ElideRight);
  m_lessonGrid->setWordWrap(false);
  lessonLayout->addWidget(m_lessonGrid, 1);
  auto* lessonButtons = new QHBoxLayout;
  QToolButton* checkLessons = flatButton(lessonBox, "SpeedButtonCheckAllLessons", "checkbox-checked-symbolic");
  m_texts.add([this, checkLessons] { checkLessons->setToolTip(tr("Check all")); });
  QToolButton* uncheckLessons = flatButton(lessonBox, "SpeedButtonUncheckAllLessons", "checkbox-symbolic");
  m_texts.add([this, uncheckLessons] { uncheckLessons->setToolTip(tr("Uncheck all")); });
  lessonButtons->addWidget(checkLessons);
  lessonButtons->addWidget(uncheckLessons);
  lessonButtons->addStretch(1);
  lessonLayout->addLayout(lessonButtons);

  auto* vocabularyBox = new QGroupBox(splitter);
  m_texts.add([this, vocabularyBox] { vocabularyBox->setTitle(tr("Show vocabulary")); });
  vocabularyBox->setObjectName(QStringLiteral("GroupBoxVocabularyTable"));
  vocabularyBox->setMinimumWidth(400);
  auto* vocabularyLayout = new QVBoxLayout(vocabularyBox);
  m_vocabularyGrid = makeGrid(vocabularyBox, "StringGridVocabulary", m_vocabulary);
  m_vocabularyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  vocabularyLayout->addWidget(m_vocabularyGrid, 1);
  auto* vocabularyButtons = new QHBoxLayout;
  QToolButton* checkItems = flatButton(vocabularyBox, "SpeedButtonCheckAllVocabulary", "checkbox-checked-symbolic");
  m_texts.add([this, checkItems] { checkItems->setToolTip(tr("Check all")); });
  QToolButton* uncheckItems = flatButton(vocabularyBox, "SpeedButton2UncheckAllVocabulary", "checkbox-symbolic");
  m_texts.add([this, uncheckItems] { uncheckItems->setToolTip(tr("Uncheck all")); });
  m_count = new QLabel(vocabularyBox);
  m_count->setObjectName(QStringLiteral("LabelHowManyVocabularySelected"));
  vocabularyButtons->addWidget(checkItems);
  vocabularyButtons->addWidget(uncheckItems);
  vocabularyButtons->addWidget(m_count);
  vocabularyButtons->addStretch(1);
  vocabularyLayout->addLayout(vocabularyButtons);
  // The item side takes any extra width; fitLessonSelection sets the real split once the dialog is
  // laid out.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({250, 600});
  top->addWidget(splitter, 1);

  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControl1"));
  // As high as the column choice needs: the rest of the height goes to the
  // two grids, which show the lessons and items being chosen.
  m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  top->addWidget(m_pages);

  // CSV tab
  auto* csv = new QWidget;
  csv->setObjectName(QStringLiteral("TabSheetExportCSV"));
  auto* csvLayout = new QHBoxLayout(csv);
  // m_columnGroups holds the three column groups in tab order: CSV, HTML, print.
  m_columnGroups[0] = buildColumnGroup("CheckGroupCSV", m_csvColumns);
  csvLayout->addWidget(m_columnGroups[0]);
  auto* csvRight = new QGridLayout;
  m_separator = new QComboBox(csv);
  m_separator->setObjectName(QStringLiteral("ComboBoxCSVExportSeparator"));
  // Separators by position: semicolon, comma and tab, the last labelled through a resource string;
  // csv_separatorFromPosition turns the index into the character.
  m_separator->addItems({QStringLiteral(";"), QStringLiteral(","), QString()});
  m_texts.add([this] { m_separator->setItemText(2, rs::rsmisctab()); });
  m_csvFilename = new QLineEdit(csv);
  m_csvFilename->setObjectName(QStringLiteral("EditCSVExportFilename"));
  m_csvFilename->setMinimumWidth(400);
  auto* chooseCsv = new QPushButton(QStringLiteral("..."), csv);
  chooseCsv->setObjectName(QStringLiteral("ButtonCSVExportSelectFile"));
  chooseCsv->setFixedWidth(32);
  auto* exportCsv = new QPushButton(functionIcon(FunctionIcon::ExportCsv), QString(), csv);
  m_texts.add([this, exportCsv] { exportCsv->setText(tr("Export to CSV file!")); });
  exportCsv->setObjectName(QStringLiteral("BitBtnCSVExport"));
  auto* separatorLabel = new QLabel(csv);
  m_texts.add([this, separatorLabel] { separatorLabel->setText(tr("Separator:")); });
  csvRight->addWidget(separatorLabel, 0, 0);
  csvRight->addWidget(m_separator, 0, 1, Qt::AlignLeft);
  auto* csvFileLabel = new QLabel(csv);
  m_texts.add([this, csvFileLabel] { csvFileLabel->setText(tr("Filename:")); });
  csvRight->addWidget(csvFileLabel, 1, 0);
  csvRight->addWidget(m_csvFilename, 1, 1);
  csvRight->addWidget(chooseCsv, 1, 2);
  csvRight->addWidget(exportCsv, 2, 1, Qt::AlignLeft);
  csvRight->setRowStretch(3, 1);
  csvLayout->addLayout(csvRight, 1);
  m_pages->addTab(csv, QString());
  m_texts.add([this] { m_pages->setTabText(0, tr("Export as CSV file")); });

  // HTML tab
  auto* html = new QWidget;
  html->setObjectName(QStringLiteral("TabSheetExportHTML"));
  auto* htmlLayout = new QHBoxLayout(html);
  m_columnGroups[1] = buildColumnGroup("CheckGroupHTML", m_htmlColumns);
  htmlLayout->addWidget(m_columnGroups[1]);
  auto* htmlRight = new QGridLayout;
  m_htmlTestSheet = testSheetChoice(html, "ComboBoxHTMLTestSheet");
  m_htmlFilename = new QLineEdit(html);
  m_htmlFilename->setObjectName(QStringLiteral("EditHTMLExportFilename"));
  m_htmlFilename->setMinimumWidth(400);
  auto* chooseHtml = new QPushButton(QStringLiteral("..."), html);
  chooseHtml->setObjectName(QStringLiteral("ButtonHTMLExportSelectFile"));
  chooseHtml->setFixedWidth(32);
  auto* exportHtml = new QPushButton(functionIcon(FunctionIcon::ExportHtml), QString(), html);
  m_texts.add([this, exportHtml] { exportHtml->setText(tr("Export to HTML file!")); });
  exportHtml->setObjectName(QStringLiteral("BitBtnHTMLExport"));
  auto* htmlSheetLabel = new QLabel(html);
  m_texts.add([htmlSheetLabel] { htmlSheetLabel->setText(rs::rsoutputtestsheet()); });
  htmlRight->addWidget(htmlSheetLabel, 0, 0);
  htmlRight->addWidget(m_htmlTestSheet, 0, 1, Qt::AlignLeft);
  auto* htmlFileLabel = new QLabel(html);
  m_texts.add([this, htmlFileLabel] { htmlFileLabel->setText(tr("Filename:")); });
  htmlRight->addWidget(htmlFileLabel, 1, 0);
  htmlRight->addWidget(m_htmlFilename, 1, 1);
  htmlRight->addWidget(chooseHtml, 1, 2);
  htmlRight->addWidget(exportHtml, 2, 1, Qt::AlignLeft);
  htmlRight->setRowStretch(3, 1);
  htmlLayout->addLayout(htmlRight, 1);
  m_pages->addTab(html, QString());
  m_texts.add([this] { m_pages->setTabText(1, tr("Export as HTML file")); });

  // Print tab
  auto* print = new QWidget;
  print->setObjectName(QStringLiteral("TabSheetPrint"));
  auto* printLayout = new QHBoxLayout(print);
  m_columnGroups[2] = buildColumnGroup("CheckGroupPrint", m_printColumns);
  printLayout->addWidget(m_columnGroups[2]);
  auto* printRight = new QGridLayout;
  m_printTestSheet = testSheetChoice(print, "ComboBoxPrintTestSheet");
  auto* printButton = new QPushButton(functionIcon(FunctionIcon::Print), QString(), print);
  m_texts.add([this, printButton] { printButton->setText(tr("Print vocabulary!")); });
  printButton->setObjectName(QStringLiteral("BitBtnPrint"));
  m_printLayout = new QComboBox(print);
  m_printLayout->setObjectName(QStringLiteral("ComboBoxPrintLayout"));
  m_printLayout->addItems({QString(), QString()});
  m_texts.add([this] {
    m_printLayout->setItemText(VocabularyList, tr("Vocabulary list"));
    m_printLayout->setItemText(Flashcards, tr("Flashcards"));
    m_printLayout->setItemData(Flashcards,
                               tr("Flashcards: language 1 on the front, language 2 on the back. Print on both "
                                  "sides, flipping on the long edge, and cut along the marks."),
                               Qt::ToolTipRole);
  });
  auto* printLayoutLabel = new QLabel(print);
  m_texts.add([this, printLayoutLabel] { printLayoutLabel->setText(tr("Print as:")); });
  m_examHeader = new QCheckBox(print);
  m_examHeader->setObjectName(QStringLiteral("CheckBoxPrintExamHeader"));
  m_texts.add([this] { m_examHeader->setText(tr("Header with name, date and score")); });
  auto* printSheetLabel = new QLabel(print);
  m_texts.add([printSheetLabel] { printSheetLabel->setText(rs::rsoutputtestsheet()); });
  printRight->addWidget(printLayoutLabel, 0, 0);
  printRight->addWidget(m_printLayout, 0, 1, Qt::AlignLeft);
  printRight->addWidget(printSheetLabel, 1, 0);
  printRight->addWidget(m_printTestSheet, 1, 1, Qt::AlignLeft);
  printRight->addWidget(m_examHeader, 2, 1, Qt::AlignLeft);
  printRight->addWidget(printButton, 3, 1, Qt::AlignLeft);
  printRight->setColumnStretch(2, 1);
  printRight->setRowStretch(4, 1);
  printLayout->addLayout(printRight, 1);
  m_pages->addTab(print, QString());
  m_texts.add([this] { m_pages->setTabText(2, tr("Print vocabulary")); });
  buildKvtmlTab();
  m_texts.add([this] {
    for (QComboBox* box : {m_htmlTestSheet, m_printTestSheet}) {
      box->setItemText(0, rs::rsoutputtestsheetnone());
      box->setItemText(1, rs::rsoutputtestsheetblank2());
      box->setItemText(2, rs::rsoutputtestsheetblank1());
    }
  });

  // No push button becomes the dialog's default, so Enter in a file name field does not start an
  // export or a print.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  connect(checkLessons, &QToolButton::clicked, this, [this] { m_lessons->setAllChecked(true); });
  connect(uncheckLessons, &QToolButton::clicked, this, [this] { m_lessons->setAllChecked(false); });
  connect(checkItems, &QToolButton::clicked, this, [this] { m_vocabulary->setAllChecked(true); });
  connect(uncheckItems, &QToolButton::clicked, this, [this] { m_vocabulary->setAllChecked(false); });
  connect(chooseCsv, &QPushButton::clicked, this, &TFormOutput::ButtonCSVExportSelectFileClick);
  connect(exportCsv, &QPushButton::clicked, this, &TFormOutput::BitBtnCSVExportClick);
  connect(chooseHtml, &QPushButton::clicked, this, &TFormOutput::ButtonHTMLExportSelectFileClick);
  connect(exportHtml, &QPushButton::clicked, this, &TFormOutput::BitBtnHTMLExportClick);
  connect(printButton, &QPushButton::clicked, this, &TFormOutput::BitBtnPrintClick);
  // Both combo boxes feed updatePrintChoices, which keeps the enabled widgets in line with the
  // layout and test sheet chosen.
  connect(m_printLayout, &QComboBox::currentIndexChanged, this, &TFormOutput::updatePrintChoices);
  connect(m_printTestSheet, &QComboBox::currentIndexChanged, this, &TFormOutput::updatePrintChoices);
}

// Flashcards take language 1 and 2 whatever the columns; the exam header
// belongs to a test sheet.
void TFormOutput::updatePrintChoices() {
  // Flashcards disable the print columns, the test sheet choice and the exam header. A list with
  // test sheet "none" (index 0) enables the columns but not the header.
  const bool list = m_printLayout->currentIndex() != Flashcards;
  m_columnGroups[2]->setEnabled(list);
  m_printTestSheet->setEnabled(list);
  m_examHeader->setEnabled(list && m_printTestSheet->currentIndex() > 0);
}

// The KDE trainers' format: everything of the checked items is written, so
// there is no column choice.
void TFormOutput::buildKvtmlTab() {
  auto* kvtml = new QWidget;
  kvtml->setObjectName(QStringLiteral("TabSheetExportKVTML"));
  auto* layout = new QGridLayout(kvtml);
  auto* note = new QLabel(kvtml);
  note->setObjectName(QStringLiteral("LabelKVTMLExportNote"));
  note->setWordWrap(true);
  m_texts.add([this, note] {
    // One literal: the catalogue tools read tr() texts as written.
    note->setText(tr("The checked items with their lessons, texts and learning progress, in the format of the KDE vocabulary trainers."));
  });
  m_kvtmlFilename = new QLineEdit(kvtml);
  m_kvtmlFilename->setObjectName(QStringLiteral("EditKVTMLExportFilename"));
  m_kvtmlFilename->setMinimumWidth(400);
  auto* choose = new QPushButton(QStringLiteral("..."), kvtml);
  choose->setObjectName(QStringLiteral("ButtonKVTMLExportSelectFile"));
  choose->setFixedWidth(32);
  choose->setAutoDefault(false);
  auto* exportKvtml = new QPushButton(functionIcon(FunctionIcon::ExportCsv), QString(), kvtml);
  m_texts.add([this, exportKvtml] { exportKvtml->setText(tr("Export to KVTML file!")); });
  exportKvtml->setObjectName(QStringLiteral("BitBtnKVTMLExport"));
  exportKvtml->setAutoDefault(false);
  auto* fileLabel = new QLabel(kvtml);
  m_texts.add([this, fileLabel] { fileLabel->setText(tr("Filename:")); });
  layout->addWidget(note, 0, 0, 1, 3);
  layout->addWidget(fileLabel, 1, 0);
  layout->addWidget(m_kvtmlFilename, 1, 1);
  layout->addWidget(choose, 1, 2);
  layout->addWidget(exportKvtml, 2, 1, Qt::AlignLeft);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(3, 1);
  m_pages->addTab(kvtml, QString());
  // Page index 3, which prepare selects for tab 4.
  m_texts.add([this] { m_pages->setTabText(3, tr("Export as KVTML file")); });
  connect(choose, &QPushButton::clicked, this, &TFormOutput::ButtonKVTMLExportSelectFileClick);
  connect(exportKvtml, &QPushButton::clicked, this, &TFormOutput::BitBtnKVTMLExportClick);
}

void TFormOutput::showMe(int tab) {
  // prepare fills every widget before the modal loop starts.
  prepare(tab);
  exec();
}

void TFormOutput::prepare(int tab) {
  // Callers number the tabs from 1: 2, 3 and 4 select the HTML, print and KVTML pages (1 to 3),
  // while 1 and any other value show the CSV page.
  m_pages->setCurrentIndex(tab >= 2 && tab <= 4 ? tab - 1 : 0);
  const QString language1 = getLanguageDescription(true);
  const QString language2 = getLanguageDescription(false);
  exchange_applyGridFont(m_lessonGrid, false);
  exchange_applyGridFont(m_vocabularyGrid, false);

  // The column labels depend on the file's languages, so they are built per opening: with French
  // as language 1, entry 3 reads the synonyms prefix followed by " (French)".
  const QString columnTexts[8] = {rs::rsmisclessonname(),
                                  language1,
                                  language2,
                                  rs::rsmiscprefixsynonyms() + QStringLiteral(" (") + language1 + QLatin1Char(')'),
                                  rs::rsmiscprefixsynonyms() + QStringLiteral(" (") + language2 + QLatin1Char(')'),
                                  rs::rsmiscprefixpronunciation() + QStringLiteral(" (") + language1 + QLatin1Char(')'),
                                  rs::rsmiscprefixpronunciation() + QStringLiteral(" (") + language2 + QLatin1Char(')'),
                                  rs::rsmiscprefixcomment()};
  for (auto* boxes : {&m_csvColumns, &m_htmlColumns, &m_printColumns}) {
    for (int i = 0; i < 8; ++i) {
      (*boxes)[i]->setText(columnTexts[i]);
      (*boxes)[i]->setChecked(i == 1 || i == 2);
    }
  }
  m_separator->setCurrentIndex(0);
  m_htmlTestSheet->setCurrentIndex(0);
  m_printTestSheet->setCurrentIndex(0);
  m_printLayout->setCurrentIndex(VocabularyList);
  m_examHeader->setChecked(false);
  // Called directly, because setting an index that is already current emits no change signal.
  updatePrintChoices();
  const QString file = db_getFileName();
  // The suggested export names sit beside the vocabulary file; with no file name they are empty.
  m_csvFilename->setText(withExtension(file, QStringLiteral(".csv")));
  m_htmlFilename->setText(withExtension(file, QStringLiteral(".html")));
  m_kvtmlFilename->setText(withExtension(file, QStringLiteral(".kvtml")));

  TLessonTable table;
  m_lessonIds.clear();
  // m_lessonIds is filled by the same call as the table; refreshVocabulary and the KVTML export
  // pass it together with the grid's names and checks.
  db_fillLessonTable(table, false, 0, &m_lessonIds);
  std::vector<QStringList> lessonRows;
  for (int r = 0; r < table.rowCount(); ++r) lessonRows.push_back({table.cell(0, r), table.cell(1, r)});
  // The item grid's headers: the lesson heading followed by the seven other column labels.
  m_vocabularyTitles = QStringList{rs::rsmisclesson(), columnTexts[1], columnTexts[2], columnTexts[3],
                                   columnTexts[4],     columnTexts[5], columnTexts[6], columnTexts[7]};
  // The views must see the reset, so the refresh is held back by a flag
  // rather than by blocking the model's signals.
  m_filling = true;
  m_lessons->setTable({rs::rslessonsgridname(), rs::rslessonsgridcount()}, std::move(lessonRows), 0);
  m_filling = false;
  QHeaderView* lessonColumns = m_lessonGrid->horizontalHeader();
  // When the model shows three columns, the outer two fit their contents and the middle one takes
  // the remaining width.
  if (m_lessons->columnCount() == 3) {
    lessonColumns->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lessonColumns->setSectionResizeMode(1, QHeaderView::Stretch);
    lessonColumns->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  }
  if (isVisible()) fitLessonSelection();  // otherwise when it is shown
  // The one reload for this opening, after the flag is lowered, loads the items of the checked
  // lessons.
  refreshVocabulary();
}

void TFormOutput::showEvent(QShowEvent* event) {
  // Sized after the base class has shown the dialog, when the splitter has a width to share.
  QDialog::showEvent(event);
  fitLessonSelection();
}

void TFormOutput::fitLessonSelection() {
  // The lesson names whole where the dialog has the room, the lesson
  // selection taking at most two fifths of the width. Measured from the
  // texts: the grid has not laid out its rows before it is shown. Only a
  // laid-out splitter knows its width.
  layout()->activate();
  auto* splitter = findChild<QSplitter*>(QStringLiteral("Splitter1"));
  const QList<int> sizes = splitter->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  // A splitter that has not yet been laid out reports no width, and then nothing is changed.
  if (total <= 0) return;
  const QFontMetrics metrics(m_lessonGrid->font());
  const QFontMetrics headerMetrics(m_lessonGrid->horizontalHeader()->font());
  constexpr int kCellPadding = 12;
  int names = headerMetrics.horizontalAdvance(rs::rslessonsgridname());
  int counts = headerMetrics.horizontalAdvance(rs::rslessonsgridcount());
  for (int row = 0; row < m_lessons->rowCount(); ++row) {
    names = std::max(names, metrics.horizontalAdvance(m_lessons->text(row, 0)));
    counts = std::max(counts, metrics.horizontalAdvance(m_lessons->text(row, 1)));
  }
  const QStyle* style = m_lessonGrid->style();
  const int check = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_lessonGrid);
  const QWidget* box = m_lessonGrid->parentWidget();
  const QMargins margins = box->layout()->contentsMargins();
  // The natural width adds the row header, the check indicator, the widest name and count (header
  // texts included), three cell paddings, both frames, a scroll bar, the box margins and 4 more
  // pixels.
  const int natural = m_lessonGrid->verticalHeader()->sizeHint().width() + check + names + counts + 3 * kCellPadding +
                      2 * m_lessonGrid->frameWidth() +
                      style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_lessonGrid) + margins.left() +
                      margins.right() + 4;
  // Clamped between the box's minimum width and two fifths of the total: with 1000 pixels in all,
  // a natural width of 320 gives 320, one of 500 gives 400, and the item grid takes the rest.
  const int lessons = std::max(box->minimumWidth(), std::min(natural, total * 2 / 5));
  splitter->setSizes({lessons, total - lessons});
}

void TFormOutput::refreshVocabulary() {
  // Returns while prepare is filling the lesson model; prepare calls it once afterwards.
  if (m_filling) return;
  WaitCursor wait;
  QStringList names;
  for (int r = 0; r < m_lessons->rowCount(); ++r) names.append(m_lessons->text(r, 0));
  // Loads the rows of the checked lessons from the ids, names and checks in grid order, then
  // replaces the item table; the grid font and column widths are reapplied after each reload.
  std::vector<QStringList> rows = export_loadVocabularyRows(m_lessonIds, names, m_lessons->checks());
  m_vocabulary->setTable(m_vocabularyTitles, std::move(rows), 0);
  exchange_applyGridFont(m_vocabularyGrid, true);
  m_vocabularyGrid->resizeColumnsToContents();
  updateCountLabel();
}

void TFormOutput::updateCountLabel() {
  // The number is the item model's checked count.
  m_count->setText(rs::rsoutputhowmanyselected() + QLatin1Char(' ') + QString::number(m_vocabulary->checkedCount()));
}

// The indices 0 to 7 of the checked boxes, ascending whatever order they were checked in; they
// match the positions of the column labels.
std::vector<int> TFormOutput::chosenFields(const std::array<QCheckBox*, 8>& boxes) const {
  std::vector<int> fields;
  for (int i = 0; i < 8; ++i)
    if (boxes[i]->isChecked()) fields.push_back(i);
  return fields;
}

bool TFormOutput::refusesExport(const std::vector<int>& fields) const {
  // No checked items is reported before no columns, so a refusal shows a single message.
  if (m_vocabulary->checkedCount() == 0) {
    showErrorMessage(rs::rsoutputnovocabulary());
    return true;
  }
  if (fields.empty()) {
    showErrorMessage(rs::rsoutputnocolumnselected());
    return true;
  }
  return false;
}

bool TFormOutput::mayWrite(const QString& path) const {
  // The open vocabulary file is the one input here.
  if (const QString problem = outputFileProblem(path, {db_getFileName()}); !problem.isEmpty()) {
    showErrorMessage(problem);
    return false;
  }
  // A file that does not exist yet needs no question.
  if (!QFileInfo::exists(path)) return true;
  const int answer =
      messageInterface().askQuestion(rs::rsmessageboxquestion(), rs::rsmiscfileexistswhattodo(),
                                     {rs::rsmiscfileexistsoverwrite(), rs::rsmiscfileexistsdonotoverwrite()}, 0);
  // Only the second answer, not to overwrite, stops the write; any other result, the first answer
  // included, lets it go ahead.
  return answer != 1;
}

void TFormOutput::ButtonCSVExportSelectFileClick() {
  const QString path =
      messageInterface().chooseSaveFile(rs::rscsvopendialogtitle(), rs::rscsvopendialogfilter(), m_csvFilename->text());
  // A cancelled dialog returns an empty path and leaves the field as it was.
  if (!path.isEmpty()) m_csvFilename->setText(path);
}

void TFormOutput::ButtonHTMLExportSelectFileClick() {
  const QString path = messageInterface().chooseSaveFile(rs::rsoutputhtmlopendialogtitle(),
                                                         rs::rsoutputhtmlopendialogfilter(), m_htmlFilename->text());
  if (!path.isEmpty()) m_htmlFilename->setText(path);
}

void TFormOutput::ButtonKVTMLExportSelectFileClick() {
  const QString path = messageInterface().chooseSaveFile(rs::rskvtmlsavedialogtitle(), rs::rskvtmlsavedialogfilter(),
                                                         m_kvtmlFilename->text());
  if (!path.isEmpty()) m_kvtmlFilename->setText(path);
}

void TFormOutput::BitBtnCSVExportClick() {
  const std::vector<int> fields = chosenFields(m_csvColumns);
  if (refusesExport(fields)) return;
  const QString path = trimText(m_csvFilename->text());
  if (!mayWrite(path)) return;
  bool written = false;
  {
    WaitCursor wait;
    StagedFile file(path);
    // written is true only if opening, writing and committing all succeed; the && chain stops at
    // the first step that fails.
    written = file.open() &&
              export_writeCsv(file.device(),
                              export_selectedValues(m_vocabulary->rows(), m_vocabulary->checks(), fields),
                              csv_separatorFromPosition(m_separator->currentIndex())) &&
              file.commit();
  }
  if (written)
    showInformationMessage(rs::rsoutputcsvexportcompleted());
  else
    showErrorMessage(rs::rsoutputfilenotwritten());
}

std::optional<ExportSheet> TFormOutput::sheetFor(int tab) const {
  // tab 3 means the print tab and any other value the HTML tab, the numbering prepare uses; a
  // refusal shows its message and yields no sheet.
  const auto& boxes = tab == 3 ? m_printColumns : m_htmlColumns;
  const QComboBox* testSheet = tab == 3 ? m_printTestSheet : m_htmlTestSheet;
  const std::vector<int> fields = chosenFields(boxes);
  if (refusesExport(fields)) return std::nullopt;
  ExportSheet sheet;
  sheet.title = trimText(db_getSetting(QStringLiteral("Title")));
  sheet.languages = getLanguageDescription(true) + QStringLiteral(" \u2013 ") + getLanguageDescription(false);
  sheet.answersHeading = rs::rsoutputanswers();
  // The headers are the check box labels of the chosen columns, in the same order as the values.
  for (int f : fields) sheet.headers.append(boxes[f]->text());
  sheet.rows = export_selectedValues(m_vocabulary->rows(), m_vocabulary->checks(), fields);
  if (testSheet->currentIndex() > 0) {
    // Choice 1 leaves language 2 (item 2) empty, choice 2 language 1 (item 1).
    const int blankField = testSheet->currentIndex() == 1 ? 2 : 1;
    const auto at = std::find(fields.begin(), fields.end(), blankField);
    if (at == fields.end()) {
      showErrorMessage(rs::rsoutputtestsheetcolumnmissing());
      return std::nullopt;
    }
    // blankColumn is the position among the exported columns, not the field number: with fields
    // {1, 2, 7} and choice 1, field 2 is the second exported column, index 1.
    sheet.blankColumn = static_cast<int>(at - fields.begin());
    // The exam header goes only on a printed test sheet, never into the HTML export.
    if (tab == 3 && m_examHeader->isChecked())
      sheet.examHeader = ExamHeader{rs::rsoutputexamname(), rs::rsoutputexamdate(), rs::rsoutputexamscore()};
  }
  return sheet;
}

std::optional<std::vector<Flashcard>> TFormOutput::flashcardsToPrint() const {
  if (m_vocabulary->checkedCount() == 0) {
    showErrorMessage(rs::rsoutputnovocabulary());
    return std::nullopt;
  }
  std::vector<Flashcard> cards;
  // Fields 0, 1 and 2 give lesson, language 1 and language 2; each card takes the two languages
  // first and the lesson last, whatever columns are checked on the print tab.
  for (const QStringList& row : export_selectedValues(m_vocabulary->rows(), m_vocabulary->checks(), {0, 1, 2}))
    cards.push_back({row.value(1), row.value(2), row.value(0)});
  return cards;
}

void TFormOutput::BitBtnHTMLExportClick() {
  const std::optional<ExportSheet> sheet = sheetFor(2);
  if (!sheet) return;
  const QString path = trimText(m_htmlFilename->text());
  // An empty file name is refused before mayWrite is asked.
  if (path.isEmpty()) {
    showErrorMessage(rs::rsmessageboxenterfilename());
    return;
  }
  if (!mayWrite(path)) return;
  bool written = false;
  {
    WaitCursor wait;
    StagedFile file(path);
    const QByteArray bytes = export_html(*sheet).toUtf8();
    // Written as UTF-8; a short write counts as failure, and commit is then not reached.
    written = file.open() && file.device().write(bytes) == bytes.size() && file.commit();
  }
  if (written)
    showInformationMessage(rs::rsoutputhtmlexportcompleted());
  else
    showErrorMessage(rs::rsoutputfilenotwritten());
}

void TFormOutput::BitBtnKVTMLExportClick() {
  if (m_vocabulary->checkedCount() == 0) {
    showErrorMessage(rs::rsoutputnovocabulary());
    return;
  }
  const QString path = trimText(m_kvtmlFilename->text());
  if (path.isEmpty()) {
    showErrorMessage(rs::rsmessageboxenterfilename());
    return;
  }
  if (!mayWrite(path)) return;
  bool written = false;
  {
    WaitCursor wait;
    QStringList names;
    for (int r = 0; r < m_lessons->rowCount(); ++r) names.append(m_lessons->text(r, 0));
    // The items come in the order of the vocabulary grid, so its checks apply.
    const std::vector<char> items = m_vocabulary->checks();
    QString error;
    // kvtml_loadExport gets the lesson ids, names and checks in grid order along with the item
    // checks.
    written = writeKvtmlFile(path, kvtml_loadExport(m_lessonIds, names, m_lessons->checks(), &items), &error);
  }
  if (written)
    showInformationMessage(rs::rskvtmlexportcompleted());
  else
    showErrorMessage(rs::rsoutputfilenotwritten());
}

void TFormOutput::BitBtnPrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  // The preview emits paintRequested for its own pages and again when printing; the lambdas below
  // hold references to the optionals, which live until exec() returns.
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName(QStringLiteral("PrintPreviewDialog"));
  std::optional<ExportSheet> sheet;
  std::optional<std::vector<Flashcard>> cards;
  // Flashcards need only checked items; a list goes through sheetFor(3), which also checks the
  // columns and the test sheet column.
  if (m_printLayout->currentIndex() == Flashcards) {
    cards = flashcardsToPrint();
    if (!cards) return;
    printer.setDocName(trimText(db_getSetting(QStringLiteral("Title"))));
    // A hint for printers that print both sides; the backs are laid out for it.
    printer.setDuplex(QPrinter::DuplexLongSide);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&cards](QPrinter* target) { exchange_printFlashcards(*target, *cards); });
  } else {
    sheet = sheetFor(3);
    if (!sheet) return;
    printer.setDocName(sheet->title);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&sheet](QPrinter* target) { exchange_printSheet(*target, *sheet); });
  }
  preview.exec();
}

void exchange_printFlashcards(QPrinter& printer, const std::vector<Flashcard>& cards) {
  // The backs are mirrored about the middle of the paper, not of the
  // printable area, which printers place unevenly.
  printer.setFullPage(true);
  // If the painter cannot start on the printer, nothing is printed.
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The layout is computed from the full paper size in points, and flashcards_paint asks for each
  // further page through the callback.
  const FlashcardSheet sheet = flashcards_sheet(printer.pageLayout().fullRect(QPageLayout::Point).size());
  flashcards_paint(painter, sheet, cards, [&printer] { return printer.newPage(); });
}

void exchange_printSheet(QPrinter& printer, const ExportSheet& sheet) {
  // Prints the same HTML the HTML export writes, laid out by QTextDocument.
  QTextDocument document;
  document.setHtml(export_html(sheet));
  document.print(&printer);
}
