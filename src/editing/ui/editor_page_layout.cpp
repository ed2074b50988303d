// The widgets of the editor page and their placement.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/preferences.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/long_text_field.h"
#include "editing/lesson_table_model.h"
#include "editing/ui/editor_page.h"
#include "resources/resource_strings.h"

namespace {

// Sets the object name, converted from Latin-1, and returns the same pointer with its own type, so
// a widget can be created, named and stored in one expression.
template <class T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Builds a flat, auto-raised tool button owned by parent, with a square icon of size by size
// pixels.
QToolButton* toolButton(QWidget* parent, const char* name, FunctionIcon icon, int size) {
  auto* button = named(new QToolButton(parent), name);
  button->setIcon(functionIcon(icon));
  button->setIconSize(QSize(size, size));
  button->setAutoRaise(true);
  return button;
}

// Multi-line text field whose scroll bar appears only when the text overflows; Tab moves focus to
// the next widget instead of inserting a tab character.
LongTextField* memo(QWidget* parent, const char* name) {
  auto* field = named(new LongTextField(parent), name);
  field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  field->setTabChangesFocus(true);
  return field;
}

}  // namespace

// Stacks the toolbar, lesson panel and field panel edge to edge with no margins. The 1:2 stretch
// holds only until fitLessonPanel fixes the lesson panel's height.
void EditorPage::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // m_toolBar is kept because fitLessonPanel subtracts its height.
  m_toolBar = buildToolBar();
  layout->addWidget(m_toolBar);
  layout->addWidget(buildTopPanel(), 1);
  layout->addWidget(buildFieldPanel(), 2);
}

// Gives the lesson panel one third of the height left after the toolbar and the two gaps between
// the three panels; the field panel takes the rest. For a 600-pixel page, a 40-pixel toolbar and
// spacing 6: 600 − 40 − 12 = 548, and 548 / 3 = 182 pixels.
void EditorPage::fitLessonPanel(int pageHeight) {
  // A negative spacing, which leaves the gap to the style, is counted as zero here.
  const int spacing = std::max(0, layout()->spacing());
  const int panels = pageHeight - m_toolBar->sizeHint().height() - 2 * spacing;
  // Clamped at zero, so a very short page cannot produce a negative height.
  m_top->setFixedHeight(std::max(0, panels / 3));
}

// Must not arrive before buildLayout has created m_toolBar and m_top, which fitLessonPanel
// dereferences.
void EditorPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitLessonPanel(height());
}

// Toolbar row, left to right: file settings, the bold caption, a 12-pixel gap, find, import,
// overview and character table, then a stretch that pushes the dashboard button to the right edge.
QWidget* EditorPage::buildToolBar() {
  auto* bar = named(new QFrame(this), "ToolBarEditor");
  bar->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 2, 4, 2);
  // Icon size follows the display scale factor, and the same size is used for every toolbar
  // button.
  const double scale = getScaleFactor();
  const int size = toolBarIconSize(scale);
  m_fileSettings = toolButton(bar, "ToolButtonEditorFileSettings", FunctionIcon::FileSettings, size);
  m_caption = named(new QLabel(bar), "LabelEditorCaption");
  QFont bold = m_caption->font();
  bold.setBold(true);
  m_caption->setFont(bold);
  m_find = toolButton(bar, "ToolButtonEditorFind", FunctionIcon::Search, size);
  m_import = toolButton(bar, "ToolButton1", FunctionIcon::ImportCsv, size);
  m_overview = toolButton(bar, "ToolButton3", FunctionIcon::LessonOverview, size);
  m_characterTable = toolButton(bar, "ToolButtonEditorCharacterTable", FunctionIcon::CharacterTable, size);
  m_dashboard = toolButton(bar, "ToolButtonEditorDashboard", FunctionIcon::BackToDashboard, size);
  row->addWidget(m_fileSettings);
  row->addWidget(m_caption);
  row->addSpacing(12);
  row->addWidget(m_find);
  row->addWidget(m_import);
  row->addWidget(m_overview);
  row->addWidget(m_characterTable);
  row->addStretch(1);
  row->addWidget(m_dashboard);
  return bar;
}

