/*
 * A dialog that lists vocabulary items of all lessons or of one chosen lesson, on one of two pages
 * of a stacked widget. Page 0 holds an editable grid with a panel for moving items to another
 * lesson, and page 1 holds a read-only grid with a copy-to-clipboard button. prepare picks the
 * page from editingMode, and model() and grid() route every later fill through that choice. Fills
 * reload from the database into the current model. A move asks for confirmation, writes to the
 * database and refreshes the open dialog. The selection in the editable grid drives the count
 * label and which buttons are enabled.
 */
#include "editing/ui/form_lesson_overview.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "base/messages.h"
#include "base/preferences.h"
#include "base/ui/eliding_combo_box.h"
#include "data/lessons.h"
#include "dialogs/ui/help_image.h"
#include "editing/ui/vocabulary_grid.h"
#include "editing/vocabulary_table_model.h"
#include "editing/wait_cursor.h"
#include "resources/resource_strings.h"

namespace {

// Creates a named table view and hands it, with model, to vocabularyGrid_setUp.
QTableView* makeGrid(QWidget* parent, const char* name, VocabularyTableModel* model) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  vocabularyGrid_setUp(view, model);
  return view;
}

constexpr int kLessonListWidth = 400;

// A lesson list: 400 wide where the window has the room, narrower where it
// has not, so it never runs past the edge; a long lesson name is shortened
// with "…" instead of widening it.
QComboBox* makeLessonList(QWidget* parent, const char* name) {
  auto* list = new ElidingComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  // The width is based on 12 characters plus an icon rather than on the longest item, so long
  // names do not widen the list.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(12);
  list->setMaximumWidth(kLessonListWidth);
  list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return list;
}

