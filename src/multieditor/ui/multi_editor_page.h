#pragma once

#include <QWidget>

class QEvent;
class QLabel;
class QToolButton;

// Page 4 of the main window: the editor of a group of vocabulary files. Its
// top bar carries the title and the way back to the start page.
class MultiEditorPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MultiEditorPage)

public:
  explicit MultiEditorPage(QWidget* parent = nullptr);

Q_SIGNALS:
  // The way back to the start page was taken.
  void leaveRequested();

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  QLabel* m_title = nullptr;
  QToolButton* m_exit = nullptr;
};
