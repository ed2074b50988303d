#pragma once

#include <QDialog>

#include <memory>

#include "editing/lesson_names.h"

namespace Ui {
class TFormSplit;
}

// Splits a lesson into parts of a chosen size, previewing the part names.
class TFormSplit final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormSplit)

public:
  explicit TFormSplit(QWidget* parent = nullptr);
  ~TFormSplit() override;

  // Resets the dialog for the lesson and shows it modally; true when the
  // lesson was split.
  bool showMe(const QString& lessonName, int count);
  // The part of showMe before the dialog opens (also used by tests and the gallery).
  void prepare(const QString& lessonName, int count);
  SplitPlan plan() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void updatePreview();
  void BitBtnSplitClick();

  std::unique_ptr<Ui::TFormSplit> m_ui;
  QString m_lessonName;
  int m_count = 0;
};
