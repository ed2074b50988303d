#include "dashboard/ui/dashboard_page.h"

#include "app/ui/form_main.h"
#include "data/database.h"
#include "data/settings.h"

DashboardPage::DashboardPage(TFormMain* main) : QWidget(main), m_main(main) {
  setObjectName(QStringLiteral("PageDashboard"));
}

void DashboardPage::show(int direction) {
  if (direction >= 1 && direction <= 3) db_setSetting(QStringLiteral("LastDirection"), QString::number(direction));
  m_main->showPage(TFormMain::PageDashboard);
  m_main->setStatusFileName(db_getFileName());
  m_main->updateVocabularyCountInStatusBar();
}
