#pragma once
// The data service that the launcher starts and owns: made on the window
// thread, so a port in use or a missing page is known before the window says
// "running", then served on a thread of its own that is stopped and joined
// when the host ends.
#include <memory>
#include <optional>
#include <string>
#include <thread>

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
  std::optional<ServiceFailure> start(const std::optional<std::string>& lol_root,
                                      std::optional<Lang> lang = std::nullopt);
  // The port the service listens on; 0 until it has started.
  int port() const;
  void stop();

 private:
  ServerCommandLine command_line_;
  std::unique_ptr<DataService> service_;
  std::optional<Lang> running_lang_;  // the language service_ was started in
  std::jthread thread_;
};

}  // namespace qv
