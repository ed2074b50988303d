#pragma once

#include <QDialog>

#include "base/ui/retranslator.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class SearchHighlightDelegate;
class VocabularyTableModel;

// Finds items by a text in the chosen fields and lists duplicates of one
// language. Opened from the editor its text cells are edited in place, each
// finished edit written at once; from the dashboard it is read-only.
class TFormSearch final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormSearch)

public:
  explicit TFormSearch(QWidget* parent = nullptr);
  ~TFormSearch() override;

  // Resets the window for the mode and shows it modally.
  void showMe(bool editingMode);
  // The part of showMe before the window opens (tests and the gallery).
  void prepare(bool editingMode);

  bool editingMode() const { return m_editingMode; }
  VocabularyTableModel* searchModel() const { return m_searchModel; }
  VocabularyTableModel* duplicatesModel() const { return m_duplicatesModel; }

  void BitBtnSearchBeginClick();
  void ButtonSearchForMarksInCommentsClick();
  void BitBtnCopySearchToClipboardClick();
  void findDuplicates(bool language1);

Q_SIGNALS:
  // "Show in editor": the editor is to show this item of this lesson.
  void showInEditorRequested(const QString& lessonName, qint64 vocabularyId);

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void FormShow();
  void showInEditor(QTableView* grid, VocabularyTableModel* model);
  void itemUpdated(qint64 id);

  bool m_editingMode = false;

  QTabWidget* m_tabs = nullptr;
  QLineEdit* m_expression = nullptr;
  QPushButton* m_begin = nullptr;
  QLabel* m_language1 = nullptr;
  QLabel* m_language2 = nullptr;
  QCheckBox* m_language1Voc = nullptr;
  QCheckBox* m_language2Voc = nullptr;
  QCheckBox* m_language1Syn = nullptr;
  QCheckBox* m_language2Syn = nullptr;
  QCheckBox* m_comment = nullptr;
  QPushButton* m_marks = nullptr;
  QPushButton* m_copy = nullptr;
  QLabel* m_resultCount = nullptr;
  QTableView* m_searchGrid = nullptr;
  QPushButton* m_searchShow = nullptr;
  QGridLayout* m_duplicateButtons = nullptr;
  QPushButton* m_duplicates1 = nullptr;
  QPushButton* m_duplicates2 = nullptr;
  QCheckBox* m_onlyLearned = nullptr;
  QLabel* m_noDuplicates = nullptr;
  QTableView* m_duplicatesGrid = nullptr;
  QPushButton* m_duplicatesShow = nullptr;
  QStatusBar* m_status = nullptr;
  VocabularyTableModel* m_searchModel = nullptr;
  VocabularyTableModel* m_duplicatesModel = nullptr;
  SearchHighlightDelegate* m_highlight = nullptr;
  Retranslator m_texts;
};
