#pragma once
// The analysis's words in one language: position and mode names, and how each
// finding reads in the team chat, in the opponent line and in the console's
// warnings. The tables themselves are in words/, one file per language.
#include <array>
#include <string_view>
#include <utility>

#include "analysis/findings.h"
#include "analysis/records.h"
#include "core/lang.h"

namespace qv {

using KindText = std::pair<FindingKind, std::string_view>;

// One language's words. Texts hold named blanks: {n} and {count} of the
// finding, {pct} its win rate, {losses} = n - count, {pos} its position,
// {low_damage} the threshold, {who} the subject of a chat line's first reason.
struct AnalysisWords {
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
  std::string_view champ_none;                 // none of his last {n} games with it
  // The season: its record ({w} {l} {rate}), its highest and last season's ({tier}).
  std::string_view season_record, season_highest, season_previous;
  // Mastery: on the champion in hand ({champ} {level} {points}), none on it
  // ({champ}), his best ({champs}); points as {n} or {k} thousands / {w} ten thousands.
  std::string_view mastery_in_hand, mastery_none, mastery_best, points, points_large;
  // Traits by TraitKind: {count} {of} {champ} {points}.
  std::array<std::string_view, 9> traits;
  // Why a player has no data, by Outcome (analysed first: none).
  std::array<std::string_view, 5> notes;
  // What the client did when a read failed, by ClientTrouble (none first: nothing
  // to add), and between the note and it.
  std::array<std::string_view, 4> troubles;
  std::string_view trouble_sep;
  std::string_view champ_select_unread;  // {why}
  std::string_view unknown_player, you;
  // A request the session refused to make: to {host}, not this machine; with {method}, not GET.
  std::string_view refused_host, refused_method;
};

const AnalysisWords& analysis_words(Lang lang);

}  // namespace qv
