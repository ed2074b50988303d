// The dashboard's widgets and how they are laid out.
#include "dashboard/ui/dashboard_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/preferences.h"
#include "base/program_icons.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "dashboard/box_pictures.h"
#include "dashboard/calendar_picture.h"
#include "dashboard/picture_canvas.h"
#include "dashboard/ui/bitmap_list_delegate.h"
#include "dashboard/ui/lesson_grid.h"
#include "dialogs/ui/form_delete_statistics.h"
#include "dialogs/ui/form_file_settings.h"
#include "resources/resource_strings.h"

namespace {

// Colour of every other lesson row, set below as the grid palette's AlternateBase.
const QColor kAlternateRow(215, 228, 242);

// Makes an auto-raised tool button with the given object name and a square icon of `size` pixels;
// the parent owns it.
QToolButton* toolButton(const char* name, const QIcon& icon, int size, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  button->setIconSize(QSize(size, size));
  button->setAutoRaise(true);
  return button;
}

// The icon size is taken from the image's width as a square. With a null QImage, as for the box
// range buttons, it is 0, and the caller sets the real icon size afterwards.
QToolButton* toolButton(const char* name, const QImage& icon, QWidget* parent) {
  return toolButton(name, QIcon(QPixmap::fromImage(icon)), icon.width(), parent);
}

// The pictures on the right need a fixed width; the column takes just that
// much, on every screen and in every language, and the lesson grid the rest.
class NarrowestColumn final : public QWidget {
public:
  // The fixed horizontal policy stops the body layout from giving this column any extra width.
  explicit NarrowestColumn(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  // The width hint is the minimum width, so the column claims only what its widest fixed-size
  // child needs; the height hint is unchanged.
  QSize sizeHint() const override { return {minimumSizeHint().width(), QWidget::sizeHint().height()}; }
};

QLabel* label(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QGroupBox* groupBox(const char* name, QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QPixmap pixmap(const QImage& image) { return QPixmap::fromImage(image); }

}  // namespace

// m_scale is set in the initializer because every build helper sizes its icons with it. The tool
// bar is built first because menuClient below places m_toolBarClient and m_toolBarRight.
DashboardPage::DashboardPage(QWidget* parent) : QWidget(parent), m_scale(getScaleFactor()) {
  setObjectName(QStringLiteral("PageDashboard"));
  buildToolBar();

  auto* left = new QVBoxLayout;
  left->addWidget(buildTopRow());
  m_grid = new QTableWidget(0, kLessonColumns, this);
  m_grid->setObjectName(QStringLiteral("StringGridLessonsDashboard"));
  // The custom header draws an image per column from `images`. Columns 2 to 6 get number icons 0
  // to 4, column 7 small icon 14, and columns 8 to 11 the small icon with the same index as the
  // column.
  auto* header = new LessonGridHeader(m_grid);
  m_grid->setHorizontalHeader(header);
  for (int i = 0; i < 5; ++i) header->images[2 + i] = pixmap(numberIcon(i, scaledLength(m_scale, 16)));
  const int small = scaledLength(m_scale, 16);
  header->images[7] = pixmap(smallIcon(14, small));
  for (int c = 8; c <= 11; ++c) header->images[c] = pixmap(smallIcon(c, small));
  for (int c = 0; c < kLessonColumns; ++c) m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  m_grid->verticalHeader()->hide();
  // Selection covers whole rows, Shift and Ctrl extend it, and cells are never edited.
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_grid, GridTab::LeavesAtOnce);
  m_grid->setAlternatingRowColors(true);
  QPalette palette = m_grid->palette();
  palette.setColor(QPalette::AlternateBase, kAlternateRow);
  m_grid->setPalette(palette);
  // Column fitting cannot shrink a column below kMinimumLessonColumnWidth.
  m_grid->horizontalHeader()->setMinimumSectionSize(kMinimumLessonColumnWidth);
  m_grid->setItemDelegate(new ElidedTextHintDelegate(m_grid));
  m_grid->setTextElideMode(Qt::ElideRight);
  // The columns are fitted to the grid's width whenever it changes.
  m_grid->viewport()->installEventFilter(this);
  m_grid->setMouseTracking(true);
  // Every selection change refreshes the selection panel. This is why dashboard_show and
  // dashboard_switchDirection block the grid's signals while they trim the selection.
  connect(m_grid, &QTableWidget::itemSelectionChanged, this, &DashboardPage::dashboard_updateLessonSelection);
  // A double-click anywhere in the grid acts like the total-range button on the current selection.
  connect(m_grid, &QTableWidget::cellDoubleClicked, this,
          [this] { requestLearning(LearningButton::BoxTotalRange); });
  left->addWidget(m_grid, 1);
  left->addWidget(buildSelectionBox());

  auto* rightColumn = new NarrowestColumn(this);
  auto* right = new QVBoxLayout(rightColumn);
  right->setContentsMargins(0, 0, 0, 0);
  right->addWidget(buildRightColumn());
  right->addWidget(buildLowerRightPanel(), 1);

  auto* body = new QHBoxLayout;
  // The left part has stretch 1 and the right column 0, so all extra width goes to the lesson
  // grid.
  body->addLayout(left, 1);
  body->addWidget(rightColumn, 0);

  auto* menuClient = new QWidget(this);
  menuClient->setObjectName(QStringLiteral("PanelDashboardMenuClient"));
  // The tool row has a fixed height of 36 pixels times the scale.
  menuClient->setFixedHeight(scaledLength(m_scale, 36));
  auto* toolRow = new QHBoxLayout(menuClient);
  toolRow->setContentsMargins(0, 0, 0, 0);
  toolRow->addWidget(m_toolBarClient);
  toolRow->addStretch(1);
  toolRow->addWidget(m_toolBarRight);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 2, 4, 2);
  page->addWidget(menuClient);
  page->addLayout(body, 1);

