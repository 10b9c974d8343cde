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

// Why the data service could not start, and what the player can do about it.
struct ServiceFailure {
  std::string what;
  std::string advice;
};

class ServiceHost {
 public:
  // `command_line`: the process's own options, as `server` reads them.
  explicit ServiceHost(ServerCommandLine command_line);
  // Stops the service and joins its thread.
  ~ServiceHost();
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;

  // Starts the service unless it runs already; `lol_root` is the install folder
  // chosen in this run, which the service's discovery tries first. Absent on
  // success.
  std::optional<ServiceFailure> start(const std::optional<std::string>& lol_root);
  // The port the service listens on; 0 until it has started.
  int port() const;
  void stop();

 private:
  ServerCommandLine command_line_;
  std::unique_ptr<DataService> service_;
  std::jthread thread_;
};

}  // namespace qv
