/*
 * Builds the multi-file editor page: a file grid, a search panel above a vocabulary grid, and an
 * optional log pane, stacked in a splitter. Work runs in order: multieditor_enter clears the state
 * and lists the groups, choosing a group fills m_files, and loading fills the shared item list
 * m_items. Searches and duplicate checks turn that list into row positions, which showRows hands
 * to the model. Edits come back through textEdited into applyEdit, which writes the item, refits
 * the grid and recounts the changed entries per file. Saving writes them and recounts, and leaving
 * asks first when anything is unsaved.
 */
#include "multieditor/ui/multi_editor_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "base/drawn_icons.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/program_icons.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/icon_header_view.h"
#include "base/ui/icon_theme.h"
#include "data/start_lists.h"
#include "editing/wait_cursor.h"
#include "multieditor/multi_editor_model.h"
#include "resources/resource_strings.h"

namespace {

// The file header is fixed at this height, and fitFileGridHeight adds it when sizing the grid.
constexpr int kFileHeaderHeight = 28;
constexpr int kIconColumnWidth = 28;
constexpr int kDefaultColumnWidth = 64;
constexpr int kFitMargin = 20;
constexpr int kFileRowsInView = 6;
const QColor kAlternateRowColour(0xD7, 0xE4, 0xF2);

QPixmap pixmapOf(const QImage& image) { return QPixmap::fromImage(image); }

void setAlternateColour(QAbstractItemView* view) {
  view->setAlternatingRowColors(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::AlternateBase, kAlternateRowColour);
  view->setPalette(palette);
}

// Width a column needs: its header in normal and bold type and every line of
// its cells, plus the margin, never below the default width. Shaping every
// line of 100,000 rows would take most of a second, so each line first gets
// an upper bound (the sum of its characters' advances, or its length times
// the font's widest character outside Latin-1), lines are shaped from the
// largest bound down, and the walk stops once no bound can beat the widest
// line found.
class ColumnFit final {
public:
  // The advances of the 256 Latin-1 code points are measured once per fit, so bounding a line
  // costs one table lookup per character. The widest advance is kept at 1 or more.
  explicit ColumnFit(const QFont& font) : m_normal(font), m_bold(boldOf(font)) {
    for (int c = 0; c < 256; ++c) m_advance[static_cast<size_t>(c)] = m_normal.horizontalAdvance(QChar(c));
    m_widest = std::max(1, m_normal.maxWidth());
  }

  // Example: with a header 50 wide and lines bounded at 120, 80 and 40, the line bounded at 40 is
  // dropped and the one at 120 is shaped first. If it measures 110, the bound of 80 cannot beat
  // it, so the walk stops and the result is max(110 + 20, 64) = 130.
  int width(const QString& header, const std::vector<QStringView>& lines) const {
    int widest = std::max(m_normal.horizontalAdvance(header), m_bold.horizontalAdvance(header));
    std::vector<std::pair<int, QStringView>> bounded;
    bounded.reserve(lines.size());
    for (QStringView line : lines) {
      const int bound = upperBound(line);
      if (bound > widest) bounded.emplace_back(bound, line);
    }
    std::sort(bounded.begin(), bounded.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [bound, line] : bounded) {
      // The list is sorted by falling bound, so once one bound is at or below the widest width
      // found, every later one is too.
      if (bound <= widest) break;
      widest = std::max(widest, m_normal.horizontalAdvance(line.toString()));
    }
    return std::max(widest + kFitMargin, kDefaultColumnWidth);
  }

private:
  static QFont boldOf(QFont font) {
    font.setBold(true);
    return font;
  }
  int upperBound(QStringView line) const {
    int sum = 0;
    for (QChar c : line) sum += c.unicode() < 256 ? m_advance[c.unicode()] : m_widest;
    return sum + 2;  // kerning and rounding never add more than this
  }

  QFontMetrics m_normal;
  QFontMetrics m_bold;
  std::array<int, 256> m_advance{};
  int m_widest = 1;
};

// Splits the text at newlines into views that point into it, so the text must outlive the lines.
// "a\nb\n" gives "a", "b" and an empty view, and an empty text gives one empty view.
void appendLines(std::vector<QStringView>& lines, const QString& text) {
  QStringView rest(text);
  for (qsizetype at = rest.indexOf(u'\n'); at >= 0; at = rest.indexOf(u'\n')) {
    lines.push_back(rest.left(at));
    rest = rest.mid(at + 1);
  }
  lines.push_back(rest);
}

}  // namespace

