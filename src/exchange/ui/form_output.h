#pragma once

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

#include "base/ui/retranslator.h"
#include "exchange/export_html.h"
#include "exchange/flashcards.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class CsvTableModel;

// Picks lessons and items of the open file and writes them to a CSV file, an
// HTML page or the printer. Filled afresh at every opening.
class TFormOutput final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormOutput)

 public:
  explicit TFormOutput(QWidget* parent = nullptr);
  ~TFormOutput() override;

  // 1 CSV tab, 2 HTML tab, 3 print tab, 4 KVTML tab (anything else: CSV).
  void showMe(int tab);
  // showMe without the modal loop (tests, gallery).
  void prepare(int tab);

  void refreshVocabulary();
  void BitBtnCSVExportClick();
  void BitBtnHTMLExportClick();
  void BitBtnPrintClick();
  void BitBtnKVTMLExportClick();
  void ButtonCSVExportSelectFileClick();
  void ButtonHTMLExportSelectFileClick();
  void ButtonKVTMLExportSelectFileClick();

  // The sheet the HTML and print tabs produce; std::nullopt after a refusal
  // (shown in an error box).
  std::optional<ExportSheet> sheetFor(int tab) const;
  // The checked items as flashcards; std::nullopt (and an error box) when
  // none is checked.
  std::optional<std::vector<Flashcard>> flashcardsToPrint() const;

  CsvTableModel* lessonModel() const { return m_lessons; }
  CsvTableModel* vocabularyModel() const { return m_vocabulary; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildLayout();
  void buildKvtmlTab();
  QGroupBox* buildColumnGroup(const char* name, std::array<QCheckBox*, 8>& boxes);
  void updateCountLabel();
  void fitLessonSelection();
  std::vector<int> chosenFields(const std::array<QCheckBox*, 8>& boxes) const;
  bool refusesExport(const std::vector<int>& fields) const;
  bool mayWrite(const QString& path) const;
  void updatePrintChoices();

  CsvTableModel* m_lessons = nullptr;
  CsvTableModel* m_vocabulary = nullptr;
  std::vector<std::int64_t> m_lessonIds;
  QStringList m_vocabularyTitles;
  bool m_filling = false;
  QTableView* m_lessonGrid = nullptr;
  QTableView* m_vocabularyGrid = nullptr;
  QLabel* m_count = nullptr;
  QTabWidget* m_pages = nullptr;
  std::array<QCheckBox*, 8> m_csvColumns{};
  std::array<QCheckBox*, 8> m_htmlColumns{};
  std::array<QCheckBox*, 8> m_printColumns{};
  std::array<QGroupBox*, 3> m_columnGroups{};
  QComboBox* m_separator = nullptr;
  QLineEdit* m_csvFilename = nullptr;
  QLineEdit* m_htmlFilename = nullptr;
  QLineEdit* m_kvtmlFilename = nullptr;
  QComboBox* m_htmlTestSheet = nullptr;
  QComboBox* m_printTestSheet = nullptr;
  QComboBox* m_printLayout = nullptr;  // vocabulary list or flashcards
  QCheckBox* m_examHeader = nullptr;
  Retranslator m_texts;
};

// Prints the sheet through Qt's rich text: the same markup as the HTML page.
void exchange_printSheet(QPrinter& printer, const ExportSheet& sheet);

// Prints flashcards on the printer's paper: front pages and mirrored back
// pages in turn, for a print on both sides turned over the long edge.
void exchange_printFlashcards(QPrinter& printer, const std::vector<Flashcard>& cards);
