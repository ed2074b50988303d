#pragma once

#include <optional>

#include "exchange/conversion_rules.h"
#include "exchange/vok2_reader.h"

// A candidate is a field still holding a hexadecimal code ("0x"), i.e. one
// that probably needs a conversion rule.
bool vok2_isCandidate(const QString& field);
int vok2_countCandidates(const TVok2EntryArray& entries);

// The index of the nearest entry after (downwards) or before (upwards) the
// entry at index current that holds a candidate; std::nullopt without one.
// current may be -1 (no entry selected), so a downward search starts at the
// first entry.
std::optional<int> vok2_findCandidate(const TVok2EntryArray& entries, int current, bool downwards);

// How much longer than before all fields together may grow by a conversion.
inline constexpr qsizetype kConversionGrowth = 8;

// Applies the rules to every field of every entry. Stops (false, entries
// unchanged) when a field would grow beyond kLongestInputField or all of them
// together beyond kConversionGrowth times their length (at least
// kLongestInputField), so time and memory stay bounded by the input.
[[nodiscard]] bool vok2_applyRules(TVok2EntryArray& entries, const TConversionRuleArray& rules);
