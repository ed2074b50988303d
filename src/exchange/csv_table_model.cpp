/*
 * Holds the rows, the titles and one check flag per row behind a grid, and exposes them to Qt
 * views with the check box as an extra column at m_checkColumn. Every other view column maps to a
 * text field through fieldOf, which skips the check column, so n titles show as n + 1 columns.
 * Each setter announces a change through dataChanged for the views and through checksChanged for
 * code that counts the checks.
 */
#include "exchange/csv_table_model.h"

#include <algorithm>

#include "base/helper_functions.h"
#include "exchange/csv_reader.h"

CsvTableModel::CsvTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CsvTableModel::setTable(QStringList titles, std::vector<QStringList> rows, int checkColumn) {
  beginResetModel();
  m_titles = std::move(titles);
  m_rows = std::move(rows);
  m_checked.assign(m_rows.size(), 1);
  // The check column is clamped to 0..titles, so it may sit before the first text column or after
  // the last.
  m_checkColumn = std::clamp(checkColumn, 0, static_cast<int>(m_titles.size()));
  endResetModel();
  Q_EMIT checksChanged();
}

void CsvTableModel::clear() { setTable({}, {}, 0); }

QString CsvTableModel::text(int row, int field) const {
  const QStringList& values = m_rows.at(static_cast<size_t>(row));
  return field >= 0 && field < values.size() ? values.at(field) : QString();
}

int CsvTableModel::checkedCount() const { return static_cast<int>(std::count(m_checked.begin(), m_checked.end(), 1)); }

void CsvTableModel::setChecked(int row, bool checked) {
  m_checked.at(static_cast<size_t>(row)) = checked ? 1 : 0;
  const QModelIndex cell = index(row, m_checkColumn);
  Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole, Qt::DisplayRole});
  Q_EMIT checksChanged();
}

void CsvTableModel::setAllChecked(bool checked) { setChecks(std::vector<char>(m_rows.size(), checked ? 1 : 0)); }

void CsvTableModel::setChecks(std::vector<char> checks) {
  // A checks list shorter than the rows is padded with unchecked rows; a longer one is cut.
  checks.resize(m_rows.size(), 0);
  m_checked = std::move(checks);
  if (!m_rows.empty())
    Q_EMIT dataChanged(index(0, m_checkColumn), index(rowCount() - 1, m_checkColumn), {Qt::CheckStateRole});
  Q_EMIT checksChanged();
}

int CsvTableModel::lineCount(int row) const {
  int lines = 1;
  for (const QString& value : m_rows.at(static_cast<size_t>(row))) lines = std::max(lines, csv_lineCount(value));
  return lines;
}

int CsvTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CsvTableModel::columnCount(const QModelIndex& parent) const {
  // With no titles the model shows no columns at all, not even the check column.
  return parent.isValid() || m_titles.isEmpty() ? 0 : static_cast<int>(m_titles.size()) + 1;
}

QVariant CsvTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.column() == m_checkColumn) {
    if (role == Qt::CheckStateRole) return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  // With the check column at 1, view column 0 is field 0 and view column 2 is field 1.
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return shownText(text(index.row(), fieldOf(index.column())));
  return {};
}

bool CsvTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != m_checkColumn || role != Qt::CheckStateRole) return false;
  // Any value other than Qt::Checked unchecks the row.
  setChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags CsvTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.column() == m_checkColumn) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant CsvTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return section + 1;
  // Sections on the check column or out of range get an empty title.
  if (section == m_checkColumn || section < 0 || section > m_titles.size()) return QString();
  return m_titles.at(fieldOf(section));
}
