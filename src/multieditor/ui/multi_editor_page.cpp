#include "multieditor/ui/multi_editor_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "dashboard/dashboard_icons.h"

MultiEditorPage::MultiEditorPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PageMultiEditor"));
  auto* layout = new QVBoxLayout(this);
  auto* topBar = new QHBoxLayout;
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("MultiEditorToolbarLabel"));
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);
  m_exit = new QToolButton(this);
  m_exit->setObjectName(QStringLiteral("ToolButtonMultiEditorExit"));
  m_exit->setAutoRaise(true);
  m_exit->setIconSize(QSize(32, 32));
  m_exit->setIcon(QPixmap::fromImage(dashboardIcon(DashboardIcon::CloseFile, 32)));
  connect(m_exit, &QToolButton::clicked, this, &MultiEditorPage::leaveRequested);
  topBar->addWidget(m_title);
  topBar->addStretch();
  topBar->addWidget(m_exit);
  layout->addLayout(topBar);
  layout->addStretch();
  retranslate();
}

void MultiEditorPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void MultiEditorPage::retranslate() {
  m_title->setText(tr("Edit multiple files"));
  m_exit->setToolTip(tr("Back to the start page"));
}
