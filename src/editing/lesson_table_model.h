#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TLessonTable;

// The editor's lesson grid: name, item count and a check-box column whose
// marks choose the lessons for merging and deleting. The marks live only
// here; every refill clears them.
class LessonTableModel final : public QAbstractTableModel {
  Q_OBJECT

public:
  enum Column { ColumnName = 0, ColumnCount = 1, ColumnCheck = 2 };

  explicit LessonTableModel(QObject* parent = nullptr);

  // Reads the lessons of the open file (ordered by name).
  void refill();
  void setTable(const TLessonTable& table);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  QString lessonName(int row) const;
  // -1 outside the table.
  int itemCount(int row) const;
  void setItemCount(int row, int count);
  bool isChecked(int row) const;
  void setChecked(int row, bool checked);
  void setAllChecked(bool checked);
  // Checked lessons, top to bottom.
  QStringList checkedLessons() const;
  int countChecked() const;
  // Font of the lesson names (the preferred family); the grid's own font otherwise.
  void setNameFont(const QFont& font);
  // Rows whose name is exactly `name`.
  int rowOf(const QString& name) const;

private:
  struct Row {
    QString name;
    int count = 0;
    bool checked = false;
  };
  std::optional<QFont> m_nameFont;
  QStringList m_titles;  // as the data layer sets them
  std::vector<Row> m_rows;
  QImage m_checkIcon;
};