// Builds the upper panel: the lesson group, a grid plus a column of lesson buttons, and to its
// right the navigation box and item buttons, in a 3:2 width ratio. m_top is the widget whose
// height fitLessonPanel fixes.
QWidget* EditorPage::buildTopPanel() {
  m_top = named(new QWidget(this), "PanelEditorTop");
  auto* row = new QHBoxLayout(m_top);
  row->setContentsMargins(4, 4, 4, 4);

  m_lessonGroup = named(new QGroupBox(m_top), "GroupBoxEditorLessons");
  auto* lessonRow = new QHBoxLayout(m_lessonGroup);
  m_grid = named(new QTableView(m_lessonGroup), "StringGridEditorLessons");
  // m_lessons must already exist here, because the grid takes it as its model.
  m_grid->setModel(m_lessons);
  // A whole row is selected at a time, only one row at once, and cells are not edited in place
  // through the view.
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_grid, GridTab::LeavesAtOnce);
  m_grid->setAlternatingRowColors(true);
  QPalette palette = m_grid->palette();
  palette.setColor(QPalette::AlternateBase, QColor(0xD7, 0xE4, 0xF2));
  m_grid->setPalette(palette);
  m_grid->verticalHeader()->hide();
  m_grid->setWordWrap(false);
  // The name column takes the free width and the count column fits its contents. The check column
  // is fixed at 28 pixels, and every section's minimum is set to that same 28.
  m_grid->horizontalHeader()->setSectionResizeMode(LessonTableModel::ColumnName, QHeaderView::Stretch);
  m_grid->horizontalHeader()->setSectionResizeMode(LessonTableModel::ColumnCount, QHeaderView::ResizeToContents);
  m_grid->horizontalHeader()->setSectionResizeMode(LessonTableModel::ColumnCheck, QHeaderView::Fixed);
  m_grid->horizontalHeader()->resizeSection(LessonTableModel::ColumnCheck, 28);
  m_grid->horizontalHeader()->setMinimumSectionSize(28);
  // Right-click emits customContextMenuRequested instead of showing a default menu, and m_gridMenu
  // is the popup for it. Its two actions start with no text because retranslate fills them by
  // position (0 = check all, 1 = uncheck all), so their order here must stay.
  m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
  m_gridMenu = named(new QMenu(m_grid), "PopupMenuEditorCheckLessons");
  named(m_gridMenu->addAction(QString()), "MenuItemCheckAll");
  named(m_gridMenu->addAction(QString()), "MenuItemUncheckAll");
  lessonRow->addWidget(m_grid, 1);

  auto* lessonButtons = new QVBoxLayout();
  const double scale = getScaleFactor();
  const int size = toolBarIconSize(scale);
  m_addLesson = toolButton(m_lessonGroup, "SpeedButtonEditorAddLesson", FunctionIcon::AddLesson, size);
  m_deleteLesson = toolButton(m_lessonGroup, "SpeedButtonEditorDeleteLesson", FunctionIcon::DeleteLessons, size);
  m_renameLesson = toolButton(m_lessonGroup, "SpeedButtonEditorRenameLesson", FunctionIcon::RenameLesson, size);
  m_splitLesson = toolButton(m_lessonGroup, "SpeedButtonEditorSplitLesson", FunctionIcon::SplitLesson, size);
  m_mergeLessons = toolButton(m_lessonGroup, "SpeedButtonEditorMergeLessons", FunctionIcon::MergeLessons, size);
  // Each lesson button is a square 6 pixels larger than its icon, for example 30 by 30 for a
  // 24-pixel icon. The stretch below keeps the button column at the top.
  for (QToolButton* button : {m_addLesson, m_deleteLesson, m_renameLesson, m_splitLesson, m_mergeLessons}) {
    button->setFixedSize(size + 6, size + 6);
    lessonButtons->addWidget(button);
  }
  lessonButtons->addStretch(1);
  lessonRow->addLayout(lessonButtons);
  row->addWidget(m_lessonGroup, 3);

  auto* right = new QVBoxLayout();
  m_navigation = named(new QGroupBox(m_top), "GroupBoxEditorNavigation");
  auto* navigation = new QVBoxLayout(m_navigation);
  auto* navigationRow = new QHBoxLayout();
  // Navigation buttons use the smaller icon size for the same scale factor.
  const int navigationSize = smallButtonIconSize(scale);
  m_start = toolButton(m_navigation, "SpeedButtonEditorStart", FunctionIcon::FirstItem, navigationSize);
  m_back = toolButton(m_navigation, "SpeedButton1", FunctionIcon::PreviousItem, navigationSize);
  m_trackBar = named(new QSlider(Qt::Horizontal, m_navigation), "TrackBarEditor");
  // A page and single step of 1 make each key press or click on the groove move exactly one
  // position.
  m_trackBar->setPageStep(1);
  m_trackBar->setSingleStep(1);
  m_trackBar->setTickPosition(QSlider::TicksBelow);
  m_trackBar->setRange(1, 100);
  m_forward = toolButton(m_navigation, "SpeedButton2", FunctionIcon::NextItem, navigationSize);
  m_end = toolButton(m_navigation, "SpeedButtonEditorEnd", FunctionIcon::LastItem, navigationSize);
  navigationRow->addWidget(m_start);
  navigationRow->addWidget(m_back);
  navigationRow->addWidget(m_trackBar, 1);
  navigationRow->addWidget(m_forward);
  navigationRow->addWidget(m_end);
  navigation->addLayout(navigationRow);
  m_navigationLabel = named(new QLabel(m_navigation), "LabelNavigation");
  QFont italic = m_navigationLabel->font();
  italic.setItalic(true);
  m_navigationLabel->setFont(italic);
  m_navigationLabel->setAlignment(Qt::AlignCenter);
  navigation->addWidget(m_navigationLabel);
  right->addWidget(m_navigation);

  // These push buttons get their texts in retranslate. The stretch after them keeps the navigation
  // box and both buttons at the top of the column.
  m_addNew = named(new QPushButton(m_top), "BitBtnEditorAddNew");
  m_addNew->setIcon(functionIcon(FunctionIcon::AddItem));
  m_deleteItem = named(new QPushButton(m_top), "BitBtnEditorDeleteVocabularyItem");
  m_deleteItem->setIcon(functionIcon(FunctionIcon::DeleteItem));
  right->addWidget(m_addNew);
  right->addWidget(m_deleteItem);
  right->addStretch(1);
  row->addLayout(right, 2);
  return m_top;
}

