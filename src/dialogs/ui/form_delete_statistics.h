#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class TFormDeleteStatistics;
}

// Resets the learning state of the open file: the checked tasks run in the
// order listed, and success is reported only when every one of them succeeded.
class TFormDeleteStatistics final : public QDialog {
  Q_OBJECT

public:
  explicit TFormDeleteStatistics(QWidget* parent = nullptr);
  ~TFormDeleteStatistics() override;
  Q_DISABLE_COPY_MOVE(TFormDeleteStatistics)

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void updateApplyButton();
  void executeTasks();

  std::unique_ptr<Ui::TFormDeleteStatistics> m_ui;
  std::array<QCheckBox*, 4> m_tasks{};
};
