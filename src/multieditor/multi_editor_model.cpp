/*
 * Serves a list of vocabulary items to a table view through row positions into that list. setRows
 * installs the list pointer and the positions under a model reset, and data, lineCount and
 * itemsChanged read through them. setData only compares and emits textEdited. The listener writes
 * the item and then calls itemsChanged to repaint its rows.
 */
#include "multieditor/multi_editor_model.h"

#include <QHash>

#include "base/helper_functions.h"
#include "multieditor/multi_editor.h"
#include "resources/resource_strings.h"

MultiEditorVocabularyModel::MultiEditorVocabularyModel(QObject* parent) : QAbstractTableModel(parent) { retranslate(); }

void MultiEditorVocabularyModel::setRows(const TMultiEditorVocabularyItemArray* items, std::vector<int> rows) {
  beginResetModel();
  m_items = items;
  // A null list drops the positions too, so rowCount becomes zero and no row reads through
  // m_items.
  m_rows = items ? std::move(rows) : std::vector<int>();
  endResetModel();
}

// Each text field counts as its newline count plus one, and the largest wins; a three-line comment
// beside one-line texts gives 3. It reads m_items unchecked, so it needs a shown row.
int MultiEditorVocabularyModel::lineCount(int row) const {
  const TMultiEditorVocabularyItem& item = (*m_items)[static_cast<size_t>(itemAt(row))];
  int lines = 1;
  for (int f = 0; f < kMultiEditorFieldCount; ++f)
    lines = std::max(lines, static_cast<int>(multieditor_field(item, static_cast<MultiEditorField>(f)).count(u'\n')) + 1);
  return lines;
}

int MultiEditorVocabularyModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MultiEditorVocabularyModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant MultiEditorVocabularyModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !m_items || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const TMultiEditorVocabularyItem& item = (*m_items)[static_cast<size_t>(itemAt(index.row()))];
  switch (index.column()) {
    case 0: return QString::number(index.row() + 1);
    case 1: return QString::number(item.VocabularyID);
    case 2: return QString::number(item.FileIndex);
    default: {
      // Columns 3 to 7 map to fields 0 to 4. The display role goes through shownText, while the
      // edit role hands the stored text to the editor.
      const QString& text = multieditor_field(item, static_cast<MultiEditorField>(index.column() - kFirstTextColumn));
      return role == Qt::DisplayRole ? shownText(text) : text;
    }
  }
}

QVariant MultiEditorVocabularyModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size()) return {};
  return m_headers.at(section);
}

Qt::ItemFlags MultiEditorVocabularyModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() >= kFirstTextColumn) f |= Qt::ItemIsEditable;
  return f;
}

bool MultiEditorVocabularyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() < kFirstTextColumn || !m_items) return false;
  const QString text = value.toString();
  // Leaving a cell unchanged marks nothing.
  if (text == data(index, Qt::EditRole).toString()) return false;
  // The signal carries the item position, not the row. True is returned although nothing was
  // written here; the item changes only when the listener writes it.
  Q_EMIT textEdited(itemAt(index.row()), index.column(), text);
  return true;
}

void MultiEditorVocabularyModel::itemsChanged(const std::vector<int>& positions) {
  if (m_rows.empty() || positions.empty()) return;
  // A hash of the positions gives one lookup per shown row. Only the text columns are announced,
  // as an edit changes nothing else.
  QHash<int, bool> wanted;
  for (int p : positions) wanted.insert(p, true);
  for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
    if (wanted.contains(m_rows[static_cast<size_t>(row)]))
      Q_EMIT dataChanged(index(row, kFirstTextColumn), index(row, kColumnCount - 1));
}

void MultiEditorVocabularyModel::retranslate() {
  m_headers = {rs::rsmiscabbreviationnumber(), QStringLiteral("VocabularyID"), QStringLiteral("FileID"),
               rs::rsmiscvocabularylang1(),   rs::rsmiscvocabularylang2(),   rs::rsmiscsynlang1(),
               rs::rsmiscsynlang2(),          rs::rsmisccomment()};
  // With no rows shown there is no header to repaint; otherwise the whole header span is
  // announced.
  if (!m_rows.empty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}
