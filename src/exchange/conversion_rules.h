#pragma once

#include <QString>

#include <optional>
#include <vector>

class QIODevice;

// One rule of a conversion table: every occurrence of the search text is
// replaced by the replacement.
struct TConversionRule {
  QString Search;
  QString Replacement;
  bool operator==(const TConversionRule&) const = default;
};
using TConversionRuleArray = std::vector<TConversionRule>;

// The table a new opening starts with: a double quote becomes an apostrophe,
// so the quoted fields of the written CSV file stay intact.
TConversionRuleArray rules_defaultTable();

// A .rules file holds two lines per rule, search text then replacement, each
// ended by a line feed. Lines are taken as they are (no trimming); CR LF and a
// lone CR end a line too, so files edited elsewhere still read. An odd last
// line gives a rule with an empty replacement.
TConversionRuleArray rules_read(QIODevice& device);
// UTF-8; false when the device refused a byte.
bool rules_write(QIODevice& device, const TConversionRuleArray& rules);

// Applies the rules in order, each to the result of the ones before. Search
// text and replacement are trimmed first; a rule whose search text is then
// empty does nothing. Replacement is case-sensitive, left to right and
// non-overlapping.
QString rules_apply(QString text, const TConversionRuleArray& rules);
// The same, but std::nullopt as soon as a rule would make the text longer
// than `limit` characters: rules that grow the text ("x" to "xx") double it
// with every pair, without end.
std::optional<QString> rules_applyWithin(QString text, const TConversionRuleArray& rules, qsizetype limit);
