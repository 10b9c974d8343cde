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

namespace qv {

enum class Lang { zh, en };

// "上路"; "未知" for none.
std::string_view position_name(Position pos, Lang lang = Lang::zh);
// The opponent line's short names ("上单"); empty for none.
std::string_view position_short(Position pos, Lang lang = Lang::zh);
// "大乱斗", "排位", "其他".
std::string_view mode_name(Mode mode, Lang lang = Lang::zh);
// "分散", "集中", "".
std::string_view pool_name(Pool pool, Lang lang = Lang::zh);

// The reasons of a chat line, joined: "这个玩家近10场排位胜率为30%，有1场伤害不足6000".
// Only the findings a teammate is warned of; "" when none is.
std::string chat_reasons(const std::vector<Finding>& findings, Lang lang = Lang::zh);
// A whole chat line: "{whom}需要预警，{reasons}".
std::string chat_line(std::string_view whom, std::string_view reasons, Lang lang = Lang::zh);
// Where a chat line's reasons begin (after "需要预警，"); npos for a text that is no chat line.
std::size_t chat_reasons_start(std::string_view line, Lang lang = Lang::zh);

// One opponent's row of the opponent line ("对面上单主玩打野的"); "" when nothing stands out.
std::string opponent_row(Position pos, const std::vector<Finding>& findings, Lang lang = Lang::zh);
// The rows joined into the line.
std::string opponent_line(const std::vector<std::string>& rows, Lang lang = Lang::zh);

// The console's warnings of one player ("主玩上路 · 2场伤害<6000"); "" when none.
// `assigned`: the position he holds now.
std::string console_warnings(const std::vector<Finding>& findings, Position assigned,
                             Lang lang = Lang::zh);

// A tag's name ("喷子"); the id itself when it is none of ours.
std::string_view tag_name(std::string_view id, Lang lang = Lang::zh);
// How long ago: "刚刚", "5分钟前", "3小时前", "2天前".
std::string ago_text(long long then_ms, long long now_ms, Lang lang = Lang::zh);
// The games met before: "2次 · 3天前 同队 胜 · 他用亚索"; "" when never met.
std::string met_text(const Remembered& remembered, long long now_ms, Lang lang = Lang::zh);
// The tags and the note: "喷子 · 送人头 · 上把一直在打字"; "" when none.
std::string marks_text(const Remembered& remembered, Lang lang = Lang::zh);

}  // namespace qv