  // The delete-statistics dialog is created once with the page as parent and reused each time the
  // menu entry is chosen.
  m_deleteStatistics = new TFormDeleteStatistics(this);
  // A single-shot timer restarts when started again while running, which is what turns mouse moves
  // into a pause-then-hint.
  m_pictureHintTimer.setSingleShot(true);
  m_pictureHintTimer.setInterval(kPictureHintDelay);
  connect(&m_pictureHintTimer, &QTimer::timeout, this, &DashboardPage::showPictureHint);

  // Texts and lists are filled last because they touch widgets from every build helper.
  setTexts();
  fillMethodAndQueryType();
}

void DashboardPage::buildToolBar() {
  const int size = toolBarIconSize(m_scale);
  m_toolBarClient = new QWidget(this);
  m_toolBarClient->setObjectName(QStringLiteral("ToolBarDashboardClient"));
  auto* client = new QHBoxLayout(m_toolBarClient);
  client->setContentsMargins(0, 0, 0, 0);
  m_editor = toolButton("ToolButtonDashboardEditor", functionIcon(FunctionIcon::EditVocabulary), size, m_toolBarClient);
  m_toolbox = toolButton("ToolButtonDashboardToolbox", functionIcon(FunctionIcon::Toolbox), size, m_toolBarClient);
  m_diary = toolButton("ToolButtonDashboardDiary", functionIcon(FunctionIcon::Diary), size, m_toolBarClient);
  m_search = toolButton("ToolButtonDashboardSearch", functionIcon(FunctionIcon::Search), size, m_toolBarClient);
  m_preview =
      toolButton("ToolButtonDashboardPreview", functionIcon(FunctionIcon::LessonOverview), size, m_toolBarClient);
  for (QToolButton* b : {m_editor, m_toolbox, m_diary, m_search, m_preview}) client->addWidget(b);

  m_toolboxMenu = new QMenu(this);
  m_toolboxMenu->setObjectName(QStringLiteral("DashboardDropdownMenu"));
  // Each entry is created with empty text; setTexts finds it by this object name and fills it in.
  const auto entry = [this](const char* name, const QIcon& icon, auto slot) {
    QAction* action = m_toolboxMenu->addAction(icon, QString());
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
  };
  entry("MenuItemFileSettings", functionIcon(FunctionIcon::FileSettings), [this] { Q_EMIT fileSettingsRequested(); });
  entry("MenuItemImportCSV", functionIcon(FunctionIcon::ImportCsv), [this] { Q_EMIT importCsvRequested(); });
  // Importing another trainer's file uses the same icon as the CSV import.
  entry("MenuItemImportForeign", functionIcon(FunctionIcon::ImportCsv), [this] { Q_EMIT importForeignRequested(); });
  entry("MenuItemExportCSV", functionIcon(FunctionIcon::ExportCsv), [this] { Q_EMIT exportRequested(1); });
  entry("MenuItemExportHTML", functionIcon(FunctionIcon::ExportHtml), [this] { Q_EMIT exportRequested(2); });
  entry("MenuItemPrint", functionIcon(FunctionIcon::Print), [this] { Q_EMIT exportRequested(3); });
  // The dialog runs modally. Whatever its outcome, the whole page is rebuilt afterwards so it
  // shows only the statistics that remain.
  entry("MenuItemDeleteStatistics", functionIcon(FunctionIcon::DeleteStatistics), [this] {
    m_deleteStatistics->exec();
    dashboard_update(-1);
  });
  m_toolbox->setMenu(m_toolboxMenu);
  // The arrow part opens the menu, and clicking the button itself also pops the menu up at the
  // mouse pointer, so both parts show the same entries.
  m_toolbox->setPopupMode(QToolButton::MenuButtonPopup);
  connect(m_toolbox, &QToolButton::clicked, this, [this] { m_toolboxMenu->popup(QCursor::pos()); });

  m_toolBarRight = new QWidget(this);
  m_toolBarRight->setObjectName(QStringLiteral("ToolBarDashboardRight"));
  auto* right = new QHBoxLayout(m_toolBarRight);
  right->setContentsMargins(0, 0, 0, 0);
  m_save = toolButton("ToolButtonDashboardSave", functionIcon(FunctionIcon::CloseFile), size, m_toolBarRight);
  right->addWidget(m_save);

  // A signal-to-signal connection: closing the file is left entirely to the main window.
  connect(m_save, &QToolButton::clicked, this, &DashboardPage::closeFileRequested);
  // The editor gets the topmost selected lesson, or "" when none is selected.
  connect(m_editor, &QToolButton::clicked, this, [this] { Q_EMIT editorRequested(firstSelectedLessonName()); });
  connect(m_diary, &QToolButton::clicked, this, &DashboardPage::diaryRequested);
  connect(m_search, &QToolButton::clicked, this, &DashboardPage::searchRequested);
  connect(m_preview, &QToolButton::clicked, this, &DashboardPage::lessonOverviewRequested);
}

QWidget* DashboardPage::buildTopRow() {
  auto* row = new QWidget(this);
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);

