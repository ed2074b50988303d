#include "dashboard/ui/dashboard_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/helper_functions.h"
#include "base/preferences.h"
#include "base/program_icons.h"
#include "base/ui/function_icons.h"
#include "base/ui/grid_tab_keys.h"
#include "dashboard/box_pictures.h"
#include "dashboard/calendar_picture.h"
#include "dashboard/language_icon.h"
#include "dashboard/picture_canvas.h"
#include "dashboard/statistics_list.h"
#include "dashboard/ui/bitmap_list_delegate.h"
#include "dashboard/ui/lesson_grid.h"
#include "data/database.h"
#include "data/file_infos.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "dialogs/ui/form_delete_statistics.h"
#include "dialogs/ui/form_file_settings.h"
#include "editing/ui/editor_page.h"
#include "resources/resource_strings.h"

namespace {

const QColor kAlternateRow(215, 228, 242);

QToolButton* toolButton(const char* name, const QIcon& icon, int size, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  button->setIconSize(QSize(size, size));
  button->setAutoRaise(true);
  return button;
}

QToolButton* toolButton(const char* name, const QImage& icon, QWidget* parent) {
  return toolButton(name, QIcon(QPixmap::fromImage(icon)), icon.width(), parent);
}

// The pictures on the right need a fixed width; the column takes just that
// much, on every screen and in every language, and the lesson grid the rest.
class NarrowestColumn final : public QWidget {
public:
  explicit NarrowestColumn(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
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

DashboardPage::DashboardPage(QWidget* parent) : QWidget(parent), m_scale(getScaleFactor()) {
  setObjectName(QStringLiteral("PageDashboard"));
  buildToolBar();

  auto* left = new QVBoxLayout;
  left->addWidget(buildTopRow());
  m_grid = new QTableWidget(0, kLessonColumns, this);
  m_grid->setObjectName(QStringLiteral("StringGridLessonsDashboard"));
  auto* header = new LessonGridHeader(m_grid);
  m_grid->setHorizontalHeader(header);
  for (int i = 0; i < 5; ++i) header->images[2 + i] = pixmap(numberIcon(i, scaledLength(m_scale, 16)));
  const int small = scaledLength(m_scale, 16);
  header->images[7] = pixmap(smallIcon(14, small));
  for (int c = 8; c <= 11; ++c) header->images[c] = pixmap(smallIcon(c, small));
  for (int c = 0; c < kLessonColumns; ++c) m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  m_grid->verticalHeader()->hide();
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridTabKeys_install(m_grid, GridTab::LeavesAtOnce);
  m_grid->setAlternatingRowColors(true);
  QPalette palette = m_grid->palette();
  palette.setColor(QPalette::AlternateBase, kAlternateRow);
  m_grid->setPalette(palette);
  m_grid->horizontalHeader()->setMinimumSectionSize(kMinimumLessonColumnWidth);
  m_grid->setItemDelegate(new ElidedTextHintDelegate(m_grid));
  m_grid->setTextElideMode(Qt::ElideRight);
  // The columns are fitted to the grid's width whenever it changes.
  m_grid->viewport()->installEventFilter(this);
  m_grid->setMouseTracking(true);
  connect(m_grid, &QTableWidget::itemSelectionChanged, this, &DashboardPage::dashboard_updateLessonSelection);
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
  body->addLayout(left, 1);
  body->addWidget(rightColumn, 0);

  auto* menuClient = new QWidget(this);
  menuClient->setObjectName(QStringLiteral("PanelDashboardMenuClient"));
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

  m_deleteStatistics = new TFormDeleteStatistics(this);
  m_pictureHintTimer.setSingleShot(true);
  m_pictureHintTimer.setInterval(kPictureHintDelay);
  connect(&m_pictureHintTimer, &QTimer::timeout, this, &DashboardPage::showPictureHint);

  setTexts();
  fillMethodAndQueryType();
}

DashboardPage::~DashboardPage() = default;

LearningChoices DashboardPage::learningChoices() const {
  return {m_method->currentIndex() == 1 ? LearningMethod::Patience : LearningMethod::Classic,
          m_queryType->currentIndex() == 1 ? QueryType::QuickCheck : QueryType::Keyboard};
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
  const auto entry = [this](const char* name, const QIcon& icon, auto slot) {
    QAction* action = m_toolboxMenu->addAction(icon, QString());
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
  };
  entry("MenuItemFileSettings", functionIcon(FunctionIcon::FileSettings), [this] { Q_EMIT fileSettingsRequested(); });
  entry("MenuItemImportCSV", functionIcon(FunctionIcon::ImportCsv), [this] { Q_EMIT importCsvRequested(); });
  entry("MenuItemExportCSV", functionIcon(FunctionIcon::ExportCsv), [this] { Q_EMIT exportRequested(1); });
  entry("MenuItemExportHTML", functionIcon(FunctionIcon::ExportHtml), [this] { Q_EMIT exportRequested(2); });
  entry("MenuItemPrint", functionIcon(FunctionIcon::Print), [this] { Q_EMIT exportRequested(3); });
  entry("MenuItemDeleteStatistics", functionIcon(FunctionIcon::DeleteStatistics), [this] {
    m_deleteStatistics->exec();
    dashboard_update(-1);
  });
  m_toolbox->setMenu(m_toolboxMenu);
  m_toolbox->setPopupMode(QToolButton::MenuButtonPopup);
  connect(m_toolbox, &QToolButton::clicked, this, [this] { m_toolboxMenu->popup(QCursor::pos()); });

  m_toolBarRight = new QWidget(this);
  m_toolBarRight->setObjectName(QStringLiteral("ToolBarDashboardRight"));
  auto* right = new QHBoxLayout(m_toolBarRight);
  right->setContentsMargins(0, 0, 0, 0);
  m_save = toolButton("ToolButtonDashboardSave", functionIcon(FunctionIcon::CloseFile), size, m_toolBarRight);
  right->addWidget(m_save);

  connect(m_save, &QToolButton::clicked, this, &DashboardPage::closeFileRequested);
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
  for (QComboBox* combo : {m_method, m_queryType})
    combo->setIconSize(QSize(scaledLength(m_scale, 16), scaledLength(m_scale, 16)));

  // The query type reaches under the quick access buttons, so both lists keep
  // their whole width on the smallest window.
  grid->addWidget(m_directionBox, 0, 0, 1, 2);
  grid->addWidget(m_quickAccessBox, 0, 2);
  grid->addWidget(m_methodBox, 1, 0);
  grid->addWidget(m_queryTypeBox, 1, 1, 1, 2);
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
  layout->addWidget(m_lessonsSelected, 0, 0, 1, 4);
  layout->addWidget(m_limitTo30, 0, 4, 1, 4);
  const int icon = scaledLength(m_scale, 22);
  static const char* rangeNames[] = {"SpeedButtonBox1Range", "SpeedButtonBox2Range", "SpeedButtonBox3Range",
                                     "SpeedButtonBox4Range", "SpeedButtonBox5Range"};
  static const char* countNames[] = {"LabelDashboardCountBox1", "LabelDashboardCountBox2", "LabelDashboardCountBox3",
                                     "LabelDashboardCountBox4", "LabelDashboardCountBox5"};
  for (int i = 0; i < 5; ++i) {
    m_boxRange[i] = toolButton(rangeNames[i], QImage(), m_selectionBox);
    m_boxRange[i]->setIconSize(QSize(icon, icon));
    m_boxRange[i]->setFixedSize(icon + 8, icon + 8);
    m_boxRange[i]->setAutoRaise(false);
    m_countBox[i] = label(countNames[i], m_selectionBox);
    m_countBox[i]->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_boxRange[i], 1, i, Qt::AlignCenter);
    layout->addWidget(m_countBox[i], 2, i);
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
  m_calendar->setFixedSize(kLastWeeksWidth, kLastWeeksHeight);
  m_calendar->setMouseTracking(true);
  m_calendar->installEventFilter(this);
  m_topTabs->addTab(m_calendar, QString());
  m_boxOverviewPage = new QWidget(m_topTabs);
  m_boxOverview = label("ImageBoxOverview", m_boxOverviewPage);
  m_boxOverview->setFixedSize(boxOverviewSize(m_scale));
  m_boxOverviewPage->setFixedSize(boxOverviewSize(m_scale));
  static const char* allNames[] = {"SpeedButtonBox1All", "SpeedButtonBox2All", "SpeedButtonBox3All",
                                   "SpeedButtonBox4All", "SpeedButtonBox5All"};
  const int buttonSize = scaledLength(m_scale, 16);
  for (int i = 0; i < 5; ++i) {
    m_boxAll[i] = toolButton(allNames[i], numberIcon(i, buttonSize - 2), m_boxOverview);
    m_boxAll[i]->setFixedSize(buttonSize, buttonSize);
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

  auto* fileEmpty = new QWidget(m_progress);
  fileEmpty->setObjectName(QStringLiteral("PageFileEmpty"));
  auto* empty = new QGridLayout(fileEmpty);
  m_instructions = label("LabelFileEmptyShowInstructions", fileEmpty);
  m_instructions->setWordWrap(true);
  empty->addWidget(m_instructions, 0, 0, 1, 2);
  // The buttons these lines explain, with the icons they have in the tool bar.
  const int icon = toolBarIconSize(m_scale);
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
  m_lessonStatisticsList->setItemDelegate(new BitmapListDelegate(m_statisticsBitmaps, m_lessonStatisticsList));
  m_lessonStatisticsList->setUniformItemSizes(true);
  m_oneLessonTabs->addTab(m_lessonStatisticsList, QString());
  m_tilesArea = new QScrollArea(m_oneLessonTabs);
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
  m_methodsCaption->setTextFormat(Qt::RichText);
  notLearnedLayout->addWidget(m_methodsCaption);
  notLearnedLayout->addStretch(1);
  m_progress->addWidget(notLearned);
  return m_informationBox;
}

void DashboardPage::setTexts() {
  m_instructions->setText(rs::rsdashboardinstructions());
  m_instructionTexts[0]->setText(rs::rsdashboardinstructionseditor());
  m_instructionTexts[1]->setText(rs::rsdashboardinstructionscsvimport());
  m_instructionTexts[2]->setText(rs::rsdashboardinstructionsfilesettings());
  m_image24->setToolTip(rs::rsmisclearningtime24hours());
  m_image72->setToolTip(rs::rsmisclearningtime72hours());
  m_imageInQueue->setToolTip(rs::rsmischowmanyinqueue());
  m_imageUnlearned->setToolTip(rs::rsmischowmanyunlearned());

  for (QAction* action : m_toolboxMenu->actions()) {
    if (action->objectName() == QLatin1String("MenuItemFileSettings")) action->setText(rs::rsdashboardpopupfilesettings());
    if (action->objectName() == QLatin1String("MenuItemImportCSV")) action->setText(rs::rsdashboardpopupimportcsv());
    if (action->objectName() == QLatin1String("MenuItemExportCSV")) action->setText(rs::rsdashboardpopupexportcsv());
    if (action->objectName() == QLatin1String("MenuItemExportHTML")) action->setText(rs::rsdashboardpopupexporthtml());
    if (action->objectName() == QLatin1String("MenuItemPrint")) action->setText(rs::rsdashboardpopupprint());
    if (action->objectName() == QLatin1String("MenuItemDeleteStatistics"))
      action->setText(rs::rsdashboardpopupdeletestatistics());
  }

  m_save->setToolTip(tr("Close vocabulary file"));
  m_editor->setToolTip(tr("Edit vocabulary"));
  m_toolbox->setToolTip(tr("Toolbox"));
  m_diary->setToolTip(tr("Diary"));
  m_search->setToolTip(tr("Search"));
  m_preview->setToolTip(tr("Lesson overview"));
  m_directionBox->setTitle(tr("Learning direction"));
  m_directionButton->setToolTip(tr("click to change learning direction"));
  m_methodBox->setTitle(tr("Learning method"));
  m_queryTypeBox->setTitle(tr("Query type"));
  m_quickAccessBox->setTitle(tr("Quick access"));
  m_selectionBox->setTitle(tr("Selection"));
  m_limitTo30->setText(tr("30 vocabulary items max"));
  m_recentlyBox->setTitle(tr("Recently"));
  m_fileInfos->setTitle(tr("File information"));
  m_titleCaption->setText(tr("Title:"));
  m_authorCaption->setText(tr("Author:"));
  m_topTabs->setTabText(0, tr("Last weeks"));
  m_topTabs->setTabText(1, tr("Box overview"));
  m_oneLessonTabs->setTabText(0, tr("Box overview"));
  m_oneLessonTabs->setTabText(1, tr("Statistics"));
  m_oneLessonTabs->setTabText(2, tr("Boxes"));
  m_multipleTabs->setTabText(0, tr("Box overview"));
  m_methodsCaption->setText(
      // What to do comes first; how the methods work follows.
      QStringLiteral("<p><b>%1</b></p><p>%2</p><p><b>%3</b></p><p>%4</p><p>%5</p><p><b>%6</b></p><p>%7</p><p>%8</p>")
          .arg(rs::rsdashboardnotyetlearned().toHtmlEscaped(),
               tr("You can choose between two learning methods and two query types:").toHtmlEscaped(),
               tr("Learning method").toHtmlEscaped(),
               tr("Classic: The vocabulary is repeated in a loop until all words are entered correctly.").toHtmlEscaped(),
               tr("Patience: You have to enter a word correctly four times. This method takes longer than the classic "
                  "method and is suitable for learning new words.")
                   .toHtmlEscaped(),
               tr("Query type").toHtmlEscaped(), tr("Keyboard: You have to enter the complete answer.").toHtmlEscaped(),
               tr("Quick check: You don't have to enter the answer. After reading the correct answer you have to rate "
                  "if your (thought) answer was correct or wrong.")
                   .toHtmlEscaped()));
}

void DashboardPage::fillMethodAndQueryType() {
  const int icon = scaledLength(m_scale, 16);
  const auto fill = [icon](QComboBox* combo, const QString& first, int firstIcon, const QString& second,
                           int secondIcon) {
    if (combo->count() == 2) {
      combo->setItemText(0, first);
      combo->setItemText(1, second);
    } else {
      combo->clear();
      combo->addItem(pixmap(learningIcon(firstIcon, icon)), first);
      combo->addItem(pixmap(learningIcon(secondIcon, icon)), second);
      combo->setCurrentIndex(0);
    }
    const QFontMetrics metrics(combo->font());
    combo->setFixedWidth(std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)) + 70);
  };
  fill(m_method, rs::rsmisclearningmethodclassic(), 0, rs::rsmisclearningmethodpatience(), 1);
  fill(m_queryType, rs::rsmiscquerytypekeyboard(), 15, rs::rsmiscquerytypequickcheck(), 14);
  // The query type falls back to the preference at every update.
  m_queryType->setCurrentIndex(readPreferenceFlag(QString::fromLatin1(pref::QuickCheckQueryTypeAtStart)) ? 1 : 0);
}

void DashboardPage::dashboard_show(int direction) {
  Q_EMIT pageRequested();
  Q_EMIT statusTextChanged(0, db_getFileName());
  setTexts();

  // Only the current row stays selected; the lesson list starts on its pie chart.
  {
    const QSignalBlocker blocker(m_grid);
    selectOnlyRow(m_grid->currentRow());
  }
  m_lessonStatistics.clear();
  m_statisticsBitmaps.clear();
  m_lessonStatisticsList->clear();
  m_oneLessonTabs->setCurrentIndex(0);

  const QString key = QStringLiteral("LastDirection");
  if (direction >= 1 && direction <= 3) {
    db_setSetting(key, QString::number(direction));
  } else {
    const QString stored = db_getSetting(key);
    if (stored != QLatin1String("2") && stored != QLatin1String("3")) db_setSetting(key, QStringLiteral("1"));
  }
  dashboard_update(-1);
}

void DashboardPage::dashboard_update(int) {
  // One repaint at the end instead of one per changed control.
  setUpdatesEnabled(false);
  m_scale = getScaleFactor();

  m_direction = normalizedDirection(db_getSetting(QStringLiteral("LastDirection")));
  const int directionIndex = m_direction.toInt() - 1;
  m_directionButton->setIcon(pixmap(smallIcon(directionIndex, scaledLength(m_scale, 28))));

  TLessonTable table(kLessonColumns);
  db_fillLessonTable(table, false);
  db_fillLessonStatistics(table, m_direction);
  fillGrid(table);

  dashboard_showBoxOverview();
  Q_EMIT vocabularyCountChanged();

  m_languageName1 = getLanguageDescription(true);
  m_languageName2 = getLanguageDescription(false);
  m_language1->setText(m_languageName1);
  m_language2->setText(m_languageName2);
  const TSettings settings = db_createSettingsRecord();
  const QColor background = m_directionBox->palette().color(QPalette::Window);
  for (auto [image, text] : {std::pair{m_icon1, settings.IconLanguage1}, std::pair{m_icon2, settings.IconLanguage2}}) {
    QImage icon(20, 12, QImage::Format_RGB32);
    convertTextToImage(icon, text, background, 20, 12);
    image->setPixmap(pixmap(icon));
  }

  dashboard_updateLessonSelection();
  setTexts();
  fillMethodAndQueryType();
  fillRecently();
  fillFileInformation(settings);
  drawCalendar();
  setUpdatesEnabled(true);
  Q_EMIT layoutRequested();
}

void DashboardPage::fillGrid(const TLessonTable& table) {
  m_table = table;
  const QSignalBlocker blocker(m_grid);
  const bool hadRows = m_grid->rowCount() > 0;
  m_grid->setRowCount(table.rowCount());
  QFont bold = m_grid->font();
  bold.setBold(true);
  const QString hints[] = {rs::rsdashboardtotalunlearned(), rs::rsdashboardtotalnumber(), rs::rsdashboardtotaltime(),
                           rs::rsdashboardlearnedlasttime(), rs::rsdashboardlearnedlasttimedaysago()};
  for (int c = 7; c <= 11; ++c) m_grid->horizontalHeaderItem(c)->setToolTip(hints[c - 7]);
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int c = 0; c < kLessonColumns; ++c) {
      QTableWidgetItem* item = m_grid->item(row, c);
      if (!item) {
        item = new QTableWidgetItem;
        if (c >= 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c >= 2 && c <= 6) item->setFont(bold);
        if (c >= 7) item->setToolTip(hints[c - 7]);
        m_grid->setItem(row, c, item);
      }
      item->setText(shownText(table.cell(c, row)));
    }
  }
  // A file that just got lessons starts with the first one selected.
  if ((!hadRows || m_grid->selectedRanges().isEmpty()) && table.rowCount() > 0 &&
      m_grid->selectionModel()->selectedRows().isEmpty()) {
    selectOnlyRow(0);
  }
  measureLessonColumns();
}

