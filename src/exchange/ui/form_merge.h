#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFileActionListView;

// Collects the input files and the output file of a merge, runs the merge
// engine and shows its log, which stays current while the merge runs.
class TFormMerge final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormMerge)

public:
  explicit TFormMerge(QWidget* parent = nullptr);

  // Resets the dialog and shows it modally (the main window's entry).
  void showMe();
  // showMe without the modal loop, for tests and the gallery.
  void prepare();
  void UpdateTranslation();

  void BitBtnStartMergeClick();
  void EditOutputFileDblClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void log(const QString& line);

  QLabel* m_labelInfo = nullptr;
  TFileActionListView* m_files = nullptr;
  QCheckBox* m_joinLessons = nullptr;
  QPushButton* m_start = nullptr;
  QLabel* m_labelOutput = nullptr;
  QLineEdit* m_output = nullptr;
  QLabel* m_labelLog = nullptr;
  QPlainTextEdit* m_log = nullptr;
};