// With auto-default off, a button that has focus does not become the dialog's default button.
QPushButton* makeButton(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Both models are children of the dialog; m_editModel feeds page 0 and m_readModel feeds page 1.
TFormLessonOverview::TFormLessonOverview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormLessonOverview"));
  m_texts.add([this] { setWindowTitle(tr("Lesson overview")); });
  setMinimumSize(736, 544);
  resize(736, 544);
  m_editModel = new VocabularyTableModel(this);
  m_readModel = new VocabularyTableModel(this);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 0);
  auto* choice = new QGridLayout;
  m_all = new QRadioButton(this);
  m_texts.add([this] { m_all->setText(tr("Show all vocabulary items")); });
  m_all->setObjectName(QStringLiteral("RadioButtonAll"));
  m_oneLesson = new QRadioButton(this);
  m_texts.add([this] { m_oneLesson->setText(tr("Show only vocabulary items of the following lesson:")); });
  m_oneLesson->setObjectName(QStringLiteral("RadioButtonOneLesson"));
  m_source = makeLessonList(this, "ComboBoxSourceLesson");
  choice->addWidget(m_all, 0, 0);
  choice->addWidget(m_oneLesson, 1, 0);
  choice->addWidget(m_source, 1, 1);
  // An expanding spacer in column 2 keeps the radio buttons and the lesson list at the left.
  choice->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 2);
  root->addLayout(choice);

  m_notebook = new QStackedWidget(this);
  m_notebook->setObjectName(QStringLiteral("Notebook1"));
  auto* fromEditor = new QWidget(m_notebook);
  fromEditor->setObjectName(QStringLiteral("PageFromEditor"));
  auto* fromEditorLayout = new QVBoxLayout(fromEditor);
  fromEditorLayout->setContentsMargins(0, 0, 0, 0);
  m_editGrid = makeGrid(fromEditor, "StringGridFromEditor", m_editModel);
  m_editGrid->setTabKeyNavigation(true);  // its cells are edited in place
  // Several rows can be selected so that they can be moved together.
  m_editGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  fromEditorLayout->addWidget(m_editGrid, 1);
  m_moveGroup = new QGroupBox(fromEditor);
  m_texts.add([this] { m_moveGroup->setTitle(tr("Move vocabulary")); });
  m_moveGroup->setObjectName(QStringLiteral("GroupBoxMoveVocabulary"));
  auto* move = new QGridLayout(m_moveGroup);
  auto* moveLabel = new QLabel(m_moveGroup);
  m_texts.add([this, moveLabel] { moveLabel->setText(tr("Move selected vocabulary items to the following lesson:")); });
  moveLabel->setObjectName(QStringLiteral("LabelMove"));
  m_destination = makeLessonList(m_moveGroup, "ComboBoxDestinationLesson");
  m_move = makeButton(m_moveGroup, "BitBtnMove");
  m_show = makeButton(m_moveGroup, "BitBtnShow");
  auto* countLabel = new QLabel(m_moveGroup);
  m_texts.add([this, countLabel] {
    m_move->setText(tr("Move vocabulary!"));
    m_show->setText(tr("Show vocabulary item in editor!"));
    countLabel->setText(tr("Selected vocabulary items:"));
  });
  countLabel->setObjectName(QStringLiteral("LabelStaticSelectionCount"));
  m_selectionCount = new QLabel(m_moveGroup);
  m_selectionCount->setObjectName(QStringLiteral("LabelSelectionCount"));
  QLabel* help = makeHelpImage(m_moveGroup, QStringLiteral("ImageHelpMoveVocabulary"));
  m_texts.add([this, help] {
    help->setToolTip(tr("Note that moving vocabulary items does not affect learning statistics. It is recommended to "
                        "avoid moving vocabulary items after the first learning session."));
  });
  move->addWidget(moveLabel, 0, 0, 1, 2);
  move->addWidget(help, 0, 2, Qt::AlignRight);
  move->addWidget(m_destination, 1, 0);
  move->addWidget(m_move, 1, 1);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(countLabel);
  countRow->addWidget(m_selectionCount);
  countRow->addStretch(1);
  move->addLayout(countRow, 2, 0);
  move->addWidget(m_show, 2, 1);
  fromEditorLayout->addWidget(m_moveGroup);
  m_notebook->addWidget(fromEditor);

  auto* notFromEditor = new QWidget(m_notebook);
  notFromEditor->setObjectName(QStringLiteral("PageNotFromEditor"));
  auto* notFromEditorLayout = new QVBoxLayout(notFromEditor);
  notFromEditorLayout->setContentsMargins(0, 0, 0, 0);
  m_readGrid = makeGrid(notFromEditor, "StringGridNotFromEditor", m_readModel);
  notFromEditorLayout->addWidget(m_readGrid, 1);
  m_copy = makeButton(notFromEditor, "BitBtnCopyToClipboard");
  m_texts.add([this] { m_copy->setText(tr("Copy table to clipboard")); });
  notFromEditorLayout->addWidget(m_copy, 0, Qt::AlignRight);
  m_notebook->addWidget(notFromEditor);
  root->addWidget(m_notebook, 1);

  m_status = new QStatusBar(this);
  m_status->setObjectName(QStringLiteral("StatusBar1"));
  m_status->setSizeGripEnabled(false);
  root->addWidget(m_status);

  // activated fires only on a user's choice, so the programmatic resets in listLessons never start
  // a fill.
  connect(m_all, &QRadioButton::clicked, this, &TFormLessonOverview::fillAllItems);
  connect(m_oneLesson, &QRadioButton::clicked, this, &TFormLessonOverview::fillOneLesson);
  connect(m_source, &QComboBox::activated, this, &TFormLessonOverview::fillOneLesson);
  connect(m_move, &QPushButton::clicked, this, &TFormLessonOverview::BitBtnMoveClick);
  connect(m_show, &QPushButton::clicked, this, &TFormLessonOverview::BitBtnShowClick);
  connect(m_copy, &QPushButton::clicked, this, &TFormLessonOverview::BitBtnCopyToClipboardClick);
  // A model reset drops the selection, so the count is refreshed on resets as well as on selection
  // changes.
  connect(m_editGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFormLessonOverview::updateSelectionCount);
  connect(m_editModel, &QAbstractItemModel::modelReset, this, &TFormLessonOverview::updateSelectionCount);
  // The status message replaces "%s" in the resource string with the id of the updated item.
  connect(m_editModel, &VocabularyTableModel::itemUpdated, this, [this](qint64 id) {
    m_status->showMessage(
        rs::rsmiscstatusvocabularyitemgotupdated().replace(QStringLiteral("%s"), QString::number(id)));
  });
}

