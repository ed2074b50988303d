#pragma once

#include <QWidget>

class QEvent;
class QLabel;
class QToolButton;
class TFormMain;

// Page 4 of the main window: the editor of a group of vocabulary files. Its
// top bar carries the title and the way back to the start page.
class MultiEditorPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MultiEditorPage)

public:
  explicit MultiEditorPage(TFormMain* main);

  // Enters the page from the start page.
  void enter();

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void ToolButtonMultiEditorExitClick();

  TFormMain* m_main = nullptr;
  QLabel* m_title = nullptr;
  QToolButton* m_exit = nullptr;
};
