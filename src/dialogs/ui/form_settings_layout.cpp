// Builds the widgets of the program settings dialog.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "base/ui/icon_theme.h"
#include "controls/ui/file_action_list_view.h"
#include "dialogs/ui/form_settings.h"
#include "dialogs/ui/help_image.h"

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression. The template keeps the concrete type, so a QToolButton* stays a QToolButton*
// without a cast.
template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Each font's name drawn in that font: grey behind the selected one.
class FontNameDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Every row has this height whatever the font, which matches the list's setUniformItemSizes. A
  // large font and a small font get rows of equal height.
  static constexpr int kItemHeight = 36;

  // Paints the whole row itself and never calls the base paint. The selection therefore shows only
  // as the grey fill, and the style draws no highlight or focus frame.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    // Saving and restoring the painter means the font and pen set here do not carry over to the
    // next item.
    painter->save();
    painter->fillRect(option.rect, selected ? QColor(200, 200, 200) : QColor(Qt::white));
    const QString family = index.data().toString();
    QFont font(family);
    // When the view's font is sized in pixels, pointSize() returns -1, so 10 points is used
    // instead.
    font.setPointSize(option.font.pointSize() > 0 ? option.font.pointSize() : 10);
    painter->setFont(font);
    painter->setPen(Qt::black);
    // drawText places the baseline at the given point, so adding the ascent puts the tops of the
    // glyphs at the row's top edge.
    painter->drawText(option.rect.topLeft() + QPoint(0, QFontMetrics(font).ascent()), family);
    painter->restore();
  }
  // Keeps the width the style computes for the text and replaces only the height.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
  }
};

// autoExclusive unchecks the other checkable buttons that share the parent panel. The Expanding
// policy and the 40-pixel minimum make each button fill the panel's width.
QToolButton* pageButton(QWidget* parent, const char* name, const char* icon) {
  auto* button = named(new QToolButton(parent), name);
  button->setCheckable(true);
  button->setAutoExclusive(true);
  button->setIcon(themeIcon(icon));
  button->setIconSize(QSize(24, 24));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMinimumHeight(40);
  return button;
}

// An auto-raised, non-checkable tool button has no frame until the mouse is over it.
QToolButton* smallButton(QWidget* parent, const char* name, const QIcon& icon) {
  auto* button = named(new QToolButton(parent), name);
  button->setIcon(icon);
  button->setIconSize(QSize(22, 22));
  button->setAutoRaise(true);
  return button;
}

// Created without a parent; QStackedWidget::addWidget reparents the page, so the notebook owns it.
QWidget* page(const char* name) {
  auto* widget = named(new QWidget, name);
  return widget;
}

}  // namespace

