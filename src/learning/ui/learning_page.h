#pragma once

#include <QWidget>

class TFormMain;

// Page 3 of the main window: the running learning phase.
class LearningPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LearningPage)

public:
  explicit LearningPage(TFormMain* main);

private:
  TFormMain* m_main = nullptr;
};
