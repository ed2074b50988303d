/*
 * Finds fields of vok2 entries that still hold "0x" codes, counts them, steps between entries
 * holding them, and rewrites every field by conversion rules. vok2_applyRules checks growth
 * against one running total across all fields.
 */
#include "exchange/vok2_conversion.h"

#include <algorithm>

#include "base/safe_files.h"

bool vok2_isCandidate(const QString& field) { return field.contains(QLatin1String("0x")); }

namespace {

bool hasCandidate(const TVok2Entry& entry) {
  return std::any_of(entry.Fields.begin(), entry.Fields.end(), vok2_isCandidate);
}

}  // namespace

int vok2_countCandidates(const TVok2EntryArray& entries) {
  int count = 0;
  for (const TVok2Entry& entry : entries)
    count += static_cast<int>(std::count_if(entry.Fields.begin(), entry.Fields.end(), vok2_isCandidate));
  return count;
}

std::optional<int> vok2_findCandidate(const TVok2EntryArray& entries, int current, bool downwards) {
  const int size = static_cast<int>(entries.size());
  if (downwards) {
    // Starting at current + 1, clamped to 0, makes current = -1 begin at the first entry.
    for (int row = std::max(current + 1, 0); row < size; ++row)
      if (hasCandidate(entries[static_cast<std::size_t>(row)])) return row;
  } else {
    // Clamping to size makes a current past the end start at the last entry; a current of 0 or -1
    // searches nothing.
    for (int row = std::min(current, size) - 1; row >= 0; --row)
      if (hasCandidate(entries[static_cast<std::size_t>(row)])) return row;
  }
  return std::nullopt;
}

bool vok2_applyRules(TVok2EntryArray& entries, const TConversionRuleArray& rules) {
  qsizetype total = 0;
  for (const TVok2Entry& entry : entries)
    for (const QString& field : entry.Fields) total += field.size();
  const qsizetype totalLimit = std::max(kConversionGrowth * total, kLongestInputField);
  // Converted on a copy: a stopped conversion changes nothing.
  TVok2EntryArray converted = entries;
  for (TVok2Entry& entry : converted) {
    for (QString& field : entry.Fields) {
      const qsizetype others = total - field.size();
      // If totalLimit is 800 and the other fields hold 700 characters, this field may reach 100 at
      // most, and never more than kLongestInputField.
      std::optional<QString> result = rules_applyWithin(field, rules, std::min(kLongestInputField, totalLimit - others));
      if (!result) return false;
      // Keeping total current lets growth in earlier fields shrink the room left for later ones.
      total = others + result->size();
      field = std::move(*result);
    }
  }
  entries = std::move(converted);
  return true;
}
