/*
 * Table model over the preview rows. reset replaces the rows, the lesson names keyed by ID and the
 * column titles between beginResetModel and endResetModel, so attached views reload everything at
 * once. data formats each cell on request from the stored row, and headerData serves the given
 * titles as horizontal headers.
 */
#include "learning/preview_model.h"

#include "base/helper_functions.h"

void PreviewModel::reset(TPreviewItemArray items, QHash<std::int64_t, QString> lessonNames, const QStringList& titles) {
  beginResetModel();
  m_items = std::move(items);
  m_lessonNames = std::move(lessonNames);
  m_titles = titles;
  endResetModel();
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
  // A table has no children, so any valid parent has zero rows.
  return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  // Only the display role is served, and indices at or beyond the current row count return an
  // empty value.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const TPreviewItem& item = m_items[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    // Numbers count from 1 by row position, so they always run 1..n whatever order the rows came
    // in.
    case ColumnNumber: return QString::number(index.row() + 1);
    // A lesson ID that is not in the hash shows as an empty name.
    case ColumnLesson: return shownText(m_lessonNames.value(item.LessonsID));
    case ColumnLanguage1: return shownText(item.Language1);
    case ColumnLanguage2: return shownText(item.Language2);
    case ColumnBox12: return QString::number(item.Box12);
    case ColumnBox21: return QString::number(item.Box21);
    default: return {};
  }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
    return m_titles.at(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}