MultiEditorPage::MultiEditorPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PageMultiEditor"));
  buildLayout();
  // Runs after buildLayout because it sets texts on the widgets built there, the model's headers
  // included.
  retranslate();
  // Checked once; on later visits the learner's last choice stays.
  m_ignoreCase->setChecked(true);
  m_noIdentical->setChecked(true);
  // Fills the group list and clears the file and item state. It leaves alone the two check boxes
  // set just above.
  multieditor_enter();
}

MultiEditorPage::~MultiEditorPage() {
  // The grid outlives the items (children go after members) and still asks
  // its model while it is taken down, so the model lets go of them first.
  m_model->setRows(nullptr, {});
}

// Widgets get this page as their parent, so Qt deletes them with it. The file grid's seven columns
// match the seven section icons here and the seven header labels set in retranslate.
void MultiEditorPage::buildLayout() {
  auto* root = new QVBoxLayout(this);

  auto* topBar = new QHBoxLayout;
  m_image = new QLabel(this);
  m_image->setObjectName(QStringLiteral("MultiEditorImage"));
  m_image->setPixmap(themePixmap("accessories-dictionary", 32));
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("MultiEditorToolbarLabel"));
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);
  m_chooseGroup = new QLabel(this);
  m_chooseGroup->setObjectName(QStringLiteral("MultiEditorLabelChooseGroup"));
  m_groups = new QComboBox(this);
  m_groups->setObjectName(QStringLiteral("MultiEditorComboBox"));
  m_groups->setMinimumContentsLength(24);
  m_noGroups = new QLabel(this);
  m_noGroups->setObjectName(QStringLiteral("MultiEditorLabelNoGroupsFound"));
  m_noGroups->setStyleSheet(QStringLiteral("color: red;"));
  m_exit = new QToolButton(this);
  m_exit->setObjectName(QStringLiteral("ToolButtonMultiEditorExit"));
  m_exit->setAutoRaise(true);
  m_exit->setIconSize(QSize(32, 32));
  m_exit->setIcon(QPixmap::fromImage(toolIcon(ToolIcon::CloseFile, 32)));
  topBar->addWidget(m_image);
  topBar->addWidget(m_title);
  topBar->addSpacing(24);
  topBar->addWidget(m_chooseGroup);
  topBar->addWidget(m_groups);
  topBar->addWidget(m_noGroups);
  topBar->addStretch();
  topBar->addWidget(m_exit);
  root->addLayout(topBar);

  // File grid columns: 0 is the running number, 1 the path, 2 and 3 the languages, 4 the item
  // count, 5 the marked count and 6 the changed count. fillFileGrid and refreshChangedColumn fill
  // them.
  m_fileGrid = new QTableWidget(0, 7, this);
  m_fileGrid->setObjectName(QStringLiteral("MultiEditorStringGridFiles"));
  m_fileHeader = new IconHeaderView(m_fileGrid);
  m_fileGrid->setHorizontalHeader(m_fileHeader);
  m_fileGrid->horizontalHeader()->setFixedHeight(kFileHeaderHeight);
  m_fileGrid->verticalHeader()->hide();
  m_fileGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_fileGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_fileGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_fileGrid, GridTab::LeavesAtOnce);
  setAlternateColour(m_fileGrid);
  m_fileHeader->setSectionIcons({QPixmap(), QPixmap(), pixmapOf(drawLanguageIcon(1, 24)),
                                 pixmapOf(drawLanguageIcon(2, 24)), themePixmap("accessories-dictionary", 24),
                                 pixmapOf(drawMarkingIcon(24)), themePixmap("document-save", 24)});
  m_load = new QPushButton(this);
  m_load->setObjectName(QStringLiteral("MultiEditorBitBtnLoadFiles"));
  m_load->setIcon(functionIcon(FunctionIcon::ChooseFile));  // the theme's folder reads as disabled
  auto* filesBox = new QWidget(this);
  auto* filesLayout = new QVBoxLayout(filesBox);
  filesLayout->setContentsMargins(0, 0, 0, 0);
  filesLayout->addWidget(m_fileGrid);
  auto* loadRow = new QHBoxLayout;
  loadRow->addStretch();
  loadRow->addWidget(m_load);
  filesLayout->addLayout(loadRow);

  m_searchPanel = new QGroupBox(this);
  m_searchPanel->setObjectName(QStringLiteral("MultiEditorPanelVert3"));
  auto* search = new QGridLayout(m_searchPanel);
  m_marks = new QPushButton(m_searchPanel);
  m_marks->setObjectName(QStringLiteral("MultiEditorBitBtnZeigeMarkierungen"));
  m_marks->setIcon(QIcon(pixmapOf(drawMarkingIcon(16))));
  m_searchFields = new QLabel(m_searchPanel);
  m_searchFields->setObjectName(QStringLiteral("MultiEditorLabelSearchFields"));
  m_searchLanguage1 = new QLabel(m_searchPanel);
  m_searchLanguage1->setObjectName(QStringLiteral("MultiEditorLabelSearchLanguage1"));
  m_searchLanguage2 = new QLabel(m_searchPanel);
  m_searchLanguage2->setObjectName(QStringLiteral("MultiEditorLabelSearchLanguage2"));
  for (QLabel* label : {m_searchLanguage1, m_searchLanguage2}) label->setFont(bold);
  // The box order follows the field order: language 1 and language 2 vocabulary, language 1 and
  // language 2 synonyms, then comment. The layout below places each box by that index.
  const char* boxNames[kMultiEditorFieldCount] = {
      "MultiEditorCheckBoxSearchLanguage1Voc", "MultiEditorCheckBoxSearchLanguage2Voc",
      "MultiEditorCheckBoxSearchLanguage1Syn", "MultiEditorCheckBoxSearchLanguage2Syn",
      "MultiEditorCheckBoxSearchComment"};
  for (int f = 0; f < kMultiEditorFieldCount; ++f) {
    m_fieldBoxes[f] = new QCheckBox(m_searchPanel);
    m_fieldBoxes[f]->setObjectName(QString::fromLatin1(boxNames[f]));
  }
  m_searchExpressionLabel = new QLabel(m_searchPanel);
  m_searchExpressionLabel->setObjectName(QStringLiteral("MultiEditorLabelSearchExpression"));
  m_searchExpression = new QLineEdit(m_searchPanel);
  m_searchExpression->setObjectName(QStringLiteral("MultiEditorEditSearchExpression"));
  m_searchExpression->installEventFilter(this);
  m_ignoreCase = new QCheckBox(m_searchPanel);
  m_ignoreCase->setObjectName(QStringLiteral("MultiEditorCheckBoxIgnoreCase"));
  m_searchBegin = new QPushButton(m_searchPanel);
  m_searchBegin->setObjectName(QStringLiteral("MultiEditorBitBtnSearchBegin"));
  m_searchBegin->setIcon(themeIcon("edit-find"));
  m_searchBegin->setDefault(true);
  m_duplicates1 = new QPushButton(m_searchPanel);
  m_duplicates1->setObjectName(QStringLiteral("MultiEditorBitBtnDuplicates1"));
  m_duplicates2 = new QPushButton(m_searchPanel);
  m_duplicates2->setObjectName(QStringLiteral("MultiEditorBitBtnDuplicates2"));
  for (QPushButton* b : {m_duplicates1, m_duplicates2}) b->setIcon(themeIcon("edit-copy"));
  m_noIdentical = new QCheckBox(m_searchPanel);
  m_noIdentical->setObjectName(QStringLiteral("MultiEditorCheckBoxNoIdenticalEntries"));

  // The field boxes on the left, the two search buttons in a column on the
  // right; the expression row and the duplicates row have layouts of their
  // own, so their long texts do not widen the columns of the field boxes.
  search->addWidget(m_searchFields, 0, 0);
  search->addWidget(m_searchLanguage1, 0, 1);
  search->addWidget(m_fieldBoxes[0], 0, 2);
  search->addWidget(m_fieldBoxes[2], 0, 3);
  search->addWidget(m_fieldBoxes[4], 0, 4, 2, 1);
  search->addWidget(m_marks, 0, 6);
  search->addWidget(m_searchLanguage2, 1, 1);
  search->addWidget(m_fieldBoxes[1], 1, 2);
  search->addWidget(m_fieldBoxes[3], 1, 3);
  search->addWidget(m_searchExpressionLabel, 2, 0);
  auto* expressionRow = new QHBoxLayout;
  expressionRow->addWidget(m_searchExpression, 1);
  expressionRow->addWidget(m_ignoreCase);
  search->addLayout(expressionRow, 2, 1, 1, 5);
  search->addWidget(m_searchBegin, 2, 6);
  auto* duplicatesRow = new QHBoxLayout;
  duplicatesRow->addWidget(m_duplicates1);
  duplicatesRow->addWidget(m_duplicates2);
  duplicatesRow->addSpacing(12);
  duplicatesRow->addWidget(m_noIdentical);
  duplicatesRow->addStretch(1);
  search->addLayout(duplicatesRow, 3, 1, 1, 6);
  // Column 5 holds no widget and takes all spare width, keeping the mark and search buttons of
  // column 6 at the right edge.
  search->setColumnStretch(5, 1);

  m_model = new MultiEditorVocabularyModel(this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("MultiEditorStringGridVocabulary"));
  m_grid->setModel(m_model);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Any key press starts an edit, so typing on a selected cell opens its editor at once.
  m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  gridTabKeys_install(m_grid, GridTab::StepsThroughCells);
  m_grid->verticalHeader()->hide();
  m_grid->setWordWrap(false);
  setAlternateColour(m_grid);
  // Edits leave the model only through this signal, and applyEdit does the writing.
  connect(m_model, &MultiEditorVocabularyModel::textEdited, this, &MultiEditorPage::applyEdit);
  m_save = new QPushButton(this);
  m_save->setObjectName(QStringLiteral("MultiEditorBitBtnSaveChanges"));
  m_save->setIcon(themeIcon("document-save"));
  auto* gridBox = new QWidget(this);
  auto* gridLayout = new QVBoxLayout(gridBox);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->addWidget(m_searchPanel);
  gridLayout->addWidget(m_grid, 1);
  auto* saveRow = new QHBoxLayout;
  saveRow->addStretch();
  saveRow->addWidget(m_save);
  gridLayout->addLayout(saveRow);

  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("MultiEditorMemo"));
  // The memo only receives log lines; multieditor_enter shows or hides it by the status-update
  // preference.
  m_memo->setReadOnly(true);
  QFont mono(QStringLiteral("Monospace"), 10);
  mono.setStyleHint(QFont::Monospace);
  m_memo->setFont(mono);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(filesBox);
  splitter->addWidget(gridBox);
  splitter->addWidget(m_memo);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 4);
  splitter->setStretchFactor(2, 1);
  root->addWidget(splitter, 1);

  connect(m_exit, &QToolButton::clicked, this, &MultiEditorPage::multieditor_leave);
  // activated fires only on a user's choice, not on the setCurrentIndex(-1) in multieditor_enter,
  // so filling the list chooses no group.
  connect(m_groups, &QComboBox::activated, this, [this](int index) { multieditor_chooseGroup(m_groups->itemText(index)); });
  connect(m_load, &QPushButton::clicked, this, &MultiEditorPage::multieditor_loadFiles);
  connect(m_searchBegin, &QPushButton::clicked, this, &MultiEditorPage::multieditor_search);
  connect(m_marks, &QPushButton::clicked, this, &MultiEditorPage::multieditor_searchMarks);
  connect(m_duplicates1, &QPushButton::clicked, this, [this] { multieditor_showDuplicates(MultiEditorField::Language1); });
  connect(m_duplicates2, &QPushButton::clicked, this, [this] { multieditor_showDuplicates(MultiEditorField::Language2); });
  connect(m_save, &QPushButton::clicked, this, &MultiEditorPage::multieditor_saveChanges);
}

