#pragma once
// Shared helpers for tests: temporary folder trees, the source and binary
// folders, child processes, and a running lcu-sim on an ephemeral port.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "tests/support/temp_dir.h"

namespace qv::testing {

// The names the sim's users know; one implementation serves both.
using TempDir = TempFolder;

// The source tree (env QV_SOURCE) and the folder of the executables (env
// QV_BIN); both fall back to the build's own folders when the test binary is
// run by hand.
std::filesystem::path source_root();
std::filesystem::path bin_dir();
// tests/scenarios/<name>.json
std::filesystem::path scenario_path(const std::string& name);

// Writes `text` to `p`, creating its parent folders.
inline void write_text(const std::filesystem::path& p, const std::string& text) {
  put_file(p, text);
}

struct RunResult {
  int exit_status = -1;  // the exit code, or 128 + signal number
  std::string out;
  std::string err;
};
// Runs a program to its end (argv[0] is its path) with its output captured,
// `env` added to its environment and `input` as its whole standard input;
// kills it and throws std::runtime_error when it outlives `timeout_s`.
RunResult run_program(const std::vector<std::string>& argv, double timeout_s = 30,
                      const std::map<std::string, std::string>& env = {},
                      const std::string& input = "");

struct SimOptions {
  std::filesystem::path scenario;
  std::filesystem::path root;
  bool log = false;
  int port = 0;
  int game_port = 0;  // the game's own interface; 0: a free port, never the real 2999
};

// A running lcu-sim. The constructor returns once the sim has said it is
// listening; it throws std::runtime_error when the sim fails to start. The sim
// is stopped when the thread that started it ends, so start it from the
// test's own thread.
class SimProcess {
 public:
  explicit SimProcess(SimOptions options);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  long port() const { return port_; }
  // The port of the game's own interface.
  long game_port() const { return game_port_; }
  // The auth token, read from the lockfile when the sim started.
  std::string token() const { return token_; }
  // "Basic " + base64("riot:" + token()): the header value the sim accepts.
  std::string auth() const;
  std::string url(const std::string& path) const;

  // GET of a control path such as "/sim/state" (path and query); the parsed
  // answer. Throws std::runtime_error unless the sim answers 200 with JSON.
  Json control(const std::string& path_and_query);
  void step();
  void goto_step(int i);
  void fault(const std::string& query);  // e.g. "path=/lol-gameflow&latency_ms=300"
  void clear_faults();
  Json request_log();
  void clear_log();

  // SIGTERM, then waits for the process. Idempotent.
  void stop();
  // Stops, then starts again with the same scenario and root on a new ephemeral port.
  void restart();
  pid_t pid() const { return pid_; }
  // After stop(): the exit code, or 128 + signal number.
  std::optional<int> exit_status() const { return exit_status_; }

 private:
  void start();
  std::string read_token() const;

  SimOptions options_;
  pid_t pid_ = -1;
  long port_ = 0;
  long game_port_ = 0;
  std::string token_;
  std::optional<int> exit_status_;
};

}  // namespace qv::testing
