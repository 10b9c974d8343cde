#include "service/mock.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>

#include "analysis/card.h"
#include "analysis/premades.h"
#include "analysis/swap_advice.h"
#include "analysis/warnings.h"
#include "analysis/wording.h"
#include "service/state.h"
#include "service/state_document.h"

namespace qv {
namespace {

NameCounts default_champs() { return {{"暗裔剑魔", 3}, {"疾风剑豪", 2}, {"诺克萨斯之手", 1}}; }
std::vector<std::string> default_recent() { return {"W", "L", "W", "L", "W"}; }
constexpr int RANKED_QUEUE = 420;

// Spread per name so that two fixture players never share a synthetic game.
long long synthetic_base(const std::string& name) {
  const std::size_t h = std::hash<std::string>{}(name);
  return 9000000 + static_cast<long long>(h % 900000) * 10;
}

// A ranked game as a card lists it: the champion one of the player's top
// ones, numbers spread by the game id, played `index` games (some hours) ago.
Game ranked_game(bool win, long long gid, const NameCounts& champs, std::size_t index) {
  const auto spread = [gid](long long salt, long long most) {
    return static_cast<int>((gid * 2654435761LL + salt * 40503LL) % (most + 1));
  };
  const long long now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  Game g{PlayedGame{.id = gid,
                    .queue_id = RANKED_QUEUE,
                    .created_ms = now_ms - static_cast<long long>(index + 1) * 9'000'000LL,
                    .duration_s = 1500 + spread(1, 900),
                    .champion_id = 1 + static_cast<long long>(index % champs.size()),
                    .win = win,
                    .damage = 9000 + spread(2, 25000),
                    .kills = spread(3, 14),
                    .deaths = 1 + spread(4, 9),
                    .assists = spread(5, 18),
                    .cs = 120 + spread(6, 130)}};
  g.mode = Mode::ranked;
  g.champion = champs[index % champs.size()].first;
  return g;
}

Summary mock_summary(const std::string& name, Position pos, const MockOptions& o) {
  const NameCounts champs = o.champs.empty() ? default_champs() : o.champs;
  const PositionCounts positions = o.positions.empty() ? PositionCounts{{pos, 10}} : o.positions;
  const std::vector<std::string> recent = o.recent.empty() ? default_recent() : o.recent;

  Summary s;
  s.total = o.ranked + o.aram;
  s.modes = {{Mode::ranked, o.ranked}};
  if (o.aram != 0) s.modes.emplace_back(Mode::aram, o.aram);
  s.ranked_n = o.ranked;
  s.wins = o.w;
  s.losses = o.l;
  s.positions = positions;
  for (const auto& [position, count] : positions) s.pos_total += count;
  // max_element keeps the first of equal counts.
  auto main = std::max_element(positions.begin(), positions.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  s.main_pos = main->first;
  s.champ_total = o.champs_total != 0 ? o.champs_total : static_cast<int>(champs.size());
  s.top_champs = champs;

  const long long base = synthetic_base(name);
  for (std::size_t i = 0; i < recent.size(); ++i) {
    const long long gid = i < o.gids.size() ? o.gids[i] : base + static_cast<long long>(i);
    s.games.push_back(ranked_game(recent[i] == "W", gid, champs, i));
  }
  return s;
}

// The fixture's champions as Riot's international client names them.
constexpr std::pair<std::string_view, std::string_view> ENGLISH_CHAMPIONS[] = {
    {"暗裔剑魔", "Aatrox"},     {"疾风剑豪", "Yasuo"},       {"诺克萨斯之手", "Darius"},
    {"诺克萨斯统领", "Swain"},  {"明烛", "Milio"},           {"冰晶凤凰", "Anivia"},
    {"符文法师", "Ryze"},       {"猩红收割者", "Vladimir"},  {"卡牌大师", "Twisted Fate"},
    {"蛮族之王", "Tryndamere"}, {"铁铠冥魂", "Mordekaiser"}, {"皮城女警", "Caitlyn"},
    {"光辉女郎", "Lux"},        {"仙灵女巫", "Lulu"},        {"曙光女神", "Leona"},
    {"奥术先驱", "Viktor"},     {"冰霜女巫", "Lissandra"},   {"影流之主", "Zed"},
    {"暴走萝莉", "Jinx"},       {"迅捷斥候", "Teemo"},       {"不屈之枪", "Pantheon"},
    {"影流之镰", "Kayn"},       {"皮城执法官", "Vi"},        {"恶魔小丑", "Shaco"},
    {"无极剑圣", "Master Yi"},  {"沙漠死神", "Nasus"},       {"万花通灵", "Neeko"},
    {"李青", "Lee Sin"},
};

void to_english(std::string& champion) {
  for (const auto& [zh, en] : ENGLISH_CHAMPIONS) {
    if (champion == zh) {
      champion = en;
      return;
    }
  }
}

// Every champion name an entry carries, in English.
void in_english(PlayerEntry& e) {
  for (auto& [name, count] : e.summary.top_champs) to_english(name);
  for (Game& g : e.summary.games) to_english(g.champion);
  if (e.champ) to_english(e.champ->name);
  to_english(e.champ_in_hand);
  to_english(e.remembered.champion);
  if (e.remembered.note == "中单稳，会看小地图") e.remembered.note = "Steady mid, watches the map";
  if (e.remembered.note == "上把一直在打字") e.remembered.note = "Typed all last game";
}

}  // namespace

PlayerEntry mock_entry(const std::string& name, int level, Position pos,
                       const MockOptions& options) {
  return PlayerEntry{.name = name,
                     .puuid = "mock-" + std::to_string(synthetic_base(name)),
                     .level = level,
                     .pos = pos,
                     .outcome = options.ok ? Outcome::analysed : Outcome::private_history,
                     .summary = mock_summary(name, pos, options)};
}

void build_mock(StateStore& state, Lang lang) {
  std::vector<PlayerEntry> team = {
      mock_entry("晚风不识字#31027", 1164, Position::support,
                 {.aram = 3,
                  .ranked = 12,
                  .w = 3,
                  .l = 7,
                  .champs = {{"诺克萨斯统领", 2}, {"明烛", 2}, {"冰晶凤凰", 1}},
                  .champs_total = 10,
                  .positions = {{Position::support, 10}},
                  .recent = {"L", "L", "W", "L", "L"},
                  .gids = {8801, 8802}}),
      mock_entry("Kestrel Vane#58214", 355, Position::middle,
                 {.ranked = 15,
                  .w = 5,
                  .l = 10,
                  .champs = {{"符文法师", 8}, {"猩红收割者", 3}, {"卡牌大师", 2}},
                  .champs_total = 6,
                  .positions = {{Position::middle, 13}, {Position::top, 1}},
                  .recent = {"L", "W", "L", "L", "W"},
                  .gids = {8801, 8802}}),
      mock_entry("橘子汽水#70493", 768, Position::top,
                 {.aram = 6,
                  .ranked = 9,
                  .w = 4,
                  .l = 4,
                  .champs = {{"蛮族之王", 2}, {"铁铠冥魂", 2}, {"皮城女警", 1}},
                  .champs_total = 6,
                  .positions = {{Position::bottom, 2}, {Position::top, 2}, {Position::jungle, 2}},
                  .recent = {"W", "L", "L", "W", "W"}}),
      mock_entry("Moonlit Otter#12688", 420, Position::jungle, {.ok = false}),
  };
  // Standings, this queue's records and champions in hand, for the page's badges.
  team[0].rank = Rank{"RANKED_SOLO_5x5", "GOLD", "II", 45};
  team[0].queue_record = {3, 7};
  team[0].champ = ChampionRecord{518, "万花通灵", 0, 0};
  team[1].rank = Rank{"RANKED_SOLO_5x5", "PLATINUM", "IV", 12};
  team[1].queue_record = {5, 10};
  team[1].champ = ChampionRecord{13, "符文法师", 8, 3};
  team[2].rank = Rank{"RANKED_SOLO_5x5", "", "NA", 0};
  team[2].queue_record = {4, 4};
  // The champion in hand of a player whose games nobody sees, an autofilled
  // support, and what the program remembers of two of them.
  team[3].champ_in_hand = "李青";
  team[3].rank = Rank{"RANKED_SOLO_5x5", "SILVER", "I", 77};
  team[0].autofilled = true;
  team[0].champ_in_hand = "万花通灵";
  const long long day_ms = 86'400'000LL;
  const long long now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  team[1].remembered = {.games = 2,
                        .last_ms = now_ms - 3 * day_ms,
                        .same_side = true,
                        .we_won = true,
                        .champion = "符文法师",
                        .tags = {"good"},
                        .note = "中单稳，会看小地图"};
  team[2].remembered = {.tags = {"toxic", "feeder"}, .note = "上把一直在打字"};
  complete_cards(team);
  mark_premades(team);
  // The fixture's own lines for the first three; the player without data
  // gets the line the rules give him, so that his card and his line agree.
  const bool en = lang == Lang::en;
  std::vector<std::string> warns =
      en ? std::vector<std::string>{"30% win rate in last 10 ranked",
                                    "33% win rate in last 15 ranked",
                                    "6 champions in last 9 ranked"}
         : std::vector<std::string>{"这个玩家近10场排位胜率为30%", "这个玩家近15场排位胜率为33%",
                                    "英雄池分散，近9场排位用了6个英雄"};
  warns.push_back(warn_text(team[3], lang));
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < team.size(); ++i)
    lines.push_back(chat_line(position_name(team[i].pos, lang), warns[i], lang));
  const std::vector<SwapMove> moves = {
      {team[2].name, Position::top, Position::middle},
      {team[1].name, Position::middle, Position::top},
  };