void MultiEditorPage::retranslate() {
  m_title->setText(tr("Edit multiple files"));
  m_exit->setToolTip(tr("Back to the start page"));
  m_chooseGroup->setText(tr("Choose a group:"));
  m_noGroups->setText(rs::rsmultieditornogroups());
  m_load->setText(tr("Load vocabulary files!"));
  m_marks->setText(tr("Search for marks in comments"));
  m_searchLanguage1->setText(rs::rsmisclanguage1());
  m_searchLanguage2->setText(rs::rsmisclanguage2());
  m_fieldBoxes[0]->setText(rs::rsmiscprefixvocabularyitem());
  m_fieldBoxes[1]->setText(rs::rsmiscprefixvocabularyitem());
  m_fieldBoxes[2]->setText(rs::rsmiscprefixsynonyms());
  m_fieldBoxes[3]->setText(rs::rsmiscprefixsynonyms());
  m_fieldBoxes[4]->setText(rs::rsmiscprefixcomment());
  m_searchFields->setText(tr("Search fields:"));
  m_searchExpressionLabel->setText(tr("Search expression:"));
  m_ignoreCase->setText(tr("Ignore case"));
  m_searchBegin->setText(tr("Begin search"));
  m_duplicates1->setText(tr("Duplicates (language 1)"));
  m_duplicates2->setText(tr("Duplicates (language 2)"));
  // The pair looks alike at every window size.
  for (QPushButton* b : {m_duplicates1, m_duplicates2}) b->setMinimumWidth(0);
  // The widths are measured after the new texts are set, so the fixed width follows the longer
  // translation.
  const int duplicatesWidth = std::max(m_duplicates1->sizeHint().width(), m_duplicates2->sizeHint().width());
  for (QPushButton* b : {m_duplicates1, m_duplicates2}) b->setFixedWidth(duplicatesWidth);
  m_noIdentical->setText(tr("Duplicates: don't show identical entries"));
  m_save->setText(tr("Save all changes!"));
  // Columns 2 to 6 show icons, so their header text stays empty and their meaning goes into the
  // tooltips set below.
  m_fileGrid->setHorizontalHeaderLabels({rs::rsmiscabbreviationnumber(), rs::rsmiscfilename(), QString(), QString(),
                                         QString(), QString(), QString()});
  const QStringList hints = {QString(), QString(), rs::rsmisclanguage1(), rs::rsmisclanguage2(),
                             rs::rsmisctotalnumber(), rs::rsmisctotalx(), tr("Changed vocabulary items")};
  for (int column = 0; column < hints.size(); ++column)
    if (QTableWidgetItem* item = m_fileGrid->horizontalHeaderItem(column)) item->setToolTip(hints.at(column));
  m_model->retranslate();
}