// Builds the lower panel: a hidden empty-state label above the field grid m_fields. The grid has
// captions in column 0, language 1 in column 1 and language 2 in column 2. Its rows are the
// language headers (0), vocabulary, synonyms and pronunciation (1–3), pronunciation files (4), and
// comment with picture (5).
QWidget* EditorPage::buildFieldPanel() {
  auto* bottom = named(new QWidget(this), "PanelEditorBottom");
  auto* bottomLayout = new QVBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  m_emptyState = named(new QLabel(bottom), "LabelEditorEmptyState");
  m_emptyState->setWordWrap(true);
  m_emptyState->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_emptyState->setMargin(24);
  QFont larger = m_emptyState->font();
  // The empty-state text is 1.2 times the normal point size, so 10 pt becomes 12 pt; the label
  // starts hidden.
  larger.setPointSizeF(larger.pointSizeF() * 1.2);
  m_emptyState->setFont(larger);
  m_emptyState->hide();
  bottomLayout->addWidget(m_emptyState);
  m_fields = named(new QWidget(bottom), "PanelEditor");
  // The field area paints its own palette background instead of showing the parent's.
  m_fields->setAutoFillBackground(true);
  bottomLayout->addWidget(m_fields);
  auto* grid = new QGridLayout(m_fields);
  grid->setContentsMargins(6, 4, 6, 6);

  // Fills the caller's label and icon member pointers through the references and returns the row
  // widget holding them, with the 20 by 12 icon left of the bold language name. Column 0 of row 0
  // stays empty above the captions.
  auto languageHeader = [this](QLabel*& label, QLabel*& icon, const char* labelName, const char* iconName) {
    auto* box = new QWidget(m_fields);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    icon = named(new QLabel(box), iconName);
    icon->setFixedSize(20, 12);
    label = named(new QLabel(box), labelName);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    line->addWidget(icon);
    line->addWidget(label, 1);
    return box;
  };
  grid->addWidget(languageHeader(m_language1, m_icon1, "LabelEditorLanguage1", "ImageEditorIconLanguage1"), 0, 1);
  grid->addWidget(languageHeader(m_language2, m_icon2, "LabelEditorLanguage2", "ImageEditorIconLanguage2"), 0, 2);

  m_captionVoc = named(new QLabel(m_fields), "LabelEditorVocItem");
  m_captionSynonyms = named(new QLabel(m_fields), "LabelEditorSynonyms");
  m_captionPronunciation = named(new QLabel(m_fields), "LabelEditorPronunciation");
  m_captionPronunciationFile = named(new QLabel(m_fields), "LabelEditorPronunciationFile");
  m_lang1Voc = memo(m_fields, "MemoEditorLang1Voc");
  m_lang2Voc = memo(m_fields, "MemoEditorLang2Voc");
  m_lang1Synonyms = memo(m_fields, "MemoEditorLang1Synonyms");
  m_lang2Synonyms = memo(m_fields, "MemoEditorLang2Synonyms");
  m_lang1Pronunciation = memo(m_fields, "MemoEditorLang1Pronunciation");
  m_lang2Pronunciation = memo(m_fields, "MemoEditorLang2Pronunciation");
  // Small minimum heights leave the picture row its 170 pixels on small windows.
  for (QPlainTextEdit* field : {m_lang1Voc, m_lang2Voc, m_lang1Synonyms, m_lang2Synonyms, m_lang1Pronunciation,
                                m_lang2Pronunciation})
    field->setMinimumHeight(40);
  const std::pair<QLabel*, std::pair<QPlainTextEdit*, QPlainTextEdit*>> memoRows[] = {
      {m_captionVoc, {m_lang1Voc, m_lang2Voc}},
      {m_captionSynonyms, {m_lang1Synonyms, m_lang2Synonyms}},
      {m_captionPronunciation, {m_lang1Pronunciation, m_lang2Pronunciation}},
  };
  int row = 1;
  // Each caption is right and top aligned so it lines up with the first line of its two fields.
  // These rows take grid rows 1 to 3, which leaves row at 4 for the file row.
  for (const auto& [caption, memos] : memoRows) {
    caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(caption, row, 0);
    grid->addWidget(memos.first, row, 1);
    grid->addWidget(memos.second, row, 2);
    ++row;
  }

  m_captionPronunciationFile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(m_captionPronunciationFile, row, 0);
  // Builds one pronunciation file row for language n: a line edit, a 32-pixel "..." select button,
  // play and stop. n becomes part of each object name, so n = 1 gives
  // "EditEditorLang1PronunciationFilename" and "SpeedButtonEditorPlay1". Each temporary QByteArray
  // lives until the end of its full expression, so constData stays valid while named copies it.
  auto fileRow = [this](QLineEdit*& field, QPushButton*& select, QToolButton*& play, QToolButton*& stop, int n) {
    auto* box = new QWidget(m_fields);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    const QByteArray number = QByteArray::number(n);
    field = named(new QLineEdit(box), QByteArray("EditEditorLang" + number + "PronunciationFilename").constData());
    select = named(new QPushButton(QStringLiteral("..."), box),
                   QByteArray("ButtonEditorSelectPronunciation" + number).constData());
    select->setFixedWidth(32);
    const int size = smallButtonIconSize(getScaleFactor());
    play = toolButton(box, QByteArray("SpeedButtonEditorPlay" + number).constData(), FunctionIcon::Play, size);
    stop = toolButton(box, QByteArray("SpeedButtonEditorStop" + number).constData(), FunctionIcon::Stop, size);
    line->addWidget(field, 1);
    line->addWidget(select);
    line->addWidget(play);
    line->addWidget(stop);
    return box;
  };
  grid->addWidget(fileRow(m_lang1PronunciationFile, m_selectPronunciation1, m_play1, m_stop1, 1), row, 1);
  grid->addWidget(fileRow(m_lang2PronunciationFile, m_selectPronunciation2, m_play2, m_stop2, 2), row, 2);
  ++row;

  // The comment block has its own nested grid. The caption, comment field and image file caption
  // each span three columns, and row 3 holds the file name, select and paste buttons. The block
  // goes into column 1 of row 5, beside the picture.
  auto* commentBlock = new QWidget(m_fields);
  auto* comment = new QGridLayout(commentBlock);
  comment->setContentsMargins(0, 0, 0, 0);
  m_captionComment = named(new QLabel(commentBlock), "LabelEditorComment");
  m_comment = memo(commentBlock, "MemoEditorComment");
  m_comment->setMinimumHeight(40);
  m_captionImageFile = named(new QLabel(commentBlock), "LabelEditorImageFile");
  m_imageFile = named(new QLineEdit(commentBlock), "EditEditorImageFilename");
  m_selectImage = named(new QPushButton(QStringLiteral("..."), commentBlock), "ButtonEditorSelectImage");
  m_selectImage->setFixedWidth(32);
  m_pasteImage = toolButton(commentBlock, "SpeedButtonGetImageFromClipboard", FunctionIcon::PasteImage,
                            smallButtonIconSize(getScaleFactor()));
  comment->addWidget(m_captionComment, 0, 0, 1, 3);
  comment->addWidget(m_comment, 1, 0, 1, 3);
  comment->addWidget(m_captionImageFile, 2, 0, 1, 3);
  comment->addWidget(m_imageFile, 3, 0);
  comment->addWidget(m_selectImage, 3, 1);
  comment->addWidget(m_pasteImage, 3, 2);
  grid->addWidget(commentBlock, row, 1);

  // The picture label is fixed at 170 by 170 and centered in a boxed frame with 2-pixel margins.
  m_pictureFrame = named(new QFrame(m_fields), "ShapeEditorImage");
  m_pictureFrame->setFrameShape(QFrame::Box);
  auto* pictureLayout = new QVBoxLayout(m_pictureFrame);
  pictureLayout->setContentsMargins(2, 2, 2, 2);
  m_picture = named(new QLabel(m_pictureFrame), "ImageEditor");
  m_picture->setFixedSize(170, 170);
  m_picture->setAlignment(Qt::AlignCenter);
  pictureLayout->addWidget(m_picture, 0, Qt::AlignCenter);
  grid->addWidget(m_pictureFrame, row, 2, Qt::AlignCenter);

  // Column 0 keeps the captions' natural width, while the two language columns share spare width
  // equally.
  for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, column == 0 ? 0 : 1);
  // The three memo rows and the picture row share spare height equally. Row 5 is never lower than
  // 180 pixels, so the framed 170-pixel picture fits.
  for (int r = 1; r <= 3; ++r) grid->setRowStretch(r, 1);
  grid->setRowMinimumHeight(5, 180);
  grid->setRowStretch(5, 1);
  return bottom;
}