void DashboardPage::measureLessonColumns() {
  m_grid->resizeColumnsToContents();
  m_naturalColumnWidths.assign(kLessonColumns, kMinimumLessonColumnWidth);
  for (int c = 0; c < kLessonColumns; ++c)
    m_naturalColumnWidths[static_cast<size_t>(c)] = std::max(kMinimumLessonColumnWidth, m_grid->columnWidth(c));
  fitLessonColumns();
}

void DashboardPage::fitLessonColumns() {
  if (m_naturalColumnWidths.empty()) return;
  // About sixteen characters of a name stay readable before other columns give way:
  // the name tells the lessons apart, the times can be read in the hint.
  const int nameMinimum = QFontMetrics(m_grid->font()).horizontalAdvance(QString(16, QLatin1Char('n')));
  const std::vector<int> widths =
      fitLessonColumnWidths(m_naturalColumnWidths, m_grid->viewport()->width(), nameMinimum);
  for (int c = 0; c < kLessonColumns; ++c)
    if (m_grid->columnWidth(c) != widths[static_cast<size_t>(c)]) m_grid->setColumnWidth(c, widths[static_cast<size_t>(c)]);
}

void DashboardPage::updateLessonGridLayout(int fontSize, const QString& fontFamily, int rowHeight) {
  QFont font = m_grid->font();
  font.setPointSize(fontSize > 0 ? fontSize : QApplication::font().pointSize());
  m_grid->setFont(font);
  m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  QFont names = font;
  names.setFamily(fontFamily == QLatin1String("default") || fontFamily.isEmpty() ? QApplication::font().family()
                                                                                  : fontFamily);
  for (int row = 0; row < m_grid->rowCount(); ++row)
    if (QTableWidgetItem* item = m_grid->item(row, 0)) item->setFont(names);
  measureLessonColumns();
}