void MultiEditorPage::changeEvent(QEvent* event) {
  // Rebuilds every text, the model's headers included, when the application language changes.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

bool MultiEditorPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_searchExpression && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and Enter in the expression field start the search and are consumed, so the line edit
    // does not act on them as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      multieditor_search();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MultiEditorPage::log(const QString& message) {
  // A hidden memo gets nothing, so with status updates off not even the timestamp is formatted.
  if (m_memo->isHidden()) return;
  m_memo->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                          QLatin1Char(' ') + message);
}

MultiEditorLog MultiEditorPage::logger() {
  if (m_memo->isHidden()) return {};
  // A hidden memo yields an empty MultiEditorLog, so the library functions are handed no logger at
  // all. The returned lambda captures this, so it must not outlive the page.
  return [this](const QString& message) { log(message); };
}

void MultiEditorPage::setSearchPanelEnabled(bool enabled) { m_searchPanel->setEnabled(enabled); }

void MultiEditorPage::multieditor_enter() {
  m_noGroups->hide();
  m_save->setEnabled(false);
  m_load->setEnabled(false);
  setSearchPanelEnabled(false);
  m_groups->clear();
  m_groups->setEnabled(true);
  m_memo->clear();
  m_memo->setVisible(readPreferenceFlag(QString::fromLatin1(pref::MultiEditorShowStatusUpdates)));
  // The model lets go of m_items before the list is cleared and its memory given back just below.
  m_model->setRows(nullptr, {});
  m_fileGrid->setRowCount(0);
  fitFileGridHeight();
  m_items.clear();
  m_items.shrink_to_fit();
  m_files.clear();
  m_searchExpression->clear();
  // Only the two vocabulary boxes start checked.
  for (int f = 0; f < kMultiEditorFieldCount; ++f) m_fieldBoxes[f]->setChecked(f <= 1);

  QFont font = m_grid->font();
  const int size = getFontSize();
  // A size of 0 or less, an empty family or the name "default" keeps that part of the grid's
  // current font.
  if (size > 0) font.setPointSize(size);
  const QString family = getFontName();
  if (!family.isEmpty() && family != QLatin1String("default")) font.setFamily(family);
  m_grid->setFont(font);
  m_grid->verticalHeader()->setDefaultSectionSize(getDefaultRowHeight());

  const QStringList groups = getGroupNames();
  m_groups->addItems(groups);
  // No group starts selected, so the user must pick one before any files are listed.
  m_groups->setCurrentIndex(-1);
  m_noGroups->setVisible(groups.isEmpty());
}

