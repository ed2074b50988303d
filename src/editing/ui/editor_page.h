#pragma once

#include <QWidget>

class TFormMain;

// Page 2 of the main window: the editor of lessons and vocabulary items.
class EditorPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(EditorPage)

public:
  explicit EditorPage(TFormMain* main);

  using QWidget::show;
  // Enters the editor with the named lesson selected ("" for none).
  void show(const QString& lessonName);

private:
  TFormMain* m_main = nullptr;
};