  m_directionBox = groupBox("GroupBoxLearningDirection", row);
  auto* direction = new QHBoxLayout(m_directionBox);
  m_icon1 = label("ImageDashboardIconLanguage1", m_directionBox);
  m_language1 = label("LabelDirLanguage1", m_directionBox);
  // The first direction icon is only a placeholder; dashboard_update sets the icon for the stored
  // direction.
  m_directionButton = toolButton("SpeedButtonDashboardDirection", smallIcon(0, scaledLength(m_scale, 28)), m_directionBox);
  m_directionButton->setAutoRaise(false);
  m_icon2 = label("ImageDashboardIconLanguage2", m_directionBox);
  m_language2 = label("LabelDirLanguage2", m_directionBox);
  direction->addWidget(m_icon1);
  direction->addWidget(m_language1);
  direction->addStretch(1);
  direction->addWidget(m_directionButton);
  direction->addStretch(1);
  direction->addWidget(m_language2);
  direction->addWidget(m_icon2);
  connect(m_directionButton, &QToolButton::clicked, this, &DashboardPage::dashboard_switchDirection);

  m_quickAccessBox = groupBox("GroupBoxQuickAccess", row);
  auto* quick = new QHBoxLayout(m_quickAccessBox);
  const int icon = scaledLength(m_scale, 24);
  m_qaAuto = toolButton("SpeedButtonQAAuto", learningIcon(10, icon), m_quickAccessBox);
  m_qaRandom = toolButton("SpeedButtonQARandom", learningIcon(9, icon), m_quickAccessBox);
  m_qaPepper = toolButton("SpeedButtonQAPepper", learningIcon(8, icon), m_quickAccessBox);
  for (QToolButton* b : {m_qaAuto, m_qaRandom, m_qaPepper}) {
    b->setAutoRaise(false);
    // Hidden in mixed direction, they keep their places, so the row does not reflow.
    QSizePolicy policy = b->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    b->setSizePolicy(policy);
    quick->addWidget(b);
  }
  // Quick access buttons go through the same requestLearning path as the selection buttons, and F5
  // to F7 reach them by clicking them.
  connect(m_qaAuto, &QToolButton::clicked, this, [this] { requestLearning(LearningButton::QAAuto); });
  connect(m_qaRandom, &QToolButton::clicked, this, [this] { requestLearning(LearningButton::QARandom); });
  connect(m_qaPepper, &QToolButton::clicked, this, [this] { requestLearning(LearningButton::QAPepper); });

