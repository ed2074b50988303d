#pragma once

#include <QDialog>

#include "exchange/conversion_rules.h"
#include "exchange/vok2_reader.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// Turns a version-4.3 file into a CSV file for the import: the entries are
// shown with every byte outside ASCII as a hexadecimal code, and an editable
// table of rules turns those codes (or any other text) into the wanted
// characters before the CSV file is written. It touches no vocabulary file.
class TFormConvertVok2 final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormConvertVok2)

public:
  explicit TFormConvertVok2(QWidget* parent = nullptr);
  ~TFormConvertVok2() override;

  // Centres the dialog and runs it modally.
  void showMe();

  const TVok2EntryArray& entries() const { return m_entries; }
  TConversionRuleArray rulesFromTable() const;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildLayout();
  void retranslateUi();
  void resetForOpening();

  void ButtonOpenVok2FileClick();
  void BitBtnLoadVok2Click();
  void BitBtnConvertClick();
  void searchCandidate(bool downwards);
  void SpeedButtonAddRowClick();
  void SpeedButtonDeleteRowClick();
  void SpeedButtonClearTableClick();
  void SpeedButtonImportTableClick();
  void SpeedButtonExportTableClick();
  void ButtonOpenCSVClick();
  void BitBtnSaveClick();

  void fillVocabularyGrid();
  void fillConversionTable(const TConversionRuleArray& rules);
  void renumberConversionTable();
  void updateCandidateCount();

  // Files read into the dialog, which no output may replace.
  QStringList readFiles() const;

  TVok2EntryArray m_entries;
  QString m_loadedVok2;
  QString m_loadedRules;
  bool m_activated = false;

  QLabel* m_labelVok2File = nullptr;
  QLineEdit* m_editFilenameVok2 = nullptr;
  QPushButton* m_buttonOpenVok2File = nullptr;
  QPushButton* m_buttonLoadVok2 = nullptr;
  QTableWidget* m_gridVocabulary = nullptr;
  QLabel* m_labelNumberStatic = nullptr;
  QLabel* m_labelNumberOfCandidates = nullptr;
  QToolButton* m_buttonSearchUp = nullptr;
  QToolButton* m_buttonSearchDown = nullptr;
  QLabel* m_labelConversionTable = nullptr;
  QTableWidget* m_gridConversion = nullptr;
  QToolButton* m_buttonAddRow = nullptr;
  QToolButton* m_buttonDeleteRow = nullptr;
  QToolButton* m_buttonClearTable = nullptr;
  QToolButton* m_buttonImportTable = nullptr;
  QToolButton* m_buttonExportTable = nullptr;
  QPushButton* m_buttonConvert = nullptr;
  QLabel* m_labelOutput = nullptr;
  QLineEdit* m_editOutputFilename = nullptr;
  QPushButton* m_buttonOpenCSV = nullptr;
  QPushButton* m_buttonSave = nullptr;
};
