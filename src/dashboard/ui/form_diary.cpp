/*
 * A modal diary dialog with a month view and a year view of learning time. On the month page,
 * arrow buttons and two combos choose a month index and a year index; reloadMonth loads that
 * month's daily durations and redraws its picture, and hover and clicks on the picture, caught by
 * eventFilter, mark a day and load its statistics into a list of bitmaps. The year page draws a
 * heatmap by days and tiles by months for the year in its own combo, and clicking a month switches
 * back to the month page. Each showEvent resets this state, and done releases the day bitmaps.
 */
#include "dashboard/ui/form_diary.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/formatting.h"
#include "base/preferences.h"
#include "base/ui/icon_theme.h"
#include "base/program_icons.h"
#include "dashboard/picture_canvas.h"
#include "dashboard/statistics_list.h"
#include "dashboard/ui/bitmap_list_delegate.h"

namespace {

// Index of the total-time header icon among the dashboard's small icons.
constexpr int kTotalTimeIcon = 9;
// Unscaled width of the day list and of its bitmaps, scaled through truncatedLength.
constexpr int kDayListWidth = 370;

// Makes a flat, auto-raising tool button with a theme icon and an object name.
QToolButton* speedButton(const char* name, const char* icon, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(themeIcon(icon));
  button->setAutoRaise(true);
  return button;
}

QLabel* namedLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// Mouse tracking lets MouseMove reach the event filter without a button held, which the month
// hover needs.
QLabel* picture(const char* name, QWidget* parent) {
  QLabel* label = namedLabel(name, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setMouseTracking(true);
  return label;
}

}  // namespace

// Metrics are taken from m_scale here and again in showEvent, where the scale is read fresh.
TFormDiary::TFormDiary(QWidget* parent, Clock clock) : QDialog(parent), m_clock(std::move(clock)) {
  setObjectName(QStringLiteral("FormDiary"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  m_metrics = DiaryMetrics::forScale(m_scale);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControlDiary"));
  m_monthPage = buildMonthPage();
  m_yearPage = buildYearPage();
  m_pages->addTab(m_monthPage, QString());
  m_pages->addTab(m_yearPage, QString());
  layout->addWidget(m_pages);
  // A page never shown counts its parts as hidden, so the window would widen
  // the first time the year view is chosen; counted from the start, both
  // pages share one size.
  for (QWidget* part : m_pages->findChildren<QWidget*>()) {
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
  }
  // Only the year page needs drawing when it is shown; yearTabShown sets it to the month page's
  // year first.
  connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
    if (m_pages->widget(index) == m_yearPage) yearTabShown();
  });
  retranslateUi();
}

TFormDiary::~TFormDiary() = default;

void TFormDiary::setClock(Clock clock) { m_clock = std::move(clock); }

// Every notion of today goes through here, so a supplied clock fixes the date for marking, year
// lists and the Today button.
QDate TFormDiary::today() const { return m_clock ? m_clock() : QDate::currentDate(); }

QWidget* TFormDiary::buildMonthPage() {
  auto* page = new QWidget(m_pages);
  page->setObjectName(QStringLiteral("TabSheetMonth"));
  page->setMouseTracking(true);
  // The page is filtered too, so a move off the picture onto the page can clear the hover.
  page->installEventFilter(this);
  auto* layout = new QHBoxLayout(page);

  auto* left = new QVBoxLayout;
  m_chooseMonth = namedLabel("LabelChooseMonth", page);
  left->addWidget(m_chooseMonth);
  auto* navigation = new QHBoxLayout;
  m_previousYear = speedButton("SpeedButtonPreviousYear", "go-first-symbolic", page);
  m_previousMonth = speedButton("SpeedButtonPreviousMonth", "go-previous-symbolic", page);
  m_months = new QComboBox(page);
  m_months->setObjectName(QStringLiteral("ComboBoxMonths"));
  m_monthYears = new QComboBox(page);
  m_monthYears->setObjectName(QStringLiteral("ComboBoxYears"));
  m_nextMonth = speedButton("SpeedButtonNextMonth", "go-next-symbolic", page);
  m_nextYear = speedButton("SpeedButtonNextYear", "go-last-symbolic", page);
  m_today = speedButton("SpeedButtonToday", "x-office-calendar-symbolic", page);
  for (QWidget* w : std::initializer_list<QWidget*>{m_previousYear, m_previousMonth, m_months, m_monthYears,
                                                    m_nextMonth, m_nextYear, m_today})
    navigation->addWidget(w);
  navigation->addStretch();
  left->addLayout(navigation);
  m_monthView = picture("ImageMonthview", page);
  m_monthView->installEventFilter(this);
  left->addWidget(m_monthView);
  left->addStretch();
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* total = new QHBoxLayout;
  m_totalIcon = namedLabel("ImageTotalTime", page);
  m_monthTotal = namedLabel("LabelMonthTotal", page);
  QFont bold = m_monthTotal->font();
  bold.setBold(true);
  m_monthTotal->setFont(bold);
  total->addWidget(m_totalIcon);
  total->addWidget(m_monthTotal, 1);
  right->addLayout(total);
  m_showDay = namedLabel("LabelShowStatistics", page);
  right->addWidget(m_showDay);
  m_day = namedLabel("LabelDay", page);
  m_day->setFont(bold);
  right->addWidget(m_day);
  m_dayList = new QListWidget(page);
  m_dayList->setObjectName(QStringLiteral("ListBoxDayStatistics"));
  // Items carry no text. BitmapListDelegate is given m_dayBitmaps, and diary_loadDayStatistics
  // keeps one item per bitmap.
  m_dayList->setItemDelegate(new BitmapListDelegate(m_dayBitmaps, m_dayList));
  m_dayList->setUniformItemSizes(true);
  m_dayList->setSelectionMode(QAbstractItemView::NoSelection);
  m_dayList->setFocusPolicy(Qt::NoFocus);
  right->addWidget(m_dayList, 1);
  layout->addLayout(right, 1);

  // Each arrow turns the current (month index, year index) pair into a new one through the diary
  // helpers, with the forward steps bounded by the number of years. chooseMonth then applies the
  // new pair with one reload.
  connect(m_previousMonth, &QToolButton::clicked, this,
          [this] { chooseMonth(diaryPreviousMonth({m_months->currentIndex(), m_monthYears->currentIndex()})); });
  connect(m_nextMonth, &QToolButton::clicked, this, [this] {
    chooseMonth(diaryNextMonth({m_months->currentIndex(), m_monthYears->currentIndex()}, m_monthYears->count()));
  });
  connect(m_previousYear, &QToolButton::clicked, this,
          [this] { chooseMonth(diaryPreviousYear({m_months->currentIndex(), m_monthYears->currentIndex()})); });
  connect(m_nextYear, &QToolButton::clicked, this, [this] {
    chooseMonth(diaryNextYear({m_months->currentIndex(), m_monthYears->currentIndex()}, m_monthYears->count()));
  });
  connect(m_today, &QToolButton::clicked, this, &TFormDiary::showToday);
  // A choice in either combo reloads directly; chooseMonth blocks these signals so it does not
  // reload twice.
  connect(m_months, &QComboBox::currentIndexChanged, this, &TFormDiary::reloadMonth);
  connect(m_monthYears, &QComboBox::currentIndexChanged, this, &TFormDiary::reloadMonth);
  return page;
}

QWidget* TFormDiary::buildYearPage() {
  auto* page = new QWidget(m_pages);
  page->setObjectName(QStringLiteral("TabSheetYear"));
  auto* layout = new QVBoxLayout(page);
  auto* navigation = new QHBoxLayout;
  m_chooseYear = namedLabel("LabelChooseYear", page);
  m_yearViewPrevious = speedButton("SpeedButtonYearviewPreviousYear", "go-previous-symbolic", page);
  m_yearViewYears = new QComboBox(page);
  m_yearViewYears->setObjectName(QStringLiteral("ComboBoxYearviewYears"));
  m_yearViewNext = speedButton("SpeedButtonYearviewNextYear", "go-next-symbolic", page);
  for (QWidget* w : std::initializer_list<QWidget*>{m_chooseYear, m_yearViewPrevious, m_yearViewYears, m_yearViewNext})
    navigation->addWidget(w);
  navigation->addStretch();
  layout->addLayout(navigation);

  m_yearPages = new QTabWidget(page);
  m_yearPages->setObjectName(QStringLiteral("PageControlYear"));
  m_yearPages->setTabPosition(QTabWidget::South);
  m_byDaysPage = new QWidget(m_yearPages);
  m_byDaysPage->setObjectName(QStringLiteral("TabSheetByDays"));
  auto* byDays = new QVBoxLayout(m_byDaysPage);
  m_heatmap = picture("ImageHeatmap", m_byDaysPage);
  m_heatmap->setCursor(Qt::PointingHandCursor);
  m_heatmap->installEventFilter(this);
  byDays->addWidget(m_heatmap, 0, Qt::AlignCenter);
  m_byMonthsPage = new QWidget(m_yearPages);
  m_byMonthsPage->setObjectName(QStringLiteral("TabSheetByMonths"));
  auto* byMonths = new QVBoxLayout(m_byMonthsPage);
  m_yearView = picture("ImageYearview", m_byMonthsPage);
  m_yearView->setCursor(Qt::PointingHandCursor);
  m_yearView->installEventFilter(this);
  byMonths->addWidget(m_yearView, 0, Qt::AlignCenter);
  m_yearPages->addTab(m_byDaysPage, QString());
  m_yearPages->addTab(m_byMonthsPage, QString());
  layout->addWidget(m_yearPages);

  auto* legend = new QGridLayout;
  m_legend = picture("ImageHeatmapBar", page);
  m_min = namedLabel("LabelMin", page);
  m_mid = namedLabel("LabelMid", page);
  m_max = namedLabel("LabelMax", page);
  m_info = namedLabel("LabelInfo", page);
  legend->addWidget(m_legend, 0, 1, 1, 3);
  legend->addWidget(m_min, 1, 1, Qt::AlignLeft);
  legend->addWidget(m_mid, 1, 2, Qt::AlignHCenter);
  legend->addWidget(m_max, 1, 3, Qt::AlignRight);
  legend->addWidget(m_info, 0, 4, 2, 1, Qt::AlignVCenter);
  // Stretch in columns 0 and 5 centres the bar (columns 1 to 3) and the hint (column 4) between
  // them.
  legend->setColumnStretch(0, 1);
  legend->setColumnStretch(5, 1);
  legend->setHorizontalSpacing(0);
  legend->setColumnMinimumWidth(4, 0);
  layout->addLayout(legend);
  m_info->setContentsMargins(16, 0, 0, 0);
  // Beside the legend the hint wraps rather than widening the window.
  m_info->setWordWrap(true);

  // Drawn only while the year page is current; yearTabShown draws the pictures when the page
  // appears.
  connect(m_yearViewYears, &QComboBox::currentIndexChanged, this, [this] {
    if (m_pages->currentWidget() != m_yearPage) return;
    diary_drawYearByDays();
    diary_drawYearByMonths();
  });
  // Indices are clamped to the list: previous at index 0 stays at 0, and next at the last index
  // stays there.
  connect(m_yearViewPrevious, &QToolButton::clicked, this,
          [this] { chooseYearViewYear(std::max(0, m_yearViewYears->currentIndex() - 1)); });
  connect(m_yearViewNext, &QToolButton::clicked, this, [this] {
    chooseYearViewYear(std::min(m_yearViewYears->count() - 1, m_yearViewYears->currentIndex() + 1));
  });
  return page;
}

void TFormDiary::retranslateUi() {
  setWindowTitle(tr("Diary"));
  m_pages->setTabText(0, tr("Month view"));
  m_pages->setTabText(1, tr("Year view"));
  m_chooseMonth->setText(tr("Choose month and year:"));
  m_previousYear->setToolTip(tr("previous year"));
  m_previousMonth->setToolTip(tr("previous month"));
  m_nextMonth->setToolTip(tr("next month"));
  m_nextYear->setToolTip(tr("next year"));
  m_today->setToolTip(tr("Today (current month, current year)"));
  m_totalIcon->setToolTip(tr("Total time"));
  m_showDay->setText(tr("Show statistics for this day:"));
  m_chooseYear->setText(tr("Choose year:"));
  m_yearViewPrevious->setToolTip(tr("previous year"));
  m_yearViewNext->setToolTip(tr("next year"));
  m_yearPages->setTabText(0, tr("By days"));
  m_yearPages->setTabText(1, tr("By months"));
  m_info->setText(tr("Click on a month in order to switch to month view!"));
  // The month names are rebuilt with signals blocked so no reload runs, and the chosen index is
  // put back. Before the first fill that index is -1, which leaves no month chosen.
  const QSignalBlocker blocker(m_months);
  const int month = m_months->currentIndex();
  m_months->clear();
  for (int m = 1; m <= 12; ++m) m_months->addItem(diaryMonthName(m));
  m_months->setCurrentIndex(month);
}

void TFormDiary::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateUi();
    // Only the month picture is redrawn, and only when the dialog is visible.
    if (isVisible()) diary_drawMonth();
  }
  QDialog::changeEvent(event);
}

