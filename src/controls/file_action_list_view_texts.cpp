/*
 * Holds the nine texts of the file action list view with German defaults, and keeps the list's
 * content rules apart from the widget. Every setter goes through set, which signals only on a real
 * change. Assign copies all texts and signals once, even when nothing differed. rowsForFiles and
 * filesFromRows turn paths into rows and back, trimming each entry and dropping later repeats.
 */
#include "controls/file_action_list_view_texts.h"

#include <QStringList>

#include "base/helper_functions.h"

TFileActionListViewTexts::TFileActionListViewTexts(QObject* owner)
    : QObject(owner),
      m_openDialogTitle(QStringLiteral("Datei auswählen")),
      m_openDialogFilter(QStringLiteral("Alle Dateien (*.*)|*.*")),
      m_hintPickFile(QStringLiteral("Datei auswählen")),
      m_hintMoveUp(QStringLiteral("Nach oben")),
      m_hintMoveDown(QStringLiteral("Nach unten")),
      m_hintDelete(QStringLiteral("Löschen")),
      m_hintInsert(QStringLiteral("Einfügen")),
      m_colNumberCaption(QStringLiteral("#")),
      m_colFileCaption(QStringLiteral("Datei")) {}

// The comparison comes first, so setting an equal value emits no changed().
void TFileActionListViewTexts::set(QString& member, const QString& value) {
  if (member == value) return;
  member = value;
  Q_EMIT changed();
}

void TFileActionListViewTexts::Assign(const TFileActionListViewTexts& source) {
  m_openDialogTitle = source.m_openDialogTitle;
  m_openDialogFilter = source.m_openDialogFilter;
  m_hintPickFile = source.m_hintPickFile;
  m_hintMoveUp = source.m_hintMoveUp;
  m_hintMoveDown = source.m_hintMoveDown;
  m_hintDelete = source.m_hintDelete;
  m_hintInsert = source.m_hintInsert;
  m_colNumberCaption = source.m_colNumberCaption;
  m_colFileCaption = source.m_colFileCaption;
  Q_EMIT changed();
}

namespace file_action_list {

QStringList rowsForFiles(const QStringList& files) {
  QStringList rows;
  for (const QString& file : files) {
    const QString trimmed = trimText(file);
    if (!trimmed.isEmpty() && !rows.contains(trimmed, Qt::CaseSensitive)) rows << trimmed;
  }
  // The view always keeps at least one row, so an empty or all-blank input gives a single empty
  // row.
  if (rows.isEmpty()) rows << QString();
  return rows;
}

QStringList filesFromRows(const QStringList& rows, bool includeEmpty) {
  QStringList files;
  for (const QString& row : rows) {
    const QString trimmed = trimText(row);
    // Example: rows " a ", "", "a", "" give ["a"] when includeEmpty is false, and ["a", ""] when
    // it is true, because the second empty row is a repeat.
    if (trimmed.isEmpty() && !includeEmpty) continue;
    if (files.contains(trimmed, Qt::CaseSensitive)) continue;
    files << trimmed;
  }
  return files;
}

}  // namespace file_action_list
