#pragma once
// The words of the analysis, one table per language: position and mode
// names, and how each finding reads in the team chat, in the opponent line and
// in the console's warnings. Everything a player reads about another player
// is worded here.
#include <string>
#include <string_view>
#include <vector>

#include "analysis/classify.h"
#include "analysis/findings.h"
#include "analysis/history.h"
#include "analysis/player_form.h"
#include "core/lang.h"

namespace qv {
class GuardError;

// "上路"; "未知" for none.
std::string_view position_name(Position pos, Lang lang);
// The opponent line's short names ("上单"); empty for none.
std::string_view position_short(Position pos, Lang lang);
// "大乱斗", "排位", "其他".
std::string_view mode_name(Mode mode, Lang lang);
// "分散", "集中", "".
std::string_view pool_name(Pool pool, Lang lang);

// The reasons of a chat line, joined: "这个玩家近10场排位胜率为30%，有1场伤害不足6000".
// Only the findings a teammate is warned of; "" when none is.
std::string chat_reasons(const std::vector<Finding>& findings, Lang lang);
// A whole chat line: "{whom}需要预警，{reasons}".
std::string chat_line(std::string_view whom, std::string_view reasons, Lang lang);

// One opponent's row of the opponent line ("对面上单主玩打野的"); "" when nothing stands out.
std::string opponent_row(Position pos, const std::vector<Finding>& findings, Lang lang);
// The rows joined into the line.
std::string opponent_line(const std::vector<std::string>& rows, Lang lang);

// The console's warnings of one player ("主玩上路 · 2场伤害<6000"); "" when none.
// `assigned`: the position he holds now.
std::string console_warnings(const std::vector<Finding>& findings, Position assigned, Lang lang);

// A standing as shown: "璀璨钻石 II 56点", "超凡大师 212点", "未定级";
// "Diamond II 56 LP", "Master 212 LP", "Unranked".
std::string rank_text(const Rank& rank, Lang lang);
// A tier and its division alone ("璀璨钻石 II", "Master"): the season's highest, the last season's.
std::string tier_text(const Tier& tier, Lang lang);
// "单双 8胜3负" / "Solo 8W 3L"; empty when no game of the queue was decided.
std::string queue_record_text(std::string_view queue_type, const QueueRecord& record, Lang lang);
// Each standing after its queue's name: "单双 璀璨钻石 II 56点 · 灵活 流光翡翠 I 20点".
std::string ranks_text(const std::vector<Rank>& ranks, Lang lang);
// "3连胜", "4连败"; empty for 0.
std::string streak_text(int streak, Lang lang);
// "本英雄 5场4胜"; with no game on it among his last `window`, "本英雄 近15场未用",
// or "本英雄 首次" on his `first_time` (Card::first_time).
std::string champion_record_text(const ChampionRecord& record, bool first_time, int window,
                                 Lang lang);
// "20胜15负 57% · 最高 璀璨钻石 II · 上赛季 华贵铂金 I"; the parts the server gave.
std::string season_text(const Season& season, Lang lang);
// "亚索 7级 25.3万点 · 擅长 亚索、劫、永恩" ("亚索 无熟练度" for a champion his
// mastery does not list); "" when nothing is known.
std::string mastery_text(const Mastery& mastery, Lang lang);
// "绝活亚索（近14场中11场） · 距上局9小时"; "" when none.
std::string traits_text(const std::vector<Trait>& traits, Lang lang);
// What the client did when a read failed: "客户端无响应", "客户端回答 HTTP 503",
// "客户端回答无法解析"; "" for none.
std::string trouble_text(ClientTrouble trouble, std::optional<int> status, Lang lang);
// "读取选人阶段失败：客户端无响应": champion select is on and its session did not come.
std::string champ_select_unread(ClientTrouble trouble, Lang lang);
// Why a player has no data, as his card says it: "信息未获取", "战绩未公开",
// "战绩读取失败：客户端无响应"...
std::string outcome_note(const PlayerEntry& entry, Lang lang);
// A player nobody could name.
std::string_view unknown_player(Lang lang);
// Behind the player's own name: "（你）".
std::string_view you_mark(Lang lang);
// A request the session refused to make: "边界拦截：拒绝访问非本机地址 'example.com'".
std::string refusal_text(const GuardError& refusal, Lang lang);

// A tag's name ("喷子"); the id itself when it is none of ours.
std::string_view tag_name(std::string_view id, Lang lang);
// How long ago: "刚刚", "5分钟前", "3小时前", "2天前".
std::string ago_text(long long then_ms, long long now_ms, Lang lang);
// The games met before: "2次 · 3天前 同队 胜 · 他用亚索"; "" when never met.
std::string met_text(const Remembered& remembered, long long now_ms, Lang lang);
// The tags and the note: "喷子 · 送人头 · 上把一直在打字"; "" when none.
std::string marks_text(const Remembered& remembered, Lang lang);

}  // namespace qv
