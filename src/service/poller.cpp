#include "service/poller.h"

#include "client/game_client.h"
#include "client/session.h"
#include "engine/follower.h"
#include "platform/app_dirs.h"
#include "service/document_view.h"
#include "service/state.h"

namespace qv {

namespace {

// The pause after a pass, by what it found.
Clock::Duration pause_after(PassOutcome outcome) {
  switch (outcome) {
    case PassOutcome::no_credentials:
      return seconds(5);
    case PassOutcome::client_lost:
      return seconds(3);
    case PassOutcome::in_game:
    case PassOutcome::failed:
      return seconds(2);
    case PassOutcome::stopped:
      return seconds(0);
    default:
      return seconds(1.2);
  }
}

}  // namespace

struct Poller::Impl {
  Impl(Clock& clock, StateStore& state, Connect connect, ConnectGame game, Memory* memory,
       std::optional<Lang> lang, std::filesystem::path pace_file)
      : clock(clock),
        view(state, lang),
        follower(clock, view, std::move(connect), std::move(game),
                 {.memory = memory, .lang = lang, .pace_file = std::move(pace_file)}) {}
  Clock& clock;
  DocumentView view;
  Follower follower;
  // The stop of the current run, handed to the sessions it opens.
  std::stop_token stop;
};

Poller::Poller(Clock& clock, StateStore& state, std::optional<Lang> lang,
               std::optional<std::string> lol_root, Memory* memory)
    : impl_(std::make_unique<Impl>(
          clock, state,
          [this, root = std::move(lol_root)] {
            return connect_client({.chosen_root = root}, impl_->stop);
          },
          [] { return std::make_unique<GameClient>(); }, memory, lang,
          // The live client's pace is kept with the settings, for the next session.
          platform::settings_file())) {}

Poller::Poller(Clock& clock, StateStore& state, ClientFactory connect, ClientFactory game,
               Memory* memory)
    : impl_(std::make_unique<Impl>(
          clock, state,
          [connect = std::move(connect)]() -> Result<Connection, NoCredentials> {
            // No client from the factory: one installed that is not running.
            auto client = connect();
            if (!client) return NoCredentials{NoCredentials::Reason::none_found};
            return Connection{.client = std::move(client), .lang = lang_for_locale("")};
          },
          // The fake clients keep no pace; their sessions follow their own language.
          std::move(game), memory, std::nullopt, std::filesystem::path())) {}

Poller::~Poller() = default;

Clock::Duration Poller::pass(std::stop_token stop) {
  impl_->stop = stop;
  return pause_after(impl_->follower.pass(stop));
}

void Poller::run(std::stop_token stop) {
  while (!stop.stop_requested()) impl_->clock.sleep(pass(stop), stop);
}

}  // namespace qv