// Blocks in exec until the dialog closes.
void TFormDiary::diary_zeigMich() { exec(); }

void TFormDiary::showEvent(QShowEvent* event) {
  // Every opening starts afresh. The scale and metrics are read again, and any day selection,
  // hover and day rows from the last opening are dropped.
  m_scale = getScaleFactor();
  m_metrics = DiaryMetrics::forScale(m_scale);
  m_month = DiaryMonth{};
  m_selectedDay = kDiaryNoDay;
  m_selectedMonth = -1;
  m_selectedYear = -1;
  m_dayRows.clear();
  releaseDayBitmaps();

  fillYearLists();
  const QDate now = today();
  {
    const QSignalBlocker months(m_months);
    const QSignalBlocker years(m_monthYears);
    // Set with signals blocked, because loading and drawing follow explicitly below. If today's
    // year is not in m_years, indexOf gives -1 and no year is chosen, so chosenYear is 0 and
    // nothing is loaded.
    m_months->setCurrentIndex(now.month() - 1);
    m_monthYears->setCurrentIndex(static_cast<int>(m_years.indexOf(now.year())));
  }
  m_day->clear();
  m_dayList->setMinimumWidth(truncatedLength(m_scale, kDayListWidth) + 24);
  // The pictures get fixed sizes from the metrics, and with the fixed-size layout these decide the
  // dialog's size.
  m_monthView->setFixedSize(diaryMonthSize(m_metrics));
  m_heatmap->setFixedSize(diaryYearByDaysSize(m_metrics));
  m_yearView->setFixedSize(diaryYearByMonthsSize(m_metrics));
  m_legend->setFixedSize(kDiaryLegendWidth, kDiaryLegendHeight);
  // At least 120 wide; otherwise the heatmap width less the legend width.
  m_info->setFixedWidth(std::max(120, m_heatmap->width() - kDiaryLegendWidth));
  diary_loadMonth();
  diary_drawMonth();
  // No day is selected yet, so this only empties the list.
  diary_loadDayStatistics();
  m_min->setText(QStringLiteral("0%"));
  m_mid->setText(QStringLiteral("50%"));
  m_max->setText(QStringLiteral("100%"));
  {
    const QSignalBlocker pages(m_pages);
    m_pages->setCurrentWidget(m_monthPage);
  }
  m_yearPages->setCurrentWidget(m_byDaysPage);

  QDialog::showEvent(event);
  // The pictures decide the size, so centre only once the layout has taken it.
  layout()->activate();
  const QSize size = sizeHint();
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void TFormDiary::done(int result) {
  // Escape and closing both end here; the day bitmaps are only needed while open.
  releaseDayBitmaps();
  QDialog::done(result);
}

void TFormDiary::releaseDayBitmaps() {
  // The list is emptied before the bitmap vector given to its delegate.
  m_dayList->clear();
  m_dayBitmaps.clear();
}

void TFormDiary::fillYearLists() {
  // Both combos get the same year list, so their indices are interchangeable; yearTabShown and
  // switchToMonth copy indices across. The year view starts at the last year.
  m_years = diaryYears(today());
  for (QComboBox* combo : {m_monthYears, m_yearViewYears}) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int year : m_years) combo->addItem(QString::number(year));
  }
  const QSignalBlocker blocker(m_yearViewYears);
  m_yearViewYears->setCurrentIndex(m_yearViewYears->count() - 1);
}

