#include "multieditor/ui/multi_editor_page.h"

#include "app/ui/form_main.h"

MultiEditorPage::MultiEditorPage(TFormMain* main) : QWidget(main), m_main(main) {
  setObjectName(QStringLiteral("PageMultiEditor"));
}

void MultiEditorPage::enter() { m_main->showPage(TFormMain::PageMultiEditor); }