  m_methodBox = groupBox("GroupBoxLearningMethod", row);
  m_method = new QComboBox(m_methodBox);
  m_method->setObjectName(QStringLiteral("ComboBoxLearningMethod"));
  (new QHBoxLayout(m_methodBox))->addWidget(m_method);
  m_queryTypeBox = groupBox("GroupBoxQueryType", row);
  m_queryType = new QComboBox(m_queryTypeBox);
  m_queryType->setObjectName(QStringLiteral("ComboBoxQueryType"));
  (new QHBoxLayout(m_queryTypeBox))->addWidget(m_queryType);
  // This is the same scaled 16 pixels that fillMethodAndQueryType uses for the entries' icons.
  for (QComboBox* combo : {m_method, m_queryType})
    combo->setIconSize(QSize(scaledLength(m_scale, 16), scaledLength(m_scale, 16)));

  // The query type reaches under the quick access buttons, so both lists keep
  // their whole width on the smallest window.
  grid->addWidget(m_directionBox, 0, 0, 1, 2);
  grid->addWidget(m_quickAccessBox, 0, 2);
  grid->addWidget(m_methodBox, 1, 0);
  grid->addWidget(m_queryTypeBox, 1, 1, 1, 2);
  // Only columns 0 and 1 stretch, so the quick access column keeps its natural width while the
  // direction box spans the two stretching columns.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return row;
}

QWidget* DashboardPage::buildSelectionBox() {
  m_selectionBox = groupBox("GroupBoxSelection", this);
  auto* layout = new QGridLayout(m_selectionBox);
  m_lessonsSelected = label("LabelDashboardLessonsSelected", m_selectionBox);
  m_limitTo30 = new QCheckBox(m_selectionBox);
  m_limitTo30->setObjectName(QStringLiteral("CheckBoxLimitTo30"));
  // Row 0 holds the count label over columns 0 to 3 and the limit box over 4 to 7. Row 1 holds the
  // buttons and row 2 their counts.
  layout->addWidget(m_lessonsSelected, 0, 0, 1, 4);
  layout->addWidget(m_limitTo30, 0, 4, 1, 4);
  const int icon = scaledLength(m_scale, 22);
  static const char* rangeNames[] = {"SpeedButtonBox1Range", "SpeedButtonBox2Range", "SpeedButtonBox3Range",
                                     "SpeedButtonBox4Range", "SpeedButtonBox5Range"};
  static const char* countNames[] = {"LabelDashboardCountBox1", "LabelDashboardCountBox2", "LabelDashboardCountBox3",
                                     "LabelDashboardCountBox4", "LabelDashboardCountBox5"};
  for (int i = 0; i < 5; ++i) {
    // Range buttons are created with a null image, so the icon size set next is their only sizing.
    // A scaled icon of 22 pixels gives a fixed 30-pixel button.
    m_boxRange[i] = toolButton(rangeNames[i], QImage(), m_selectionBox);
    m_boxRange[i]->setIconSize(QSize(icon, icon));
    m_boxRange[i]->setFixedSize(icon + 8, icon + 8);
    m_boxRange[i]->setAutoRaise(false);
    m_countBox[i] = label(countNames[i], m_selectionBox);
    m_countBox[i]->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_boxRange[i], 1, i, Qt::AlignCenter);
    layout->addWidget(m_countBox[i], 2, i);
    // Button i becomes Box1Range plus i, so the five box range values must stay consecutive in
    // LearningButton.
    const auto button = static_cast<LearningButton>(static_cast<int>(LearningButton::Box1Range) + i);
    connect(m_boxRange[i], &QToolButton::clicked, this, [this, button] { requestLearning(button); });
  }
  m_boxTotalRange = toolButton("SpeedButtonBoxTotalRange", QImage(), m_selectionBox);
  m_boxTotalRange->setIconSize(QSize(icon, icon));
  m_boxTotalRange->setFixedSize(icon + 8, icon + 8);
  m_boxTotalRange->setAutoRaise(false);
  m_countBoxTotal = label("LabelDashboardCountBoxTotal", m_selectionBox);
  m_countBoxTotal->setAlignment(Qt::AlignCenter);
  layout->addWidget(m_boxTotalRange, 1, 5, Qt::AlignCenter);
  layout->addWidget(m_countBoxTotal, 2, 5);
  m_selectionRandom = toolButton("SpeedButtonSelectionRandom", learningIcon(9, icon), m_selectionBox);
  m_selectionPepper = toolButton("SpeedButtonSelectionPepper", learningIcon(8, icon), m_selectionBox);
  for (QToolButton* b : {m_selectionRandom, m_selectionPepper}) {
    b->setFixedSize(icon + 8, icon + 8);
    b->setAutoRaise(false);
  }
  layout->addWidget(m_selectionRandom, 1, 6, Qt::AlignCenter);
  layout->addWidget(m_selectionPepper, 1, 7, Qt::AlignCenter);
  connect(m_boxTotalRange, &QToolButton::clicked, this, [this] { requestLearning(LearningButton::BoxTotalRange); });
  connect(m_selectionRandom, &QToolButton::clicked, this,
          [this] { requestLearning(LearningButton::SelectionRandom); });
  connect(m_selectionPepper, &QToolButton::clicked, this,
          [this] { requestLearning(LearningButton::SelectionPepper); });
  // Toggling the limit recomputes the selection only to refresh the five range buttons' hints;
  // counts and enabled states are left as they are.
  connect(m_limitTo30, &QCheckBox::toggled, this, [this] {
    const SelectionState state = computeSelection(m_table, selectedRows(), m_direction, m_limitTo30->isChecked());
    for (int i = 0; i < 5; ++i) m_boxRange[i]->setToolTip(state.boxRange[i].hint);
  });
  return m_selectionBox;
}

