#pragma once
// The data service's entry: options, mock or live state, then HTTP until Ctrl+C.

namespace qv {

// Reads the process's own command line (--mock, --port; `default_port` when
// --port is not given). Returns 0 after
// Ctrl+C or -h, 2 for a malformed command line. Throws when the port cannot be
// bound. Runs on whatever thread calls it; the Ctrl+C handler is the caller's
// to install.
int server_main(int default_port = 8765);

}  // namespace qv
