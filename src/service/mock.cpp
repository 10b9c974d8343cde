/*
 * Fills the state document with an invented champion select, and supplies matching finished games
 * and champion names. mock_entry() makes each player from a few options; build_mock() adds ranks,
 * seasons, masteries and memories, lets the analysis complete the cards and word the lines, then
 * translates the champion names, serialises both sides and stores them in one update. Champions go
 * by their Chinese names until that translation, because the id lookup matches on them.
 * mock_games() and the met-before lines draw on the same table, so what a store is given agrees
 * with what the page says.
 */
#include "service/mock.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>

#include "analysis/card.h"
#include "analysis/premades.h"
#include "analysis/swap_advice.h"
#include "analysis/thresholds.h"
#include "analysis/warnings.h"
#include "analysis/wording.h"
#include "service/state.h"
#include "service/state_document.h"

namespace qv {
namespace {

// Stands in when the options list no champions, so that mock_summary always has at least one to
// assign to games.
NameCounts default_champs() { return {{"暗裔剑魔", 3}, {"疾风剑豪", 2}, {"诺克萨斯之手", 1}}; }
std::vector<std::string> default_recent() { return {"W", "L", "W", "L", "W"}; }
constexpr int RANKED_QUEUE = 420;
constexpr long long HOUR_MS = 3'600'000LL;
constexpr long long DAY_MS = 24 * HOUR_MS;

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The fixture's champions with their ids, named as each language's client
// names them, in the order of Lang: the Chinese client, Riot's international
// one, the Taiwan servers'. The fixture itself names them in Chinese.
struct MockChampion {
  // names[0] is the key that champion_id() and rename() search by; the other places are reached by
  // casting a Lang to an index. A new row needs all three names, since one left out would be an
  // empty string and would blank the champion in that language.
  long long id;
  std::array<std::string_view, 3> names;
};
constexpr MockChampion CHAMPIONS[] = {
    {266, {"暗裔剑魔", "Aatrox", "厄薩斯"}},
    {157, {"疾风剑豪", "Yasuo", "犽宿"}},
    {122, {"诺克萨斯之手", "Darius", "達瑞斯"}},
    {50, {"诺克萨斯统领", "Swain", "斯溫"}},
    {902, {"明烛", "Milio", "米里歐"}},
    {34, {"冰晶凤凰", "Anivia", "艾妮維亞"}},
    {13, {"符文法师", "Ryze", "雷茲"}},
    {8, {"猩红收割者", "Vladimir", "弗拉迪米爾"}},
    {4, {"卡牌大师", "Twisted Fate", "逆命"}},
    {23, {"蛮族之王", "Tryndamere", "泰達米爾"}},
    {82, {"铁铠冥魂", "Mordekaiser", "魔鬥凱薩"}},
    {51, {"皮城女警", "Caitlyn", "凱特琳"}},
    {99, {"光辉女郎", "Lux", "拉克絲"}},
    {117, {"仙灵女巫", "Lulu", "露璐"}},
    {89, {"曙光女神", "Leona", "雷歐娜"}},
    {112, {"奥术先驱", "Viktor", "維克特"}},
    {127, {"冰霜女巫", "Lissandra", "麗珊卓"}},
    {238, {"影流之主", "Zed", "劫"}},
    {222, {"暴走萝莉", "Jinx", "吉茵珂絲"}},
    {17, {"迅捷斥候", "Teemo", "提摩"}},
    {80, {"不屈之枪", "Pantheon", "潘森"}},
    {141, {"影流之镰", "Kayn", "慨影"}},
    {254, {"皮城执法官", "Vi", "菲艾"}},
    {35, {"恶魔小丑", "Shaco", "薩科"}},
    {11, {"无极剑圣", "Master Yi", "易大師"}},
    {75, {"沙漠死神", "Nasus", "納瑟斯"}},
    {518, {"万花通灵", "Neeko", "妮可"}},
    {64, {"李青", "Lee Sin", "李星"}},
    {103, {"九尾妖狐", "Ahri", "阿璃"}},
    {37, {"琴瑟仙女", "Sona", "索娜"}},
    {81, {"探险家", "Ezreal", "伊澤瑞爾"}},
};

// Expects the Chinese name, exactly as in the table. Any other spelling, a translated name
// included, gives 0, so ids have to be looked up before in_lang() runs.
long long champion_id(std::string_view name) {
  for (const MockChampion& c : CHAMPIONS) {
    if (c.names[0] == name) return c.id;
  }
  return 0;
}

// The notes the player wrote on two of them, in each language (order of Lang).
struct FixtureNotes {
  // build_mock() puts steady_mid on team[1] and typed_all on team[2].
  std::string_view steady_mid, typed_all;
};
constexpr std::array<FixtureNotes, 3> NOTES = {{
    {"中单稳，会看小地图", "上把一直在打字"},
    {"Steady mid, watches the map", "Typed all last game"},
    {"中路很穩，會看小地圖", "上一場一直在打字"},
}};

// The Lang value is the index, so the rows of NOTES must follow the order of Lang, and a further
// language needs a row here as well as a name for each champion.
const FixtureNotes& notes_in(Lang lang) { return NOTES[static_cast<std::size_t>(lang)]; }

// The fixture's Chinese champion name as `lang`'s client names it.
void rename(std::string& champion, Lang lang) {
  // Compares with the Chinese names and stops at the first match. A name that matches no row, such
  // as an empty one, is left as it is.
  for (const MockChampion& c : CHAMPIONS) {
    if (champion == c.names[0]) {
      champion = std::string(c.names[static_cast<std::size_t>(lang)]);
      return;
    }
  }
}

// Every champion name an entry carries, in `lang`.
void in_lang(PlayerEntry& e, Lang lang) {
  // A champion name added to PlayerEntry needs its own line here, or it would reach the page in
  // Chinese whatever the language. The optional parts are entered only when present.
  for (auto& [name, count] : e.summary.top_champs) rename(name, lang);
  for (Game& g : e.summary.games) rename(g.champion, lang);
  if (e.champ) rename(e.champ->name, lang);
  rename(e.champ_in_hand, lang);
  rename(e.remembered.champion, lang);
  if (e.mastery) {
    if (e.mastery->in_hand) rename(e.mastery->in_hand->name, lang);
    for (MasteryOn& m : e.mastery->best) rename(m.name, lang);
  }
  for (Trait& t : e.card.traits) rename(t.champion, lang);
}

// Spread per name so that two fixture players never share a synthetic game.
long long synthetic_base(const std::string& name) {
  // The base is a multiple of ten from 9000000 to 17999990, which leaves ten ids in a row for one
  // player's games: a remainder of 123 gives 9001230, and five games take 9001230 to 9001234. The
  // range lies clear of the ids written by hand, such as 7701, 8801 and 9901. std::hash promises
  // equal results within one run of the program only, so no exact value should be relied on.
  const std::size_t h = std::hash<std::string>{}(name);
  return 9000000 + static_cast<long long>(h % 900000) * 10;
}

std::string mock_puuid(const std::string& name) {
  // mock_entry() and mock_games() both get a player's puuid here from the full Riot ID, which is
  // what ties an entry on the page to his games in a store.
  return "mock-" + std::to_string(synthetic_base(name));
}

// A ranked game as a card lists it: the champion one of the player's top
// ones, numbers spread by the game id, played `index` games (some hours)
// before `idle_ms` ago.
Game ranked_game(bool win, long long gid, const NameCounts& champs, std::size_t index,
                 long long idle_ms) {
  // Gives a number from 0 to `most` that depends on the game id and the salt alone, so a game
  // keeps its numbers from call to call, while different salts keep kills and deaths from moving
  // together. For game 8801, spread(3, 14) is 5, so 5 kills, and spread(4, 9) is 3, so 1 + 3 = 4
  // deaths.
  const auto spread = [gid](long long salt, long long most) {
    return static_cast<int>((gid * 2654435761LL + salt * 40503LL) % (most + 1));
  };
  // Wraps around the list: with three champions, games 3 and 4 take the first and second again.
  // The list must not be empty, as the remainder would divide by zero.
  const std::string& champion = champs[index % champs.size()].first;
  // Games start 9,000,000 ms, or two and a half hours, apart. With no idle time the newest started
  // 2.5 hours ago and the fifth 12.5 hours ago; seven idle hours move the newest to 9.5 hours ago.
  // Lengths run from 1500 to 2400 seconds.
  Game g{
      PlayedGame{.id = gid,
                 .queue_id = RANKED_QUEUE,
                 .created_ms = now_ms() - idle_ms - static_cast<long long>(index + 1) * 9'000'000LL,
                 .duration_s = 1500 + spread(1, 900),
                 .champion_id = champion_id(champion),
                 .win = win,
                 .damage = 9000 + spread(2, 25000),
                 .kills = spread(3, 14),
                 .deaths = 1 + spread(4, 9),
                 .assists = spread(5, 18),
                 .cs = 120 + spread(6, 130)}};
  g.mode = Mode::ranked;
  g.champion = champion;
  return g;
}

Summary mock_summary(const std::string& name, Position pos, const MockOptions& o) {
  const NameCounts champs = o.champs.empty() ? default_champs() : o.champs;
  // Without positions of his own, the player gets ten games in the position he holds now.
  const PositionCounts positions = o.positions.empty() ? PositionCounts{{pos, 10}} : o.positions;
  const std::vector<std::string> recent = o.recent.empty() ? default_recent() : o.recent;

  Summary s;
  // The totals, wins and losses are taken from the options as given, not counted from the handful
  // of games listed below, so a caller has to keep them plausible together.
  s.total = o.ranked + o.aram;
  s.modes = {{Mode::ranked, o.ranked}};
  // Modes without games are left out for aram, while ranked is listed even at zero.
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
  // Zero means not given, and then the listed champions are taken to be all he played.
  s.champ_total = o.champs_total != 0 ? o.champs_total : static_cast<int>(champs.size());
  s.top_champs = champs;

  const long long base = synthetic_base(name);
  for (std::size_t i = 0; i < recent.size(); ++i) {
    // The newest games take the ids given by hand and the rest fall back on the player's own
    // block. With gids 8801 and 8802 and five results, games 0 and 1 get those ids and games 2 to
    // 4 get base + 2 to base + 4. Giving two players the same gids is how the fixture puts them in
    // the same games.
    const long long gid = i < o.gids.size() ? o.gids[i] : base + static_cast<long long>(i);
    // Any result other than "W" counts as a loss.
    s.games.push_back(ranked_game(recent[i] == "W", gid, champs, i, o.idle_hours * HOUR_MS));
  }
  return s;
}

// The games the player played with two of the fixture's players: one now on
// his side, one now against him. What the store holds and what their
// met-before lines say are both made from these.
struct Together {
  // Must equal the name passed to mock_entry() character for character. Otherwise met_with() finds
  // no games and mock_games() records them under a puuid that no entry has.
  std::string_view with;  // his Riot ID
  long long game_id;
  int days_ago;  // when it ended
  bool same_side;
  // The result of the current player's side, also when the other player was against him.
  bool we_won;
  std::string_view his_champion, my_champion;
  int k, d, a;  // his
};
// The champions must be Chinese names found in CHAMPIONS, or mock_games() would give them id 0.
// Row order does not matter to met_with(), which looks for the newest itself.
constexpr Together TOGETHER[] = {
    {"Kestrel Vane#58214", 7701, 3, true, true, "符文法师", "九尾妖狐", 7, 2, 9},
    {"Kestrel Vane#58214", 7702, 9, false, false, "猩红收割者", "琴瑟仙女", 5, 6, 4},
    {"Kestrel Vane#58214", 7703, 21, true, false, "卡牌大师", "探险家", 3, 5, 11},
    {"雾里看花#26641", 7704, 12, false, false, "诺克萨斯之手", "九尾妖狐", 9, 3, 5},
    {"雾里看花#26641", 7705, 30, true, true, "暴走萝莉", "探险家", 11, 4, 8},
};
// Thirty minutes for each of these games. mock_games() takes it off the end to get the start and
// also records it as the length, so start plus length lands on the end again.
constexpr long long TOGETHER_DURATION_S = 1800;

// What the store would say of him: the games together, the newest described.
Remembered met_with(const std::string& name, long long now) {
  // For "Kestrel Vane#58214" this counts three games and describes 7701, three days old: same
  // side, won, on 符文法师. A name that is not in the table comes back with no game counted and no
  // last date.
  Remembered r;
  for (const Together& t : TOGETHER) {
    if (t.with != name) continue;
    // Counted before the age check, so that older games still add to the number though they do not
    // replace the description.
    ++r.games;
    const long long end = now - t.days_ago * DAY_MS;
    // An older game, or one that ended at the same moment, leaves the description alone.
    if (r.last_ms && *r.last_ms >= end) continue;
    r.last_ms = end;
    r.same_side = t.same_side;
    r.we_won = t.we_won;
    r.champion = std::string(t.his_champion);
  }
  return r;
}

MasteryOn mastery_on(std::string_view champion, long long level, long long points) {
  return {
      .id = champion_id(champion), .name = std::string(champion), .level = level, .points = points};
}

Mastery mastery(MasteryOn in_hand, std::vector<MasteryOn> best) {
  return {.in_hand = std::move(in_hand), .best = std::move(best)};
}

Season season(std::optional<QueueRecord> record, std::optional<Tier> highest,
              std::optional<Tier> previous) {
  // The queue is fixed to the one the ranks in build_mock() use. A nullopt is passed on as it is,
  // so "not known" stays distinct from a record of zero games.
  return {"RANKED_SOLO_5x5", record, std::move(highest), std::move(previous)};
}

// The fixture's five games stand for a window of fifteen: the traits counted
// over the window are given with its counts, in the analysis's order, before
// those it finds in the games' times (and whatever else it finds).
void give_traits(PlayerEntry& e, std::vector<Trait> counted) {
  // Takes off the kinds that depend on counts, because the analysis saw five games where fifteen
  // are meant. This also happens with an empty `counted`, so such a call still changes the card.
  std::erase_if(e.card.traits, [](const Trait& t) {
    return t.kind == TraitKind::one_trick || t.kind == TraitKind::veteran ||
           t.kind == TraitKind::first_time || t.kind == TraitKind::new_to_champion ||
           t.kind == TraitKind::casual;
  });
  counted.insert(counted.end(), e.card.traits.begin(), e.card.traits.end());
  // The counted traits stand first, so when there are too many it is the analysis's own that drop
  // off the end.
  if (counted.size() > static_cast<std::size_t>(MAX_TRAITS)) counted.resize(MAX_TRAITS);
  e.card.traits = std::move(counted);
}

}  // namespace

PlayerEntry mock_entry(const std::string& name, int level, Position pos,
                       const MockOptions& options) {
  // The summary is filled in even when `ok` is false; the outcome alone marks the history as
  // private.
  return PlayerEntry{.name = name,
                     .puuid = mock_puuid(name),
                     .level = level,
                     .pos = pos,
                     .outcome = options.ok ? Outcome::analysed : Outcome::private_history,
                     .summary = mock_summary(name, pos, options),
                     .read_ms = now_ms()};
}

std::vector<FinishedGame> mock_games() {
  // Read once, so that all the games are dated back from the same moment.
  const long long now = now_ms();
  std::vector<FinishedGame> games;
  for (const Together& t : TOGETHER) {
    const std::string with(t.with);
    // Splits at the last '#': "Kestrel Vane#58214" becomes the name "Kestrel Vane" and the tag
    // "58214". Each name in the table has to contain one.
    const auto hash = with.rfind('#');
    // The current player is on side 100 in each game with the same score; the side of the other
    // player is what varies.
    FinishedPlayer me{.puuid = std::string(MOCK_ME),
                      .game_name = "Quorvane",
                      .tag_line = "00001",
                      .side = 100,
                      .champion_id = champion_id(t.my_champion),
                      .win = t.we_won,
                      .kills = 4,
                      .deaths = 3,
                      .assists = 10};
    // He won if he shared the winning side or opposed the losing one, which is when the two flags
    // are equal. In 7702 both are false, so he won against us; in 7703 we were together and lost,
    // so true and false give a loss.
    FinishedPlayer him{.puuid = mock_puuid(with),
                       .game_name = with.substr(0, hash),
                       .tag_line = with.substr(hash + 1),
                       .side = t.same_side ? 100 : 200,
                       .champion_id = champion_id(t.his_champion),
                       .win = t.same_side == t.we_won,
                       .kills = t.k,
                       .deaths = t.d,
                       .assists = t.a};
    // The time recorded is the start: game 7701, which ended three days ago, began 1,800,000 ms
    // before that.
    games.push_back({.game_id = t.game_id,
                     .queue_id = RANKED_QUEUE,
                     .time_ms = now - t.days_ago * DAY_MS - 1000 * TOGETHER_DURATION_S,
                     .duration_s = TOGETHER_DURATION_S,
                     .players = {me, him}});
  }
  return games;
}

NameById mock_champions(Lang lang) {
  // Read from the table that in_lang() uses, so a reply named from this map and the state document
  // call a champion the same.
  NameById names;
  for (const MockChampion& c : CHAMPIONS)
    names[c.id] = std::string(c.names[static_cast<std::size_t>(lang)]);
  return names;
}

void build_mock(StateStore& state, Lang lang) {
  const long long now = now_ms();
  // The code below reaches these players by index, so a player added or moved here shifts every
  // rank, mastery and note after him. The first two are given the same two gids and so share two
  // games.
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
      // His newest game ended some nine hours ago.
      mock_entry("橘子汽水#70493", 768, Position::top,
                 {.aram = 6,
                  .ranked = 9,
                  .w = 4,
                  .l = 4,
                  .champs = {{"蛮族之王", 2}, {"铁铠冥魂", 2}, {"皮城女警", 1}},
                  .champs_total = 6,
                  .positions = {{Position::bottom, 2}, {Position::top, 2}, {Position::jungle, 2}},
                  .recent = {"W", "L", "L", "W", "W"},
                  .idle_hours = 7}),
      mock_entry("Moonlit Otter#12688", 420, Position::jungle, {.ok = false}),
  };
  // Standings, this queue's records and champions in hand, for the page's badges.
  team[0].rank = Rank{"RANKED_SOLO_5x5", "GOLD", "II", 45};
  team[0].queue_record = {3, 7};
  // No games on this champion agrees with the mastery of level 0 and 0 points below, and with the
  // first_time trait given later.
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
  // The season and mastery, public also for the player whose games are not.
  team[0].season = season(QueueRecord{38, 41}, Tier{"PLATINUM", "IV"}, Tier{"GOLD", "I"});
  team[0].mastery = mastery(mastery_on("万花通灵", 0, 0),
                            {mastery_on("诺克萨斯统领", 7, 186400), mastery_on("明烛", 6, 72300),
                             mastery_on("冰晶凤凰", 5, 44000)});
  team[1].season = season(QueueRecord{61, 48}, Tier{"EMERALD", "IV"}, Tier{"PLATINUM", "II"});
  team[1].mastery = mastery(mastery_on("符文法师", 7, 253400),
                            {mastery_on("符文法师", 7, 253400), mastery_on("猩红收割者", 6, 98100),
                             mastery_on("卡牌大师", 5, 41200)});
  team[2].season = season(std::nullopt, std::nullopt, Tier{"SILVER", "II"});
  team[2].mastery = mastery(mastery_on("蛮族之王", 4, 21500),
                            {mastery_on("铁铠冥魂", 6, 88000), mastery_on("蛮族之王", 4, 21500),
                             mastery_on("皮城女警", 3, 8600)});
  team[3].season = season(QueueRecord{30, 28}, Tier{"GOLD", "IV"}, Tier{"SILVER", "II"});
  team[3].mastery = mastery(mastery_on("李青", 5, 32100),
                            {mastery_on("李青", 5, 32100), mastery_on("皮城执法官", 4, 19800),
                             mastery_on("无极剑圣", 3, 9700)});
  // Assigns the whole record, so the tags and the note have to be added after it or they would be
  // lost.
  team[1].remembered = met_with(team[1].name, now);
  team[1].remembered.tags = {"good"};
  team[1].remembered.note = std::string(notes_in(lang).steady_mid);
  // TOGETHER has no games with him, so he is remembered by tags and a note alone.
  team[2].remembered = {.tags = {"toxic", "feeder"}, .note = std::string(notes_in(lang).typed_all)};
  // Runs once the champions in hand, masteries and memories are set. The traits given by hand come
  // afterwards, since give_traits() works on what the card already holds.
  complete_cards(team);
  mark_premades(team);
  // His first game on the champion in hand: the fixture keeps his best three
  // masteries only, so what a whole mastery would tell is given by hand.
  team[0].card.first_time = true;
  give_traits(team[0], {{TraitKind::first_time, 0, 0, "万花通灵", 0}});
  // 8 of 15 repeats the numbers given to mock_entry() above, eight games on this champion among
  // fifteen ranked; change them together.
  give_traits(team[1], {{TraitKind::veteran, 8, 15, "符文法师"}});
  // The empty list still removes the traits drawn from too few games.
  give_traits(team[2], {});
  // Every line as the analysis words it from his findings.
  const std::vector<std::string> warns = warn_texts(team, lang);
  std::vector<std::string> lines;
  // Lines and warnings run parallel to the team, one per player at the same index, and ser_team()
  // receives them that way.
  for (std::size_t i = 0; i < team.size(); ++i)
    lines.push_back(chat_line(position_name(team[i].pos, lang), warns[i], lang));
  // Two players trading places: top goes to middle and middle to top. The names are copied from
  // the entries, so they stay equal to them, as in_lang() touches champion names and not players.
  const std::vector<SwapMove> moves = {
      {team[2].name, Position::top, Position::middle},
      {team[1].name, Position::middle, Position::top},
  };