void MultiEditorPage::multieditor_chooseGroup(const QString& name) {
  // The grid and the load button are reset first, so a group with no files leaves the grid empty
  // and the button disabled.
  m_fileGrid->setRowCount(0);
  m_load->setEnabled(false);
  m_files = multieditor_groupFiles(name, logger());
  fillFileGrid();
  if (!m_files.empty()) m_load->setEnabled(true);
}

void MultiEditorPage::fillFileGrid() {
  m_fileGrid->setRowCount(static_cast<int>(m_files.size()));
  auto cell = [this](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    if (column == 1) item->setToolTip(text);
    m_fileGrid->setItem(row, column, item);
  };
  for (int row = 0; row < static_cast<int>(m_files.size()); ++row) {
    const MultiEditorFile& file = m_files[static_cast<size_t>(row)];
    cell(row, 0, QString::number(row + 1));
    cell(row, 1, file.path);
    cell(row, 2, file.language1);
    cell(row, 3, file.language2);
    cell(row, 4, QString::number(file.items));
    cell(row, 5, QString::number(file.marked));
  }
  // Column 6 is filled from m_items before the widths are measured, so its counts take part in the
  // fit.
  refreshChangedColumn();
  const ColumnFit fit(m_fileGrid->font());
  for (int column = 0; column < m_fileGrid->columnCount(); ++column) {
    // The cell texts are copied into texts first, because the views made by appendLines point into
    // them and must stay valid until the width is measured.
    std::vector<QString> texts;
    for (int row = 0; row < m_fileGrid->rowCount(); ++row)
      if (QTableWidgetItem* item = m_fileGrid->item(row, column)) texts.push_back(item->text());
    std::vector<QStringView> lines;
    for (const QString& text : texts) appendLines(lines, text);
    const QString header = m_fileGrid->horizontalHeaderItem(column) ? m_fileGrid->horizontalHeaderItem(column)->text()
                                                                     : QString();
    int width = fit.width(header, lines);
    if (column >= 2) width = std::max(width, kIconColumnWidth);
    m_fileGrid->setColumnWidth(column, width);
  }
  fitFileGridHeight();
}

