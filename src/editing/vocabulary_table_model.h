#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <utility>
#include <vector>

#include "data/definitions.h"

// Shapes of the item tables of the search and the lesson overview. Column 0
// is the row number; the others follow TDuplicateItem.
enum class VocabularyTableLayout {
  Search,               // No., ID, lesson, Language1, Synonyms1, Language2, Synonyms2, Comment
  DuplicatesLanguage1,  // as Search
  DuplicatesLanguage2,  // records come with language 2 first; headers and field codes swap
  AllItems,             // as Search, numbers followed by "."
  OneLesson,            // as AllItems without the lesson column
};

// The item grids of the search and the lesson overview. Holds the found
// records; in editing mode a changed text cell is written to the file at
// once with db_updateVocabularyField (an unchanged one writes nothing).
class VocabularyTableModel final : public QAbstractTableModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(VocabularyTableModel)

public:
  explicit VocabularyTableModel(QObject* parent = nullptr);

  void setItems(VocabularyTableLayout layout, TDuplicateItemArray items);
  void setEditable(bool editable);
  bool isEditable() const { return m_editable; }
  VocabularyTableLayout tableLayout() const { return m_layout; }
  const TDuplicateItemArray& items() const { return m_items; }

  // The code db_updateVocabularyField takes for a column (1..5), 0 for columns
  // that are never edited.
  int fieldCode(int column) const;
  QString cellText(int row, int column) const;
  QString headerText(int column) const;
  qint64 vocabularyId(int row) const;
  QString lessonName(int row) const;
  // 1 + the line feeds of the tallest cell of the row.
  int lineCount(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
  // A cell was written to the file.
  void itemUpdated(qint64 vocabularyId);

private:
  QString* field(int row, int column);

  VocabularyTableLayout m_layout = VocabularyTableLayout::Search;
  TDuplicateItemArray m_items;
  bool m_editable = false;
  QString m_language1, m_language2;  // header texts, read with the items
};

// The whole table, header row included, as tab-separated lines. Tabs and line
// breaks inside a cell become blanks so that each row stays one line.
QString vocabularyTable_toTabSeparated(const VocabularyTableModel& model);
// The table without the number column as ";"-separated lines, fields holding
// ";", a double quote or a line break quoted with quotes doubled.
QString vocabularyTable_toSemicolonCsv(const VocabularyTableModel& model);

// The search condition for the checked fields, e.g. " and (Language1 like :PSP
// OR Comment like :PSP) "; "" when none is checked.
struct SearchFields {
  bool language1 = false;
  bool synonyms1 = false;
  bool language2 = false;
  bool synonyms2 = false;
  bool comment = false;
};
QString search_buildCondition(const SearchFields& fields);
// The columns of the model's table that hold a searched field: only these
// show the matches.
std::vector<int> search_searchedColumns(const VocabularyTableModel& model, const SearchFields& fields);

// The parts of text that the search expression matches as LIKE does inside
// "%expr%" ("%" any run, "_" one character, ASCII letters without case), as
// (start, length) pairs, for highlighting.
std::vector<std::pair<int, int>> search_matchRanges(const QString& text, const QString& expression);