TFormLessonOverview::~TFormLessonOverview() = default;

void TFormLessonOverview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) m_texts.retranslate();
  QDialog::changeEvent(event);
}

// The font and height of the two lesson lists are applied again before the base resize handling.
void TFormLessonOverview::resizeEvent(QResizeEvent* event) {
  applyListFonts();
  QDialog::resizeEvent(event);
}

void TFormLessonOverview::applyListFonts() {
  // The learner's font; the height grows with the size only above what the
  // preferences offer, and is never below 36 pixels.
  const int size = getFontSize();
  // Starts from the application font; an empty or "default" name keeps its family, and a size of 0
  // or less keeps its size. Both lists get the same font and fixed height.
  QFont font = QApplication::font();
  if (const QString name = getFontName(); !name.isEmpty() && name != QLatin1String("default")) font.setFamily(name);
  if (size > 0) font.setPointSize(size);
  const int height = std::max(36, size < 13 ? 3 * size : 36);
  for (QComboBox* list : {m_source, m_destination}) {
    list->setFont(font);
    list->setFixedHeight(height);
  }
}

// Both accessors follow m_editingMode, so they pick the right model and grid only after prepare
// has set it.
VocabularyTableModel* TFormLessonOverview::model() const { return m_editingMode ? m_editModel : m_readModel; }
QTableView* TFormLessonOverview::grid() const { return m_editingMode ? m_editGrid : m_readGrid; }

// Page 0 is the editable grid and page 1 the read-only one. The editable flags are set on both
// models each time, then meinOnShow refills.
void TFormLessonOverview::prepare(bool editingMode) {
  m_editingMode = editingMode;
  m_notebook->setCurrentIndex(editingMode ? 0 : 1);
  m_status->showMessage(editingMode ? rs::rsmiscstatuseditnote() : rs::rsmiscstatusreadonly());
  m_editModel->setEditable(true);
  m_readModel->setEditable(false);
  meinOnShow();
}

// refreshOnly reloads the open dialog without starting a second modal loop; BitBtnMoveClick uses
// it after a move.
void TFormLessonOverview::showMe(bool editingMode, bool refreshOnly) {
  prepare(editingMode);
  if (!refreshOnly) exec();
}

// Resets the view to all items, with both lesson lists at their prompt entry.
void TFormLessonOverview::meinOnShow() {
  applyListFonts();
  m_all->setChecked(true);
  listLessons();
  fillAllItems();
}

// Index 0 of each list is the choose-lesson prompt and the lesson names follow, so an index of 0
// or less means no lesson is chosen.
void TFormLessonOverview::listLessons() {
  QStringList names;
  db_getLessonNames(names);  // in name order
  for (QComboBox* list : {m_source, m_destination}) {
    list->clear();
    list->addItem(rs::rssearchchooselesson());
    list->addItems(names);
    list->setCurrentIndex(0);
  }
}

// The wait cursor is shown only while loading. The move group is shown only when there are items;
// in that case the first cell becomes current and the grid gets focus.
void TFormLessonOverview::fillAllItems() {
  TDuplicateItemArray items;
  {
    WaitCursor wait;
    db_loadAllVocabularyWithLesson(items);
  }
  m_all->setChecked(true);
  const bool any = !items.empty();
  model()->setItems(VocabularyTableLayout::AllItems, std::move(items));
  grid()->show();
  m_moveGroup->setVisible(any);
  vocabularyGrid_applyFonts(grid());
  if (any) {
    grid()->setCurrentIndex(model()->index(0, 0));
    grid()->setFocus();
  }
  updateSelectionCount();
}

