/*
 * Keeps the editor's lesson grid as a Qt table model. refill asks the data layer for a lesson
 * table, and setTable copies each row's name, item count and check mark into plain Row records
 * inside a model reset. Views read those records through data and headerData by column and role.
 * The page changes marks and counts through setChecked, setAllChecked and setItemCount, and each
 * one emits dataChanged only for the column it touched. Lookups by row index outside the table
 * give an empty name, a count of -1 or unchecked instead of failing.
 */
#include "editing/lesson_table_model.h"

#include <QPainter>
#include <QPen>

#include "base/helper_functions.h"
#include "data/lesson_table.h"
#include "data/lessons.h"

namespace {

// The small tick drawn over the check-box column's title.
QImage drawCheckIcon() {
  // The transparent premultiplied image lets the header background show around the box; the
  // half-pixel offset puts the 1-pixel pen on pixel centres, so the 12-pixel square stays sharp
  // inside the 16-pixel icon.
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  painter.drawRect(QRectF(1.5, 1.5, 12, 12));
  painter.setPen(QPen(QColor(0x1a, 0x7f, 0x37), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(13, 3)}));
  return image;
}

}  // namespace

// The icon is drawn once here; headerData then hands out the same image for the check column's
// DecorationRole.
LessonTableModel::LessonTableModel(QObject* parent) : QAbstractTableModel(parent), m_checkIcon(drawCheckIcon()) {}

void LessonTableModel::refill() {
  TLessonTable table(3);
  table.editorLessons = true;
  db_fillLessonTable(table, true);
  setTable(table);
}

void LessonTableModel::setTable(const TLessonTable& table) {
  // The reset makes attached views drop their indexes and selection, so a caller that refills has
  // to select a row again afterwards.
  beginResetModel();
  m_titles = table.titles;
  m_rows.clear();
  m_rows.reserve(table.rows.size());
  for (int r = 0; r < table.rowCount(); ++r) {
    bool ok = false;
    // A count cell that does not parse becomes -1, the same value itemCount gives outside the
    // table: "12" gives 12, "" gives -1. Only the exact text "1" sets the mark.
    const int count = table.cell(ColumnCount, r).toInt(&ok);
    m_rows.push_back({table.cell(ColumnName, r), ok ? count : -1, table.cell(ColumnCheck, r) == QLatin1String("1")});
  }
  endResetModel();
}

int LessonTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent has no child rows.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LessonTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant LessonTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = m_rows[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case ColumnName:
      if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return shownText(row.name);
      // Editing and name lookups use the stored name unchanged; only display and tooltip go
      // through shownText.
      if (role == Qt::EditRole) return row.name;
      if (role == Qt::FontRole && m_nameFont) return *m_nameFont;
      break;
    case ColumnCount:
      if (role == Qt::DisplayRole) return QString::number(row.count);
      if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
      break;
    case ColumnCheck:
      // The box is painted from this role, but flags leave out ItemIsUserCheckable, so the view
      // never toggles it; the page's click handler does.
      if (role == Qt::CheckStateRole) return row.checked ? Qt::Checked : Qt::Unchecked;
      break;
    default:
      break;
  }
  return {};
}

QVariant LessonTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    // Titles come from the data layer; a section past them gets an empty title.
    return section >= 0 && section < m_titles.size() ? m_titles.at(section) : QString();
  }
  if (role == Qt::DecorationRole && section == ColumnCheck) return m_checkIcon;
  if (role == Qt::TextAlignmentRole && section == ColumnCount) return int(Qt::AlignCenter);
  return {};
}

Qt::ItemFlags LessonTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Not user-checkable: the page toggles a mark on any click into the cell, not only on the box.
  return result;
}

// Only Qt::Checked (2) marks the row; Qt::PartiallyChecked (1) counts as unchecked.
bool LessonTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != ColumnCheck || role != Qt::CheckStateRole) return false;
  setChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

QString LessonTableModel::lessonName(int row) const {
  return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].name : QString();
}

int LessonTableModel::itemCount(int row) const {
  return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].count : -1;
}

void LessonTableModel::setItemCount(int row, int count) {
  if (row < 0 || row >= rowCount()) return;
  m_rows[static_cast<std::size_t>(row)].count = count;
  Q_EMIT dataChanged(index(row, ColumnCount), index(row, ColumnCount), {Qt::DisplayRole});
}

bool LessonTableModel::isChecked(int row) const {
  return row >= 0 && row < rowCount() && m_rows[static_cast<std::size_t>(row)].checked;
}

void LessonTableModel::setChecked(int row, bool checked) {
  if (row < 0 || row >= rowCount()) return;
  m_rows[static_cast<std::size_t>(row)].checked = checked;
  Q_EMIT dataChanged(index(row, ColumnCheck), index(row, ColumnCheck), {Qt::CheckStateRole});
}

void LessonTableModel::setAllChecked(bool checked) {
  // With no rows, index(rowCount() - 1, …) would be invalid, so an empty table emits nothing.
  if (m_rows.empty()) return;
  for (Row& row : m_rows) row.checked = checked;
  Q_EMIT dataChanged(index(0, ColumnCheck), index(rowCount() - 1, ColumnCheck), {Qt::CheckStateRole});
}

QStringList LessonTableModel::checkedLessons() const {
  QStringList names;
  for (const Row& row : m_rows)
    if (row.checked) names << row.name;
  return names;
}

// The count is built from the full list, so it walks every row each call.
int LessonTableModel::countChecked() const { return static_cast<int>(checkedLessons().size()); }

void LessonTableModel::setNameFont(const QFont& font) {
  m_nameFont = font;
  // Name fonts are served through FontRole, so the whole name column is reported changed.
  if (!m_rows.empty()) Q_EMIT dataChanged(index(0, ColumnName), index(rowCount() - 1, ColumnName), {Qt::FontRole});
}

// Returns the first row with that exact name, or -1 when there is none.
int LessonTableModel::rowOf(const QString& name) const {
  for (int r = 0; r < rowCount(); ++r)
    if (m_rows[static_cast<std::size_t>(r)].name == name) return r;
  return -1;
}
