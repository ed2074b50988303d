#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "data/definitions.h"

// The vocabulary grid of the multi-file editor as a view on the items in
// memory: each row is a position into the item list, so a search over every
// item of a group copies no text. Columns: running number, VocabularyID,
// FileID and the five texts, of which only the texts are editable. An edit
// is handed on through textsEdited; the page writes it into the items.
class MultiEditorVocabularyModel final : public QAbstractTableModel {
  Q_OBJECT

public:
  static constexpr int kColumnCount = 8;
  static constexpr int kFirstTextColumn = 3;

  explicit MultiEditorVocabularyModel(QObject* parent = nullptr);

  // Shows these items; rows are positions into items, which must outlive the
  // rows (reset with an empty list before the items change size).
  void setRows(const TMultiEditorVocabularyItemArray* items, std::vector<int> rows);
  const std::vector<int>& rows() const { return m_rows; }
  // Position into the item list of a row.
  int itemAt(int row) const { return m_rows.at(static_cast<size_t>(row)); }
  // Largest number of lines of a row's cells.
  int lineCount(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Repaints the rows of these item positions after the items changed.
  void itemsChanged(const std::vector<int>& positions);
  void retranslate();

Q_SIGNALS:
  // A text cell was edited to a different text: the item at that position
  // should take the row's texts, of which column `column` is now `text`.
  void textEdited(int itemPosition, int column, const QString& text);

private:
  const TMultiEditorVocabularyItemArray* m_items = nullptr;
  std::vector<int> m_rows;
  QStringList m_headers;
};
