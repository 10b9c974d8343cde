#pragma once
// The data service's HTTP side: a listener on 127.0.0.1 that answers the API
// paths from the state document and the notes API, everything else from the web folder,
// one request per connection, every connection on one shared event loop.
#include <filesystem>
#include <memory>

namespace qv {

class NotesApi;
class StateStore;

class HttpServer {
 public:
  // Binds 127.0.0.1:port (0 picks a free port). Throws std::runtime_error,
  // naming the address, when the port cannot be bound. Without `notes` the
  // notes API's paths are files like any other.
  HttpServer(int port, std::filesystem::path web_dir, std::shared_ptr<const StateStore> state,
             std::shared_ptr<NotesApi> notes = nullptr);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The bound port.
  int port() const;

  // Serves connections on the calling thread and one more until stop(); every
  // connection is closed and the other thread joined before this returns.
  void run();
  // Ends run(); safe from any thread.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
