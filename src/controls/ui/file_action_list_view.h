#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "controls/file_action_list_view_texts.h"

class QPainter;
class QTreeWidget;

// The four shared 24 x 24 action images (up, down, delete, insert), made on
// first use and shared by every list.
class TdmFileActionListViewRes final {
public:
  static const std::vector<QImage>& ilFileActions();
  static const std::vector<QImage>& ilFileActionsGreyed();
};

// An ordered list of file paths that the learner edits with the mouse: each
// row shows its number and path and four action cells (move up, move down,
// delete, insert an empty row below). Clicking the path picks a file. The list
// never becomes empty. The owner fills it with SetFiles and reads it back with
// GetFiles; the control raises no signals of its own.
class TFileActionListView final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFileActionListView)

public:
  enum Column { ColumnNumber = 0, ColumnPath, ColumnUp, ColumnDown, ColumnDelete, ColumnInsert, ColumnFiller };
  static constexpr int kColumnCount = 7;
  static constexpr int kActionColumnWidth = 28;
  static constexpr int kNumberColumnWidth = 50;
  static constexpr int kMinimumPathColumnWidth = 200;

  explicit TFileActionListView(QWidget* parent = nullptr);

  TFileActionListViewTexts* Texts() const { return m_texts; }
  // Copies the given texts (one change notification).
  void setTexts(const TFileActionListViewTexts& texts) { m_texts->Assign(texts); }

  int UpImageIndex() const { return m_upImageIndex; }
  int DownImageIndex() const { return m_downImageIndex; }
  int DeleteImageIndex() const { return m_deleteImageIndex; }
  int AddImageIndex() const { return m_addImageIndex; }
  void setUpImageIndex(int index);
  void setDownImageIndex(int index);
  void setDeleteImageIndex(int index);
  void setAddImageIndex(int index);
  bool OpenOnClick() const { return m_openOnClick; }
  bool OpenOnDblClick() const { return m_openOnDblClick; }
  void setOpenOnClick(bool on) { m_openOnClick = on; }
  void setOpenOnDblClick(bool on) { m_openOnDblClick = on; }
  bool UseZebra() const { return m_useZebra; }
  void setUseZebra(bool on);
  QColor StripeOddColor() const { return m_stripeOddColor; }
  QColor StripeEvenColor() const { return m_stripeEvenColor; }
  void setStripeOddColor(const QColor& color);
  void setStripeEvenColor(const QColor& color);
  // The control's own hint, shown where no cell has a hint of its own.
  QString Hint() const { return m_hint; }
  void setHint(const QString& hint);

  // Replaces all rows: trimmed, empty paths and later repeats skipped, at
  // least one (empty) row.
  void SetFiles(const QStringList& files);
  // Fills files with the trimmed paths in row order, later repeats skipped,
  // empty ones only when includeEmpty; nothing when files is null.
  void GetFiles(QStringList* files, bool includeEmpty) const;

  int rowCount() const;
  QString rowPath(int row) const;
  QString rowNumberText(int row) const;
  int currentRow() const;
  int columnWidth(int column) const;
  QTreeWidget* listView() const { return m_list; }

  // The row and column under a point of the list's viewport; -1 for none.
  // Columns after the insert column count as none.
  struct Hit {
    int row = -1;
    int column = -1;
  };
  Hit hitTest(const QPoint& viewportPoint) const;
  // A cell's rectangle in viewport coordinates (for clicks and painting).
  QRect cellRect(int row, int column) const;
  // The hint and cursor shape the last mouse move chose.
  QString currentHint() const { return m_currentHint; }

  // Background and text colours of a row as painted.
  QColor rowBackground(int row) const;

  // Paints one row; called by the inner list.
  void paintRow(QPainter& painter, int row, const QRect& rowRect) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void TextsChanged();
  void restoreColumnWidths();
  void fitPathColumn();
  void renumber();
  void selectRow(int row);
  void addRow(int position, const QString& path);
  void pickFile(int row);
  void moveUp(int row);
  void moveDown(int row);
  void deleteRow(int row);
  void insertBelow(int row);
  void updateHintAndCursor(const QPoint& viewportPoint);
  void drawCellImage(QPainter& painter, const QRect& cell, int imageIndex, bool greyed) const;

  TFileActionListViewTexts* m_texts = nullptr;
  QTreeWidget* m_list = nullptr;
  QString m_dialogTitle;
  QString m_dialogFilter;
  QString m_hint;
  QString m_currentHint;
  int m_upImageIndex = 0;
  int m_downImageIndex = 1;
  int m_deleteImageIndex = 2;
  int m_addImageIndex = 3;
  bool m_openOnClick = true;
  bool m_openOnDblClick = true;
  bool m_useZebra = true;
  QColor m_stripeOddColor;
  QColor m_stripeEvenColor{0xF8, 0xF8, 0xF8};
};
