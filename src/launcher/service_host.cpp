/*
 * Starts, watches and ends the data service for the window. start() builds a DataService on the
 * calling thread, where a failure can still be returned, then leaves its run() to thread_.
 * client_status() reads the live state document, and a further start() either keeps the running
 * service or replaces it.
 */
#include "launcher/service_host.h"

#include <exception>
#include <filesystem>
#include <ostream>

#include "client/phase_tracker.h"
#include "core/json_read.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "service/http_server.h"
#include "service/service_words.h"
#include "service/state.h"

namespace qv {

ServiceHost::ServiceHost(ServerCommandLine command_line) : command_line_(std::move(command_line)) {}

ServiceHost::~ServiceHost() { stop(); }

ClientStatus client_status_of(const Json& doc) {
  // A missing code reads as "" and ends up as looking, like any code not known here.
  const std::string client = get_str(doc, "client", "");
  if (client == "no_install") return ClientStatus::no_install;
  if (client == "not_running") return ClientStatus::not_running;
  if (client == "not_answering") return ClientStatus::not_answering;
  // A busy client is still there, in the phase last read.
  if (client != "connected" && client != "busy") return ClientStatus::looking;
  const std::string phase = get_str(doc, "phase", "");
  if (phase == "ChampSelect") return ClientStatus::champ_select;
  if (PhaseTracker::in_game(phase)) return ClientStatus::in_game;
  return ClientStatus::connected;
}

std::optional<ServiceFailure> ServiceHost::start(const std::optional<std::string>& lol_root,
                                                 std::optional<Lang> lang,
                                                 std::optional<int> port) {
  // Works on a copy, so lang and port hold for this start only and a later call without them
  // returns to the command line's.
  ServiceOptions options = command_line_.options;
  if (lang) options.lang = lang;
  if (port) options.port = *port;
  // Compares the port asked for, not the one bound: with port 0 the service listens elsewhere, yet
  // asking for 0 again changes nothing. A different lol_root alone does not restart it either.
  if (service_ && running_lang_ == options.lang && running_port_ == options.port)
    return std::nullopt;
  // The document's language is fixed for a service's life: another one needs
  // a new service on the same port.
  stop();
  if (command_line_.exit_status) {
    return ServiceFailure{ServiceFailure::Kind::bad_arguments, command_line_.message, options.port};
  }
  options.lol_root = lol_root;
  std::error_code ec;
  // With ec the check reports errors without throwing; a path that cannot be examined counts as a
  // missing page.
  if (!std::filesystem::is_regular_file(options.web_dir / "index.html", ec)) {
    return ServiceFailure{ServiceFailure::Kind::no_page,
                          platform::path_to_utf8(options.web_dir / "index.html"), options.port};
  }
  // The service's own start lines, as `server` prints them, for a launcher
  // run from a terminal.
  const Lang said = options.lang.value_or(Lang::zh);
  std::ostream& out = platform::console_out();
  if (options.mock) say_mock(out, said);
  try {
    service_ = std::make_unique<DataService>(options);
  } catch (const ListenError& e) {
    return ServiceFailure{ServiceFailure::Kind::not_bound, e.reason(), options.port, e.address()};
  } catch (const std::exception& e) {
    return ServiceFailure{ServiceFailure::Kind::not_bound, e.what(), options.port};
  }
  running_lang_ = options.lang;
  running_port_ = options.port;
  say_running(out, service_->port(), said);
  // An exception leaving the thread would end the whole process, so it is printed instead.
  thread_ = std::jthread([service = service_.get(), said] {
    try {
      service->run();
    } catch (const std::exception& e) {
      platform::console_out() << service_words(said).stopped << e.what() << std::endl;
    }
  });
  return std::nullopt;
}

int ServiceHost::port() const { return service_ ? service_->port() : 0; }

std::optional<ClientStatus> ServiceHost::client_status() const {
  if (!service_) return std::nullopt;
  ClientStatus status = ClientStatus::looking;
  service_->state().read([&](const Json& doc) { status = client_status_of(doc); });
  return status;
}

void ServiceHost::stop() {
  if (!service_) return;
  service_->stop();
  // run() uses the service through a bare pointer, so the thread has to end before reset() frees
  // it.
  if (thread_.joinable()) thread_.join();
  service_.reset();
}

}  // namespace qv
