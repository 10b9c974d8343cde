#pragma once
// The data service's entry: options, mock or live state, then HTTP until Ctrl+C.
#include <atomic>

namespace qv {

// The default of --port. The launcher sets it before calling server_main.
extern std::atomic<int> PORT;

// Reads the process's own command line (--mock, --port). Returns 0 after
// Ctrl+C or -h, 2 for a malformed command line. Throws when the port cannot be
// bound. Runs on whatever thread calls it; the Ctrl+C handler is the caller's
// to install.
int server_main();

}  // namespace qv
