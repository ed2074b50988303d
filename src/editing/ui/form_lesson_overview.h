#pragma once

#include <QDialog>

#include <vector>

#include "base/ui/retranslator.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class QTableView;
class VocabularyTableModel;

// Lists the items of the open file, all or one lesson's. Opened from the
// editor the texts are edited in place and selected items can be moved to
// another lesson; from the dashboard it is read-only with a CSV copy.
class TFormLessonOverview final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormLessonOverview)

public:
  explicit TFormLessonOverview(QWidget* parent = nullptr);
  ~TFormLessonOverview() override;

  // Shows the window modally, or with refreshOnly refills it where it is.
  void showMe(bool editingMode, bool refreshOnly);
  // The part of showMe before the window opens (tests and the gallery).
  void prepare(bool editingMode);
  void meinOnShow();
  void listLessons();

  bool editingMode() const { return m_editingMode; }
  VocabularyTableModel* model() const;
  QTableView* grid() const;
  int selectedRowCount() const;

  void BitBtnMoveClick();
  void BitBtnShowClick();
  void BitBtnCopyToClipboardClick();

Q_SIGNALS:
  void showInEditorRequested(const QString& lessonName, qint64 vocabularyId);

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void applyListFonts();
  void fillAllItems();
  void fillOneLesson();
  void updateSelectionCount();
  std::vector<int> selectedRows() const;

  bool m_editingMode = false;

  QRadioButton* m_all = nullptr;
  QRadioButton* m_oneLesson = nullptr;
  QComboBox* m_source = nullptr;
  QStackedWidget* m_notebook = nullptr;
  QTableView* m_editGrid = nullptr;
  QTableView* m_readGrid = nullptr;
  VocabularyTableModel* m_editModel = nullptr;
  VocabularyTableModel* m_readModel = nullptr;
  QGroupBox* m_moveGroup = nullptr;
  QComboBox* m_destination = nullptr;
  QPushButton* m_move = nullptr;
  QPushButton* m_show = nullptr;
  QLabel* m_selectionCount = nullptr;
  QPushButton* m_copy = nullptr;
  QStatusBar* m_status = nullptr;
  Retranslator m_texts;
};