// No current index (-1) gives month 1.
int TFormDiary::chosenMonth() const { return std::clamp(m_months->currentIndex(), 0, 11) + 1; }

int TFormDiary::chosenYear() const {
  const int index = m_monthYears->currentIndex();
  // An index outside m_years, such as -1, gives year 0, which diary_loadMonth treats as no year.
  return index >= 0 && index < m_years.size() ? m_years[index] : 0;
}

int TFormDiary::yearViewYear() const {
  const int index = m_yearViewYears->currentIndex();
  // Falls back to today's year rather than 0.
  return index >= 0 && index < m_years.size() ? m_years[index] : today().year();
}

void TFormDiary::diary_loadMonth() {
  m_month.month = chosenMonth();
  m_month.year = chosenYear();
  m_month.days.clear();
  // For year 0 the days stay empty.
  if (m_month.year > 0) db_loadDailyDurations(m_month.month, m_month.year, m_month.days);
}

void TFormDiary::diary_drawMonth() {
  // The selected day is marked only in its own month. Select the 12th of March and step to April,
  // and no day is marked.
  const bool selectionShown = m_selectedMonth == m_month.month && m_selectedYear == m_month.year;
  m_month.selectedDay = selectionShown ? m_selectedDay : kDiaryNoDay;
  ::diary_drawMonth(m_monthImage, m_month, today(), m_metrics, m_scale);
  showImage(m_monthView, m_monthImage);

  const int total = diaryMonthTotal(m_month.days);
  // A month with no learning time shows no total text and hides the icon.
  m_monthTotal->setText(total > 0 ? formatDuration(total, false) : QString());
  m_totalIcon->setPixmap(QPixmap::fromImage(smallIcon(kTotalTimeIcon, scaledLength(m_scale, 16))));
  m_totalIcon->setVisible(total > 0);
}

