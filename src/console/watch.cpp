/*
 * Turns what a follower sees in the game client into console text, and makes two single reports on
 * request. ConsoleView receives events and writes them to one stream, keeping a few flags between
 * events so that a loss, a start or a reconnection is told once. watch feeds that view: it runs
 * passes with a pause between them until a stop is requested or, for a single look, until an
 * outcome settles the exit code. do_self and do_friends need no view: each fetches its members,
 * builds entries, renders them and returns.
 */
#include "console/watch.h"

#include <chrono>
#include <optional>

#include "analysis/memory_wording.h"
#include "analysis/warnings.h"
#include "analysis/wording.h"
#include "client/queries.h"
#include "console/console_words.h"
#include "console/rank_line.h"
#include "console/report.h"
#include "core/placeholders.h"
#include "engine/dictionary_cache.h"
#include "engine/entries.h"

namespace qv {

namespace {

// The steady clock keeps the elapsed time right when the system time is changed during a report.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pause after a pass, by what it found.
Clock::Duration pause_after(PassOutcome outcome) {
  switch (outcome) {
    case PassOutcome::champ_select:
      return seconds(1.0);
    case PassOutcome::in_game:
    case PassOutcome::failed:
      return seconds(2.0);
    default:
      return seconds(1.5);
  }
}

}  // namespace

void ConsoleView::no_credentials(const NoCredentials&) {
  // Once the client was found in this run, nothing to be found means it closed.
  client_lost(false);
}

void ConsoleView::client_lost(bool answering) {
  // One message per loss: later passes that still find no client stay silent until client_found
  // clears the flag.
  if (lost_said_) return;
  lost_said_ = true;
  // A single look ends here: it waits for nothing.
  if (once_)
    out_ << (answering ? words().lost_answering_once : words().lost_closed_once) << std::endl;
  else
    out_ << (answering ? words().lost_answering : words().lost_closed) << std::endl;
}

void ConsoleView::waiting_for_client() {
  out_ << words().waiting_client << std::endl;
  // Set although nothing was lost: otherwise the next pass without credentials would say that a
  // client closed which was never there.
  lost_said_ = true;
  // The port and source are not known yet, so the start line is left for client_found to print.
  start_line_due_ = true;
}

void ConsoleView::client_found(const Connection& connection) {
  lang_ = connection.lang;
  // After a wait, the first connection prints the start line and later ones print the reconnected
  // line. When watch began with a client it has printed the start line itself, so that first
  // connection prints nothing here.
  if (start_line_due_) {
    out_ << fill_placeholders(
                once_ ? words().start_once : words().start_watch,
                {{"port", std::to_string(connection.port)}, {"source", connection.source}})
         << std::endl;
    start_line_due_ = false;
  } else if (found_before_) {
    // The first session is the one the start line named.
    out_ << fill_placeholders(words().reconnected, {{"port", std::to_string(connection.port)}})
         << std::endl;
  }
  found_before_ = true;
  lost_said_ = false;
}

void ConsoleView::dictionaries_preloaded() { out_ << words().preloaded << std::endl; }

void ConsoleView::team_built(const TeamReport& report) {
  render(out_, report.team.entries, report.elapsed_s, report.other, report.advice,
         std::string(words().team), Audience::lineup, lang_);
}

void ConsoleView::picks_changed(const TeamReport& report, const std::vector<std::size_t>& changed) {
  // The numbers in `changed` are positions in this report's entries, so both must come from the
  // same state of the team.
  for (std::size_t i : changed) {
    const PlayerEntry& entry = report.team.entries[i];
    if (!entry.champ) continue;  // a hover taken back, or no history to tell of
    out_ << pick_line(entry, lang_) << '\n';
  }
  out_ << std::flush;
}

void ConsoleView::opponents_building(std::size_t opponents, std::size_t champion_selections) {
  out_ << fill_placeholders(words().diagnosis, {{"n", std::to_string(champion_selections)}})
       << std::endl;
  out_ << fill_placeholders(words().looking_up, {{"n", std::to_string(opponents)}}) << std::endl;
  // hidden_named measures its time from here, so this event has to come before it.
  game_build_start_ = std::chrono::steady_clock::now();
}

void ConsoleView::hidden_named(const TeamReport& report) {
  // The teammates champion select hid, now named: the team's report once more.
  render(out_, report.team.entries, seconds_since(game_build_start_), {}, std::nullopt,
         std::string(words().team), Audience::lineup, lang_);
}

void ConsoleView::opponents_built(const OpponentsReport& report) { print_opponents(report); }

void ConsoleView::opponents_again(const OpponentsReport& report) { print_opponents(report); }

void ConsoleView::print_opponents(const OpponentsReport& report) {
  render(out_, report.entries, report.elapsed_s, {}, std::nullopt, std::string(words().opponents),
         Audience::lineup, lang_);
  std::string line = enemy_summary(report.entries, lang_);
  // Without a summary the two rules are left out as well.
  if (!line.empty()) {
    std::string thin(W, '-');
    out_ << "\n" << thin << "\n";
    print_line(out_, " " + line);
    out_ << thin << std::endl;
  }
}

void ConsoleView::pass_failed(const std::string& error) { out_ << "[warn] " << error << std::endl; }

void ConsoleView::request_refused(const GuardError& refusal) {
  pass_failed(refusal_text(refusal, lang_));
}

void ConsoleView::memory_news(const MemoryNews& news) {
  // Empty news is itself a message: the memory works again.
  if (news.empty()) {
    out_ << words().memory_back << std::endl;
    return;
  }
  out_ << fill_placeholders(words().memory, {{"line", memory_line(news, lang_)}}) << std::endl;
}

int watch(std::optional<Connection> first, std::optional<Lang> lang, Lang waiting_lang,
          Connect connect, ConnectGame game, Memory* memory, bool once, std::ostream& out,
          Clock& clock, std::stop_token stop, const std::filesystem::path& pace_file) {
  ConsoleView view(out, first ? first->lang : waiting_lang, once);
  if (!first) {
    if (once) {
      out << view.words().not_running << std::endl;
      return 1;
    }
    view.waiting_for_client();
  } else {
    out << fill_placeholders(once ? view.words().start_once : view.words().start_watch,
                             {{"port", std::to_string(first->port)}, {"source", first->source}})
        << std::endl;
    // The language decided at the start stays: a report does not change
    // language because the client restarted.
    lang = first->lang;
  }
  // The contents of `first` are moved away here, so the view's language, the start line and `lang`
  // are taken from it above.
  Follower follower(
      clock, view, std::move(connect), std::move(game),
      {.champ_select_opponents = true, .memory = memory, .lang = lang, .pace_file = pace_file},
      std::move(first));
  for (;;) {
    const PassOutcome outcome = follower.pass(stop);
    // Checked before the outcome is judged, so a stop during a single look ends with the goodbye
    // and 0, not with an error code.
    if (stop.stop_requested()) break;
    if (once) {
      switch (outcome) {
        case PassOutcome::champ_select:
          return 0;
        case PassOutcome::no_champ_select:
          out << view.words().not_in_champ_select << std::endl;
          return 0;
        case PassOutcome::client_lost:
        case PassOutcome::no_credentials:
        case PassOutcome::failed:
          return 1;  // the view said what went wrong
        default:
          // Leaves only the switch: a single look that finds a game pauses 2 seconds and makes
          // another pass.
          break;  // in a game: its report, then the next pass
      }
    }
    clock.sleep(pause_after(outcome), stop);
    // A stop during the pause must not start another pass.
    if (stop.stop_requested()) break;
  }
  // Reached only through a stop; the returns of a single look skip the goodbye.
  out << view.words().bye << std::endl;
  return 0;
}

int do_self(ClientApi& lcu, const std::string& locale, Lang lang, std::ostream& out) {
  const ConsoleWords& w = console_words(lang);
  Player me = get_me(lcu);
  // An empty puuid is taken as nobody logged in and gives 2, apart from the 1 that watch returns
  // for a failed look.
  if (me.puuid.empty()) {
    out << w.not_logged_in << std::endl;
    return 2;
  }
  out << fill_placeholders(w.account, {{"name", player_name(me)},
                                       {"level", me.level ? std::to_string(*me.level) : "?"}})
      << std::endl;
  // Started after the account lookup, so the time shown covers only the building of the entries.
  auto start = std::chrono::steady_clock::now();
  std::vector<ChampSelectMember> members = {ChampSelectMember{.player = me}};
  auto entries =
      build_entries(lcu, members, me, {.all_ranks = true, .lang = lang, .locale = locale});
  render(out, entries, seconds_since(start), {}, SwapAdvice{}, std::string(w.self), Audience::self,
         lang);
  return 0;
}

int do_friends(ClientApi& lcu, const std::string& locale, Memory* memory, Lang lang,
               std::ostream& out) {
  const ConsoleWords& w = console_words(lang);
  std::vector<ChampSelectMember> members = friends_members(lcu);
  if (members.empty()) {
    out << w.no_friends << std::endl;
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  const Player me = get_me(lcu);
  // Loaded here and not inside build_entries, because recall below needs the champions too.
  const Dictionaries dicts = load_dicts(lcu, locale);
  auto entries = build_entries(lcu, dicts, members, me, {.lang = lang});
  if (memory) {
    std::vector<const PlayerEntry*> seen;
    // These pointers lead into `entries`, which must not grow or shrink until recall has returned.
    for (const PlayerEntry& e : entries) seen.push_back(&e);
    memory->recall(entries, me, seen, dicts.champions);
  }
  render(out, entries, seconds_since(start), {}, SwapAdvice{}, std::string(w.friends),
         Audience::friends, lang);
  return 0;
}

}  // namespace qv
