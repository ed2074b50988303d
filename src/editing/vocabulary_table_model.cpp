/*
 * Holds the records of a search or lesson overview and maps them onto table columns whose meaning
 * depends on the layout. Column 0 holds numbers, column 1 the ID, then come the lesson name
 * (except in OneLesson) and five text fields. fieldCode, field and headerText share this mapping,
 * so data, flags and setData agree with it, and setItems or setEditable reset the whole model. The
 * free functions export the table as text and turn the search options into an SQL condition, the
 * searched columns and the ranges that SearchHighlightDelegate marks.
 */
#include "editing/vocabulary_table_model.h"

#include <QRegularExpression>

#include <algorithm>

#include "base/helper_functions.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "resources/resource_strings.h"

namespace {

bool isNumberColumn(int column) { return column == 0; }

}  // namespace

VocabularyTableModel::VocabularyTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void VocabularyTableModel::setItems(VocabularyTableLayout layout, TDuplicateItemArray items) {
  beginResetModel();
  m_layout = layout;
  m_items = std::move(items);
  // The language headers are read again with each new set of items, inside the reset, so that
  // views show them together with the rows.
  m_language1 = getLanguageDescription(true);
  m_language2 = getLanguageDescription(false);
  endResetModel();
}

void VocabularyTableModel::setEditable(bool editable) {
  // Switching to the mode already set does nothing, which spares the views a reset.
  if (m_editable == editable) return;
  beginResetModel();
  m_editable = editable;
  endResetModel();
}

int VocabularyTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int VocabularyTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return m_layout == VocabularyTableLayout::OneLesson ? 7 : 8;
}

int VocabularyTableModel::fieldCode(int column) const {
  switch (m_layout) {
    case VocabularyTableLayout::OneLesson:
      // For example, in OneLesson column 2 gives code 1 and column 6 gives code 5, while columns 0
      // and 1 give 0.
      return column >= 2 && column <= 6 ? column - 1 : 0;
    case VocabularyTableLayout::DuplicatesLanguage2: {
      // Column 3 holds language 2 here, so it gets code 3 and the language-2 header, and column 5
      // gets code 1.
      static constexpr int codes[] = {0, 0, 0, 3, 4, 1, 2, 5};
      return column >= 0 && column < 8 ? codes[column] : 0;
    }
    default:
      // Search, DuplicatesLanguage1 and AllItems: columns 3 to 7 give codes 1 to 5.
      return column >= 3 && column <= 7 ? column - 2 : 0;
  }
}

QString* VocabularyTableModel::field(int row, int column) {
  // A null result marks a cell with no text of its own: a row out of range, the number or ID
  // column, or a column past the last field.
  if (row < 0 || row >= rowCount()) return nullptr;
  TDuplicateItem& item = m_items[static_cast<std::size_t>(row)];
  // The text columns in the order of the record, which for language-2
  // duplicates already holds language 2 first.
  const int first = m_layout == VocabularyTableLayout::OneLesson ? 2 : 3;
  QString* texts[] = {&item.Language1, &item.Synonyms1, &item.Language2, &item.Synonyms2, &item.Comment};
  if (column >= first && column < first + 5) return texts[column - first];
  // Outside OneLesson, column 2 is the lesson name. It can be read here, but because its field
  // code is 0 it never becomes editable.
  if (column == 2 && m_layout != VocabularyTableLayout::OneLesson) return &item.LessonName;
  return nullptr;
}

QString VocabularyTableModel::cellText(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  if (isNumberColumn(column)) {
    const bool overview = m_layout == VocabularyTableLayout::AllItems || m_layout == VocabularyTableLayout::OneLesson;
    // For example, row 0 shows "1." in AllItems and OneLesson, and "1" in the search and duplicate
    // layouts.
    return QString::number(row + 1) + (overview ? QStringLiteral(".") : QString());
  }
  if (column == 1) return QString::number(m_items[static_cast<std::size_t>(row)].VocabularyID);
  // field is non-const because setData writes through it. Reading through it here changes nothing.
  const QString* text = const_cast<VocabularyTableModel*>(this)->field(row, column);
  return text ? *text : QString();
}

QString VocabularyTableModel::headerText(int column) const {
  if (column == 0) return rs::rsmiscabbreviationnumber();
  if (column == 1) return rs::rsmiscabbreviationid();
  if (column == 2 && m_layout != VocabularyTableLayout::OneLesson) return rs::rsmisclessonname();
  switch (fieldCode(column)) {
    case 1: return m_language1;
    case 3: return m_language2;
    case 2:
    case 4: return rs::rsmiscsynonyms();
    case 5: return rs::rsmisccomment();
    default: return {};
  }
}

qint64 VocabularyTableModel::vocabularyId(int row) const {
  return row >= 0 && row < rowCount() ? m_items[static_cast<std::size_t>(row)].VocabularyID : -1;
}

QString VocabularyTableModel::lessonName(int row) const {
  return row >= 0 && row < rowCount() ? m_items[static_cast<std::size_t>(row)].LessonName : QString();
}

int VocabularyTableModel::lineCount(int row) const {
  int lines = 1;
  // Starts at column 2 so that the number and ID never count. For example, a comment "a\nb\nc"
  // makes the row 3 lines tall.
  for (int column = 2; column < columnCount(); ++column)
    lines = std::max(lines, 1 + static_cast<int>(cellText(row, column).count(QLatin1Char('\n'))));
  return lines;
}