void MultiEditorPage::fitFileGridHeight() {
  // Every file of a usual group in view (the grid below keeps most of the
  // page); a long group scrolls.
  const int rows = std::min(m_fileGrid->rowCount(), kFileRowsInView);
  const int rowHeight = m_fileGrid->verticalHeader()->defaultSectionSize();
  // At least two rows are reserved even for a one-file group. Example: ten files at 30 pixels a
  // row give 28 + 6 × 30 = 208, plus both frame edges and room for a scroll bar.
  const int needed = kFileHeaderHeight + std::max(rows, 2) * rowHeight + 2 * m_fileGrid->frameWidth() +
                     m_fileGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_fileGrid);
  m_fileGrid->setMinimumHeight(needed);
}

void MultiEditorPage::refreshChangedColumn() {
  // The counts are indexed by file row. The vector is sized by m_files, which matches the grid's
  // row count after fillFileGrid. Save is enabled only while some file has a changed entry.
  const std::vector<int> changed = multieditor_changedCounts(m_items, static_cast<int>(m_files.size()));
  int sum = 0;
  for (int row = 0; row < m_fileGrid->rowCount(); ++row) {
    const int count = changed[static_cast<size_t>(row)];
    sum += count;
    auto* item = new QTableWidgetItem(QString::number(count));
    m_fileGrid->setItem(row, 6, item);
  }
  m_save->setEnabled(sum > 0);
}

