#pragma once
// The state document as the follower's view: each event of the follower
// becomes the keys of the document it changes.
#include <cstddef>
#include <optional>

#include "core/json.h"
#include "engine/follower.h"

namespace qv {
class StateStore;

class DocumentView final : public FollowerObserver {
 public:
  // `lang`: the document's language when asked for; absent: the client's.
  DocumentView(StateStore& state, std::optional<Lang> lang)
      : state_(state), forced_(lang), lang_(lang.value_or(Lang::zh)) {}
  void no_credentials(const NoCredentials& why) override;
  void client_lost(bool answering) override;
  void client_busy() override;
  void client_found(const Connection& connection) override;
  void phase_read(const std::string& phase) override;
  void team_building() override;
  void team_progress(const PartialSide& side) override;
  void team_built(const TeamReport& report) override;
  void picks_changed(const TeamReport& report, const std::vector<std::size_t>& changed) override;
  void hidden_named(const TeamReport& report) override;
  void parties_known(const TeamReport& report) override;
  void opponents_building(std::size_t opponents, std::size_t champion_selections) override;
  void opponents_progress(const PartialSide& side) override;
  void opponents_built(const OpponentsReport& report) override;
  void pass_failed(const std::string& error) override;
  void request_refused(const GuardError& refusal) override;
  void memory_news(const MemoryNews& news) override;
  // The document changes with neither: the names cached ahead, and the
  // opponents of a game it shows already.
  void dictionaries_preloaded() override {}
  void opponents_again(const OpponentsReport&) override {}
  // The document's language: the one asked for, else the client's last seen.
  Lang lang() const { return lang_; }

 private:
  void publish_team(const TeamReport& report);
  // Puts a side ("team" or "enemy") of the current line-up or game into the
  // document, whole or still being built.
  void put_side(const char* key, Json side, bool building, std::size_t reading);
  StateStore& state_;
  std::optional<Lang> forced_;
  Lang lang_;
  MemoryNews memory_;  // what the memory said last
};

}  // namespace qv
