/*
 * Builds a two-tab search dialog, each tab showing its own VocabularyTableModel in a grid set up
 * by vocabularyGrid_setUp. prepare fixes the mode: it makes both models editable or not and hides
 * the result widgets, then FormShow resets captions, icons and the field choices. A search trims
 * the expression, turns the checked fields into a condition, loads db_searchVocabulary results
 * into the search model and passes the expression to the highlight delegate. findDuplicates fills
 * the second tab the same way from db_findDuplicates. "Show in editor" emits showInEditorRequested
 * for the grid's current row and closes the dialog, and edits reported by either model appear in
 * the status bar.
 */
#include "editing/ui/form_search.h"

#include <QEvent>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "base/helper_functions.h"
#include "base/messages.h"
#include "data/icon_text.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "editing/ui/vocabulary_grid.h"
#include "editing/vocabulary_table_model.h"
#include "editing/wait_cursor.h"
#include "resources/resource_strings.h"

namespace {

// autoDefault is off so that focusing one of these buttons does not take the Enter key away from
// m_begin, the dialog's default button.
QPushButton* button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name) {
  auto* c = new QCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QLabel* label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// The view gets its model and delegates from vocabularyGrid_setUp, so the models must exist before
// this is called.
QTableView* grid(QWidget* parent, const char* name, VocabularyTableModel* model) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  vocabularyGrid_setUp(view, model);
  return view;
}

}  // namespace

