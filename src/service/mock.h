#pragma once
// A fixed champion-select situation for working on the browser page without a
// running client. It goes through the same serializers as real data.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/records.h"
#include "client/finished_game.h"
#include "core/lang.h"

namespace qv {
class StateStore;

// The named parameters of mock_entry. Empty lists and a zero champs_total
// count as not given and take the defaults.
struct MockOptions {
  int aram = 0;
  int ranked = 15;
  int w = 8;
  int l = 7;
  NameCounts champs = {};         // default: 暗裔剑魔 3, 疾风剑豪 2, 诺克萨斯之手 1
  int champs_total = 0;           // default: the number of pairs in champs
  PositionCounts positions = {};  // default: pos 10
  bool ok = true;
  std::vector<std::string> recent = {};  // default: W L W L W, newest first
  std::vector<long long> gids = {};      // replace the first synthetic game ids
  int idle_hours = 0;                    // his newest game started this long before the others'
};

// One entry with a summary made from a few numbers (a summary even when ok
// is false). Its synthetic game ids are 9000000 or more, so only the given
// gids link players.
PlayerEntry mock_entry(const std::string& name, int level, Position pos,
                       const MockOptions& options = {});

// Fills the document with the fixture's team and opponents in one change, in
// `lang` (its players' names stay as they are).
void build_mock(StateStore& state, Lang lang);

// The fixture's current player, and the games he played with two of its
// players (the ones their met-before lines describe), for the mock's store.
inline constexpr std::string_view MOCK_ME = "mock-me";
std::vector<FinishedGame> mock_games();
// The fixture's champions by id, as `lang`'s client names them.
NameById mock_champions(Lang lang);

}  // namespace qv