// Independent of the keyboard modifiers held at the moment, unlike selectRow.
void DashboardPage::selectOnlyRow(int row) {
  QItemSelectionModel* selection = m_grid->selectionModel();
  if (row < 0 || row >= m_grid->rowCount()) {
    selection->clearSelection();
    return;
  }
  const QModelIndex index = m_grid->model()->index(row, 0);
  selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DashboardPage::applyButton(QToolButton* button, const ButtonState& state) {
  button->setVisible(state.visible);
  button->setEnabled(state.enabled);
  button->setToolTip(state.hint);
}

void DashboardPage::placeBoxOverviewButtons() {
  for (int i = 0; i < 5; ++i) m_boxAll[i]->move(boxOverviewButtonPosition(i, m_boxAll[i]->size(), m_scale));
}

void DashboardPage::dashboard_showBoxOverview() {
  const BoxOverviewState state = computeBoxOverview(m_table, m_direction);
  QImage image;
  dashboard_drawBoxOverview(image, state.counts, m_scale);
  m_boxOverview->setFixedSize(image.size());
  m_boxOverview->setPixmap(pixmap(image));
  placeBoxOverviewButtons();
  for (int i = 0; i < 5; ++i) applyButton(m_boxAll[i], state.boxAll[i]);
  applyButton(m_qaAuto, state.qaAuto);
  applyButton(m_qaRandom, state.qaRandom);
  applyButton(m_qaPepper, state.qaPepper);
  const PanelPage page = m_table.rowCount() == 0 ? PanelPage::FileEmpty : PanelPage::OneLessonSelected;
  m_progress->setCurrentIndex(static_cast<int>(page));
  m_informationBox->setTitle(panelCaption(page));
}

std::vector<int> DashboardPage::selectedRows() const {
  std::vector<int> rows;
  for (const QTableWidgetSelectionRange& range : m_grid->selectedRanges())
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) rows.push_back(row);
  return rows;
}