// Each caption is stored in m_texts as a lambda so that changeEvent can set it again after a
// language change. Both models are children of the dialog and are deleted with it.
TFormSearch::TFormSearch(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSearch"));
  m_texts.add([this] { setWindowTitle(tr("Search")); });
  setMinimumSize(760, 530);
  resize(760, 530);
  m_searchModel = new VocabularyTableModel(this);
  m_duplicatesModel = new VocabularyTableModel(this);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 0);
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("PageControlSearch"));
  root->addWidget(m_tabs, 1);

  // Vocabulary tab
  auto* searchTab = new QWidget(m_tabs);
  searchTab->setObjectName(QStringLiteral("TabSheetSearch"));
  auto* searchLayout = new QVBoxLayout(searchTab);
  // Row 0 holds the expression label, field and start button; row 1 holds the fields label and the
  // nested checkbox grid.
  auto* top = new QGridLayout;
  auto* expressionLabel = label(searchTab, "LabelSearchExpression");
  m_texts.add([this, expressionLabel] { expressionLabel->setText(tr("Search expression:")); });
  m_expression = new QLineEdit(searchTab);
  m_expression->setObjectName(QStringLiteral("EditSearchExpression"));
  m_begin = new QPushButton(searchTab);
  m_texts.add([this] { m_begin->setText(tr("Begin search")); });
  m_begin->setObjectName(QStringLiteral("BitBtnSearchBegin"));
  // As the default button, Enter in the expression field starts a search.
  m_begin->setDefault(true);
  top->addWidget(expressionLabel, 0, 0);
  top->addWidget(m_expression, 0, 1);
  top->addWidget(m_begin, 0, 2);

  auto* fieldsLabel = label(searchTab, "LabelSearchFields");
  m_texts.add([this, fieldsLabel] { fieldsLabel->setText(tr("Search fields:")); });
  auto* fields = new QGridLayout;
  m_language1 = label(searchTab, "LabelSearchLanguage1");
  m_language2 = label(searchTab, "LabelSearchLanguage2");
  // The language names are in bold because they head the checkbox columns below them.
  for (QLabel* l : {m_language1, m_language2}) {
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
  }
  m_language1Voc = checkBox(searchTab, "CheckBoxSearchLanguage1Voc");
  m_language2Voc = checkBox(searchTab, "CheckBoxSearchLanguage2Voc");
  m_language1Syn = checkBox(searchTab, "CheckBoxSearchLanguage1Syn");
  m_language2Syn = checkBox(searchTab, "CheckBoxSearchLanguage2Syn");
  m_comment = checkBox(searchTab, "CheckBoxSearchComment");
  // Column 0 holds language 1 and column 1 holds language 2; the comment box sits alone in column
  // 2 beside the vocabulary row.
  fields->addWidget(m_language1, 0, 0);
  fields->addWidget(m_language2, 0, 1);
  fields->addWidget(m_language1Voc, 1, 0);
  fields->addWidget(m_language2Voc, 1, 1);
  fields->addWidget(m_comment, 1, 2);
  fields->addWidget(m_language1Syn, 2, 0);
  fields->addWidget(m_language2Syn, 2, 1);
  top->addWidget(fieldsLabel, 1, 0, Qt::AlignTop);
  top->addLayout(fields, 1, 1);
  searchLayout->addLayout(top);

  auto* actions = new QHBoxLayout;
  m_marks = button(searchTab, "ButtonSearchForMarksInComments");
  m_texts.add([this] { m_marks->setText(tr("Search for marks in comments")); });
  m_copy = button(searchTab, "BitBtnCopySearchToClipboard");
  m_texts.add([this] { m_copy->setText(tr("Copy table to clipboard")); });
  m_resultCount = label(searchTab, "LabelSearchNumberOfResults");
  actions->addWidget(m_marks);
  actions->addWidget(m_copy);
  actions->addStretch(1);
  actions->addWidget(m_resultCount);
  searchLayout->addLayout(actions);
  m_searchGrid = grid(searchTab, "StringGridSearch", m_searchModel);
  // The static_cast relies on vocabularyGrid_setUp having installed a SearchHighlightDelegate on
  // this view. BitBtnSearchBeginClick uses the pointer to pass on each new expression.
  m_highlight = static_cast<SearchHighlightDelegate*>(m_searchGrid->itemDelegate());
  searchLayout->addWidget(m_searchGrid, 1);
  m_searchShow = button(searchTab, "BitBtnSearchShowInEditor");
  m_texts.add([this] { m_searchShow->setText(tr("Show search result in editor!")); });
  searchLayout->addWidget(m_searchShow, 0, Qt::AlignRight);
  searchLayout->addStretch(0);  // keeps the controls at the top while the table is hidden
  // addTab's index is captured so the retranslation lambda names exactly this tab; it is added
  // with empty text and named by the lambda.
  m_texts.add([this, index = m_tabs->addTab(searchTab, QString())] { m_tabs->setTabText(index, tr("Vocabulary")); });

  // Duplicates tab
  auto* duplicatesTab = new QWidget(m_tabs);
  duplicatesTab->setObjectName(QStringLiteral("TabSheetDuplicates"));
  auto* duplicatesLayout = new QVBoxLayout(duplicatesTab);
  m_duplicateButtons = new QGridLayout;
  m_duplicates1 = button(duplicatesTab, "BitBtnDuplicatesLanguage1");
  m_duplicates2 = button(duplicatesTab, "BitBtnDuplicatesLanguage2");
  // 20×12 matches the size of the flag images built in FormShow.
  for (QPushButton* b : {m_duplicates1, m_duplicates2}) b->setIconSize(QSize(20, 12));
  m_onlyLearned = checkBox(duplicatesTab, "CheckBoxDuplicatesOnlyLearned");
  m_texts.add([this] { m_onlyLearned->setText(tr("only previously learned vocabulary")); });
  m_noDuplicates = label(duplicatesTab, "LabelNoDuplicatesFound");
  m_texts.add([this] { m_noDuplicates->setText(tr("No duplicates were found!")); });
  // The buttons stack in column 0. The no-duplicates label starts beside the language 1 button,
  // and findDuplicates moves it. Stretching column 1 keeps the buttons at their natural width.
  m_duplicateButtons->addWidget(m_duplicates1, 0, 0);
  m_duplicateButtons->addWidget(m_duplicates2, 1, 0);
  m_duplicateButtons->addWidget(m_onlyLearned, 2, 0);
  m_duplicateButtons->addWidget(m_noDuplicates, 0, 1);
  m_duplicateButtons->setColumnStretch(1, 1);
  duplicatesLayout->addLayout(m_duplicateButtons);
  m_duplicatesGrid = grid(duplicatesTab, "StringGridDuplicates", m_duplicatesModel);
  duplicatesLayout->addWidget(m_duplicatesGrid, 1);
  m_duplicatesShow = button(duplicatesTab, "BitBtnShowDuplicateEntryInEditor");
  m_texts.add([this] { m_duplicatesShow->setText(tr("Show duplicate in editor!")); });
  duplicatesLayout->addWidget(m_duplicatesShow, 0, Qt::AlignRight);
  duplicatesLayout->addStretch(0);
  m_texts.add([this, index = m_tabs->addTab(duplicatesTab, QString())] { m_tabs->setTabText(index, tr("Duplicates")); });

  m_status = new QStatusBar(this);
  m_status->setObjectName(QStringLiteral("StatusBar1"));
  m_status->setSizeGripEnabled(false);
  root->addWidget(m_status);

  connect(m_begin, &QPushButton::clicked, this, &TFormSearch::BitBtnSearchBeginClick);
  connect(m_marks, &QPushButton::clicked, this, &TFormSearch::ButtonSearchForMarksInCommentsClick);
  connect(m_copy, &QPushButton::clicked, this, &TFormSearch::BitBtnCopySearchToClipboardClick);
  // Both buttons share findDuplicates; the flag picks the language.
  connect(m_duplicates1, &QPushButton::clicked, this, [this] { findDuplicates(true); });
  connect(m_duplicates2, &QPushButton::clicked, this, [this] { findDuplicates(false); });
  connect(m_searchShow, &QPushButton::clicked, this, [this] { showInEditor(m_searchGrid, m_searchModel); });
  connect(m_duplicatesShow, &QPushButton::clicked, this,
          [this] { showInEditor(m_duplicatesGrid, m_duplicatesModel); });
  connect(m_searchModel, &VocabularyTableModel::itemUpdated, this, &TFormSearch::itemUpdated);
  connect(m_duplicatesModel, &VocabularyTableModel::itemUpdated, this, &TFormSearch::itemUpdated);
  // Returning to the first tab puts the cursor back in the expression field.
  connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 0) m_expression->setFocus();
  });
}

