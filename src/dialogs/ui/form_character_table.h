#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

#include "base/ui/retranslator.h"

class QComboBox;
class QLabel;
class QStatusBar;
class QTableWidget;
class QToolButton;

// Shows the characters of a character list; a double click inserts one into
// the text field entered last in the main window. Not modal: it stays open
// beside the main window.
class TFormCharacterTable final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormCharacterTable)

public:
  explicit TFormCharacterTable(QWidget* parent = nullptr);
  ~TFormCharacterTable() override;

  // The field characters go into; nullptr only clears the status text and
  // keeps the field.
  void SetTargetMemo(QPlainTextEdit* memo);
  QPlainTextEdit* targetMemo() const { return m_target; }

  // Where the lists are read from; the program's "characterlists" folder
  // unless set (tests).
  void setListFolder(const QString& folder) { m_folder = folder; }
  QString listFolder() const;

  const QStringList& codes() const { return m_codes; }
  int gridFontSize() const { return m_fontSize; }

  void FormShow();
  void loadList(const QString& name);
  void layOutGrid();
  void showSelectedCharacter();
  void StringGridCharactersDblClick();
  void zoom(int step);

Q_SIGNALS:
  // A character went into the target field.
  void characterInserted();

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void fitColumns();
  void widenToShowEveryColumn();
  QString helpText() const;

  QString m_folder;
  QStringList m_codes;
  int m_fontSize = 16;
  QPointer<QPlainTextEdit> m_target;

  QComboBox* m_lists = nullptr;
  QComboBox* m_columns = nullptr;
  QTableWidget* m_grid = nullptr;
  QLabel* m_help = nullptr;
  QLabel* m_character = nullptr;
  QLabel* m_unicode = nullptr;
  QLabel* m_description = nullptr;
  QStatusBar* m_status = nullptr;
  Retranslator m_texts;
};
