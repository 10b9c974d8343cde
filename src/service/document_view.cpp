#include "service/document_view.h"

#include "analysis/warnings.h"
#include "analysis/wording.h"
#include "client/phase_tracker.h"
#include "core/clock.h"
#include "service/service_words.h"
#include "service/state.h"
#include "service/state_document.h"

namespace qv {

void DocumentView::no_credentials(const NoCredentials& why) {
  // No install folder at all is another thing to tell the player than a
  // client that is not running.
  const bool installed = why.reason == NoCredentials::Reason::none_found;
  state_.update([&](Json& doc) {
    doc["connected"] = false;
    doc["phase"] = "nocreds";
    doc["error"] = std::string(service_words(lang_).no_credentials);
    doc["client"] = installed ? "not_running" : "no_install";
    doc["error_kind"] = "no_client";
  });
}

void DocumentView::client_lost(bool answering) {
  state_.update([&](Json& doc) {
    doc["connected"] = false;
    doc["phase"] = "";
    const ServiceWords& w = service_words(lang_);
    doc["error"] = std::string(answering ? w.not_answering : w.not_reachable);
    doc["client"] = answering ? "not_answering" : "not_running";
    doc["error_kind"] = answering ? "not_answering" : "no_client";
  });
}

void DocumentView::client_busy() {
  state_.update([&](Json& doc) {
    doc["connected"] = true;
    if (doc.value("phase", "") == "nocreds") doc["phase"] = "";
    // A busy client is there and its phase is known from before: said as busy, never as lost.
    doc["error"] = std::string(service_words(lang_).busy);
    doc["client"] = "busy";
    doc["error_kind"] = "busy";
  });
}

void DocumentView::client_found(const Connection& connection) {
  const Lang was = lang_;
  lang_ = forced_.value_or(connection.lang);
  state_.update([&](Json& doc) {
    doc["lang"] = lang_code(lang_);
    // What the memory said is said again in the document's new language.
    if (lang_ != was && !memory_.empty()) put_memory(doc, memory_, lang_);
  });
}

void DocumentView::phase_read(const std::string& phase) {
  // The team stays the current one through its game; the opponents only
  // while the game is on. After that the page shows them as the last game's.
  const bool in_game = PhaseTracker::in_game(phase);
  const bool team_current = in_game || phase == "ChampSelect";
  // One hold: a reader sees all four keys of this pass or none of them.
  state_.update([&](Json& doc) {
    doc["connected"] = true;
    doc["phase"] = phase;
    doc["error"] = "";
    doc["updated"] = clock_text();
    doc["client"] = "connected";
    doc["error_kind"] = "";
    if (!team_current && doc["team"].value("current", false)) doc["team"]["current"] = false;
    if (!in_game && doc["enemy"].value("current", false)) doc["enemy"]["current"] = false;
  });
}

void DocumentView::team_building() {
  state_.update([](Json& doc) { doc["team"]["building"] = true; });
}

// The cards of those judged so far and their warning lines, each true of its
// player; no swap is advised and nothing is said of the others until all are in.
void DocumentView::team_progress(const PartialSide& side) {
  put_side("team",
           ser_team(side.ready, {}, 0, 0, 0, summary_lines(side.ready, lang_),
                    warn_texts(side.ready, lang_), lang_),
           true, side.reading);
}

void DocumentView::team_built(const TeamReport& report) { publish_team(report); }

void DocumentView::picks_changed(const TeamReport& report, const std::vector<std::size_t>&) {
  publish_team(report);
}

void DocumentView::hidden_named(const TeamReport& report) { publish_team(report); }

void DocumentView::parties_known(const TeamReport& report) { publish_team(report); }

void DocumentView::opponents_building(std::size_t, std::size_t) {
  state_.update([](Json& doc) { doc["enemy"]["building"] = true; });
}

// Their cards so far; the opponent line waits for all of them.
void DocumentView::opponents_progress(const PartialSide& side) {
  put_side("enemy", ser_enemy(side.ready, "", lang_), true, side.reading);
}

void DocumentView::opponents_built(const OpponentsReport& report) {
  put_side("enemy", ser_enemy(report.entries, enemy_summary(report.entries, lang_), lang_), false,
           0);
}

void DocumentView::pass_failed(const std::string& error) {
  state_.update([&](Json& doc) {
    doc["error"] = "Error: " + error;
    doc["error_kind"] = "internal";
  });
}

void DocumentView::request_refused(const GuardError& refusal) {
  pass_failed(refusal_text(refusal, lang_));
}

void DocumentView::memory_news(const MemoryNews& news) {
  memory_ = news;
  state_.update([&](Json& doc) { put_memory(doc, news, lang_); });
}

void DocumentView::publish_team(const TeamReport& report) {
  const auto& entries = report.team.entries;
  const SwapAdvice& advice = report.advice;
  put_side("team",
           ser_team(entries, advice.moves, advice.before, advice.after, advice.players,
                    summary_lines(entries, lang_), warn_texts(entries, lang_), lang_),
           false, 0);
}

void DocumentView::put_side(const char* key, Json side, bool building, std::size_t reading) {
  side["current"] = true;
  side["building"] = building;
  side["reading"] = static_cast<long long>(reading);
  state_.update([&](Json& doc) { doc[key] = std::move(side); });
}

}  // namespace qv
