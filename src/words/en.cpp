// Every text in English: the analysis, the console,
// the launcher, the data service and the memory.
#include "analysis/analysis_words.h"
#include "analysis/memory_words.h"
#include "console/console_words.h"
#include "launcher/launcher_words.h"
#include "service/service_words.h"
#include "words/words.h"

namespace qv {
// A namespace of its own: the demo compiles every language in one file.
namespace en {

// Entries are set by designated initialisers, which C++ wants in declaration order, so a new text
// goes at its member's place and not simply at the end. Words in braces are placeholders: reword
// around them but keep their spelling. chat, opponent, console and tags hold a key beside each
// text, while positions, tiers, traits, notes and troubles have none, so there the place in the
// list is the meaning. In traits one name serves several units: {count} is games in the first
// text, a percentage in the second, a mastery level in the fourth, hours in the seventh and days
// in the eighth.
constexpr AnalysisWords ANALYSIS = {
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
    .won = "we won",
    .lost = "we lost",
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
    .champ_none = "none of last {n} on it",
    .season_record = "{w}W {l}L {rate}%",
    .season_highest = "peak {tier}",
    .season_previous = "last season {tier}",
    .mastery_in_hand = "{champ} M{level} {points}",
    .mastery_none = "{champ}: no mastery",
    .mastery_best = "best {champs}",
    .points = "{n} pts",
    .points_large = "{k}k pts",
    .traits = {"one-trick {champ} ({count} of {of})", "one-trick {champ} ({count}% of mastery)",
               "{champ} veteran ({count} of {of})", "{champ} veteran (M{count}, {points})",
               "first game on {champ}", "new to {champ} (0 of {of})", "{count}h since last game",
               "back after {count} days", "mostly casual ({count} ranked of {of})"},
    .notes = {"", "not identified", "match history hidden", "history could not be read",
              "name hidden"},
    .troubles = {"", "the client did not answer", "the client answered HTTP {status}",
                 "the client's answer could not be read"},
    .trouble_sep = ": ",
    .champ_select_unread = "Could not read champion select: {why}",
    .unknown_player = "Unknown player",
    .you = " (you)",
    .refused_host = "Blocked: a request to '{host}', which is not this computer, was refused",
    .refused_method = "Blocked: only GET is allowed, got {method}",
};

// The labels from modes_label to traits_label are padded to 11 columns so that the values after
// them line up: three spaces, "Ranked" and two more make 11, as do three, "Met" and five.
// warn_label adds its sign after that width. champ_total opens a bracket and does not close it, so
// champ_total_tag or champ_total_end has to follow: 12 champions read "(12 champs, wide pool)" or
// "(12 champs)". The title_ and mark_ texts and autofill begin with spaces that set them off from
// what stands before them. A member left out here can still compile and then holds only its
// default value.
constexpr ConsoleWords CONSOLE = {
    .team = "Teammates",
    .opponents = "Opponents",
    .self = "You",
    .friends = "Friends",
    .head = " {title} · last {n} games",
    .modes_label = "   Modes   ",
    .ranked_label = "   Ranked  ",
    .rank_label = "   Rank    ",
    .champs_label = "   Champs  ",
    .roles_label = "   Roles   ",
    .warn_label = "   Warn    ⚠ ",
    .met_label = "   Met     ",
    .marks_label = "   Tags    ",
    .data_label = "   Games   ",
    .why_label = "   Why     ",
    .season_label = "   Season  ",
    .mastery_label = "   Mastery ",
    .traits_label = "   Traits  ",
    .no_games = "no recent games",
    .modes_line = "last {total}: {modes}",
    .no_ranked = "no ranked games",
    .ranked_line = "{w}W {l}L   {rate}",
    .undecided = "    ({n} undecided)",
    .champ_total = "  ({n} champs",
    .champ_total_tag = ", {tag} pool)",
    .champ_total_end = ")",
    .mark_scattered = "    (no main role)",
    .mark_main = "    (mains {pos})",
    .enemy_prefix = "enemy ",
    .autofill = "  autofill",
    .title_failed = "   (history unreadable)",
    .title_hidden = "   (name hidden until the game)",
    .title_private = "   (history hidden)",
    .no_entries = "  (nobody to show: champion select ended, or the client lists nobody yet)",
    .opponents_header = " [ OPPONENTS ]",
    .opponents_hidden = " The names of the {n} opponents are hidden in champion select",
    .took = " took {s}s",
    .tail_private = " · hidden histories: {n}",
    .tail_failed = " · unreadable histories: {n}",
    .who_teammates = "teammates",
    .who_opponents = "opponents",
    .who_players = "players",
    .who_friends = "friends",
    .summary = " Summary",
    .friend_line = " {name}: {text}",
    .nothing_to_warn = " Nothing to warn about.",
    .four_fine = " All four teammates look fine.",
    .none_to_analyse = " No teammate to analyse.",
    .n_fine = " {n} teammates look fine.",
    .others_fine = " The other {n} teammates look fine.",
    .hidden_mates = " {n} teammates' names are hidden until the game",
    .failed_mates = " {n} teammates' histories could not be read",
    .party = " Party: {names}",
    .likely_premade = " Likely premade: {names}",
    .list_sep = ", ",
    .swap_aram = " Role swap: no roles in ARAM",
    .swap_nothing = " Role swap: nothing to compare (no analysed teammate with a role)",
    .swap_moves = " Role swap: {before}/{n} on their main role -> {after}/{n} after",
    .swap_none_of = " Role swap: none ({before} of the {n} analysed on their main role)",
    .swap_none = " Role swap: none ({before}/{n} on their main role)",
    .start_watch =
        "Watching for champion select (port {port}, credentials from {source}). Ctrl+C quits.",
    .start_once = "Looking at champion select once (port {port}, credentials from {source})...",
    .not_in_champ_select = "Not in champion select.",
    .bye = "\nBye.",
    .lost_answering = "The client is not answering; waiting for it...",
    .lost_closed = "The client has closed; waiting for it to start again...",
    .lost_answering_once = "The client is not answering.",
    .lost_closed_once = "The client has closed.",
    .reconnected = "[info] Reconnected to the client (port {port})",
    .preloaded = "[ready] Names loaded, waiting for champion select...",
    .waiting_client = "The client is not running; waiting for it... (Ctrl+C quits)",
    .not_running = "The League client is not running.",
    .diagnosis = "[diag] playerChampionSelections: {n}",
    .looking_up = "\n Game on: looking up {n} opponents...",
    .memory = "[memory] {line}",
    .not_logged_in = "Not logged in.",
    .account = "Account: {name}  Lv.{level}",
    .no_friends = "The friends list is empty.",
    .forgot = "Forgot every recorded game, tag and note ({file}).",
    .forget_failed = "Could not delete {file}: {why}",
    .exported = "Exported to {file}",
    .export_failed = "Export failed: {why}",
    .usage = "Usage: teammates [--once | --self | --friends] [--lang {codes}]\n",
    .help = {{
        {"(no option)",
         "watch the client: teammates at every new line-up, opponents once per game"},
        {"--once", "look at champion select once"},
        {"--self", "your own recent games"},
        {"--friends", "your friends' recent games"},
        {"--lang {codes}", "language of the reports (default: the client's)"},
        {"--export FILE", "write your tags and notes on players as CSV (- for standard output)"},
        {"--forget", "delete the recorded games, tags and notes"},
        {"--help", "this text"},
        {"--version", "the version"},
    }},
    .memory_back = "[memory] Working again",
    .folder_question =
        "\n"
        "Could not find where League of Legends is installed.\n"
        "Paste its folder here (e.g. C:\\Riot Games\\League of Legends)\n"
        "or press Enter to quit:\n",
    .no_such_folder = "No such folder: {folder}",
    .not_client_folder =
        "The folder holds no lockfile and no client log:\n"
        "choose the client's own folder (...\\League of Legends).",
    .no_credentials =
        "Cannot get the client's credentials.\n"
        "\n"
        "Please check:\n"
        "  1) the League client is running and logged in to the lobby\n"
        "  2) a client that has just started may not have written its log yet: try again in 10 "
        "seconds\n"
        "  3) if access is denied, right-click the program -> Run as administrator\n"
        "\n"
        "Install folders tried:",
    .export_read_only = "{file} is read-only and was left as it is",
    .export_not_written = "cannot write {file}",
    .forget_in_use =
        "cannot delete {file} ({os}; if another Quorvane program is using it, close it first)",
};

// Some texts quote a button by its label, and the two must change together: client_no_install
// names change_path, and port_advice names retry and other_port. service_failed and
// service_failed_line read the same here, but the Simplified Chinese table words them differently,
// so they cannot be folded into one member. no_permission, file_in_the_way, read_only,
// unknown_reason and error_number are lower-case fragments that fit after a colon as {why}: "Could
// not create the settings folder X: no permission to write". The second example in
// wrong_folder_text keeps its Chinese folder name because it is a literal path, not a phrase to
// translate.
constexpr LauncherWords LAUNCHER = {
    .lang_auto = "Auto",
    .lang_name = "English",
    .running = "Running",
    .page_open = "The app is running in your browser",
    .no_browser = "No browser opened: please visit {url}",
    .open_page = "Open in browser",
    .change_path = "Set game folder",
    .client_looking = "Looking for the League client…",
    .client_no_install = "Game folder not found: use “Set game folder” below",
    .client_not_running = "Waiting for the League client to start…",
    .client_not_answering = "The client isn't answering; waiting for it…",
    .client_connected = "Connected to the League client",
    .client_champ_select = "Connected: champion select",
    .client_in_game = "Connected: in game",
    .ok = "OK",
    .cancel = "Cancel",
    .not_found_title = "League of Legends not found",
    .not_found_text =
        "The game's install folder was not found.\n"
        "\n"
        "If the game is installed somewhere else, choose its folder next.\n"
        "(Only once: it is remembered.)",
    .chooser_title = "Choose the League of Legends install folder",
    .wrong_folder_title = "Wrong folder",
    .wrong_folder_text =
        "No game client files in this folder.\n"
        "\n"
        "Choose the folder that holds the lockfile or the LeagueClient folder,\n"
        "for example:\n"
        "  C:\\Riot Games\\League of Legends\n"
        "  C:\\WeGameApps\\英雄联盟",
    .saved_title = "Saved",
    .saved_text = "Game folder saved; it takes effect when the program is started again.",
    .no_folder = "No game folder set: cannot start",
    .pick_again = "Choose the game folder",
    .close = "Close",
    .retry = "Retry",
    .save_failed_title = "Not saved",
    .no_settings_folder = "Could not create the settings folder {path}: {why}",
    .not_written = "Could not write {path}",
    .folder_this_run_only =
        "This run uses the folder chosen, but it is not remembered: choose it again next time.",
    .folder_not_applied = "The folder chosen is not used and not remembered.",
    .lang_this_run_only = "The language applies to this run only: choose it again next time.",
    .no_permission = "no permission to write",
    .file_in_the_way = "a file of that name is in the way",
    .read_only = "the disk is read-only",
    .unknown_reason = "unknown reason",
    .error_number = "error {n}",
    .bad_port = "Invalid data port: DATA_PORT={text}",
    .service_failed = "The data service did not start: {what}",
    .service_failed_line = "The data service did not start: {what}",
    .bad_arguments_advice =
        "The only options are --mock, --port <port> and --lang zh|en: remove the others and "
        "start it again.",
    .no_page_what = "The page's files are missing: {path}",
    .no_page_advice =
        "Unpack the whole zip so that the web folder stays beside the program, "
        "then start it again.",
    .port_advice =
        "Port {port} may be in use by another program: close that program and press "
        "“Retry”, or press “Use another port” to let Quorvane move to a free one and "
        "remember it.",
    .other_port = "Use another port",
    .port_this_run_only =
        "This run uses port {port}, but it is not remembered: the next start tries the usual "
        "port first.",
};

// {x} has no fixed meaning; the member decides it: a tag name in unknown_tag, a character limit in
// long_note, a reason in not_saved and a byte limit in too_large. With 200, long_note reads "A
// note holds at most 200 characters". stopped ends in a colon and a space and has no placeholder,
// so its reason has to be appended, whereas listen_failed takes one through {why}. running uses
// {base} twice, and the padding after "State:" puts the second address under the first. Host,
// tags, note, application/json and X-Quorvane: write are names used in requests, so they stay the
// same in every language.
constexpr ServiceWords SERVICE = {
    .no_credentials = "Cannot get the client's credentials.",
    .not_reachable = "The client is not running or has restarted; waiting to reconnect",
    .not_answering = "The client is not answering; waiting for it",
    .busy = "client busy",
    .running =
        "Service running: {base}\n"
        "State:           {base}/api/state\n"
        "Ctrl+C quits",
    .mock_loaded = "[mock] Fixed data loaded (champion select + 5 opponents)",
    .bye = "\nBye.",
    .stopped = "The data service stopped: ",
    .listen_failed = "Cannot listen on {address}: {why}",
    .port_range = "the port must be between 0 and 65535",
    .about = "Quorvane 数据服务",
    .option_mock = "用假数据，方便前端开发",
    .option_port = "监听的端口",
    .option_lang = "文档的语言（默认随客户端） / the document's language",
    .one_host = "A request must carry exactly one Host",
    .other_host = "This service answers only requests to 127.0.0.1:{port}",
    .other_site = "The API does not answer requests from another site's page",
    .bad_method = "Method not supported ({method})",
    .bad_request = "Malformed request",
    .not_found = "File not found",
    .no_listing = "This folder cannot be listed",
    .listing_title = "Folder {path}",
    .bad_id = "Invalid player id",
    .not_json = "The request body is not a JSON object",
    .bad_tags = "tags must be an array of tag names",
    .unknown_tag = "Unknown tag: {x}",
    .bad_note = "note must be text",
    .long_note = "A note holds at most {x} characters",
    .not_saved = "Not saved: {x}",
    .no_header = "A write must carry X-Quorvane: write",
    .too_large = "The request body is too large (at most {x} bytes)",
    .not_json_type = "The request body must be application/json",
    .method = "Method not supported here",
};

// Two shapes of text share this table. Those from no_folder to io_error are fragments that fit
// {why} in unavailable, so they start in lower case or with the path: "Memory unavailable: the
// disk is full, cannot write X". damaged_moved, journal_moved and other_folder are whole sentences
// that tell what was done. {file} changes sense between the two: in busy it is the file in
// trouble, in damaged_moved and journal_moved it is the place the old file was moved to. In
// too_new, {version} belongs to the file and {known} is the newest this program reads, so 5 and 3
// give "version 5; this one reads up to 3".
constexpr MemoryWords MEMORY = {
    .unavailable = "Memory unavailable: {why}",
    .no_folder = "cannot create the folder {file}",
    .read_only = "cannot write {file} (the file or its folder is read-only, or access is denied)",
    .full = "the disk is full, cannot write {file}",
    .busy = "{file} is in use by another program",
    .corrupt = "{file} is damaged and will be moved aside",
    .corrupt_kept = "{file} is damaged and cannot be moved aside ({os})",
    .too_new =
        "{file} was made by a newer version of the program (version {version}; this one reads "
        "up to {known}) and was left as it is",
    .io_error = "error reading or writing {file}",
    .damaged_moved =
        "The player records file was damaged: it was moved to {file} and a new one made",
    .journal_moved =
        "The player records' journal had no database beside it: it was moved to {file} and a "
        "new database made",
    .other_folder = "Cannot create the folder {usual}; the player records are kept in {folder}",
    .notice_sep = "; ",
};

// The initialiser is positional, so the tables follow the member order of Words: analysis,
// console, launcher, service, memory. Each table has its own type, so a swapped pair does not
// compile, and neither does a missing one, since a reference cannot stay unbound. Nothing is
// copied: WORDS only refers to the tables above, which therefore have to be declared before it.
// They can be bound in a constant expression because they have static storage; an ordinary local
// table inside a function would not do. A further kind of words needs a member in Words and a
// table in each language's file.
constexpr Words WORDS{ANALYSIS, CONSOLE, LAUNCHER, SERVICE, MEMORY};

}  // namespace en

// This stands outside namespace en because words.cpp declares and calls it as a function of qv.
// That declaration is written by hand there, so when the files are compiled apart a changed name
// shows up only at link time. The reference stays valid for the whole run, since WORDS has static
// storage, and a caller may keep it. WORDS is a compile-time constant, so it is ready before any
// dynamic initialisation, and a global object in another file can call this while it is being set
// up.
const Words& en_words() { return en::WORDS; }

}  // namespace qv
