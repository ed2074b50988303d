#include "app/ui/form_main.h"

#include <QLabel>
#include <QStackedWidget>

#include "app/command_line.h"

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QString::fromLatin1(kProgramVersionText));
  setMinimumSize(900, 750);
  m_pages = new QStackedWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControlMain"));
  const char* names[] = {"TabSheetStart", "TabSheetDashboard", "TabSheetEditor", "TabSheetLearning",
                         "TabSheetMultiEditor"};
  for (const char* name : names) {
    auto* page = new QWidget(m_pages);
    page->setObjectName(QString::fromLatin1(name));
    m_pages->addWidget(page);
  }
  setCentralWidget(m_pages);
}

TFormMain::~TFormMain() = default;
