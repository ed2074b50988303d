#pragma once

#include <QWidget>

class TFormMain;

// Page 1 of the main window: the dashboard of the open vocabulary file.
class DashboardPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(DashboardPage)

public:
  explicit DashboardPage(TFormMain* main);

  using QWidget::show;
  // Enters the dashboard of the open file: direction 1, 2 or 3 selects and
  // stores that learning direction, any other value keeps the stored one.
  void show(int direction);

private:
  TFormMain* m_main = nullptr;
};
