#pragma once
// The data service's HTTP side: a listener on 127.0.0.1 that answers by one
// route table (http_server.cpp): the state document, health, the notes API,
// the games met and the page's own files; one request per connection, every connection on one
// shared event loop.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/lang.h"

namespace qv {

class MetApi;
class NotesApi;
class StateStore;

// "无法监听 127.0.0.1:8765：…" / "Cannot listen on 127.0.0.1:8765: …";
// `reason` is the system's own words, empty for a port out of range.
std::string listen_failure(const std::string& address, const std::string& reason, Lang lang);

// The port could not be bound. what() is the Chinese line; text() words it
// in either language.
class ListenError : public std::runtime_error {
 public:
  // `reason`: the system's own words; empty when the port is out of range.
  ListenError(std::string address, std::string reason);
  const std::string& address() const { return address_; }
  const std::string& reason() const { return reason_; }
  std::string text(Lang lang) const { return listen_failure(address_, reason_, lang); }

 private:
  std::string address_;
  std::string reason_;
};

class HttpServer {
 public:
  // Binds 127.0.0.1:port (0 picks a free port). Throws ListenError when the
  // port cannot be bound. Without `notes` the notes API's paths are files like
  // any other, and so are the games met's without `met`.
  HttpServer(int port, std::filesystem::path web_dir, std::shared_ptr<const StateStore> state,
             std::shared_ptr<NotesApi> notes = nullptr, std::shared_ptr<MetApi> met = nullptr);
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
