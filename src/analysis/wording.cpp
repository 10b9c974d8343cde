#include "analysis/wording.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "analysis/thresholds.h"
#include "core/percent.h"
#include "core/placeholders.h"

namespace qv {
namespace {

using KindText = std::pair<FindingKind, std::string_view>;

// One language's words. Texts hold named blanks: {n} and {count} of the
// finding, {pct} its win rate, {losses} = n - count, {pos} its position,
// {low_damage} the threshold, {who} the subject of a chat line's first reason.
struct Words {
  std::array<std::string_view, 6> positions;  // by Position, none last
  std::array<std::string_view, 6> position_short;
  std::array<std::string_view, 3> modes;  // by Mode
  std::array<std::string_view, 3> pools;  // by Pool
  // The team chat.
  std::string_view who;        // the first reason names the player, the others do not
  std::string_view chat_sep;   // between reasons
  std::string_view chat_mark;  // between whom and the reasons
  std::array<KindText, 11> chat;
  // The opponent line.
  std::string_view row;  // {short} and {tags}
  std::string_view tag_sep;
  std::string_view row_sep;
  std::array<KindText, 5> opponent;
  // The console's warnings.
  std::string_view warn_sep;
  std::array<KindText, 6> console;
  // Memory: tags by id, how long ago, games met before.
  std::array<std::pair<std::string_view, std::string_view>, 6> tags;
  std::string_view just_now, minutes_ago, hours_ago, days_ago;
  std::string_view met_games;                                    // {n}
  std::string_view same_side, other_side, won, lost, he_played;  // he_played: {champ}
  // Ranks and records: tiers in the order of TIER_IDS.
  std::array<std::string_view, 10> tiers;
  std::string_view unranked, lp;               // lp: {n}
  std::string_view solo, flex, record;         // record: {queue} {w} {l}
  std::string_view win_streak, loss_streak;    // {n}
  std::string_view champ_first, champ_record;  // champ_record: {n} {w}
  // Why a player has no data, by Outcome (analysed first: none).
  std::array<std::string_view, 5> notes;
  // What the client did when a read failed, by ClientTrouble (none first: nothing
  // to add), and between the note and it.
  std::array<std::string_view, 4> troubles;
  std::string_view trouble_sep;
  std::string_view champ_select_unread;  // {why}
  std::string_view unknown_player, you;
};

constexpr std::array<std::string_view, 10> TIER_IDS = {
    "IRON",    "BRONZE",  "SILVER", "GOLD",        "PLATINUM",
    "EMERALD", "DIAMOND", "MASTER", "GRANDMASTER", "CHALLENGER"};

constexpr Words ZH = {
    .positions = {"上路", "打野", "中路", "下路", "辅助", "未知"},
    .position_short = {"上单", "打野", "中单", "下路", "辅助", ""},
    .modes = {"大乱斗", "排位", "其他"},
    .pools = {"", "分散", "集中"},
    .who = "这个玩家",
    .chat_sep = "，",
    .chat_mark = "需要预警，",
    .chat = {{
        {FindingKind::unidentified, "{who}信息未获取"},
        {FindingKind::private_history, "{who}战绩未公开"},
        {FindingKind::aram_only, "{who}是个乱斗哥，近{n}场游戏全部为大乱斗"},
        {FindingKind::no_ranked, "过去{n}场无排位"},
        {FindingKind::mostly_aram, "近{n}场游戏有{count}场为大乱斗"},
        {FindingKind::low_win_rate, "{who}近{n}场排位胜率为{pct}%"},
        {FindingKind::main_elsewhere, "{who}近{n}场排位主玩{pos}"},
        {FindingKind::scattered_pool, "英雄池分散，近{n}场排位用了{count}个英雄"},
        {FindingKind::scattered_positions, "{who}近{n}场排位位置分散"},
        {FindingKind::low_damage, "有{count}场伤害不足{low_damage}"},
        {FindingKind::hidden, ""},
    }},
    .row = "对面{short}{tags}",
    .tag_sep = "、",
    .row_sep = "，",
    .opponent = {{
        {FindingKind::aram_player, "乱斗哥"},
        {FindingKind::little_ranked, "只打了{count}场排位"},
        {FindingKind::plays_elsewhere, "主玩{pos}的"},
        {FindingKind::opponent_scattered, "位置分散"},
        {FindingKind::opponent_win_rate, "胜率{pct}%"},
    }},
    .warn_sep = " · ",
    .console = {{
        {FindingKind::main_elsewhere, "主玩{pos}"},
        {FindingKind::scattered_positions, "位置分散"},
        {FindingKind::low_damage, "{count}场伤害<{low_damage}"},
        {FindingKind::no_aram, "近{n}场无大乱斗"},
        {FindingKind::few_ranked, "过去{n}场仅{count}场排位"},
        {FindingKind::slump, "近{n}场排位{count}胜{losses}负"},
    }},
    .tags = {{{"good", "靠谱"},
              {"friendly", "友善"},
              {"toxic", "喷子"},
              {"feeder", "送人头"},
              {"afk", "挂机"},
              {"troll", "捣乱"}}},
    .just_now = "刚刚",
    .minutes_ago = "{n}分钟前",
    .hours_ago = "{n}小时前",
    .days_ago = "{n}天前",
    .met_games = "{n}次",
    .same_side = "同队",
    .other_side = "对手",
    .won = "胜",
    .lost = "负",
    .he_played = "他用{champ}",
    .tiers = {"坚韧黑铁", "英勇黄铜", "不屈白银", "荣耀黄金", "华贵铂金", "流光翡翠", "璀璨钻石",
              "超凡大师", "傲世宗师", "最强王者"},
    .unranked = "未定级",
    .lp = "{n}点",
    .solo = "单双",
    .flex = "灵活",
    .record = "{queue} {w}胜{l}负",
    .win_streak = "{n}连胜",
    .loss_streak = "{n}连败",
    .champ_first = "本英雄 首次",
    .champ_record = "本英雄 {n}场{w}胜",
    .notes = {"", "信息未获取", "战绩未公开", "战绩读取失败", "名字已隐藏"},
    .troubles = {"", "客户端无响应", "客户端回答 HTTP {status}", "客户端回答无法解析"},
    .trouble_sep = "：",
    .champ_select_unread = "读取选人阶段失败：{why}",
    .unknown_player = "未知玩家",
    .you = "（你）",
};

constexpr Words EN = {
    .positions = {"Top", "Jungle", "Mid", "Bot", "Support", "Unknown"},
    .position_short = {"top", "jungle", "mid", "bot", "support", ""},
    .modes = {"ARAM", "Ranked", "Other"},
    .pools = {"", "wide", "narrow"},
    .who = "",
    .chat_sep = ", ",
    .chat_mark = ": ",
    .chat = {{
        {FindingKind::unidentified, "could not be identified"},
        {FindingKind::private_history, "match history hidden"},
        {FindingKind::aram_only, "all of last {n} games were ARAM"},
        {FindingKind::no_ranked, "no ranked in last {n} games"},
        {FindingKind::mostly_aram, "{count} of last {n} games were ARAM"},
        {FindingKind::low_win_rate, "{pct}% win rate in last {n} ranked"},
        {FindingKind::main_elsewhere, "mains {pos} ({count} of last {n} ranked)"},
        {FindingKind::scattered_pool, "{count} champions in last {n} ranked"},
        {FindingKind::scattered_positions, "no main role in last {n} ranked"},
        {FindingKind::low_damage, "{count} {games} under {low_damage} damage"},
        {FindingKind::hidden, ""},
    }},
    .row = "their {short}: {tags}",
    .tag_sep = ", ",
    .row_sep = "; ",
    .opponent = {{
        {FindingKind::aram_player, "mostly ARAM"},
        {FindingKind::little_ranked, "only {count} ranked"},
        {FindingKind::plays_elsewhere, "mains {pos}"},
        {FindingKind::opponent_scattered, "no main role"},
        {FindingKind::opponent_win_rate, "{pct}% win rate"},
    }},
    .warn_sep = " · ",
    .console = {{
        {FindingKind::main_elsewhere, "mains {pos}"},
        {FindingKind::scattered_positions, "no main role"},
        {FindingKind::low_damage, "{count}x <{low_damage} dmg"},
        {FindingKind::no_aram, "no ARAM in last {n}"},
        {FindingKind::few_ranked, "only {count} ranked of {n}"},
        {FindingKind::slump, "last {n} ranked {count}W {losses}L"},
    }},
    .tags = {{{"good", "Reliable"},
              {"friendly", "Friendly"},
              {"toxic", "Toxic"},
              {"feeder", "Feeder"},
              {"afk", "AFK"},
              {"troll", "Troll"}}},
    .just_now = "just now",
    .minutes_ago = "{n} min ago",
    .hours_ago = "{n}h ago",
    .days_ago = "{n}d ago",
    .met_games = "{n}×",
    .same_side = "same team",
    .other_side = "opponent",
    .won = "won",
    .lost = "lost",
    .he_played = "he played {champ}",
    .tiers = {"Iron", "Bronze", "Silver", "Gold", "Platinum", "Emerald", "Diamond", "Master",
              "Grandmaster", "Challenger"},
    .unranked = "Unranked",
    .lp = "{n} LP",
    .solo = "Solo",
    .flex = "Flex",
    .record = "{queue} {w}W {l}L",
    .win_streak = "{n}-win streak",
    .loss_streak = "{n}-loss streak",
    .champ_first = "first time on it",
    .champ_record = "{w}W of {n} on it",
    .notes = {"", "not identified", "match history hidden", "history could not be read",
              "name hidden"},
    .troubles = {"", "the client did not answer", "the client answered HTTP {status}",
                 "the client's answer could not be read"},
    .trouble_sep = ": ",
    .champ_select_unread = "Could not read champion select: {why}",
    .unknown_player = "Unknown player",
    .you = " (you)",
};

const Words& words(Lang lang) { return lang == Lang::en ? EN : ZH; }

template <std::size_t N>
std::string_view text_of(const std::array<KindText, N>& table, FindingKind kind) {
  auto it = std::find_if(table.begin(), table.end(),
                         [kind](const KindText& entry) { return entry.first == kind; });
  return it == table.end() ? std::string_view() : it->second;
}

// The finding's numbers in its text. A finding about no games (a hidden
// history) has no rate: 0/0 is no number to print or convert.
std::string fill(std::string_view text, const Finding& f, Lang lang, std::string_view who = {}) {
  const int pct = f.n > 0 ? win_percent(f.count, f.n - f.count) : 0;
  return fill_placeholders(text, {
                                     {"n", std::to_string(f.n)},
                                     {"count", std::to_string(f.count)},
                                     {"losses", std::to_string(f.n - f.count)},
                                     {"pct", std::to_string(pct)},
                                     {"pos", std::string(position_name(f.pos, lang))},
                                     {"low_damage", std::to_string(LOW_DAMAGE)},
                                     {"games", f.count == 1 ? "game" : "games"},
                                     {"who", std::string(who)},
                                 });
}

bool has(const std::vector<Finding>& findings, FindingKind kind) {
  return std::any_of(findings.begin(), findings.end(),
                     [kind](const Finding& f) { return f.kind == kind; });
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string_view position_name(Position pos, Lang lang) {
  return words(lang).positions[static_cast<std::size_t>(pos)];
}

std::string_view position_short(Position pos, Lang lang) {
  return words(lang).position_short[static_cast<std::size_t>(pos)];
}

std::string_view mode_name(Mode mode, Lang lang) {
  return words(lang).modes[static_cast<std::size_t>(mode)];
}

std::string_view pool_name(Pool pool, Lang lang) {
  return words(lang).pools[static_cast<std::size_t>(pool)];
}

std::string chat_reasons(const std::vector<Finding>& findings, Lang lang) {
  const Words& w = words(lang);
  std::vector<std::string> reasons;
  for (const Finding& f : findings) {
    // A scattered champion pool says more than scattered positions: one of the two.
    if (f.kind == FindingKind::scattered_positions && has(findings, FindingKind::scattered_pool))
      continue;
    std::string_view text = text_of(w.chat, f.kind);
    if (text.empty()) continue;
    // Read as one sentence: only the first reason names "this player".
    reasons.push_back(fill(text, f, lang, reasons.empty() ? w.who : std::string_view()));
  }
  return join(reasons, w.chat_sep);
}

std::string chat_line(std::string_view whom, std::string_view reasons, Lang lang) {
  std::string line(whom);
  line += words(lang).chat_mark;
  line += reasons;
  return line;
}

std::string opponent_row(Position pos, const std::vector<Finding>& findings, Lang lang) {
  const Words& w = words(lang);
  std::vector<std::string> tags;
  for (const Finding& f : findings) {
    std::string_view text = text_of(w.opponent, f.kind);
    if (!text.empty()) tags.push_back(fill(text, f, lang));
  }
  if (tags.empty()) return {};
  return fill_placeholders(
      w.row, {{"short", std::string(position_short(pos, lang))}, {"tags", join(tags, w.tag_sep)}});
}

std::string opponent_line(const std::vector<std::string>& rows, Lang lang) {
  return join(rows, words(lang).row_sep);
}

std::string console_warnings(const std::vector<Finding>& findings, Position assigned, Lang lang) {
  const Words& w = words(lang);
  std::vector<std::string> parts;
  for (const Finding& f : findings) {
    // Scattered positions are news here only when the most played is not his.
    if (f.kind == FindingKind::scattered_positions && f.pos == assigned) continue;
    std::string_view text = text_of(w.console, f.kind);
    if (!text.empty()) parts.push_back(fill(text, f, lang));
  }
  return join(parts, w.warn_sep);
}

std::string_view tag_name(std::string_view id, Lang lang) {
  for (const auto& [tag, name] : words(lang).tags)
    if (tag == id) return name;
  return id;
}

std::string ago_text(long long then_ms, long long now_ms, Lang lang) {
  const Words& w = words(lang);
  const long long minutes = std::max(0LL, now_ms - then_ms) / 60000;
  auto n = [](long long v) {
    return std::map<std::string, std::string, std::less<>>{{"n", std::to_string(v)}};
  };
  if (minutes < 1) return std::string(w.just_now);
  if (minutes < 60) return fill_placeholders(w.minutes_ago, n(minutes));
  if (minutes < 24 * 60) return fill_placeholders(w.hours_ago, n(minutes / 60));
  return fill_placeholders(w.days_ago, n(minutes / (24 * 60)));
}

std::string met_text(const Remembered& r, long long now_ms, Lang lang) {
  if (r.games <= 0) return {};
  const Words& w = words(lang);
  std::string text = fill_placeholders(w.met_games, {{"n", std::to_string(r.games)}});
  if (r.last_ms) {
    std::string last = ago_text(*r.last_ms, now_ms, lang);
    if (r.same_side) last += " " + std::string(*r.same_side ? w.same_side : w.other_side);
    if (r.we_won) last += " " + std::string(*r.we_won ? w.won : w.lost);
    text += " · " + last;
  }
  if (!r.champion.empty()) text += " · " + fill_placeholders(w.he_played, {{"champ", r.champion}});
  return text;
}

std::string marks_text(const Remembered& r, Lang lang) {
  std::vector<std::string> parts;
  for (const std::string& tag : r.tags) parts.emplace_back(tag_name(tag, lang));
  if (!r.note.empty()) parts.push_back(r.note);
  return join(parts, " · ");
}

Lang lang_for_locale(std::string_view locale) {
  return locale.empty() || locale.substr(0, 2) == "zh" ? Lang::zh : Lang::en;
}

std::string rank_text(const Rank& rank, Lang lang) {
  const Words& w = words(lang);
  auto tier = std::find(TIER_IDS.begin(), TIER_IDS.end(), rank.tier);
  if (tier == TIER_IDS.end()) return std::string(w.unranked);
  std::string text(w.tiers[static_cast<std::size_t>(tier - TIER_IDS.begin())]);
  const auto& d = rank.division;
  if (!apex_tier(rank.tier) && (d == "I" || d == "II" || d == "III" || d == "IV")) text += " " + d;
  if (rank.lp) text += " " + fill_placeholders(w.lp, {{"n", std::to_string(*rank.lp)}});
  return text;
}

std::string queue_record_text(std::string_view queue_type, const QueueRecord& record, Lang lang) {
  if (record.wins + record.losses == 0) return {};
  const Words& w = words(lang);
  return fill_placeholders(w.record,
                           {{"queue", std::string(queue_type == QUEUE_FLEX ? w.flex : w.solo)},
                            {"w", std::to_string(record.wins)},
                            {"l", std::to_string(record.losses)}});
}

std::string streak_text(int streak, Lang lang) {
  if (streak == 0) return {};
  const Words& w = words(lang);
  return fill_placeholders(streak > 0 ? w.win_streak : w.loss_streak,
                           {{"n", std::to_string(streak > 0 ? streak : -streak)}});
}

std::string champion_record_text(const ChampionRecord& record, Lang lang) {
  const Words& w = words(lang);
  if (record.games == 0) return std::string(w.champ_first);
  return fill_placeholders(
      w.champ_record, {{"n", std::to_string(record.games)}, {"w", std::to_string(record.wins)}});
}

std::string trouble_text(ClientTrouble trouble, std::optional<int> status, Lang lang) {
  return fill_placeholders(words(lang).troubles[static_cast<std::size_t>(trouble)],
                           {{"status", status ? std::to_string(*status) : "?"}});
}

std::string champ_select_unread(ClientTrouble trouble, Lang lang) {
  return fill_placeholders(words(lang).champ_select_unread,
                           {{"why", trouble_text(trouble, std::nullopt, lang)}});
}

std::string outcome_note(const PlayerEntry& entry, Lang lang) {
  const Words& w = words(lang);
  std::string note(w.notes[static_cast<std::size_t>(entry.outcome)]);
  if (entry.outcome == Outcome::read_failed && entry.trouble != ClientTrouble::none)
    note += std::string(w.trouble_sep) + trouble_text(entry.trouble, entry.status, lang);
  return note;
}

std::string_view unknown_player(Lang lang) { return words(lang).unknown_player; }

std::string_view you_mark(Lang lang) { return words(lang).you; }

}  // namespace qv
