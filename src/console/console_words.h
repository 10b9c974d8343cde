#pragma once
// The console's own words, one table per language: labels, titles, the
// report's closing lines and the tool's messages. Named blanks ({n}, {port}...)
// are filled with fill_placeholders. What the analysis says of players comes
// from the analysis's wording table.
#include <array>
#include <string>
#include <string_view>

#include "core/lang.h"

namespace qv {

struct ConsoleWords {
  // Titles of the reports.
  std::string_view team, opponents, self, friends;
  std::string_view head;  // {title} {n}
  // The labels of a player's block, with their indent: content starts in column 12.
  std::string_view modes_label, ranked_label, rank_label, champs_label, roles_label, warn_label,
      met_label, marks_label, data_label, why_label, season_label, mastery_label, traits_label;
  std::string_view no_games, modes_line, no_ranked, ranked_line,
      undecided;  // {total} {modes}, {w} {l} {rate}, {n}
  std::string_view champ_total, champ_total_tag, champ_total_end;  // {n}, {tag}
  std::string_view mark_scattered, mark_main;                      // {pos}
  std::string_view enemy_prefix, autofill, title_failed, title_hidden, title_private;
  std::string_view no_entries, opponents_header, opponents_hidden;  // {n}
  std::string_view took, tail_private, tail_failed;                 // {s}; {n} {who}
  std::string_view who_teammates, who_opponents, who_players, who_friends;
  // The summary block.
  std::string_view summary, friend_line, nothing_to_warn;  // friend_line: {name} {text}
  std::string_view four_fine, none_to_analyse, n_fine, others_fine, hidden_mates, failed_mates;
  std::string_view party, likely_premade, list_sep;
  std::string_view swap_aram, swap_nothing, swap_moves, swap_none_of, swap_none;
  // The watch.
  std::string_view start_watch, start_once;  // {port} {source}
  std::string_view not_in_champ_select, bye, lost_answering, lost_closed, lost_answering_once,
      lost_closed_once, reconnected, preloaded;
  std::string_view waiting_client, not_running;    // started before the client
  std::string_view diagnosis, looking_up, memory;  // {n}; {n}; {line}
  // The one-shot modes and the command line.
  std::string_view not_logged_in, account, no_friends;              // account: {name} {level}
  std::string_view forgot, forget_failed, exported, export_failed;  // {file} {why}
  std::string_view usage;  // the one line of the command's form; {codes}: the languages'
  // --help: each option and what it does, one row each.
  struct HelpRow {
    std::string_view option, text;
  };
  std::array<HelpRow, 9> help;
  // The memory works again after a trouble was said.
  std::string_view memory_back;
  // Finding the client: the folder question (then "> "), what a typed folder
  // was, and the head of a failure, which the folders tried follow.
  std::string_view folder_question, no_such_folder, not_client_folder;  // {folder}
  std::string_view no_credentials;
  // What an export or --forget was refused for: {file}, and {os} what the system said.
  std::string_view export_read_only, export_not_written, forget_in_use;
};

const ConsoleWords& console_words(Lang lang);

// The one line of the command's form.
std::string usage_text(Lang lang);
// The usage line and the options in two columns, the second aligned by
// display width and wrapped within 80 columns.
std::string help_text(Lang lang);

}  // namespace qv
