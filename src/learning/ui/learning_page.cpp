#include "learning/ui/learning_page.h"

#include "app/ui/form_main.h"

LearningPage::LearningPage(TFormMain* main) : QWidget(main), m_main(main) {
  setObjectName(QStringLiteral("PageLearning"));
}