TFormSearch::~TFormSearch() = default;

void TFormSearch::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) m_texts.retranslate();
  QDialog::changeEvent(event);
}

// Hides the results of both tabs, including both show buttons, and returns to the first tab.
// Editability and Tab-key cell navigation follow the mode. FormShow runs last and also hides the
// search grid and the result count.
void TFormSearch::prepare(bool editingMode) {
  m_editingMode = editingMode;
  for (QWidget* w : {static_cast<QWidget*>(m_duplicatesGrid), static_cast<QWidget*>(m_noDuplicates),
                     static_cast<QWidget*>(m_duplicatesShow), static_cast<QWidget*>(m_searchShow)})
    w->hide();
  m_tabs->setCurrentIndex(0);
  m_status->showMessage(editingMode ? rs::rsmiscstatuseditnote() : rs::rsmiscstatusreadonly());
  m_searchModel->setEditable(editingMode);
  m_duplicatesModel->setEditable(editingMode);
  // Tab steps through the cells only where they can be edited.
  m_searchGrid->setTabKeyNavigation(editingMode);
  m_duplicatesGrid->setTabKeyNavigation(editingMode);
  FormShow();
}

// exec blocks until the dialog closes, either through accept in showInEditor or through a reject.
void TFormSearch::showMe(bool editingMode) {
  prepare(editingMode);
  exec();
}

// Focus is set after the base showEvent, once the window is being shown.
void TFormSearch::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_expression->setFocus();
}

// The duplicate buttons get captions of the form rssearchfindduplicates text + ' "' + language +
// '"!', so for a language described as English the caption ends with "English"!.
void TFormSearch::FormShow() {
  const TSettings settings = db_createSettingsRecord();
  const QString language1 = getLanguageDescription(true);
  const QString language2 = getLanguageDescription(false);
  const auto captionFor = [](const QString& language) -> QString {
    return rs::rssearchfindduplicates() + QStringLiteral(" \"") + language + QStringLiteral("\"!");
  };
  m_duplicates1->setText(captionFor(language1));
  m_duplicates2->setText(captionFor(language2));
  // With no pixel text there is no icon. Otherwise the 20×12 image is first filled with the button
  // colour, which is also handed to convertTextToImage, and the text is then drawn into it.
  const auto iconFor = [this](const QString& pixels) {
    if (pixels.isEmpty()) return QIcon();
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    convertTextToImage(image, pixels, palette().color(QPalette::Button), 20, 12);
    return QIcon(QPixmap::fromImage(image));
  };
  m_duplicates1->setIcon(iconFor(settings.IconLanguage1));
  m_duplicates2->setIcon(iconFor(settings.IconLanguage2));
  m_language1->setText(language1);
  m_language2->setText(language2);
  m_language1Voc->setText(tr("Vocabulary item"));
  m_language2Voc->setText(tr("Vocabulary item"));
  m_language1Syn->setText(tr("Synonyms"));
  m_language2Syn->setText(tr("Synonyms"));
  m_comment->setText(tr("Comment"));
  // Resets the fields to their defaults: an empty expression, both vocabulary boxes checked, and
  // synonyms and comment unchecked. The results stay hidden until the next search.
  m_expression->clear();
  m_language1Voc->setChecked(true);
  m_language2Voc->setChecked(true);
  for (QCheckBox* c : {m_language1Syn, m_language2Syn, m_comment}) c->setChecked(false);
  m_resultCount->hide();
  m_searchGrid->hide();
  vocabularyGrid_applyFonts(m_searchGrid);
  vocabularyGrid_applyFonts(m_duplicatesGrid);
  m_expression->setFocus();
}