// With the prompt selected, the grid and the move group are hidden and the model keeps its
// previous rows.
void TFormLessonOverview::fillOneLesson() {
  if (m_source->currentIndex() <= 0) {
    grid()->hide();
    m_moveGroup->hide();
    return;
  }
  grid()->show();
  m_moveGroup->show();
  m_oneLesson->setChecked(true);
  const QString name = m_source->currentText();
  TVocabularyItemArray loaded;
  {
    WaitCursor wait;
    // Items are loaded by the lesson's numeric id in ascending VocabularyID order, then copied
    // into rows that carry the lesson name; pronunciation texts are not copied.
    const auto lessonId = db_getLessonID(name);
    db_loadVocabularyArray(QStringLiteral("select * from vocabulary where LessonsID=") + QString::number(lessonId) +
                               QStringLiteral(" order by VocabularyID asc"),
                           loaded);
  }
  TDuplicateItemArray items;
  items.reserve(loaded.size());
  for (const TVocabularyItem& v : loaded)
    items.push_back({v.VocabularyID, name, v.Language1, v.Synonyms1, v.Language2, v.Synonyms2, v.Comment});
  const bool any = !items.empty();
  model()->setItems(VocabularyTableLayout::OneLesson, std::move(items));
  vocabularyGrid_applyFonts(grid());
  if (any) grid()->setCurrentIndex(model()->index(0, 0));
  updateSelectionCount();
}

// The std::set merges overlapping ranges and sorts the rows, so ranges covering rows 2–4 and 3–5
// give 2, 3, 4, 5. It reads the editable grid whatever the mode.
std::vector<int> TFormLessonOverview::selectedRows() const {
  std::set<int> rows;
  for (const QItemSelectionRange& range : m_editGrid->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row);
  return {rows.begin(), rows.end()};
}

int TFormLessonOverview::selectedRowCount() const { return static_cast<int>(selectedRows().size()); }

// In read-only mode nothing is updated. Show needs exactly one selected row, and move needs at
// least one.
void TFormLessonOverview::updateSelectionCount() {
  if (!m_editingMode) return;
  const int count = selectedRowCount();
  m_selectionCount->setText(QString::number(count));
  m_show->setEnabled(count == 1);
  m_move->setEnabled(count >= 1);
}

// Checks in order: in one-lesson mode a source lesson must be chosen, a destination must be
// chosen, and the texts of the two lists must differ. Only answer 0, the yes button, goes on to
// the move.
void TFormLessonOverview::BitBtnMoveClick() {
  if (m_oneLesson->isChecked() && m_source->currentIndex() <= 0) {
    showErrorMessage(rs::rssearchnosourcelesson());
    return;
  }
  if (m_destination->currentIndex() <= 0) {
    showErrorMessage(rs::rssearchnodestinationlesson());
    return;
  }
  if (m_source->currentText() == m_destination->currentText()) {
    showErrorMessage(rs::rssearchidenticallessons());
    return;
  }
  const auto destination = db_getLessonID(m_destination->currentText());
  std::vector<decltype(TDuplicateItem::VocabularyID)> ids;
  for (int row : selectedRows()) ids.push_back(static_cast<decltype(TDuplicateItem::VocabularyID)>(m_editModel->vocabularyId(row)));
  // "%s" in the question becomes the number of items, for example 3 for three selected rows.
  const QString question = rs::rssearchmoveconfirmation().replace(QStringLiteral("%s"), QString::number(ids.size()));
  const int answer = messageInterface().askQuestion(
      rs::rsmessageboxquestion(), question,
      {rs::rssearchmoveconfirmationyes(), rs::rsmessageboxno() + QLatin1Char('!')}, 1);
  if (answer != 0) return;
  db_moveVocabularyItems(ids, destination);
  // Reloads in place, which returns the view to all items.
  showMe(m_editingMode, true);
}

// Sends the lesson name and id of the first selected row, then closes the dialog with accept.
void TFormLessonOverview::BitBtnShowClick() {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  const int row = rows.front();
  Q_EMIT showInEditorRequested(m_editModel->lessonName(row), m_editModel->vocabularyId(row));
  accept();
}

// Copies the rows of the read-only model as semicolon-separated CSV.
void TFormLessonOverview::BitBtnCopyToClipboardClick() {
  vocabularyGrid_copyText(vocabularyTable_toSemicolonCsv(*m_readModel));
}
