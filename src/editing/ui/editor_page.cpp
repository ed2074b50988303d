#include "editing/ui/editor_page.h"

#include "app/ui/form_main.h"

EditorPage::EditorPage(TFormMain* main) : QWidget(main), m_main(main) {
  setObjectName(QStringLiteral("PageEditor"));
}

void EditorPage::show(const QString& lessonName) {
  Q_UNUSED(lessonName);
  m_main->showPage(TFormMain::PageEditor);
}