void TFormDiary::diary_loadDayStatistics() {
  m_dayRows.clear();
  // Rows load only when a day is selected, that is, when m_selectedDay is above 0.
  if (m_selectedDay > 0) db_loadStatisticsOfDay(m_selectedDay, m_selectedMonth, m_selectedYear, m_dayRows);
  releaseDayBitmaps();
  // Bitmaps are at least the scaled list width, or wider when the viewport is wider.
  const int width = std::max(truncatedLength(m_scale, kDayListWidth), m_dayList->viewport()->width());
  listbox_createBitmaps(m_dayRows, m_dayBitmaps, QSize(width, kStatisticsListItemHeight), false, m_scale);
  for (size_t i = 0; i < m_dayBitmaps.size(); ++i) m_dayList->addItem(QString());
}

// Both combos are set with their signals blocked, so the month loads once instead of once per
// combo.
void TFormDiary::chooseMonth(DiaryMonthChoice choice) {
  {
    const QSignalBlocker months(m_months);
    const QSignalBlocker years(m_monthYears);
    m_months->setCurrentIndex(choice.month);
    m_monthYears->setCurrentIndex(choice.year);
  }
  reloadMonth();
}

void TFormDiary::reloadMonth() {
  // The hovered day belongs to the previous month's picture, so it is dropped.
  m_month.hoveredDay = kDiaryNoDay;
  diary_loadMonth();
  diary_drawMonth();
}