// Places a fixed 190-pixel panel (page buttons at the top, OK and Cancel at the bottom) to the
// left of the stacked pages. The notebook's stretch factor of 1 gives it all extra width.
void TFormSettings::buildLayout() {
  auto* panel = named(new QFrame(this), "Panel1");
  panel->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(6, 6, 6, 6);
  m_pageButtons = new QButtonGroup(this);
  // The column's order differs from the page order (the dashboard page came later).
  struct ButtonInfo {
    const char* name;
    const char* icon;
    Page page;
  };
  // Each entry holds a button's object name, its theme icon and the Page value it selects.
  const ButtonInfo buttons[] = {{"SpeedButtonGeneral", "preferences-system", PageGeneral},
                                {"SpeedButtonDashboard", "x-office-presentation", PageDashboard},
                                {"SpeedButtonLearning", "accessories-dictionary", PageLearning},
                                {"SpeedButtonFavorites", "starred", PageFavorites},
                                {"SpeedButtonFont", "preferences-desktop-font", PageFont},
                                {"SpeedButtonGroups", "folder", PageGroups}};
  for (const ButtonInfo& info : buttons) {
    QToolButton* button = pageButton(panel, info.name, info.icon);
    // m_pageButton is indexed by Page value, not by position in the column. The dashboard button
    // therefore sits at index PageDashboard even though it is second in the column.
    m_pageButton[static_cast<size_t>(info.page)] = button;
    // The group's id for each button is also its Page value.
    m_pageButtons->addButton(button, info.page);
    column->addWidget(button);
    // All six page buttons call the same slot.
    connect(button, &QToolButton::clicked, this, &TFormSettings::SpeedButtonClick);
  }
  // The stretch pushes OK and Cancel to the bottom of the panel.
  column->addStretch();
  m_ok = named(new QPushButton(this), "BitBtnOK");
  m_ok->setIcon(themeIcon("object-select-symbolic"));
  // OK is the default button, so Enter triggers it. Cancel is kept from becoming the Enter target
  // even when it has focus.
  m_ok->setDefault(true);
  m_cancel = named(new QPushButton(this), "BitBtnCancel");
  m_cancel->setIcon(themeIcon("process-stop"));
  m_cancel->setAutoDefault(false);
  column->addWidget(m_ok);
  column->addWidget(m_cancel);
  panel->setFixedWidth(190);

  m_notebook = named(new QStackedWidget(this), "Notebook");
  // Stack indexes follow the order of these calls: general 0, learning 1, favorites 2, font 3,
  // dashboard 4, groups 5.
  m_notebook->addWidget(buildGeneralPage());
  m_notebook->addWidget(buildLearningPage());
  m_notebook->addWidget(buildFavoritesPage());
  m_notebook->addWidget(buildFontPage());
  m_notebook->addWidget(buildDashboardPage());
  m_notebook->addWidget(buildGroupsPage());

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(panel);
  layout->addWidget(m_notebook, 1);

  connect(m_ok, &QPushButton::clicked, this, &TFormSettings::BitBtnOKClick);
  // Cancel rejects the dialog directly, while OK goes through BitBtnOKClick.
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A three-column grid: the label, the input, and the help sign where a row has one.
QWidget* TFormSettings::buildGeneralPage() {
  QWidget* general = page("PageGeneral");
  auto* grid = new QGridLayout(general);
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(14);
  m_labelLanguages = named(new QLabel(general), "LabelDirectoryLanguageFiles");
  m_languagesDirectory = named(new QLineEdit(general), "EditLanguagesDirectory");
  // The dialog's own eventFilter receives the events of the directory edit.
  m_languagesDirectory->installEventFilter(this);
  m_selectLanguagesDirectory = named(new QPushButton(QStringLiteral("..."), general), "ButtonSelectLanguagesDirectory");
  m_selectLanguagesDirectory->setFixedWidth(36);
  // autoDefault is off so that focusing the "..." button does not move the Enter target away from
  // OK.
  m_selectLanguagesDirectory->setAutoDefault(false);
  auto* directory = new QHBoxLayout;
  directory->addWidget(m_languagesDirectory, 1);
  directory->addWidget(m_selectLanguagesDirectory);

  m_labelSound = named(new QLabel(general), "LabelSound");
  m_deactivateSound = named(new QCheckBox(general), "CheckBoxDeactivateSound");
  m_labelStartingBox = named(new QLabel(general), "LabelStartingBox");
  m_startingBox = named(new QComboBox(general), "ComboBoxStartingBox");
  // Item index i stands for box i + 1, so index 0 is "1" and index 4 is "5".
  for (int box = 1; box <= 5; ++box) m_startingBox->addItem(QString::number(box));
  m_startingBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_labelUpdates = named(new QLabel(general), "LabelUpdates");
  m_updates = named(new QCheckBox(general), "CheckBoxUpdates");
  m_labelFavorites = named(new QLabel(general), "LabelFavorites");
  m_noFavInfos = named(new QCheckBox(general), "CheckBoxNoFavInfos");
  m_labelStatusUpdates = named(new QLabel(general), "LabelStatusUpdates");
  m_showStatusUpdates = named(new QCheckBox(general), "CheckBoxShowStatusUpdates");
  m_labelRenameLessons = named(new QLabel(general), "LabelRenameLessonsYMD");
  m_renameLessons = named(new QCheckBox(general), "CheckBoxRenameLessonsYMD");
  const char* helpNames[] = {"ImageHelpLanguages", "ImageHelpSound", "ImageHelpStartingBox", "ImageHelpUpdates",
                             "ImageHelpFavorites"};
  // helpNames[i] is read for every index of m_helpImages, in grid row order. The array needs at
  // least that many names.
  for (size_t i = 0; i < m_helpImages.size(); ++i)
    m_helpImages[i] = makeHelpImage(general, QString::fromLatin1(helpNames[i]));

  // row++ on the last widget of each row moves to the next row. Rows 0 to 4 have a help sign in
  // column 2; rows 5 and 6 have none.
  int row = 0;
  grid->addWidget(m_labelLanguages, row, 0);
  grid->addLayout(directory, row, 1);
  grid->addWidget(m_helpImages[0], row++, 2);
  grid->addWidget(m_labelSound, row, 0);
  grid->addWidget(m_deactivateSound, row, 1);
  grid->addWidget(m_helpImages[1], row++, 2);
  grid->addWidget(m_labelStartingBox, row, 0);
  grid->addWidget(m_startingBox, row, 1, Qt::AlignLeft);
  grid->addWidget(m_helpImages[2], row++, 2);
  grid->addWidget(m_labelUpdates, row, 0);
  grid->addWidget(m_updates, row, 1);
  grid->addWidget(m_helpImages[3], row++, 2);
  grid->addWidget(m_labelFavorites, row, 0);
  grid->addWidget(m_noFavInfos, row, 1);
  grid->addWidget(m_helpImages[4], row++, 2);
  grid->addWidget(m_labelStatusUpdates, row, 0);
  grid->addWidget(m_showStatusUpdates, row++, 1);
  grid->addWidget(m_labelRenameLessons, row, 0);
  grid->addWidget(m_renameLessons, row++, 1);
  grid->setColumnStretch(1, 1);
  // After the seven rows, row is 7. This empty row takes the spare height, so the settings stay at
  // the top.
  grid->setRowStretch(row, 1);
  connect(m_selectLanguagesDirectory, &QPushButton::clicked, this,
          &TFormSettings::ButtonSelectLanguagesDirectoryClick);
  return general;
}

// A single column: five option boxes, then the pronunciation combo, then the query-type radio
// pair. The combo gets no items here.
QWidget* TFormSettings::buildLearningPage() {
  QWidget* learning = page("PageLearning");
  auto* layout = new QVBoxLayout(learning);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(10);
  m_dontShowPreview = named(new QCheckBox(learning), "CheckBoxDontShowPreview");
  m_acceptSynonyms = named(new QCheckBox(learning), "CheckBoxAcceptSynonyms");
  m_commentAfterInput = named(new QCheckBox(learning), "CheckBoxCommentAfterInput");
  m_ignoreCase = named(new QCheckBox(learning), "CheckBoxIgnoreUpperLowerCase");
  m_deactivateCountdown = named(new QCheckBox(learning), "CheckBoxDeactivateCountdown");
  for (QCheckBox* box : {m_dontShowPreview, m_acceptSynonyms, m_commentAfterInput, m_ignoreCase, m_deactivateCountdown})
    layout->addWidget(box);
  layout->addSpacing(12);
  m_labelPronunciation = named(new QLabel(learning), "LabelPronunciationOptions");
  m_pronunciation = named(new QComboBox(learning), "ComboBoxPronunciationOptions");
  layout->addWidget(m_labelPronunciation);
  layout->addWidget(m_pronunciation, 0, Qt::AlignLeft);
  layout->addSpacing(12);
  m_labelQueryType = named(new QLabel(learning), "LabelQueryTypeAtStart");
  m_keyboard = named(new QRadioButton(learning), "RadioButtonKeyboard");
  m_quickCheck = named(new QRadioButton(learning), "RadioButtonQuickCheck");
  // Both radio buttons share a parent and are auto-exclusive, so checking quick check unchecks
  // keyboard. Keyboard is the starting choice.
  m_keyboard->setChecked(true);
  layout->addWidget(m_labelQueryType);
  layout->addWidget(m_keyboard);
  layout->addWidget(m_quickCheck);
  layout->addStretch();
  return learning;
}

QWidget* TFormSettings::buildFavoritesPage() {
  QWidget* favorites = page("PageFavorites");
  auto* layout = new QHBoxLayout(favorites);
  layout->setContentsMargins(16, 16, 16, 16);
  // The table starts with no rows and two columns. Only one whole row can be selected at a time.
  m_favorites = named(new QTableWidget(0, 2, favorites), "StringGridFavorites");
  m_favorites->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_favorites->setSelectionMode(QAbstractItemView::SingleSelection);
  m_favorites->verticalHeader()->hide();
  m_favorites->horizontalHeader()->setStretchLastSection(true);
  // With AnyKeyPressed, typing on a selected cell starts editing it without a double click.
  m_favorites->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
  gridTabKeys_install(m_favorites, GridTab::StepsThroughCells);
  auto* buttons = named(new QFrame(favorites), "PanelFavorites");
  auto* column = new QVBoxLayout(buttons);
  column->setContentsMargins(0, 0, 0, 0);
  m_favMoveUp = smallButton(buttons, "SpeedButtonFavMoveUp", functionIcon(FunctionIcon::MoveUp));
  m_favUseFilename = smallButton(buttons, "SpeedButtonFavUseFilename", functionIcon(FunctionIcon::UseCurrentFile));
  m_favMoveDown = smallButton(buttons, "SpeedButtonFavMoveDown", functionIcon(FunctionIcon::MoveDown));
  m_favSelectFile = smallButton(buttons, "SpeedButtonFavSelectFile", functionIcon(FunctionIcon::ChooseFile));
  m_favAdd = smallButton(buttons, "SpeedButtonFavAdd", functionIcon(FunctionIcon::InsertRow));
  m_favDelete = smallButton(buttons, "SpeedButtonFavDelete", functionIcon(FunctionIcon::ClearLine));
  // The buttons stack top to bottom in this order above a stretch.
  for (QToolButton* button : {m_favMoveUp, m_favUseFilename, m_favMoveDown, m_favSelectFile, m_favAdd, m_favDelete})
    column->addWidget(button);
  column->addStretch();
  layout->addWidget(m_favorites, 1);
  layout->addWidget(buttons);
  connect(m_favMoveUp, &QToolButton::clicked, this, &TFormSettings::SpeedButtonFavMoveUpClick);
  connect(m_favUseFilename, &QToolButton::clicked, this, &TFormSettings::SpeedButtonFavUseFilenameClick);
  connect(m_favMoveDown, &QToolButton::clicked, this, &TFormSettings::SpeedButtonFavMoveDownClick);
  connect(m_favSelectFile, &QToolButton::clicked, this, &TFormSettings::SpeedButtonFavSelectFileClick);
  connect(m_favAdd, &QToolButton::clicked, this, &TFormSettings::SpeedButtonFavAddClick);
  connect(m_favDelete, &QToolButton::clicked, this, &TFormSettings::SpeedButtonFavDeleteClick);
  return favorites;
}

// The size combo sits in row 0, the font list in row 1, the example in row 2 and the standard-font
// box in row 3, all in column 1.
QWidget* TFormSettings::buildFontPage() {
  QWidget* font = page("PageFont");
  auto* layout = new QGridLayout(font);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setVerticalSpacing(10);
  m_labelFontSize = named(new QLabel(font), "LabelFontSize");
  m_fontSize = named(new QComboBox(font), "ComboBoxFontSize");
  // "(default)" is translated while the dialog lives; the list follows its width.
  m_fontSize->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_labelFont = named(new QLabel(font), "LabelFont");
  m_fonts = named(new QListWidget(font), "ListBoxFonts");
  // The delegate is parented to the list and is deleted with it.
  m_fonts->setItemDelegate(new FontNameDelegate(m_fonts));
  m_fonts->setUniformItemSizes(true);
  m_fontExample = named(new QLabel(font), "LabelFontExample");
  m_fontExample->setMinimumHeight(48);
  m_useStandardFont = named(new QCheckBox(font), "CheckBoxUseStandardFont");
  layout->addWidget(m_labelFontSize, 0, 0);
  layout->addWidget(m_fontSize, 0, 1, Qt::AlignLeft);
  layout->addWidget(m_labelFont, 1, 0, Qt::AlignTop);
  layout->addWidget(m_fonts, 1, 1);
  layout->addWidget(m_fontExample, 2, 1);
  layout->addWidget(m_useStandardFont, 3, 1);
  layout->setColumnStretch(1, 1);
  // Row 1, the font list, takes all spare height.
  layout->setRowStretch(1, 1);
  // A font chosen with the arrow keys shows in the example as a clicked one does.
  connect(m_fonts, &QListWidget::itemSelectionChanged, this, &TFormSettings::ListBoxFontsClick);
  return font;
}

// A single checkbox kept at the top by a stretch.
QWidget* TFormSettings::buildDashboardPage() {
  QWidget* dashboard = page("PageDashboard");
  auto* layout = new QVBoxLayout(dashboard);
  layout->setContentsMargins(16, 16, 16, 16);
  m_dontShowFileInformation = named(new QCheckBox(dashboard), "CheckBoxDontShowFileInformation");
  layout->addWidget(m_dontShowFileInformation);
  layout->addStretch();
  return dashboard;
}

// The group selector and its add and remove buttons sit in a top row. The file list is in the
// middle, and the save button with its wrapping info text is at the bottom.
QWidget* TFormSettings::buildGroupsPage() {
  QWidget* groups = page("PageGroups");
  auto* layout = new QVBoxLayout(groups);
  layout->setContentsMargins(16, 16, 16, 16);
  m_labelGroups = named(new QLabel(groups), "LabelGroups");
  m_groups = named(new QComboBox(groups), "ComboBoxGroups");
  m_groups->setMinimumWidth(260);
  m_addGroup = smallButton(groups, "SpeedButtonAddGroup", themeIcon("list-add"));
  m_removeGroup = smallButton(groups, "SpeedButtonRemoveGroup", themeIcon("list-remove"));
  auto* top = new QHBoxLayout;
  top->addWidget(m_labelGroups);
  top->addWidget(m_groups);
  top->addWidget(m_addGroup);
  top->addWidget(m_removeGroup);
  top->addStretch();
  m_groupFiles = named(new TFileActionListView(groups), "FileActionListView1");
  m_saveGroup = named(new QPushButton(groups), "BitBtnSaveGroup");
  m_saveGroup->setIcon(themeIcon("document-save"));
  m_saveGroup->setAutoDefault(false);
  m_saveGroupInfo = named(new QLabel(groups), "LabelSaveGroupInfo");
  m_saveGroupInfo->setWordWrap(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_saveGroup);
  bottom->addWidget(m_saveGroupInfo, 1);
  layout->addLayout(top);
  // The file list takes all spare height.
  layout->addWidget(m_groupFiles, 1);
  layout->addLayout(bottom);
  // activated fires only when the user picks an entry, not when code changes the current index.
  // Filling or setting the combo therefore does not call ComboBoxGroupsSelect.
  connect(m_groups, &QComboBox::activated, this, &TFormSettings::ComboBoxGroupsSelect);
  connect(m_addGroup, &QToolButton::clicked, this, &TFormSettings::SpeedButtonAddGroupClick);
  connect(m_removeGroup, &QToolButton::clicked, this, &TFormSettings::SpeedButtonRemoveGroupClick);
  connect(m_saveGroup, &QPushButton::clicked, this, &TFormSettings::BitBtnSaveGroupClick);
  return groups;
}
