#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class CsvTableModel;
struct CsvTable;

// Reads rows from a CSV file or the clipboard into a grid with one check box
// per row, maps columns onto the parts of an item and inserts the checked
// rows into the open vocabulary file. exec() returns Accepted after an import.
class TFormCSVImport final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormCSVImport)

 public:
  explicit TFormCSVImport(QWidget* parent = nullptr);
  ~TFormCSVImport() override;

  // What every opening resets (also run by showEvent).
  void FormShow();
  void UpdateTranslation();

  void BitBtnReadCSVClick();
  void BitBtnLoadFromClipboardClick();
  void BitBtnCheckAllClick();
  void BitBtnUncheckAllClick();
  void BitBtnCheckAutomaticallyClick();
  void BitBtnImportClick();
  void ButtonChooseFilenameClick();

  CsvTableModel* gridModel() const { return m_model; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildLayout();
  void fillGrid(CsvTable table, bool adjustRowHeights);
  int separatorPosition() const;

  CsvTableModel* m_model = nullptr;
  QLabel* m_labelFile = nullptr;
  QLineEdit* m_filename = nullptr;
  QPushButton* m_chooseFile = nullptr;
  QPushButton* m_readCsv = nullptr;
  QLabel* m_labelSeparator = nullptr;
  QComboBox* m_separator = nullptr;
  QPushButton* m_fromClipboard = nullptr;
  QGroupBox* m_groupBox = nullptr;
  QTableView* m_grid = nullptr;
  QLabel* m_description1 = nullptr;
  QLabel* m_description2 = nullptr;
  QFrame* m_shape1 = nullptr;
  QFrame* m_shape2 = nullptr;
  // lesson, language 1, language 2, synonyms 1, synonyms 2, pronunciation 1,
  // pronunciation 2, comment
  std::array<QComboBox*, 8> m_columns{};
  std::array<QLabel*, 8> m_columnLabels{};
  QPushButton* m_import = nullptr;
  QPushButton* m_checkAll = nullptr;
  QPushButton* m_uncheckAll = nullptr;
  QPushButton* m_checkAutomatically = nullptr;
  QGroupBox* m_oneLessonBox = nullptr;
  QCheckBox* m_allIntoOneLesson = nullptr;
  QLabel* m_labelNewLessonName = nullptr;
  QLineEdit* m_lessonName = nullptr;
};
