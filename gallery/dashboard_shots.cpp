// Dashboard in each direction with one and with several lessons, the tabs of
// its panels, and the delete-statistics dialog.
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "app/ui/form_main.h"
#include "dashboard/ui/dashboard_page.h"
#include "dialogs/ui/form_delete_statistics.h"
#include "gallery.h"

namespace {

// Opens the demo copy in the given direction, lets events settle so the page is laid out, and
// returns the main window's dashboard page. The tabs shot and the delete-statistics shot also
// start from here.
DashboardPage* openDashboard(gallery::Context& c, int direction) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), direction);
  gallery::settle();
  return window.dashboardPage();
}

// Ctrl+A on the lessons grid selects every row, so the next grab shows the several-lessons state.
// Events are settled so the page redraws before that grab.
void selectSeveral(DashboardPage* page) {
  auto* grid = page->findChild<QTableWidget*>(QStringLiteral("StringGridLessonsDashboard"));
  QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
  gallery::settle();
}

// Each direction yields two pictures. For direction 2 they are "dashboard_direction2_one_lesson"
// and then "dashboard_direction2_several_lessons". The first grab must come before selectSeveral,
// which changes the selection in place.
void dashboardShots(gallery::Context& c, int direction) {
  DashboardPage* page = openDashboard(c, direction);
  const QString name = QStringLiteral("dashboard_direction%1").arg(direction);
  c.save(name + QStringLiteral("_one_lesson"), &c.mainWindow());
  selectSeveral(page);
  c.save(name + QStringLiteral("_several_lessons"), &c.mainWindow());
}

// There is one registration per direction from 1 to 3, so a name filter such as "direction2" runs
// only that one.
const gallery::Registration direction1("dashboard_direction1", [](gallery::Context& c) { dashboardShots(c, 1); });
const gallery::Registration direction2("dashboard_direction2", [](gallery::Context& c) { dashboardShots(c, 2); });
const gallery::Registration direction3("dashboard_direction3", [](gallery::Context& c) { dashboardShots(c, 3); });

const gallery::Registration panelTabs("dashboard_tabs", [](gallery::Context& c) {
  DashboardPage* page = openDashboard(c, 1);
  auto* top = page->findChild<QTabWidget*>(QStringLiteral("PageControlDashboardTop"));
  auto* lesson = page->findChild<QTabWidget*>(QStringLiteral("PageControlOneLesson"));
  // Both tab widgets move to index 1 before a single settle, so one grab shows both switches. The
  // second picture moves only the lesson tabs on to index 2 and leaves the top tab where it is.
  top->setCurrentIndex(1);
  lesson->setCurrentIndex(1);
  gallery::settle();
  c.save(QStringLiteral("dashboard_tab_box_overview_and_statistics"), &c.mainWindow());
  lesson->setCurrentIndex(2);
  gallery::settle();
  c.save(QStringLiteral("dashboard_tab_boxes"), &c.mainWindow());
});

const gallery::Registration emptyFile("dashboard_not_yet_learned", [](gallery::Context& c) {
  TFormMain& window = c.mainWindow();
  window.openVocabularyFile(c.demoFile(), 1);
  window.dashboardPage()->findChild<TFormDeleteStatistics*>()->show();
  // The dialog's Apply button is found by object name and clicked. This happens before
  // dashboard_update(-1), so the refresh reads the statistics as they are after the deletion.
  QTest::mouseClick(window.dashboardPage()->findChild<TFormDeleteStatistics*>()->findChild<QWidget*>(
                        QStringLiteral("BitBtnApply")),
                    Qt::LeftButton);
  window.dashboardPage()->dashboard_update(-1);
  gallery::settle();
  c.save(QStringLiteral("dashboard_not_yet_learned"), &window);
});

const gallery::Registration deleteStatistics("delete_statistics_dialog", [](gallery::Context& c) {
  DashboardPage* page = openDashboard(c, 1);
  // Only the dialog is grabbed, not the main window. It is hidden again after the save.
  auto* dialog = page->findChild<TFormDeleteStatistics*>();
  dialog->show();
  c.save(QStringLiteral("delete_statistics_dialog"), dialog);
  dialog->hide();
});

}  // namespace
