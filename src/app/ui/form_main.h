#pragma once

#include <QMainWindow>

class QStackedWidget;

// The main window: one page container whose visible page is the program's state.
class TFormMain final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormMain)

public:
  enum Page { PageStart = 0, PageDashboard = 1, PageEditor = 2, PageLearning = 3, PageMultiEditor = 4 };

  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  QStackedWidget* pages() const { return m_pages; }

private:
  QStackedWidget* m_pages = nullptr;
};