  std::vector<PlayerEntry> enemies = {
      mock_entry("山海旧梦#40915", 838, Position::support,
                 {.w = 9,
                  .l = 6,
                  .champs = {{"光辉女郎", 11}, {"仙灵女巫", 1}, {"曙光女神", 1}},
                  .champs_total = 5,
                  .gids = {9901}}),
      mock_entry("Pale Lantern#83376", 162, Position::middle,
                 {.w = 7,
                  .l = 8,
                  .champs = {{"奥术先驱", 6}, {"冰霜女巫", 4}, {"影流之主", 2}},
                  .champs_total = 6,
                  .gids = {9901}}),
      mock_entry(
          "雾里看花#26641", 549, Position::bottom,
          {.w = 6,
           .l = 9,
           .champs = {{"诺克萨斯之手", 6}, {"暴走萝莉", 3}, {"迅捷斥候", 1}},
           .champs_total = 8,
           .positions = {{Position::support, 8}, {Position::top, 3}, {Position::jungle, 2}}}),
      mock_entry("Copper Finch#95102", 841, Position::top,
                 {.w = 8,
                  .l = 7,
                  .champs = {{"不屈之枪", 10}, {"影流之镰", 2}, {"皮城执法官", 1}},
                  .champs_total = 5,
                  .positions = {{Position::jungle, 15}}}),
      mock_entry("北极星来信#67430", 1068, Position::jungle,
                 {.aram = 12,
                  .ranked = 3,
                  .w = 1,
                  .l = 2,
                  .champs = {{"恶魔小丑", 1}, {"无极剑圣", 1}, {"沙漠死神", 1}},
                  .champs_total = 3,
                  .positions = {{Position::jungle, 3}}}),
  };
  for (PlayerEntry& e : enemies) {
    e.enemy = true;
    e.champ_in_hand = e.summary.top_champs.front().first;
  }
  complete_cards(enemies);
  mark_premades(enemies);
  enemies[2].remembered = {.games = 1,
                           .last_ms = now_ms - 12 * day_ms,
                           .same_side = false,
                           .we_won = false,
                           .champion = "诺克萨斯之手"};
  const std::string enemy_line =
      en ? enemy_summary(enemies, lang)
         : "对面上单主玩打野的，对面打野乱斗哥、胜率33%，对面下路主玩辅助的、胜率40%";

  if (en) {
    for (auto* side : {&team, &enemies}) {
      for (PlayerEntry& e : *side) in_english(e);
    }
  }
  Json team_object = ser_team(team, moves, 3, 4, 5, lines, warns, lang);
  Json enemy_object = ser_enemy(enemies, enemy_line, lang);
  state.update([&](Json& doc) {
    doc["lang"] = lang_code(lang);
    doc["connected"] = true;
    doc["phase"] = "ChampSelect";
    doc["client"] = "connected";
    doc["team"] = std::move(team_object);
    doc["enemy"] = std::move(enemy_object);
  });
}

}  // namespace qv
