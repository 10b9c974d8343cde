#pragma once
// The data service that the launcher starts and owns: made on the window
// thread, so a port in use or a missing page is known before the window says
// "running", then served on a thread of its own that is stopped and joined
// when the host ends.
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/json.h"
#include "service/server_main.h"

namespace qv {

// Why the data service could not start; the window words it.
struct ServiceFailure {
  enum class Kind {
    bad_arguments,  // detail: the usage line and the error
    no_page,        // detail: the page's index.html that is missing
    not_bound,      // detail: why, as the system says it ("" for a port out of range)
  };
  Kind kind = Kind::not_bound;
  std::string detail;
  int port = 0;              // the port asked for
  std::string address = {};  // not_bound: the address that could not be bound
};

// Where the client stands, as the window tells it.
enum class ClientStatus {
  looking,  // the service has not looked yet
  no_install,
  not_running,
  not_answering,
  connected,  // in any phase but the two below
  champ_select,
  in_game,
};

// The client's state in a state document.
ClientStatus client_status_of(const Json& doc);

class ServiceHost {
 public:
  // `command_line`: the process's own options, as `server` reads them.
  explicit ServiceHost(ServerCommandLine command_line);
  // Stops the service and joins its thread.
  ~ServiceHost();
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;

  // Starts the service unless it runs already in `lang`; `lol_root` is the
  // install folder chosen in this run, which the service's discovery tries
  // first. `lang` is the document's language (absent: the command line's
  // --lang, else the client's); a service running in another is stopped and
  // started again in it. Absent on success.
  // `port`, when given, replaces the command line's.
  std::optional<ServiceFailure> start(const std::optional<std::string>& lol_root,
                                      std::optional<Lang> lang,
                                      std::optional<int> port = std::nullopt);
  // The port the service listens on; 0 until it has started.
  int port() const;
  // The client's state as the running service last saw it; absent while no
  // service runs. Call it on the thread that starts and stops the service.
  std::optional<ClientStatus> client_status() const;
  void stop();

 private:
  ServerCommandLine command_line_;
  std::unique_ptr<DataService> service_;
  std::optional<Lang> running_lang_;  // the language service_ was started in
  int running_port_ = 0;              // the port it was asked for
  std::jthread thread_;
};

}  // namespace qv
