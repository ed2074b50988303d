#pragma once

#include <QWidget>

class TFormMain;

// Page 4 of the main window: the editor of a group of vocabulary files.
class MultiEditorPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MultiEditorPage)

public:
  explicit MultiEditorPage(TFormMain* main);

  // Enters the page from the start page.
  void enter();

private:
  TFormMain* m_main = nullptr;
};
