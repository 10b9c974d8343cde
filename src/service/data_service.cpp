#include "service/data_service.h"

#include "core/clock.h"
#include "service/mock.h"
#include "service/poller.h"
#include "service/state.h"

namespace qv {
namespace {

// The mock document is in place before the port is bound, so the first
// request already gets it.
std::shared_ptr<StateStore> first_state(bool mock) {
  auto state = std::make_shared<StateStore>();
  if (mock) build_mock(*state);
  return state;
}

}  // namespace

DataService::DataService(const ServiceOptions& options)
    : state_(first_state(options.mock)), http_(options.port, options.web_dir, state_) {
  if (!options.mock) {
    poller_ = std::jthread([state = state_, root = options.lol_root](std::stop_token stop) {
      Poller poller(real_clock(), *state, root);
      poller.run(stop);
    });
  }
}

DataService::~DataService() {
  stop();
  if (poller_.joinable()) poller_.join();
}

int DataService::port() const { return http_.port(); }

const StateStore& DataService::state() const { return *state_; }

void DataService::run() { http_.run(); }

void DataService::stop() {
  poller_.request_stop();
  http_.stop();
}

}  // namespace qv