void MultiEditorPage::multieditor_loadFiles() {
  // There is no cancel button, so loading always runs to the end. The dialog appears only when the
  // work takes longer than 400 ms.
  QProgressDialog progress(rs::rsmultieditorloadinghint(), QString(), 0, static_cast<int>(m_files.size()), this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(400);
  progress.setCancelButton(nullptr);
  {
    WaitCursor busy;
    ::multieditor_loadFiles(m_files, m_items, logger(), [&](int done, int) {
      progress.setValue(done);
      // Processing events without user input lets the dialog repaint while clicks and keys wait.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  }
  // After loading, the group and its files stay fixed until the next multieditor_enter, since
  // m_items now holds this group's items.
  m_load->setEnabled(false);
  m_groups->setEnabled(false);
  int total = 0;
  // A negative item count adds nothing. The search panel opens only when at least one item was
  // loaded.
  for (const MultiEditorFile& file : m_files) total += std::max(file.items, 0);
  if (total > 0) {
    setSearchPanelEnabled(true);
    m_searchExpression->setFocus();
  }
}

void MultiEditorPage::multieditor_search() {
  // The expression is trimmed, so one made only of spaces counts as empty.
  const QString expression = m_searchExpression->text().trimmed();
  if (expression.isEmpty()) {
    showErrorMessage(rs::rssearchnosearchexpression());
    m_searchExpression->setFocus();
    return;
  }
  MultiEditorSearchFields fields{};
  bool any = false;
  // Each box's state is stored in fields and ORed into any in one step.
  for (int f = 0; f < kMultiEditorFieldCount; ++f) any |= (fields[f] = m_fieldBoxes[f]->isChecked());
  if (!any) {
    showErrorMessage(rs::rssearchnosearchfieldselected());
    m_searchExpression->setFocus();
    return;
  }
  std::vector<int> rows;
  {
    WaitCursor busy;
    rows = ::multieditor_search(m_items, expression, fields, m_ignoreCase->isChecked());
    // showRows stays inside the wait cursor's scope, since refitting the row heights and column
    // widths over many rows takes time too.
    showRows(rows);
  }
  log(QStringLiteral("Search completed (") + QString::number(rows.size()) + QStringLiteral(" entries)."));
}

void MultiEditorPage::multieditor_searchMarks() {
  // Marks are the text [X] in comments. Only the last box, the comment, is checked before the
  // normal search runs, so the expression and the fields used stay visible and can be changed.
  m_searchExpression->setText(QStringLiteral("[X]"));
  for (int f = 0; f < kMultiEditorFieldCount; ++f) m_fieldBoxes[f]->setChecked(f == kMultiEditorFieldCount - 1);
  multieditor_search();
}

void MultiEditorPage::multieditor_showDuplicates(MultiEditorField field) {
  WaitCursor busy;
  showRows(multieditor_duplicates(m_items, field, m_noIdentical->isChecked()));
}

void MultiEditorPage::showRows(std::vector<int> rows) {
  // The model is given a pointer to m_items, which must keep its size while these rows are shown.
  // Heights and widths are then refitted for the new rows.
  m_model->setRows(&m_items, std::move(rows));
  setRowHeights();
  fitVocabularyGrid();
}

void MultiEditorPage::setRowHeights() {
  const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
  // Most rows are one line high and keep the default size; only taller rows
  // get a section size of their own.
  for (int row = 0; row < m_model->rowCount(); ++row) {
    const int lines = m_model->lineCount(row);
    // The second condition also shrinks a row that was tall and is now one line. For example, a
    // row at 72 pixels with a default of 24 goes back to 24 × 1.
    if (lines > 1 || m_grid->rowHeight(row) != rowHeight) m_grid->setRowHeight(row, rowHeight * lines);
  }
}

void MultiEditorPage::fitVocabularyGrid() {
  const ColumnFit fit(m_grid->font());
  const std::vector<int>& rows = m_model->rows();
  // The number columns: the largest number is the widest text.
  qint64 largestId = 0;
  int largestFile = 0;
  for (int position : rows) {
    const TMultiEditorVocabularyItem& item = m_items[static_cast<size_t>(position)];
    largestId = std::max<qint64>(largestId, item.VocabularyID);
    largestFile = std::max(largestFile, item.FileIndex);
  }
  // Column 0 shows running numbers up to rows.size(), so that count is its widest text. With no
  // rows, the number columns fit their headers alone.
  const QString numbers[MultiEditorVocabularyModel::kFirstTextColumn] = {
      QString::number(rows.size()), QString::number(largestId), QString::number(largestFile)};
  std::vector<QStringView> lines;
  lines.reserve(rows.size());
  for (int column = 0; column < MultiEditorVocabularyModel::kColumnCount; ++column) {
    lines.clear();
    if (column < MultiEditorVocabularyModel::kFirstTextColumn) {
      if (!rows.empty()) lines.push_back(numbers[column]);
    } else {
      const auto field = static_cast<MultiEditorField>(column - MultiEditorVocabularyModel::kFirstTextColumn);
      // Text columns measure every line of each shown item's field, relying on ColumnFit to shape
      // only the few lines that may be widest.
      for (int position : rows) appendLines(lines, multieditor_field(m_items[static_cast<size_t>(position)], field));
    }
    // The headers come from the model, so they follow its retranslate.
    m_grid->setColumnWidth(column, fit.width(m_model->headerData(column, Qt::Horizontal).toString(), lines));
  }
}

void MultiEditorPage::applyEdit(int itemPosition, int column, const QString& text) {
  const TMultiEditorVocabularyItem& item = m_items[static_cast<size_t>(itemPosition)];
  MultiEditorTexts texts = multieditor_texts(item);
  // The edited column replaces one of the item's current texts, and the full set of texts goes to
  // multieditor_applyEdit.
  texts[static_cast<size_t>(column - MultiEditorVocabularyModel::kFirstTextColumn)] = text;
  // The ids are copied out before m_items is handed over, so the log reads nothing through item
  // afterwards.
  const int fileId = item.FileIndex;
  const qint64 vocabularyId = item.VocabularyID;
  multieditor_applyEdit(m_items, fileId, vocabularyId, texts);
  log(QStringLiteral("Entry # ") + QString::number(vocabularyId) + QStringLiteral(" (fileid: ") +
      QString::number(fileId) + QStringLiteral(") was marked as changed."));
  // An edit can add lines or lengthen a column, so the row is repainted and the heights and widths
  // refitted. The changed column and the save button then follow the new counts.
  m_model->itemsChanged({itemPosition});
  setRowHeights();
  fitVocabularyGrid();
  refreshChangedColumn();
}

void MultiEditorPage::multieditor_saveChanges() {
  QProgressDialog progress(rs::rsmultieditorsavinghint(), QString(), 0, static_cast<int>(m_files.size()), this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(400);
  progress.setCancelButton(nullptr);
  {
    WaitCursor busy;
    ::multieditor_saveChanges(m_files, m_items, logger(), [&](int done, int) {
      progress.setValue(done);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  }
  // After saving, the changed counts are read anew and the marked counts rewritten, skipping files
  // whose item count is 0 or below.
  refreshChangedColumn();
  const std::vector<int> marked = multieditor_markedCounts(m_items, static_cast<int>(m_files.size()));
  for (int row = 0; row < static_cast<int>(m_files.size()); ++row) {
    if (m_files[static_cast<size_t>(row)].items <= 0) continue;
    m_fileGrid->setItem(row, 5, new QTableWidgetItem(QString::number(marked[static_cast<size_t>(row)])));
  }
}

void MultiEditorPage::multieditor_leave() {
  int changed = 0;
  for (int count : multieditor_changedCounts(m_items, static_cast<int>(m_files.size()))) changed += count;
  if (changed > 0) {
    // Button 1 is the default. Only answer 0, the first button, goes on to leave; any other answer
    // keeps the page.
    const int answer = messageInterface().askQuestion(
        rs::rsmessageboxquestion(), rs::rsmultieditorcancelediting(),
        {rs::rsmultieditorcanceleditingyes(), rs::rsmultieditorcanceleditingno()}, 1);
    if (answer != 0) return;
  }
  // Leaving is only signalled; the page does not hide itself here.
  Q_EMIT leaveRequested();
}