void TFormDiary::showToday() {
  const QDate now = today();
  // A year missing from m_years gives index -1, as in showEvent.
  chooseMonth({now.month() - 1, static_cast<int>(m_years.indexOf(now.year()))});
}

void TFormDiary::chooseYearViewYear(int index) { m_yearViewYears->setCurrentIndex(index); }

void TFormDiary::yearTabShown() {
  {
    const QSignalBlocker blocker(m_yearViewYears);
    // The year view takes the month page's year index. The blocked signal keeps the pictures from
    // being drawn twice.
    m_yearViewYears->setCurrentIndex(m_monthYears->currentIndex());
  }
  diary_drawYearByDays();
  diary_drawYearByMonths();
  diary_drawLegend();
}

// The statistics are loaded again for yearViewYear on every draw.
void TFormDiary::diary_drawYearByMonths() {
  TMonthStatisticsArray months;
  const int year = yearViewYear();
  db_loadMonthStatistics(year, months);
  ::diary_drawYearByMonths(m_yearByMonthsImage, year, months, today(), m_metrics, m_scale);
  showImage(m_yearView, m_yearByMonthsImage);
}

void TFormDiary::diary_drawYearByDays() {
  TEveryDayInYearStatisticsArray days;
  const int year = yearViewYear();
  db_loadEveryDayInYearStatistics(year, days);
  ::diary_drawYearByDays(m_yearByDaysImage, year, days, today(), m_metrics, m_scale);
  showImage(m_heatmap, m_yearByDaysImage);
}