QWidget* DashboardPage::buildRightColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QHBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  m_topTabs = new QTabWidget(column);
  m_topTabs->setObjectName(QStringLiteral("PageControlDashboardTop"));
  m_calendar = label("ImageDashboardMultipleWeeks", m_topTabs);
  // The calendar has a fixed size, with mouse tracking and this page's event filter so its hints
  // follow the pointer.
  m_calendar->setFixedSize(kLastWeeksWidth, kLastWeeksHeight);
  m_calendar->setMouseTracking(true);
  m_calendar->installEventFilter(this);
  m_topTabs->addTab(m_calendar, QString());
  m_boxOverviewPage = new QWidget(m_topTabs);
  m_boxOverview = label("ImageBoxOverview", m_boxOverviewPage);
  m_boxOverview->setFixedSize(boxOverviewSize(m_scale));
  // The page and its image share one fixed size. The five buttons are children of the image label,
  // and placeBoxOverviewButtons positions them over it.
  m_boxOverviewPage->setFixedSize(boxOverviewSize(m_scale));
  static const char* allNames[] = {"SpeedButtonBox1All", "SpeedButtonBox2All", "SpeedButtonBox3All",
                                   "SpeedButtonBox4All", "SpeedButtonBox5All"};
  const int buttonSize = scaledLength(m_scale, 16);
  for (int i = 0; i < 5; ++i) {
    // Each button's icon is 2 pixels smaller than the button itself.
    m_boxAll[i] = toolButton(allNames[i], numberIcon(i, buttonSize - 2), m_boxOverview);
    m_boxAll[i]->setFixedSize(buttonSize, buttonSize);
    // As with the range buttons, Box1All to Box5All must be consecutive in LearningButton.
    const auto button = static_cast<LearningButton>(static_cast<int>(LearningButton::Box1All) + i);
    connect(m_boxAll[i], &QToolButton::clicked, this, [this, button] { requestLearning(button); });
  }
  placeBoxOverviewButtons();
  m_topTabs->addTab(m_boxOverviewPage, QString());
  layout->addWidget(m_topTabs, 0, Qt::AlignTop);

  auto* side = new QVBoxLayout;
  m_recentlyBox = groupBox("GroupBoxRecently", column);
  auto* recently = new QGridLayout(m_recentlyBox);
  const int icon = scaledLength(m_scale, 20);
  m_image24 = label("ImageDashboard24", m_recentlyBox);
  m_image72 = label("ImageDashboard72", m_recentlyBox);
  m_imageInQueue = label("ImageHowManyInQueue", m_recentlyBox);
  m_imageUnlearned = label("ImageHowManyUnlearned", m_recentlyBox);
  m_image24->setPixmap(functionPixmap(FunctionIcon::LearningTime24Hours, icon));
  m_image72->setPixmap(functionPixmap(FunctionIcon::LearningTime72Hours, icon));
  m_imageInQueue->setPixmap(functionPixmap(FunctionIcon::InQueue, icon));
  m_imageUnlearned->setPixmap(functionPixmap(FunctionIcon::Unlearned, icon));
  m_24hours = label("Label24hours", m_recentlyBox);
  m_72hours = label("Label72hours", m_recentlyBox);
  m_inQueue = label("LabelHowManyInQueue", m_recentlyBox);
  m_unlearned = label("LabelHowManyUnlearned", m_recentlyBox);
  // Each value sits right beside its icon; the clocks themselves tell the
  // span, so no caption stands between them that reads like part of the time.
  const std::pair<QLabel*, QLabel*> rows[] = {
      {m_image24, m_24hours}, {m_image72, m_72hours}, {m_imageInQueue, m_inQueue}, {m_imageUnlearned, m_unlearned}};
  // The values change with the direction; they must not change the column's
  // width, so their room is set once for a long time text.
  const int valueWidth = QFontMetrics(m_24hours->font()).horizontalAdvance(QStringLiteral("00 h 00 min 00 s"));
  // Icons keep their space when hidden. Values ignore their size hint but keep the minimum width
  // measured above, so a longer text never widens the column.
  for (int row = 0; row < 4; ++row) {
    QSizePolicy policy = rows[row].first->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    rows[row].first->setSizePolicy(policy);
    rows[row].second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rows[row].second->setMinimumWidth(valueWidth);
    recently->addWidget(rows[row].first, row, 0);
    recently->addWidget(rows[row].second, row, 1);
  }
  recently->setColumnStretch(1, 1);
  side->addWidget(m_recentlyBox);

  m_fileInfos = groupBox("GroupBoxFileInfos", column);
  auto* infos = new QGridLayout(m_fileInfos);
  // The captions get no object name; setTexts fills them directly through their members.
  m_titleCaption = new QLabel(m_fileInfos);
  m_authorCaption = new QLabel(m_fileInfos);
  m_title = label("LabelGroupBoxInfoTitle", m_fileInfos);
  m_author = label("LabelGroupBoxInfoAuthor", m_fileInfos);
  for (QLabel* l : {m_title, m_author}) {
    l->setWordWrap(true);
    // A long title wraps within the column instead of widening it.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  infos->addWidget(m_titleCaption, 0, 0, Qt::AlignTop);
  infos->addWidget(m_title, 0, 1);
  infos->addWidget(m_authorCaption, 1, 0, Qt::AlignTop);
  infos->addWidget(m_author, 1, 1);
  infos->setColumnStretch(1, 1);
  side->addWidget(m_fileInfos);
  // The stretch keeps both boxes at the top of the side column.
  side->addStretch(1);
  layout->addLayout(side, 1);
  return column;
}

