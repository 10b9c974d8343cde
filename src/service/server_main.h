#pragma once
// The data service's entry: options, mock or live state, then HTTP until Ctrl+C.
#include <optional>
#include <string>
#include <vector>

#include "service/data_service.h"

namespace qv {

// The service's command line (--mock, --port), read by `server` and by the
// launcher alike so that the packaged program's arguments reach the service.
struct ServerCommandLine {
  ServiceOptions options;  // web_dir: `web` beside the executable
  // Set when the command line ends the program instead of starting the
  // service: 0 after -h, 2 when malformed. `message` is then the help (for
  // standard output) or the usage line and the error (for standard error).
  std::optional<int> exit_status;
  std::string message;
};

// `args` are the arguments after the program's name; `default_port` is the
// port when --port is not given.
ServerCommandLine parse_server_options(const std::vector<std::string>& args, int default_port);

// Reads the process's own command line (see parse_server_options). Returns 0
// after Ctrl+C or -h, 2 for a malformed command line. Throws when the port
// cannot be bound. Runs on whatever thread calls it; the Ctrl+C handler is the
// caller's to install.
int server_main(int default_port = 8765);

}  // namespace qv