// There are two guards before the query. A blank trimmed expression is reported as missing, and an
// empty condition from search_buildCondition is reported as no field selected. In both cases focus
// goes back to the expression field.
void TFormSearch::BitBtnSearchBeginClick() {
  const QString expression = trimText(m_expression->text());
  if (expression.isEmpty()) {
    showErrorMessage(rs::rssearchnosearchexpression());
    m_expression->setFocus();
    return;
  }
  const SearchFields fields{m_language1Voc->isChecked(), m_language1Syn->isChecked(), m_language2Voc->isChecked(),
                            m_language2Syn->isChecked(), m_comment->isChecked()};
  const QString condition = search_buildCondition(fields);
  if (condition.isEmpty()) {
    showErrorMessage(rs::rssearchnosearchfieldselected());
    m_expression->setFocus();
    return;
  }
  TDuplicateItemArray items;
  {
    WaitCursor wait;
    db_searchVocabulary(expression, condition, items);
  }
  // count is read before items is moved into the model.
  const int count = static_cast<int>(items.size());
  m_searchModel->setItems(VocabularyTableLayout::Search, std::move(items));
  // The delegate needs both the expression and the columns that were searched, so that it
  // highlights only matches in those columns.
  m_highlight->setSearch(expression, search_searchedColumns(*m_searchModel, fields));
  m_searchGrid->show();
  // The show button appears only when there is a row to jump to and the dialog was opened for
  // editing.
  m_searchShow->setVisible(count > 0 && m_editingMode);
  vocabularyGrid_applyFonts(m_searchGrid);
  m_resultCount->setText(rs::rssearchnumberofresults() + QLatin1Char(' ') + QString::number(count));
  m_resultCount->show();
  // For example, with 3 results the label reads the results text followed by " 3", and row 0,
  // column 1 becomes current, which gives showInEditor a current row.
  if (count > 0) m_searchGrid->setCurrentIndex(m_searchModel->index(0, 1));
  m_expression->setFocus();
}

// Replaces the user's expression and field choices with "[X]" in the comment field only, then runs
// the normal search.
void TFormSearch::ButtonSearchForMarksInCommentsClick() {
  m_expression->setText(QStringLiteral("[X]"));
  for (QCheckBox* c : {m_language1Voc, m_language2Voc, m_language1Syn, m_language2Syn}) c->setChecked(false);
  m_comment->setChecked(true);
  BitBtnSearchBeginClick();
}

// Copies the whole search model as tab-separated text; the duplicates table is not copied by this
// button.
void TFormSearch::BitBtnCopySearchToClipboardClick() {
  vocabularyGrid_copyText(vocabularyTable_toTabSeparated(*m_searchModel));
}

// Language 1 puts the label in row 0 and language 2 in row 1. Every result widget is hidden before
// the new result decides what shows again, and that includes the search tab's show button.
void TFormSearch::findDuplicates(bool language1) {
  // The label stands beside the button that was clicked.
  m_duplicateButtons->removeWidget(m_noDuplicates);
  m_duplicateButtons->addWidget(m_noDuplicates, language1 ? 0 : 1, 1);
  TDuplicateItemArray items;
  {
    WaitCursor wait;
    db_findDuplicates(language1, m_onlyLearned->isChecked(), items);
  }
  for (QWidget* w : {static_cast<QWidget*>(m_duplicatesGrid), static_cast<QWidget*>(m_noDuplicates),
                     static_cast<QWidget*>(m_duplicatesShow), static_cast<QWidget*>(m_searchShow)})
    w->hide();
  // With no duplicates only the label is shown, and the model keeps its previous items behind the
  // hidden grid.
  if (items.empty()) {
    m_noDuplicates->show();
    return;
  }
  m_duplicatesShow->setVisible(m_editingMode);
  // The layout follows the language, so the table's columns match the language that was checked.
  m_duplicatesModel->setItems(
      language1 ? VocabularyTableLayout::DuplicatesLanguage1 : VocabularyTableLayout::DuplicatesLanguage2,
      std::move(items));
  m_duplicatesGrid->show();
  m_duplicatesGrid->setCurrentIndex(m_duplicatesModel->index(0, 1));
  vocabularyGrid_applyFonts(m_duplicatesGrid);
}

// A negative row means there is no current cell, so nothing is emitted and the dialog stays open.
// Otherwise accept closes it, and showMe's exec returns after the signal has been sent.
void TFormSearch::showInEditor(QTableView* grid, VocabularyTableModel* model) {
  const int row = vocabularyGrid_currentRow(grid);
  if (row < 0) return;
  Q_EMIT showInEditorRequested(model->lessonName(row), model->vocabularyId(row));
  accept();
}

void TFormSearch::itemUpdated(qint64 id) {
  // Each "%s" in the resource text is replaced by the id, so an update of item 42 shows the text
  // with 42 in that place.
  m_status->showMessage(rs::rsmiscstatusvocabularyitemgotupdated().replace(QStringLiteral("%s"), QString::number(id)));
}
