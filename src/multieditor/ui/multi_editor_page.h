#pragma once

#include <QWidget>

#include <vector>

#include "data/definitions.h"
#include "multieditor/multi_editor.h"

class IconHeaderView;
class MultiEditorVocabularyModel;
class QCheckBox;
class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;

// Page 4 of the main window: one favourite group's files loaded into memory
// at once, searched, checked for duplicates, edited in a grid and written
// back file by file. No file stays open while the learner works here.
class MultiEditorPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MultiEditorPage)

public:
  explicit MultiEditorPage(QWidget* parent = nullptr);
  ~MultiEditorPage() override;

  // Entering from the start page: everything starts over.
  void multieditor_enter();
  void multieditor_chooseGroup(const QString& name);
  void multieditor_loadFiles();
  void multieditor_search();
  void multieditor_searchMarks();
  void multieditor_showDuplicates(MultiEditorField field);
  void multieditor_saveChanges();
  // Asks before unsaved edits are dropped; emits leaveRequested when leaving.
  void multieditor_leave();

  const TMultiEditorVocabularyItemArray& items() const { return m_items; }
  const std::vector<MultiEditorFile>& files() const { return m_files; }

Q_SIGNALS:
  // The page may be left: back to the start page.
  void leaveRequested();

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildLayout();
  void retranslate();
  void log(const QString& message);
  MultiEditorLog logger();
  void fillFileGrid();
  void fitFileGridHeight();
  void refreshChangedColumn();
  void showRows(std::vector<int> rows);
  void fitVocabularyGrid();
  void setRowHeights();
  void applyEdit(int itemPosition, int column, const QString& text);
  void setSearchPanelEnabled(bool enabled);

  TMultiEditorVocabularyItemArray m_items;
  std::vector<MultiEditorFile> m_files;

  QLabel* m_image = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_chooseGroup = nullptr;
  QComboBox* m_groups = nullptr;
  QLabel* m_noGroups = nullptr;
  QToolButton* m_exit = nullptr;
  QTableWidget* m_fileGrid = nullptr;
  IconHeaderView* m_fileHeader = nullptr;
  QPushButton* m_load = nullptr;
  QGroupBox* m_searchPanel = nullptr;
  QPushButton* m_marks = nullptr;
  QLabel* m_searchLanguage1 = nullptr;
  QLabel* m_searchLanguage2 = nullptr;
  QCheckBox* m_fieldBoxes[kMultiEditorFieldCount] = {};
  QLabel* m_searchFields = nullptr;
  QLabel* m_searchExpressionLabel = nullptr;
  QLineEdit* m_searchExpression = nullptr;
  QCheckBox* m_ignoreCase = nullptr;
  QPushButton* m_searchBegin = nullptr;
  QPushButton* m_duplicates1 = nullptr;
  QPushButton* m_duplicates2 = nullptr;
  QCheckBox* m_noIdentical = nullptr;
  QTableView* m_grid = nullptr;
  MultiEditorVocabularyModel* m_model = nullptr;
  QPushButton* m_save = nullptr;
  QPlainTextEdit* m_memo = nullptr;
};
