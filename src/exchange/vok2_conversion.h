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

// Applies the rules to every field of every entry.
void vok2_applyRules(TVok2EntryArray& entries, const TConversionRuleArray& rules);
