#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include "data/lessons.h"

// The rows of the learning preview: number, lesson, both languages and both
// boxes of every item a phase would ask. A view draws only the rows on
// screen, so a selection of a whole large file costs its rows and no more.
class PreviewModel final : public QAbstractTableModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PreviewModel)

public:
  enum Column { ColumnNumber, ColumnLesson, ColumnLanguage1, ColumnLanguage2, ColumnBox12, ColumnBox21, ColumnCount };

  explicit PreviewModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Takes the rows and the lesson names by ID, with the column titles.
  void reset(TPreviewItemArray items, QHash<std::int64_t, QString> lessonNames, const QStringList& titles);
  const TPreviewItemArray& items() const { return m_items; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  TPreviewItemArray m_items;
  QHash<std::int64_t, QString> m_lessonNames;
  QStringList m_titles;
};
