// lcu-sim: a stand-in for the League client's local REST interface, for tests
// and the demo. Plays a scenario file, writes the lockfile (and with --log the
// UX log; with --no-lockfile only that log, as WeGame installs have it) under --root, and serves
// HTTPS on 127.0.0.1 until SIGINT/SIGTERM; a second port plays the game's own
// interface (--game-port; without it 2999, or a free port when 2999 is taken).
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "core/result.h"
#include "platform/files.h"
#include "sim/certificate.h"
#include "sim/client_files.h"
#include "sim/handler.h"
#include "sim/scenario.h"
#include "sim/server.h"

namespace {

struct Options {
  std::string scenario;
  std::string root;
  long port = 0;
  std::optional<long> game_port;
  bool log = false;
  bool lockfile = true;
};

int fail(const std::string& message, int status) {
  std::cerr << "lcu-sim: " << message << std::endl;
  return status;
}

qv::Result<Options> parse_args(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool has_value = i + 1 < argc;
    if (a == "--log") {
      o.log = true;
    } else if (a == "--no-lockfile") {
      o.lockfile = false;
      o.log = true;
    } else if ((a == "--scenario" || a == "--root" || a == "--port" || a == "--game-port") &&
               has_value) {
      std::string v = argv[++i];
      if (a == "--scenario") o.scenario = v;
      if (a == "--root") o.root = v;
      if (a == "--port" || a == "--game-port") {
        std::size_t used = 0;
        long port = -1;
        try {
          port = std::stol(v, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        if (used != v.size() || port < 0 || port > 65535) {
          return qv::Status::invalid(a + " takes a number from 0 to 65535");
        }
        (a == "--port" ? o.port : o.game_port.emplace()) = port;
      }
    } else {
      return qv::Status::invalid("unexpected argument \"" + a + "\"");
    }
  }
  if (o.scenario.empty() || o.root.empty()) {
    return qv::Status::invalid("--scenario and --root are required");
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that closed our standard output must not end us.
  std::signal(SIGPIPE, SIG_IGN);
  auto options = parse_args(argc, argv);
  if (!options) {
    return fail(
        options.error().message() +
            " (usage: lcu-sim --scenario FILE --root DIR [--port N] [--game-port N] [--log] "
            "[--no-lockfile])",
        2);
  }

  std::optional<qv::sim::Scenario> scenario;
  try {
    scenario = qv::sim::load_scenario(options->scenario);
  } catch (const qv::sim::ScenarioError& e) {
    return fail(options->scenario + ": " + e.what(), 2);
  }
  // Kept for the log: the scenario moves into the handler.
  const std::string platform_id = scenario->platform_id;
  const std::string locale = scenario->locale;

  namespace fs = std::filesystem;
  fs::path root = options->root;
  fs::path lockfile = root / "lockfile";
  bool wrote_lockfile = false;  // another instance may own a lockfile found there
  try {
    std::string token = qv::sim::new_token();
    qv::sim::Handler handler(std::move(*scenario), token);
    qv::sim::Server::GamePort game{static_cast<unsigned short>(options->game_port.value_or(2999)),
                                   !options->game_port.has_value()};
    qv::sim::Server server(handler, qv::sim::make_self_signed(),
                           static_cast<unsigned short>(options->port), game);
    unsigned short port = server.port();
    long pid = static_cast<long>(getpid());

    fs::create_directories(root);
    if (options->lockfile) {
      if (!qv::platform::write_file_atomic(lockfile, qv::sim::lockfile_text(pid, port, token))) {
        return fail("cannot write " + lockfile.string(), 1);
      }
      wrote_lockfile = true;
    }
    if (options->log) {
      std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      fs::path log = qv::sim::client_log_path(root, pid, local);
      fs::create_directories(log.parent_path());
      if (!qv::platform::write_file_atomic(
              log, qv::sim::client_log_text(pid, port, token, platform_id, locale, local))) {
        if (wrote_lockfile) fs::remove(lockfile);
        return fail("cannot write " + log.string(), 1);
      }
    }
    // The game's port first: whoever waits for the listening line has both.
    std::cout << "game on 127.0.0.1:" << server.game_port().value_or(0) << "\n";
    std::cout << "listening on 127.0.0.1:" << port << std::endl;
    server.run();
  } catch (const std::exception& e) {
    std::error_code ec;
    if (wrote_lockfile) fs::remove(lockfile, ec);
    return fail(e.what(), 1);
  }
  std::error_code ec;
  if (wrote_lockfile) fs::remove(lockfile, ec);
  return 0;
}