// The legend image is made at the label's size, fixed in showEvent.
void TFormDiary::diary_drawLegend() {
  m_legendImage = QImage(m_legend->size(), QImage::Format_RGB32);
  ::diary_drawLegend(m_legendImage);
  showImage(m_legend, m_legendImage);
}

void TFormDiary::switchToMonth(int monthIndex) {
  // A negative index means the click hit no month.
  if (monthIndex < 0) return;
  // The year comes from the year view's combo; the index carries over because both combos hold the
  // same list.
  chooseMonth({monthIndex, m_yearViewYears->currentIndex()});
  m_pages->setCurrentWidget(m_monthPage);
}

void TFormDiary::showImage(QLabel* label, const QImage& image) { label->setPixmap(QPixmap::fromImage(image)); }

int TFormDiary::daysInShownMonth() const {
  // Year 0 falls back to kDiaryFirstYear so the date stays valid; the year only matters for
  // February.
  return QDate(m_month.year > 0 ? m_month.year : kDiaryFirstYear, m_month.month, 1).daysInMonth();
}

void TFormDiary::monthMouseMove(int y) {
  const int day = diary_hitDay(y, daysInShownMonth(), m_metrics);
  // Redraws only when the hovered day changes.
  if (day == m_month.hoveredDay) return;
  m_month.hoveredDay = day;
  diary_drawMonth();
}

void TFormDiary::monthMousePress(int y) {
  // Clicks are ignored when no year is loaded.
  if (m_month.year <= 0) return;
  const int day = diary_hitDay(y, daysInShownMonth(), m_metrics);
  if (day == kDiaryNoDay) return;
  // The selection records its month and year, so it stays with that month when the user navigates
  // away.
  m_selectedDay = day;
  m_selectedMonth = m_month.month;
  m_selectedYear = m_month.year;
  m_day->setText(formatDate(m_selectedYear, m_selectedMonth, m_selectedDay));
  diary_loadDayStatistics();
  diary_drawMonth();
}

bool TFormDiary::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool leftPress =
      type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
  // Called only for mouse events, where the cast holds.
  const auto at = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
  if (watched == m_monthView) {
    // Taken here: passed on, the move would reach the page and clear the hover again.
    if (type == QEvent::MouseMove) {
      monthMouseMove(at().y());
      return true;
    }
    // A left press is handled here but still passed on to QDialog.
    if (leftPress) monthMousePress(at().y());
    if (type == QEvent::Leave && m_month.hoveredDay != kDiaryNoDay) {
      m_month.hoveredDay = kDiaryNoDay;
      diary_drawMonth();
    }
  } else if (watched == m_monthPage && type == QEvent::MouseMove && m_month.hoveredDay != kDiaryNoDay) {
    // The mouse left the picture for the rest of the window.
    m_month.hoveredDay = kDiaryNoDay;
    diary_drawMonth();
  } else if (watched == m_yearView && leftPress) {
    switchToMonth(diary_hitMonthTile(at().x(), at().y(), m_metrics));
  } else if (watched == m_heatmap && leftPress) {
    switchToMonth(diary_hitHeatmapColumn(at().x(), at().y(), m_metrics));
  }
  // Mouse moves on the month picture are the only events stopped here.
  return QDialog::eventFilter(watched, event);
}
