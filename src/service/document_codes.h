#pragma once
// The codes the state document carries beside its worded values: a reader
// (the page among them) words a fact from its own tables by its code and never
// reads meaning back out of a sentence.
#include <string_view>

#include "analysis/findings.h"
#include "analysis/history.h"
#include "analysis/records.h"
#include "core/json.h"

namespace qv {

// "TOP", "JUNGLE", "MIDDLE", "BOTTOM", "UTILITY"; null for none.
Json position_code(Position pos);
// "aram", "ranked", "other".
std::string_view mode_code(Mode mode);
// "wide", "narrow"; null when the pool is neither.
Json pool_code(Pool pool);
// "analysed", "unidentified", "private", "read_failed", "hidden".
std::string_view outcome_code(Outcome outcome);
// null, or {"kind": "no_answer" | "refused" | "unreadable", "status": the HTTP status or null}.
Json trouble_code(ClientTrouble trouble, std::optional<int> status);
// {"kind", "n", "count", "pos"}: one finding, its kind named as in findings.h.
Json finding_code(const Finding& finding);
// {"kind", "count", "of", "champ"}: one trait of a card, its kind named as in records.h.
Json trait_code(const Trait& trait);

}  // namespace qv
