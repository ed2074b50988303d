#pragma once

#include <QDialog>

#include "data/lessons.h"

class QCheckBox;
class QPushButton;
class QTableView;
class PreviewModel;

// The learning preview: lists the items a learning phase will ask before it
// starts. Created once and reused.
class TFormPreview final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormPreview)

public:
  explicit TFormPreview(QWidget* parent = nullptr);

  // Loads the query's items into the grid and shows the window modally;
  // "Start to learn!" starts the phase with them in grid order.
  void showForQuery(const QString& query);
  // Fills the grid without showing the window (the gallery and tests).
  void fill(const QString& query);
  const TPreviewItemArray& items() const;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslateUi();
  void startLearning();

  PreviewModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
  QCheckBox* m_noPreview = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_continue = nullptr;
  bool m_activated = false;
};