  // The first two share game 9901 and nothing else. The third is the opponent named in TOGETHER.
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
      // Back after three weeks away.
      mock_entry("Copper Finch#95102", 841, Position::top,
                 {.w = 8,
                  .l = 7,
                  .champs = {{"不屈之枪", 10}, {"影流之镰", 2}, {"皮城执法官", 1}},
                  .champs_total = 5,
                  .positions = {{Position::jungle, 15}},
                  .idle_hours = 21 * 24}),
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
    // Safe to take the front, because mock_summary() leaves no player without champions.
    e.champ_in_hand = e.summary.top_champs.front().first;
  }
  enemies[0].rank = Rank{"RANKED_SOLO_5x5", "EMERALD", "III", 34};
  enemies[0].season = season(QueueRecord{104, 88}, Tier{"EMERALD", "I"}, Tier{"PLATINUM", "I"});
  enemies[0].mastery = mastery(mastery_on("光辉女郎", 7, 268000),
                               {mastery_on("光辉女郎", 7, 268000), mastery_on("仙灵女巫", 5, 30500),
                                mastery_on("曙光女神", 4, 18800)});
  // A server that counts no season games: its highest and last tiers alone.
  enemies[1].rank = Rank{"RANKED_SOLO_5x5", "DIAMOND", "II", 56};
  enemies[1].season = season(std::nullopt, Tier{"DIAMOND", "I"}, Tier{"EMERALD", "I"});
  enemies[1].mastery = mastery(mastery_on("奥术先驱", 6, 121000),
                               {mastery_on("奥术先驱", 6, 121000), mastery_on("冰霜女巫", 5, 64000),
                                mastery_on("影流之主", 4, 23000)});
  enemies[2].rank = Rank{"RANKED_SOLO_5x5", "PLATINUM", "I", 80};
  enemies[2].season = season(QueueRecord{47, 52}, Tier{"EMERALD", "IV"}, Tier{"PLATINUM", "III"});
  enemies[2].mastery = mastery(mastery_on("诺克萨斯之手", 6, 77700),
                               {mastery_on("诺克萨斯之手", 6, 77700),
                                mastery_on("暴走萝莉", 5, 52000), mastery_on("迅捷斥候", 2, 4100)});
  enemies[3].rank = Rank{"RANKED_SOLO_5x5", "GOLD", "IV", 10};
  enemies[3].season = season(QueueRecord{12, 15}, Tier{"GOLD", "III"}, Tier{"GOLD", "II"});
  enemies[3].mastery = mastery(mastery_on("不屈之枪", 7, 143000),
                               {mastery_on("不屈之枪", 7, 143000), mastery_on("影流之镰", 4, 22000),
                                mastery_on("皮城执法官", 3, 11000)});
  enemies[4].rank = Rank{"RANKED_SOLO_5x5", "SILVER", "II", 3};
  // The masteries run from most points to fewest, so the champion in hand comes last here, unlike
  // the other enemies', and he gets no season at all.
  enemies[4].mastery = mastery(mastery_on("恶魔小丑", 3, 9400),
                               {mastery_on("沙漠死神", 5, 39000), mastery_on("无极剑圣", 4, 26000),
                                mastery_on("恶魔小丑", 3, 9400)});
  // Two games in the table; the newer, 7704, ended twelve days ago with him on the other side and
  // us losing.
  enemies[2].remembered = met_with(enemies[2].name, now);
  complete_cards(enemies);
  mark_premades(enemies);
  // Eleven of fifteen matches his eleven games on this champion and his 9 wins and 6 losses.
  give_traits(enemies[0], {{TraitKind::one_trick, 11, 15, "光辉女郎"}});
  // Starts at 1, because a second pass over enemies[0] would strip the one_trick trait just given
  // to him.
  for (std::size_t i = 1; i < enemies.size(); ++i) give_traits(enemies[i], {});
  const std::string enemy_line = enemy_summary(enemies, lang);

  // Translating comes last of the changes to the entries: ids are looked up by Chinese name, and
  // the traits given by hand carry Chinese names that have to be translated with the rest.
  for (auto* side : {&team, &enemies}) {
    for (PlayerEntry& e : *side) in_lang(e, lang);
  }
  Json team_object = ser_team(team, moves, 3, 4, 5, lines, warns, lang);
  Json enemy_object = ser_enemy(enemies, enemy_line, lang);
  // Both sides are serialised beforehand, so the update has little left to do but move them in,
  // and the phase, the team and the enemies change together.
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
