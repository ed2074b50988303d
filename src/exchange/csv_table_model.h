#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// Rows of text with one check box per row, the working store of the import
// and export grids. The check column sits at a fixed position among the text
// columns; check cells read "1" or "0". Text cells are read-only.
class CsvTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CsvTableModel(QObject* parent = nullptr);

  // Replaces everything; every row checked.
  void setTable(QStringList titles, std::vector<QStringList> rows, int checkColumn);
  void clear();

  int textColumnCount() const { return static_cast<int>(m_titles.size()); }
  int checkColumn() const { return m_checkColumn; }
  const std::vector<QStringList>& rows() const { return m_rows; }
  const std::vector<char>& checks() const { return m_checked; }
  // Text field k of a row ("" when the row is shorter).
  QString text(int row, int field) const;
  bool isChecked(int row) const { return m_checked.at(static_cast<size_t>(row)) != 0; }
  QString checkCell(int row) const { return isChecked(row) ? QStringLiteral("1") : QStringLiteral("0"); }
  int checkedCount() const;
  void setChecked(int row, bool checked);
  void setAllChecked(bool checked);
  void setChecks(std::vector<char> checks);
  // Largest line count of a row's cells.
  int lineCount(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 Q_SIGNALS:
  // A check changed by the user or by one of the setters.
  void checksChanged();

 private:
  int fieldOf(int column) const { return column < m_checkColumn ? column : column - 1; }

  QStringList m_titles;
  std::vector<QStringList> m_rows;
  std::vector<char> m_checked;
  int m_checkColumn = 0;
};
