#include "exchange/vok2_conversion.h"

#include <algorithm>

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
    for (int row = std::max(current + 1, 0); row < size; ++row)
      if (hasCandidate(entries[static_cast<std::size_t>(row)])) return row;
  } else {
    for (int row = std::min(current, size) - 1; row >= 0; --row)
      if (hasCandidate(entries[static_cast<std::size_t>(row)])) return row;
  }
  return std::nullopt;
}

void vok2_applyRules(TVok2EntryArray& entries, const TConversionRuleArray& rules) {
  for (TVok2Entry& entry : entries)
    for (QString& field : entry.Fields) field = rules_apply(field, rules);
}