QStringList DashboardPage::selectedLessonNames() const {
  QStringList names;
  for (const int row : selectedRows()) names << m_table.cell(0, row);
  return names;
}

QString DashboardPage::currentLessonName() const {
  const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
  if (ranges.isEmpty()) return {};
  // The range holding the current cell is the one being worked on.
  const int current = m_grid->currentRow();
  for (const QTableWidgetSelectionRange& range : ranges)
    if (current >= range.topRow() && current <= range.bottomRow()) return m_table.cell(0, range.topRow());
  return m_table.cell(0, ranges.last().topRow());
}

QString DashboardPage::firstSelectedLessonName() const {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return {};
  return m_table.cell(0, *std::min_element(rows.begin(), rows.end()));
}

void DashboardPage::dashboard_updateLessonSelection() {
  const SelectionState state = computeSelection(m_table, selectedRows(), m_direction, m_limitTo30->isChecked());
  m_lessonsSelected->setText(state.label);
  const int icon = scaledLength(m_scale, 22);
  for (int i = 0; i < 5; ++i) {
    m_boxRange[i]->setIcon(state.buttonImages ? QIcon(pixmap(numberIcon(i, icon))) : QIcon());
    applyButton(m_boxRange[i], state.boxRange[i]);
    m_countBox[i]->setText(QString::number(state.boxSums[i]));
  }
  m_boxTotalRange->setIcon(state.buttonImages ? QIcon(pixmap(numberIcon(5, icon))) : QIcon());
  applyButton(m_boxTotalRange, state.boxTotalRange);
  applyButton(m_selectionRandom, state.selectionRandom);
  applyButton(m_selectionPepper, state.selectionPepper);
  m_countBoxTotal->setText(QString::number(state.totalSum));
  dashboard_showSelectionStatistics();
}

