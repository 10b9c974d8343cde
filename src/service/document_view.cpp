#include "service/document_view.h"

#include "analysis/warnings.h"
#include "core/clock.h"
#include "service/state.h"
#include "service/state_document.h"

namespace qv {
namespace {

constexpr const char* NOT_REACHABLE = "客户端未启动或已重启，等待重新连接";

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

void DocumentView::no_credentials(const std::string& message) {
  state_.update([&](Json& doc) {
    doc["connected"] = false;
    doc["phase"] = "nocreds";
    doc["error"] = first_line(message);
  });
}

void DocumentView::client_lost() {
  state_.update([](Json& doc) {
    doc["connected"] = false;
    doc["phase"] = "";
    doc["error"] = NOT_REACHABLE;
  });
}

void DocumentView::phase_read(const std::string& phase) {
  // One hold: a reader sees all four keys of this pass or none of them.
  state_.update([&](Json& doc) {
    doc["connected"] = true;
    doc["phase"] = phase;
    doc["error"] = "";
    doc["updated"] = clock_text();
  });
}

void DocumentView::team_built(const TeamReport& report) { publish_team(report); }

void DocumentView::picks_changed(const TeamReport& report, const std::vector<std::size_t>&) {
  publish_team(report);
}

void DocumentView::hidden_named(const TeamReport& report) { publish_team(report); }

void DocumentView::opponents_built(const OpponentsReport& report) {
  Json enemy = ser_enemy(report.entries, enemy_summary(report.entries));
  state_.update([&](Json& doc) { doc["enemy"] = std::move(enemy); });
}

void DocumentView::pass_failed(const std::string& error) {
  state_.update([&](Json& doc) { doc["error"] = "Error: " + error; });
}

void DocumentView::publish_team(const TeamReport& report) {
  const auto& entries = report.team.entries;
  const SwapAdvice& advice = report.advice;
  Json team = ser_team(entries, advice.moves, advice.before, advice.after, advice.players,
                       summary_lines(entries), warn_texts(entries));
  state_.update([&](Json& doc) { doc["team"] = std::move(team); });
}

}  // namespace qv
