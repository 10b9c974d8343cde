/*
 * Turns values of the analysis enums into the short fixed codes that go into JSON. Small enums
 * pass through a switch, while finding and trait kinds index constant tables by their numeric
 * value, so those tables depend on the order of the enumerators. The functions share no state and
 * can be called in any order; finding_code takes its position from position_code. A value with
 * nothing to tell, such as Position::none, becomes JSON null.
 */
#include "service/document_codes.h"

#include <array>

namespace qv {

Json position_code(Position pos) {
  switch (pos) {
    case Position::top:
      return "TOP";
    case Position::jungle:
      return "JUNGLE";
    case Position::middle:
      return "MIDDLE";
    case Position::bottom:
      return "BOTTOM";
    // Upper-casing the enumerator's name would not give this code: support is written UTILITY.
    case Position::support:
      return "UTILITY";
    case Position::none:
      break;
  }
  return nullptr;
}

std::string_view mode_code(Mode mode) {
  switch (mode) {
    case Mode::aram:
      return "aram";
    case Mode::ranked:
      return "ranked";
    case Mode::other:
      break;
  }
  return "other";
}

Json pool_code(Pool pool) {
  switch (pool) {
    // The codes differ from the enumerator names, and readers match on the strings, so renaming an
    // enumerator must leave them alone.
    case Pool::scattered:
      return "wide";
    case Pool::focused:
      return "narrow";
    case Pool::neither:
      break;
  }
  return nullptr;
}

std::string_view outcome_code(Outcome outcome) {
  switch (outcome) {
    case Outcome::analysed:
      return "analysed";
    case Outcome::unidentified:
      return "unidentified";
    case Outcome::private_history:
      return "private";
    case Outcome::read_failed:
      return "read_failed";
    case Outcome::hidden:
      return "hidden";
  }
  // The cases above all return, so only a value outside them gets here; without this line the
  // function would run off its end, which is undefined.
  return "unidentified";
}

Json trouble_code(ClientTrouble trouble, std::optional<int> status) {
  std::string_view kind;
  switch (trouble) {
    case ClientTrouble::none:
      // Leaves before the object is built, so a status passed along with none is dropped.
      return nullptr;
    case ClientTrouble::no_answer:
      kind = "no_answer";
      break;
    case ClientTrouble::refused:
      kind = "refused";
      break;
    case ClientTrouble::unreadable:
      kind = "unreadable";
      break;
  }
  Json code = Json::object();
  code["kind"] = kind;
  // Tests whether a status is present, not its value: 0 would stay 0, and an absent one gives null
  // with the key still there.
  code["status"] = status ? Json(*status) : Json(nullptr);
  return code;
}

namespace {

// In the order of FindingKind.
constexpr std::array<std::string_view, 20> FINDING_CODES = {"unidentified",
                                                            "private_history",
                                                            "read_failed",
                                                            "hidden",
                                                            "aram_only",
                                                            "no_ranked",
                                                            "mostly_aram",
                                                            "low_win_rate",
                                                            "main_elsewhere",
                                                            "scattered_pool",
                                                            "scattered_positions",
                                                            "low_damage",
                                                            "no_aram",
                                                            "few_ranked",
                                                            "slump",
                                                            "aram_player",
                                                            "little_ranked",
                                                            "plays_elsewhere",
                                                            "opponent_scattered",
                                                            "opponent_win_rate"};
// Holds while opponent_win_rate is the last kind: its value 19 plus 1 equals the 20 codes. Only
// the size is compared, so two swapped codes would still compile and misname their findings.
static_assert(FINDING_CODES.size() == static_cast<std::size_t>(FindingKind::opponent_win_rate) + 1,
              "a finding kind without a code");

// In the order of TraitKind.
constexpr std::array<std::string_view, 9> TRAIT_CODES = {
    "one_trick",       "one_trick_mastery", "veteran",    "mastered", "first_time",
    "new_to_champion", "first_today",       "long_pause", "casual"};
// Here casual has the value 8, and 8 plus 1 equals the 9 codes. A kind added after casual must be
// named here in its place.
static_assert(TRAIT_CODES.size() == static_cast<std::size_t>(TraitKind::casual) + 1,
              "a trait kind without a code");

}  // namespace

Json trait_code(const Trait& trait) {
  Json code = Json::object();
  // The index is not checked at run time, so kind must hold a declared enumerator.
  code["kind"] = TRAIT_CODES[static_cast<std::size_t>(trait.kind)];
  code["count"] = trait.count;
  code["of"] = trait.of;
  code["champ"] = trait.champion;
  // Zero points stay 0; null means that no points were given.
  code["points"] = trait.points ? Json(*trait.points) : Json(nullptr);
  return code;
}

Json finding_code(const Finding& finding) {
  Json code = Json::object();
  code["kind"] = FINDING_CODES[static_cast<std::size_t>(finding.kind)];
  code["n"] = finding.n;
  code["count"] = finding.count;
  code["pos"] = position_code(finding.pos);
  return code;
}

}  // namespace qv