QVariant VocabularyTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // shownText is applied only to the displayed text, so an edit starts from the stored text.
  if (role == Qt::DisplayRole) return shownText(cellText(index.row(), index.column()));
  if (role == Qt::EditRole) return cellText(index.row(), index.column());
  // Number and ID columns are right-aligned.
  if (role == Qt::TextAlignmentRole && index.column() <= 1)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignTop);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
  return {};
}

QVariant VocabularyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headerText(section);
  return {};
}

Qt::ItemFlags VocabularyTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only columns with a field code become editable, so numbers, ID and lesson name stay read-only
  // even in editing mode.
  if (m_editable && fieldCode(index.column()) != 0) f |= Qt::ItemIsEditable;
  return f;
}

bool VocabularyTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  QString* text = field(index.row(), index.column());
  const QString newText = value.toString();
  // Returning true for an unchanged text lets the editor close without any write to the file.
  if (!text || *text == newText) return true;  // unchanged: nothing is written
  const qint64 id = vocabularyId(index.row());
  // The stored text and the signals follow only a successful write. If the write fails, the cell
  // keeps its old text and false is returned.
  if (id < 0 || !db_updateVocabularyField(id, fieldCode(index.column()), newText)) return false;
  *text = newText;
  Q_EMIT dataChanged(index, index);
  Q_EMIT itemUpdated(id);
  return true;
}

QString vocabularyTable_toTabSeparated(const VocabularyTableModel& model) {
  // Each tab, CR or LF becomes one blank, so "a\r\nb" is exported as "a  b" with two blanks.
  static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
  auto line = [&](auto&& text) -> QString {
    QStringList cells;
    // The header row and every data row go through the same lambda, so each line has columnCount
    // cells.
    for (int column = 0; column < model.columnCount(); ++column) cells << QString(text(column)).replace(breaks, " ");
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  };
  QString out = line([&](int column) { return model.headerText(column); });
  for (int row = 0; row < model.rowCount(); ++row) out += line([&](int column) { return model.cellText(row, column); });
  return out;
}

QString vocabularyTable_toSemicolonCsv(const VocabularyTableModel& model) {
  auto field = [](QString text) -> QString {
    // For example, he said "hi" becomes "he said ""hi""" inside outer quotes, and a;b becomes
    // "a;b". Text without these characters is written as it is.
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r')) ||
        text.contains(QLatin1Char('\n')))
      return QLatin1Char('"') + text.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    return text;
  };
  auto line = [&](auto&& text) -> QString {
    QStringList cells;
    // Starts at column 1, which leaves out the number column.
    for (int column = 1; column < model.columnCount(); ++column) cells << field(text(column));
    return cells.join(QLatin1Char(';')) + QLatin1Char('\n');
  };
  QString out = line([&](int column) { return model.headerText(column); });
  for (int row = 0; row < model.rowCount(); ++row) out += line([&](int column) { return model.cellText(row, column); });
  return out;
}

QString search_buildCondition(const SearchFields& fields) {
  QStringList terms;
  if (fields.language1) terms << QStringLiteral("Language1 like :PSP");
  if (fields.synonyms1) terms << QStringLiteral("Synonyms1 like :PSP");
  if (fields.language2) terms << QStringLiteral("Language2 like :PSP");
  if (fields.synonyms2) terms << QStringLiteral("Synonyms2 like :PSP");
  if (fields.comment) terms << QStringLiteral("Comment like :PSP");
  if (terms.isEmpty()) return {};
  // The terms are joined with OR, so a record matches when any checked field matches. They all use
  // the same :PSP parameter, so one bound value serves them all.
  return QStringLiteral(" and (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

std::vector<int> search_searchedColumns(const VocabularyTableModel& model, const SearchFields& fields) {
  // Indexed by the field code: Language1, Synonyms1, Language2, Synonyms2, Comment.
  const bool searched[] = {false,         fields.language1, fields.synonyms1, fields.language2, fields.synonyms2,
                           fields.comment};
  std::vector<int> columns;
  for (int column = 0; column < model.columnCount(); ++column)
    if (const int code = model.fieldCode(column); code > 0 && searched[code]) columns.push_back(column);
  return columns;
}

std::vector<std::pair<int, int>> search_matchRanges(const QString& text, const QString& expression) {
  std::vector<std::pair<int, int>> ranges;
  if (expression.isEmpty() || text.isEmpty()) return ranges;
  // LIKE semantics as a regular expression: ASCII letters in both cases,
  // everything else literally (QRegularExpression's case folding would also
  // fold non-ASCII letters, which LIKE does not).
  QString pattern;
  for (qsizetype i = 0; i < expression.size(); ++i) {
    const QChar c = expression[i];
    // A surrogate pair is escaped as one unit, so a character outside the basic plane is never
    // split in two.
    if (c.isHighSurrogate() && i + 1 < expression.size())
      pattern += QRegularExpression::escape(expression.mid(i++, 2));
    else if (c == QLatin1Char('%'))
      pattern += QStringLiteral(".*?");
    else if (c == QLatin1Char('_'))
      pattern += QStringLiteral(".");
    else if (c.unicode() < 128 && c.isLetter())
      pattern += QStringLiteral("[") + c.toLower() + c.toUpper() + QStringLiteral("]");
    else
      pattern += QRegularExpression::escape(QString(c));
  }
  const QRegularExpression re(pattern, QRegularExpression::DotMatchesEverythingOption);
  // Because ".*?" is lazy, a trailing "%" adds nothing to a match, while a leading one stretches
  // the match back to where the previous match ended. For example, "%b" in "abab" gives (0,2) and
  // (2,2).
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Empty matches, such as those of an expression made only of "%", are dropped so that nothing
    // of zero length is highlighted.
    if (m.capturedLength() > 0) ranges.emplace_back(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()));
  }
  return ranges;
}