void DashboardPage::dashboard_showSelectionStatistics() {
  std::vector<int> rows = selectedRows();
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  const int n = static_cast<int>(rows.size());
  const PanelPage page = selectionPanelPage(n, db_isStatisticsEmpty(), db_isVocabularyEmpty());
  m_progress->setCurrentIndex(static_cast<int>(page));
  m_informationBox->setTitle(panelCaption(page));
  if (page == PanelPage::OneLessonSelected) {
    fillOneLessonPage();
  } else if (page == PanelPage::MultipleLessonsSelected) {
    BoxCounts sums{};
    for (const int row : rows)
      for (int i = 0; i < 5; ++i) sums[i] += cellNumber(m_table, 2 + i, row);
    QImage image;
    dashboard_drawBoxPie(sums, image, m_scale);
    m_pieMultiple->setPixmap(pixmap(image));
  }
}

void DashboardPage::fillOneLessonPage() {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  const int row = *std::min_element(rows.begin(), rows.end());
  const int items = cellNumber(m_table, 1, row);
  const int phases = cellNumber(m_table, 8, row);
  BoxCounts counts{};
  for (int i = 0; i < 5; ++i) counts[i] = cellNumber(m_table, 2 + i, row);
  QImage pie;
  dashboard_drawBoxPie(counts, pie, m_scale);
  m_pieSingle->setPixmap(pixmap(pie));

  const OneLessonTabs tabs = oneLessonTabs(items, phases);
  m_oneLessonTabs->setTabVisible(2, tabs.boxes);
  const std::int64_t lessonId = db_getLessonID(m_table.cell(0, row));
  if (tabs.boxes) {
    m_lessonItems.clear();
    if (!isMixedDirection(m_direction))
      db_loadVocabularyStatisticsOfLesson(lessonId, m_direction.toInt(), m_lessonItems);
    QImage tiles;
    const int width = std::max(lessonTilesMinimumWidth(m_scale), m_tilesArea->viewport()->width());
    dashboard_drawLessonTiles(tiles, m_lessonItems, width, m_scale);
    m_tiles->setPixmap(pixmap(tiles));
    m_tiles->resize(tiles.size());
  }
  if (!tabs.statistics) {
    if (m_oneLessonTabs->currentIndex() == 1) m_oneLessonTabs->setCurrentIndex(0);
    m_oneLessonTabs->setTabVisible(1, false);
  } else {
    m_oneLessonTabs->setTabVisible(1, true);
    m_lessonStatistics.clear();
    db_loadStatisticsOfLesson(lessonId, m_direction, m_lessonStatistics);
    // The list may be hidden behind another tab: its own width is not yet known.
    const int width = std::max(scaledLength(m_scale, 370), m_oneLessonTabs->width() - 30);
    listbox_createBitmaps(m_lessonStatistics, m_statisticsBitmaps, QSize(width, kStatisticsListItemHeight), true,
                          m_scale);
    m_lessonStatisticsList->clear();
    for (size_t i = 0; i < m_statisticsBitmaps.size(); ++i) m_lessonStatisticsList->addItem(QString());
    Q_EMIT layoutRequested();
  }
  if (!tabs.boxes && m_oneLessonTabs->currentIndex() == 2) m_oneLessonTabs->setCurrentIndex(0);
}

