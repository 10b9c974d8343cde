#pragma once
// What kind of game a game is, and which position a player holds: decided
// once, here, as enums. Texts for them come from the wording table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/game_assets.h"

namespace qv {

// A game's mode class: all-random (ARAM and its variants), ranked, or other.
enum class Mode : std::uint8_t { aram, ranked, other };

// The five positions; `none` where the client gives none or one we do not know.
enum class Position : std::uint8_t { top, jungle, middle, bottom, support, none };

// The positions in the order of a team's lanes: top, jungle, middle, bottom, support.
inline constexpr std::array<Position, 5> POSITIONS = {
    Position::top, Position::jungle, Position::middle, Position::bottom, Position::support};

// The mode of a game or queue. A Chinese queue name decides first: one holding
// "大乱斗" is all-random, else one holding "排位" is ranked. A name holding
// neither (every name of Riot's international client, or none at all) leaves
// it to the untranslated facts: the game's or queue's gameMode (ARAM and ARAM:
// Mayhem are all-random), the queue's isRanked, and the ranked queues' ids.
Mode classify(std::string_view queue_name, const QueueMode& facts = {},
              std::optional<long long> queue_id = std::nullopt);

// A game's position from its lane and role; `none` when the game gives none.
// The role decides first (both SUPPORT and DUO_SUPPORT, CARRY and DUO_CARRY).
Position position_of(std::string_view lane, std::string_view role);

// The position the client assigned ("top", "UTILITY"...; compared in lower case).
Position assigned_position(std::string_view assigned);

}  // namespace qv
