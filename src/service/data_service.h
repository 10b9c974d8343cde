#pragma once
// The data service as one object: the state document, the HTTP server that
// serves it and, live, the poller that keeps it current. It owns every thread
// it starts and joins them when it stops.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "core/lang.h"
#include "service/http_server.h"

namespace qv {
class MetApi;
class MetMemory;
class NotesApi;
class PlayerStore;
class StateStore;
class StoreMemory;
class StoreWorker;

struct ServiceOptions {
  int port = 8765;
  bool mock = false;  // a fixed champion select instead of the client
  std::filesystem::path web_dir;
  // The install folder chosen in the launcher in this run: discovery tries it
  // first, whether or not it could be saved in paths.json.
  std::optional<std::string> lol_root;
  // The player store; empty: the user's (live), a throw-away one (mock).
  std::filesystem::path store_file;
  // The document's language; absent: the client's own.
  std::optional<Lang> lang;
};

// The lines that say where the running service answers, in `lang`.
void say_running(std::ostream& out, int port, Lang lang);
// The line that says the service serves the mock document.
void say_mock(std::ostream& out, Lang lang);

class DataService {
 public:
  // Binds the port (throws ListenError when it cannot), then loads the mock
  // or starts the poller thread.
  explicit DataService(const ServiceOptions& options);
  // Stops and joins everything.
  ~DataService();
  DataService(const DataService&) = delete;
  DataService& operator=(const DataService&) = delete;

  int port() const;
  const StateStore& state() const;
  // Serves HTTP on the calling thread until stop().
  void run();
  // Ends run() and the poller; safe from any thread, returns at once.
  void stop();

 private:
  std::filesystem::path scratch_;  // the mock's throw-away store folder, removed at the end
  std::shared_ptr<StateStore> state_;
  std::shared_ptr<PlayerStore> store_;
  std::unique_ptr<StoreMemory> memory_;
  // The notes API's saves and reads and the games met run on the worker, off the HTTP loop.
  std::unique_ptr<StoreWorker> worker_;
  std::shared_ptr<NotesApi> notes_;
  std::shared_ptr<MetApi> met_;
  // The memory as the poller uses it: it tells met_ who the current player is.
  std::unique_ptr<MetMemory> met_memory_;
  HttpServer http_;
  std::jthread poller_;
};

}  // namespace qv
