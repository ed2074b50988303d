#pragma once

#include <QObject>
#include <QString>

// Every text of the file action list view. Setting a different value, or
// assigning all texts at once, fires changed() exactly once; the control
// listens and refreshes its dialog and column titles.
class TFileActionListViewTexts final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFileActionListViewTexts)
  Q_PROPERTY(QString OpenDialogTitle READ OpenDialogTitle WRITE setOpenDialogTitle)
  Q_PROPERTY(QString OpenDialogFilter READ OpenDialogFilter WRITE setOpenDialogFilter)
  Q_PROPERTY(QString HintPickFile READ HintPickFile WRITE setHintPickFile)
  Q_PROPERTY(QString HintMoveUp READ HintMoveUp WRITE setHintMoveUp)
  Q_PROPERTY(QString HintMoveDown READ HintMoveDown WRITE setHintMoveDown)
  Q_PROPERTY(QString HintDelete READ HintDelete WRITE setHintDelete)
  Q_PROPERTY(QString HintInsert READ HintInsert WRITE setHintInsert)
  Q_PROPERTY(QString ColNumberCaption READ ColNumberCaption WRITE setColNumberCaption)
  Q_PROPERTY(QString ColFileCaption READ ColFileCaption WRITE setColFileCaption)

public:
  explicit TFileActionListViewTexts(QObject* owner = nullptr);

  QString OpenDialogTitle() const { return m_openDialogTitle; }
  QString OpenDialogFilter() const { return m_openDialogFilter; }
  QString HintPickFile() const { return m_hintPickFile; }
  QString HintMoveUp() const { return m_hintMoveUp; }
  QString HintMoveDown() const { return m_hintMoveDown; }
  QString HintDelete() const { return m_hintDelete; }
  QString HintInsert() const { return m_hintInsert; }
  QString ColNumberCaption() const { return m_colNumberCaption; }
  QString ColFileCaption() const { return m_colFileCaption; }

  void setOpenDialogTitle(const QString& value) { set(m_openDialogTitle, value); }
  void setOpenDialogFilter(const QString& value) { set(m_openDialogFilter, value); }
  void setHintPickFile(const QString& value) { set(m_hintPickFile, value); }
  void setHintMoveUp(const QString& value) { set(m_hintMoveUp, value); }
  void setHintMoveDown(const QString& value) { set(m_hintMoveDown, value); }
  void setHintDelete(const QString& value) { set(m_hintDelete, value); }
  void setHintInsert(const QString& value) { set(m_hintInsert, value); }
  void setColNumberCaption(const QString& value) { set(m_colNumberCaption, value); }
  void setColFileCaption(const QString& value) { set(m_colFileCaption, value); }

  // Copies all nine texts and notifies once.
  void Assign(const TFileActionListViewTexts& source);

Q_SIGNALS:
  void changed();

private:
  void set(QString& member, const QString& value);

  QString m_openDialogTitle;
  QString m_openDialogFilter;
  QString m_hintPickFile;
  QString m_hintMoveUp;
  QString m_hintMoveDown;
  QString m_hintDelete;
  QString m_hintInsert;
  QString m_colNumberCaption;
  QString m_colFileCaption;
};

// The rules of the list's contents, kept apart from the widget.
namespace file_action_list {
// SetFiles: each path trimmed; empty ones and later repeats (exact,
// case-sensitive) skipped; at least one (empty) row.
QStringList rowsForFiles(const QStringList& files);
// GetFiles: trimmed paths in row order, empty ones only when asked for,
// later repeats skipped.
QStringList filesFromRows(const QStringList& rows, bool includeEmpty);
}  // namespace file_action_list