QWidget* DashboardPage::buildLowerRightPanel() {
  m_informationBox = groupBox("GroupBoxInformationStatistics", this);
  auto* layout = new QVBoxLayout(m_informationBox);
  // Narrow margins leave the pie chart its whole width on the smallest window.
  layout->setContentsMargins(4, 4, 4, 4);
  m_progress = new QStackedWidget(m_informationBox);
  m_progress->setObjectName(QStringLiteral("NotebookLearningProgress"));
  layout->addWidget(m_progress);

  // Pages are added in the order empty file, one lesson, several lessons and not yet learned;
  // dashboard_refreshStatistics reads these indexes as PanelPage.
  auto* fileEmpty = new QWidget(m_progress);
  fileEmpty->setObjectName(QStringLiteral("PageFileEmpty"));
  auto* empty = new QGridLayout(fileEmpty);
  m_instructions = label("LabelFileEmptyShowInstructions", fileEmpty);
  m_instructions->setWordWrap(true);
  empty->addWidget(m_instructions, 0, 0, 1, 2);
  // The buttons these lines explain, with the icons they have in the tool bar.
  const int icon = toolBarIconSize(m_scale);
  // These three icons sit beside the three instruction texts that setTexts fills in the same
  // order: editor, CSV import and file settings.
  const FunctionIcon images[] = {FunctionIcon::EditVocabulary, FunctionIcon::ImportCsv, FunctionIcon::FileSettings};
  for (int i = 0; i < 3; ++i) {
    auto* image = new QLabel(fileEmpty);
    image->setPixmap(functionPixmap(images[i], icon));
    m_instructionTexts[i] = new QLabel(fileEmpty);
    m_instructionTexts[i]->setWordWrap(true);
    empty->addWidget(image, i + 1, 0, Qt::AlignTop);
    empty->addWidget(m_instructionTexts[i], i + 1, 1);
  }
  empty->setColumnStretch(1, 1);
  // Stretching row 4, below the last instruction, keeps the lines packed at the top.
  empty->setRowStretch(4, 1);
  m_progress->addWidget(fileEmpty);

  auto* one = new QWidget(m_progress);
  one->setObjectName(QStringLiteral("PageOneLessonSelected"));
  auto* oneLayout = new QVBoxLayout(one);
  oneLayout->setContentsMargins(0, 0, 0, 0);
  m_oneLessonTabs = new QTabWidget(one);
  m_oneLessonTabs->setObjectName(QStringLiteral("PageControlOneLesson"));
  m_pieSingle = label("ImageBoxOverviewSingle", m_oneLessonTabs);
  m_pieSingle->setFixedSize(boxPieSize(m_scale));
  m_oneLessonTabs->addTab(m_pieSingle, QString());
  m_lessonStatisticsList = new QListWidget(m_oneLessonTabs);
  m_lessonStatisticsList->setObjectName(QStringLiteral("ListBoxLessonStatistics"));
  // The delegate keeps a reference to m_statisticsBitmaps, a member that lives as long as the
  // page, and the list widget owns the delegate. With uniform item sizes, every row takes the size
  // of one bitmap.
  m_lessonStatisticsList->setItemDelegate(new BitmapListDelegate(m_statisticsBitmaps, m_lessonStatisticsList));
  m_lessonStatisticsList->setUniformItemSizes(true);
  m_oneLessonTabs->addTab(m_lessonStatisticsList, QString());
  m_tilesArea = new QScrollArea(m_oneLessonTabs);
  // The tiles picture scrolls inside its area and gets mouse tracking and the event filter for its
  // hints, like the calendar.
  m_tiles = label("ImageOneLessonBoxesImage", m_tilesArea);
  m_tiles->setMouseTracking(true);
  m_tiles->installEventFilter(this);
  m_tilesArea->setWidget(m_tiles);
  m_oneLessonTabs->addTab(m_tilesArea, QString());
  oneLayout->addWidget(m_oneLessonTabs);
  m_progress->addWidget(one);

  auto* multiple = new QWidget(m_progress);
  multiple->setObjectName(QStringLiteral("PageMultipleLessonsSelected"));
  auto* multipleLayout = new QVBoxLayout(multiple);
  multipleLayout->setContentsMargins(0, 0, 0, 0);
  m_multipleTabs = new QTabWidget(multiple);
  m_pieMultiple = label("ImageBoxOverviewMultiple", m_multipleTabs);
  m_pieMultiple->setFixedSize(boxPieSize(m_scale));
  m_multipleTabs->addTab(m_pieMultiple, QString());
  multipleLayout->addWidget(m_multipleTabs);
  m_progress->addWidget(multiple);

  auto* notLearned = new QWidget(m_progress);
  notLearned->setObjectName(QStringLiteral("PageNotYetLearned"));
  auto* notLearnedLayout = new QVBoxLayout(notLearned);
  m_methodsCaption = label("LabelNotYetLearned", notLearned);
  m_methodsCaption->setWordWrap(true);
  // Rich text is needed for the bold headings that setTexts builds, which is why it escapes every
  // translated part.
  m_methodsCaption->setTextFormat(Qt::RichText);
  notLearnedLayout->addWidget(m_methodsCaption);
  notLearnedLayout->addStretch(1);
  m_progress->addWidget(notLearned);
  return m_informationBox;
}