void DashboardPage::dashboard_refreshStatistics() {
  const auto page = static_cast<PanelPage>(m_progress->currentIndex());
  if (page == PanelPage::OneLessonSelected || page == PanelPage::MultipleLessonsSelected)
    dashboard_showSelectionStatistics();
}

void DashboardPage::dashboard_switchDirection() {
  m_direction = nextDirection(m_direction);
  m_directionButton->setIcon(pixmap(smallIcon(m_direction.toInt() - 1, scaledLength(m_scale, 28))));
  db_setSetting(QStringLiteral("LastDirection"), m_direction);
  {
    const QSignalBlocker blocker(m_grid);
    selectOnlyRow(m_grid->currentRow());
  }
  dashboard_update(-1);
}

void DashboardPage::fillRecently() {
  m_24hours->setText(db_getLearningTime(m_direction, 1));
  m_72hours->setText(db_getLearningTime(m_direction, 3));
  if (isMixedDirection(m_direction)) {
    m_imageInQueue->hide();
    m_imageUnlearned->hide();
    m_inQueue->clear();
    m_unlearned->clear();
    return;
  }
  const int direction = m_direction.toInt();
  const int inQueue = db_countInQueue(direction);
  m_imageInQueue->show();
  m_imageUnlearned->show();
  m_inQueue->setText(QString::number(inQueue));
  QPalette palette = m_inQueue->palette();
  palette.setColor(QPalette::WindowText, inQueue >= 30 ? QColor(Qt::red) : QColor(Qt::black));
  m_inQueue->setPalette(palette);
  m_unlearned->setText(formatUnlearnedText(direction));
}