// Sets every visible text, so all widgets from the build methods must exist first. Tooltips and
// labels come from tr, and the field captions come from the resource strings with a colon
// appended.
void EditorPage::retranslate() {
  m_fileSettings->setToolTip(tr("File settings"));
  m_caption->setText(tr("Editor"));
  m_find->setToolTip(tr("Find"));
  m_import->setToolTip(tr("Import vocabulary from a CSV file"));
  m_overview->setToolTip(tr("Lesson overview"));
  m_characterTable->setToolTip(tr("Character table"));
  m_dashboard->setToolTip(tr("back to dashboard"));
  m_lessonGroup->setTitle(tr("Lessons"));
  // Indices 0 and 1 follow the order in which buildTopPanel added the two actions.
  m_gridMenu->actions().at(0)->setText(tr("Check all lessons"));
  m_gridMenu->actions().at(1)->setText(tr("Uncheck all lessons"));
  m_addLesson->setToolTip(tr("Add lesson"));
  m_deleteLesson->setToolTip(tr("Delete selected lessons"));
  m_renameLesson->setToolTip(tr("Rename lesson"));
  m_splitLesson->setToolTip(tr("Split lesson"));
  m_mergeLessons->setToolTip(tr("Merge lessons"));
  m_navigation->setTitle(tr("Navigation"));
  m_start->setToolTip(tr("Go to start of lesson (F1)"));
  m_back->setToolTip(tr("Go back (F2)"));
  m_forward->setToolTip(tr("Go forward (F3)"));
  m_end->setToolTip(tr("Go to end of lesson (F4)"));
  m_addNew->setText(tr("Add new vocabulary item"));
  m_deleteItem->setText(tr("Delete vocabulary item"));
  for (QPushButton* button : {m_selectPronunciation1, m_selectPronunciation2})
    button->setToolTip(tr("Choose pronunciation file"));
  for (QToolButton* button : {m_play1, m_play2}) button->setToolTip(tr("Play pronunciation file"));
  for (QToolButton* button : {m_stop1, m_stop2}) button->setToolTip(tr("Stop playing"));
  m_selectImage->setToolTip(tr("Choose image file"));
  m_pasteImage->setToolTip(tr("Paste from clipboard into new image file"));

  const QString colon = QStringLiteral(":");
  m_captionVoc->setText(rs::rsmiscprefixvocabularyitem() + colon);
  m_captionSynonyms->setText(rs::rsmiscprefixsynonyms() + colon);
  m_captionPronunciation->setText(rs::rsmiscprefixpronunciation() + colon);
  m_captionPronunciationFile->setText(rs::rsmiscprefixpronunciationfile() + colon);
  m_captionComment->setText(rs::rsmiscprefixcomment() + colon);
  m_captionImageFile->setText(rs::rsmiscprefiximagefile() + colon);
}
