#include "service/data_service.h"

#include <chrono>
#include <random>

#include "core/clock.h"
#include "core/placeholders.h"
#include "platform/app_dirs.h"
#include "service/met_api.h"
#include "service/mock.h"
#include "service/notes_api.h"
#include "service/poller.h"
#include "service/service_words.h"
#include "service/state.h"
#include "service/store_worker.h"
#include "store/player_store.h"
#include "store/store_memory.h"

namespace qv {
namespace {

// The mock document is in place before the port is bound, so the first
// request already gets it.
std::shared_ptr<StateStore> first_state(bool mock, std::optional<Lang> lang) {
  auto state = std::make_shared<StateStore>();
  if (mock) build_mock(*state, lang.value_or(Lang::zh));
  return state;
}

// The mock's notes go to a store of its own, never the player's.
std::filesystem::path scratch_folder(bool mock) {
  if (!mock) return {};
  std::random_device rd;
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec) / ("quorvane-mock-" + std::to_string(rd()));
}

std::shared_ptr<PlayerStore> open_store(const ServiceOptions& options,
                                        const std::filesystem::path& scratch) {
  if (!options.store_file.empty()) return std::make_shared<PlayerStore>(options.store_file);
  if (!scratch.empty()) return std::make_shared<PlayerStore>(scratch / "players.db");
  const platform::StorePlace place = platform::store_place();
  return std::make_shared<PlayerStore>(place.file, StoreOptions{.usual_folder = place.usual});
}

// How often the worker looks whether the store's file was forgotten or replaced.
constexpr std::chrono::seconds kFollowPeriod{2};

}  // namespace

void say_running(std::ostream& out, int port, Lang lang) {
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  out << fill_placeholders(service_words(lang).running, {{"base", base}}) << std::endl;
}

void say_mock(std::ostream& out, Lang lang) { out << service_words(lang).mock_loaded << std::endl; }

DataService::DataService(const ServiceOptions& options)
    : scratch_(scratch_folder(options.mock)),
      state_(first_state(options.mock, options.lang)),
      store_(open_store(options, scratch_)),
      memory_(std::make_unique<StoreMemory>(store_)),
      worker_(std::make_unique<StoreWorker>()),
      notes_(std::make_shared<NotesApi>(store_, state_, worker_.get())),
      met_(std::make_shared<MetApi>(store_, state_, worker_.get())),
      met_memory_(std::make_unique<MetMemory>(*memory_, *met_)),
      http_(options.port, options.web_dir, state_, notes_, met_) {
  worker_->start([notes = notes_] { notes->follow_store(); }, kFollowPeriod);
  if (MemoryNews news = memory_->news(); !news.empty()) {
    state_->update([&](Json& doc) {
      put_memory(doc, news, lang_from_code(doc.value("lang", "")).value_or(Lang::zh));
    });
  }
  if (options.mock) {
    // The mock's games played together, in its throw-away store, for its met-before lines.
    for (const FinishedGame& game : mock_games()) store_->record_game(game);
    met_->know(std::string(MOCK_ME), mock_champions(options.lang.value_or(Lang::zh)));
  } else {
    poller_ = std::jthread([state = state_, root = options.lol_root, memory = met_memory_.get(),
                            lang = options.lang](std::stop_token stop) {
      Poller poller(real_clock(), *state, lang, root, memory);
      poller.run(stop);
    });
  }
}

DataService::~DataService() {
  stop();
  if (poller_.joinable()) poller_.join();
  // Before the HTTP server goes: a job's answer is posted to its event loop.
  worker_->stop();
  if (!scratch_.empty()) {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }
}

int DataService::port() const { return http_.port(); }

const StateStore& DataService::state() const { return *state_; }

void DataService::run() { http_.run(); }

void DataService::stop() {
  poller_.request_stop();
  http_.stop();
}

}  // namespace qv