void DashboardPage::fillFileInformation(const TSettings& settings) {
  const bool hidden = readPreferenceFlag(QString::fromLatin1(pref::DashboardDontShowFileInformation));
  m_fileInfos->setVisible(!hidden);
  m_title->setText(shownText(settings.Title));
  m_author->setText(shownText(settings.Author));
}

void DashboardPage::drawCalendar() {
  const LastWeeksStatistics statistics = loadDayStatisticsLastWeeks();
  m_days = statistics.days;
  QImage image;
  dashboard_drawLastWeeks(image, m_days, statistics.maximum);
  m_calendar->setPixmap(pixmap(image));
}

void DashboardPage::requestLearning(LearningButton button) {
  std::vector<int> rows = selectedRows();
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::optional<LearningRequest> request =
      learningRequestFor(button, static_cast<int>(rows.size()), m_limitTo30->isChecked());
  if (!request) return;
  request->lesson = currentLessonName();
  request->lessons = selectedLessonNames();
  Q_EMIT learningRequested(*request);
}

bool DashboardPage::handleFunctionKey(int key) {
  QToolButton* button = key == 116 ? m_qaAuto : key == 117 ? m_qaRandom : key == 118 ? m_qaPepper : nullptr;
  if (!button) return false;
  if (isVisible() && button->isVisible() && button->isEnabled()) button->click();
  return true;
}

void DashboardPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setTexts();
    fillMethodAndQueryType();
  }
  QWidget::changeEvent(event);
}

QString DashboardPage::pictureHint(const QWidget* picture, const QPoint& at) {
  if (picture == m_calendar) return lastWeeksHint(at.x(), at.y(), m_days);
  const int count = static_cast<int>(m_lessonItems.size());
  const int tile = lessonTileAt(at.x(), at.y(), count, m_scale);
  if (tile < 0) return {};
  TVocabularyItem item;
  db_loadVocabularyItem(m_lessonItems[tile].VocabularyID, item);
  return lessonTileHintText(tile, count,
                            {m_lessonItems[tile], m_languageName1, m_languageName2, item.Language1, item.Language2});
}

void DashboardPage::showPictureHint() {
  if (!m_hintPicture || !m_hintPicture->isVisible()) return;
  const QString hint = pictureHint(m_hintPicture, m_hintPosition);
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(m_hintPicture->mapToGlobal(m_hintPosition), hint, m_hintPicture);
}

bool DashboardPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_grid->viewport() && event->type() == QEvent::Resize) fitLessonColumns();
  if (watched == m_calendar || watched == m_tiles) {
    if (event->type() == QEvent::MouseMove) {
      m_hintPicture = static_cast<QWidget*>(watched);
      m_hintPosition = static_cast<QMouseEvent*>(event)->position().toPoint();
      m_pictureHintTimer.start();
    } else if (event->type() == QEvent::Leave) {
      m_pictureHintTimer.stop();
      QToolTip::hideText();
    }
  }
  return QWidget::eventFilter(watched, event);
}
