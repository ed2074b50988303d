// The dashboard's pictures: box overview, pie charts, tiles, calendar and
// the hints over them.
#include "dashboard/ui/dashboard_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

#include "dashboard/box_pictures.h"
#include "dashboard/calendar_picture.h"
#include "dashboard/picture_canvas.h"
#include "dashboard/statistics_list.h"
#include "data/file_infos.h"
#include "data/lessons.h"
#include "resources/resource_strings.h"

// The buttons sit over the box overview picture. Their places depend on each button's own size and
// the scale, so this runs after each redraw.
void DashboardPage::placeBoxOverviewButtons() {
  for (int i = 0; i < 5; ++i) m_boxAll[i]->move(boxOverviewButtonPosition(i, m_boxAll[i]->size(), m_scale));
}

void DashboardPage::dashboard_showBoxOverview() {
  // Counts and button states come from the whole table, not from the selection.
  const BoxOverviewState state = computeBoxOverview(m_table, m_direction);
  QImage image;
  dashboard_drawBoxOverview(image, state.counts, m_scale);
  // The label takes the picture's exact size so the buttons placed on it line up.
  m_boxOverview->setFixedSize(image.size());
  m_boxOverview->setPixmap(QPixmap::fromImage(image));
  placeBoxOverviewButtons();
  for (int i = 0; i < 5; ++i) applyButton(m_boxAll[i], state.boxAll[i]);
  applyButton(m_qaAuto, state.qaAuto);
  applyButton(m_qaRandom, state.qaRandom);
  applyButton(m_qaPepper, state.qaPepper);
  // The page here follows only whether the file has lessons; dashboard_showSelectionStatistics
  // picks a page by selection.
  const PanelPage page = m_table.rowCount() == 0 ? PanelPage::FileEmpty : PanelPage::OneLessonSelected;
  m_progress->setCurrentIndex(static_cast<int>(page));
  m_informationBox->setTitle(panelCaption(page));
}

void DashboardPage::dashboard_showSelectionStatistics() {
  std::vector<int> rows = selectedRows();
  // Sorted and made unique because selectedRows can list a row twice; n is the count of distinct
  // rows.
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
    m_pieMultiple->setPixmap(QPixmap::fromImage(image));
  }
}

void DashboardPage::fillOneLessonPage() {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  // Shows the lowest selected row, as firstSelectedLessonName does.
  const int row = *std::min_element(rows.begin(), rows.end());
  const int items = cellNumber(m_table, 1, row);
  const int phases = cellNumber(m_table, 8, row);
  BoxCounts counts{};
  for (int i = 0; i < 5; ++i) counts[i] = cellNumber(m_table, 2 + i, row);
  QImage pie;
  dashboard_drawBoxPie(counts, pie, m_scale);
  m_pieSingle->setPixmap(QPixmap::fromImage(pie));

  // The values in column 1 and column 8 decide whether the boxes tab (2) and the statistics tab
  // (1) are shown.
  const OneLessonTabs tabs = oneLessonTabs(items, phases);
  m_oneLessonTabs->setTabVisible(2, tabs.boxes);
  const std::int64_t lessonId = db_getLessonID(m_table.cell(0, row));
  if (tabs.boxes) {
    m_lessonItems.clear();
    // With a mixed direction m_lessonItems stays empty, so the tiles are drawn from an empty list
    // and pictureHint finds no tile.
    if (!isMixedDirection(m_direction))
      db_loadVocabularyStatisticsOfLesson(lessonId, m_direction.toInt(), m_lessonItems);
    QImage tiles;
    // Never narrower than lessonTilesMinimumWidth.
    const int width = std::max(lessonTilesMinimumWidth(m_scale), m_tilesArea->viewport()->width());
    dashboard_drawLessonTiles(tiles, m_lessonItems, width, m_scale);
    m_tiles->setPixmap(QPixmap::fromImage(tiles));
    m_tiles->resize(tiles.size());
  }
  if (!tabs.statistics) {
    // Moves off tab 1 before hiding it.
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
    // One blank item per bitmap keeps the list's row count equal to the bitmap count.
    for (size_t i = 0; i < m_statisticsBitmaps.size(); ++i) m_lessonStatisticsList->addItem(QString());
    Q_EMIT layoutRequested();
  }
  // Likewise leaves the boxes tab when that tab is hidden.
  if (!tabs.boxes && m_oneLessonTabs->currentIndex() == 2) m_oneLessonTabs->setCurrentIndex(0);
}

void DashboardPage::fillRecently() {
  // Learning time over 1 and 3 days fills the 24 and 72 hour labels.
  m_24hours->setText(db_getLearningTime(m_direction, 1));
  m_72hours->setText(db_getLearningTime(m_direction, 3));
  // The queue and unlearned figures need a single direction, so a mixed one hides them.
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
  // A queue of 30 or more shows red; 29 shows black.
  palette.setColor(QPalette::WindowText, inQueue >= 30 ? QColor(Qt::red) : QColor(Qt::black));
  m_inQueue->setPalette(palette);
  m_unlearned->setText(formatUnlearnedText(direction));
}

void DashboardPage::drawCalendar() {
  const LastWeeksStatistics statistics = loadDayStatisticsLastWeeks();
  // Kept for pictureHint, which reads the day hints from it.
  m_days = statistics.days;
  QImage image;
  dashboard_drawLastWeeks(image, m_days, statistics.maximum);
  m_calendar->setPixmap(QPixmap::fromImage(image));
}

QString DashboardPage::pictureHint(const QWidget* picture, const QPoint& at) {
  if (picture == m_calendar) return lastWeeksHint(at.x(), at.y(), m_days);
  const int count = static_cast<int>(m_lessonItems.size());
  // Any picture other than the calendar is taken as the tile picture. A negative tile means the
  // point is on no tile.
  const int tile = lessonTileAt(at.x(), at.y(), count, m_scale);
  if (tile < 0) return {};
  TVocabularyItem item;
  // The item's two language texts are loaded from the database for the hint.
  db_loadVocabularyItem(m_lessonItems[tile].VocabularyID, item);
  return lessonTileHintText(tile, count,
                            {m_lessonItems[tile], m_languageName1, m_languageName2, item.Language1, item.Language2});
}

void DashboardPage::showPictureHint() {
  // Does nothing without a visible hint picture. An empty hint hides any tooltip already shown.
  if (!m_hintPicture || !m_hintPicture->isVisible()) return;
  const QString hint = pictureHint(m_hintPicture, m_hintPosition);
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(m_hintPicture->mapToGlobal(m_hintPosition), hint, m_hintPicture);
}
