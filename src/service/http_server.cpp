#include "service/http_server.h"

#include <array>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include "platform/tcp_probe.h"
#include "service/host_guard.h"
#include "service/state.h"
#include "service/static_files.h"

namespace qv {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace fs = std::filesystem;
using tcp = asio::ip::tcp;
using Request = http::request<http::empty_body>;

// Request line and headers together; a larger request gets 400.
constexpr std::size_t kHeaderLimit = 64 * 1024;
// The whole request head must arrive within this, however slowly it trickles.
constexpr auto kIoTimeout = std::chrono::seconds(10);
constexpr auto kDrainTimeout = std::chrono::seconds(2);
// Connections open at once; one more is closed as soon as it is accepted.
constexpr std::size_t kMaxConnections = 128;
// After a failed accept (out of descriptors and the like) before trying again.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(50);
// Threads that run the event loop, the caller of run() among them.
constexpr int kLoopThreads = 2;
constexpr std::string_view kServerName = "Quorvane";

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

// What a connection sends: the reply, and the state text it shares with every
// other reader (kept alive here until the write is done).
struct Answer {
  HttpReply reply;
  std::shared_ptr<const std::string> shared_body;
};

Answer state_answer(const StateStore& state) {
  std::shared_ptr<const std::string> text = state.text();
  return {{200,
           {{"Content-Type", "application/json; charset=utf-8"},
            {"Cache-Control", "no-store"},
            {"Content-Length", std::to_string(text->size())}},
           {}},
          std::move(text)};
}

std::vector<std::string_view> field_values(const Request& request, http::field name) {
  std::vector<std::string_view> values;
  auto [first, last] = request.equal_range(name);
  for (auto it = first; it != last; ++it) values.push_back(view(it->value()));
  return values;
}

// The API paths match on the raw target's beginning and answer GET only; every
// other GET and every HEAD goes to the web folder.
Answer answer(const Request& request, const fs::path& web_dir, const StateStore& state, int port) {
  const std::string_view target = view(request.target());
  const bool head = request.method() == http::verb::head;
  RequestOrigin origin{request.version() >= 11, field_values(request, http::field::host),
                       field_values(request, http::field::origin)};
  if (std::optional<HttpReply> refused = refuse_foreign(origin, target, port)) {
    if (head) refused->body.clear();
    return {std::move(*refused), nullptr};
  }
  if (request.method() == http::verb::get) {
    if (target.starts_with("/api/state")) return state_answer(state);
    // No length of its own: the close of the connection ends the body.
    if (target.starts_with("/api/health")) return {{200, {}, "ok"}, nullptr};
  } else if (!head) {
    return {
        error_reply(501, "不支持的请求方法 (" + std::string(view(request.method_string())) + ")"),
        nullptr};
  }
  StaticRequest file{target, head, std::nullopt,
                     request.find(http::field::if_none_match) != request.end()};
  if (auto it = request.find(http::field::if_modified_since); it != request.end()) {
    file.if_modified_since = view(it->value());
  }
  return {serve_static(web_dir, file), nullptr};
}

std::string head_text(const HttpReply& reply) {
  auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  std::string text = "HTTP/1.0 " + std::to_string(reply.status) + " " +
                     std::string(reason_phrase(reply.status)) + "\r\n";
  text += "Server: " + std::string(kServerName) + "\r\n";
  text += "Date: " + http_date(now) + "\r\n";
  for (const auto& [name, value] : reply.headers) text += name + ": " + value + "\r\n";
  // Every answer: a browser must not run a file of ours as another type.
  text += "X-Content-Type-Options: nosniff\r\n";
  text += "\r\n";
  return text;
}

bool is_parse_error(const beast::error_code& ec) {
  return ec.category() == beast::error_code(http::error::bad_method).category() &&
         ec != http::error::end_of_stream;
}

bool is_resource_shortage(const beast::error_code& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory;
}

class Connection;

// The listener, its event loop and the list of open connections.
struct Loop {
  Loop(std::shared_ptr<const StateStore> s, fs::path web)
      : state(std::move(s)), web_dir(std::move(web)) {}

  void accept();
  void on_accept(beast::error_code ec, tcp::socket socket);
  void close_all();
  void forget(const Connection* connection);

  std::shared_ptr<const StateStore> state;
  const fs::path web_dir;
  int port = 0;

  // Open connections, by address; declared before the event loop so that
  // connections the loop still holds when it is destroyed can leave the list.
  std::mutex mutex;
  std::unordered_map<const Connection*, std::weak_ptr<Connection>> open;
  bool stopping = false;

  asio::io_context io{kLoopThreads};
  // The acceptor and its back-off timer run on one strand, so stop() (posted
  // to it) never races an accept.
  asio::strand<asio::io_context::executor_type> accept_strand{io.get_executor()};
  tcp::acceptor acceptor{accept_strand};
  asio::steady_timer backoff{accept_strand};
};

// One request on one connection: read the head (within the time-out), answer,
// half-close, read whatever the peer still sends until it closes. Runs on its
// own strand; every failure ends this connection only.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, Loop& server) : stream_(std::move(socket)), server_(server) {
    parser_.header_limit(kHeaderLimit);
  }
  ~Connection() { server_.forget(this); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void start() {
    stream_.expires_after(kIoTimeout);
    http::async_read_header(stream_, buffer_, parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->guarded([&] { self->on_request(ec); });
                            });
  }

  // Ends the connection at once; safe from any thread.
  void close_soon() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      self->stream_.socket().close(ignored);
    });
  }

 private:
  // A failure inside a step loses this connection only.
  template <class Step>
  void guarded(Step step) noexcept {
    try {
      step();
    } catch (...) {
      beast::error_code ignored;
      stream_.socket().close(ignored);
    }
  }

  void on_request(beast::error_code ec) {
    if (!ec) {
      answer_ = answer(parser_.get(), server_.web_dir, *server_.state, server_.port);
    } else if (is_parse_error(ec)) {
      answer_.reply = error_reply(400, "请求格式错误");
    } else {
      return;  // closed, reset or silent before a whole request: nobody to answer
    }
    head_ = head_text(answer_.reply);
    const std::string& body = answer_.shared_body ? *answer_.shared_body : answer_.reply.body;
    std::array<asio::const_buffer, 2> out{asio::buffer(head_), asio::buffer(body)};
    stream_.expires_after(kIoTimeout);
    asio::async_write(stream_, out, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->guarded([&] { self->on_written(ec); });
    });
  }

  void on_written(beast::error_code ec) {
    if (ec) return;
    // With the whole request read and nothing more sent, closing ends the
    // connection cleanly (the usual case, and the cheap one).
    if (parser_.is_header_done() && !parser_.chunked() && !parser_.content_length() &&
        buffer_.size() == 0 && stream_.socket().available(ec) == 0 && !ec) {
      stream_.socket().close(ec);
      return;
    }
    // Otherwise half-close, then read what the client still sends until it
    // closes: closing with unread bytes would reset the connection, and a
    // reset can discard the answer before the client reads it.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.expires_after(kDrainTimeout);
    drain();
  }

  void drain() {
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (!ec) self->guarded([&] { self->drain(); });
                            });
  }

  beast::tcp_stream stream_;
  Loop& server_;
  beast::flat_buffer buffer_;
  http::request_parser<http::empty_body> parser_;
  Answer answer_;
  std::string head_;
  std::array<char, 2048> scratch_;
};

void Loop::accept() {
  // Each connection gets a strand of its own on the shared loop.
  acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    try {
      on_accept(ec, std::move(socket));
    } catch (...) {
      // The connection is lost; accepting goes on below.
    }
    if (!acceptor.is_open()) return;
    if (ec && is_resource_shortage(ec)) {
      // Out of descriptors: the pending connection stays ready, so trying
      // again at once would spin. Wait a moment for connections to end.
      backoff.expires_after(kAcceptBackoff);
      backoff.async_wait([this](beast::error_code) {
        if (acceptor.is_open()) accept();
      });
      return;
    }
    accept();
  });
}

void Loop::on_accept(beast::error_code ec, tcp::socket socket) {
  if (ec) return;
  auto connection = std::make_shared<Connection>(std::move(socket), *this);
  {
    std::lock_guard hold(mutex);
    if (stopping || open.size() >= kMaxConnections) return;  // closed as `connection` goes
    open.emplace(connection.get(), connection);
  }
  connection->start();
}

void Loop::forget(const Connection* connection) {
  std::lock_guard hold(mutex);
  open.erase(connection);
}

void Loop::close_all() {
  std::vector<std::shared_ptr<Connection>> alive;
  {
    std::lock_guard hold(mutex);
    stopping = true;
    for (const auto& [address, weak] : open) {
      if (auto connection = weak.lock()) alive.push_back(std::move(connection));
    }
  }
  beast::error_code ignored;
  acceptor.close(ignored);
  backoff.cancel();
  for (const auto& connection : alive) connection->close_soon();
}

}  // namespace

struct HttpServer::Impl : Loop {
  using Loop::Loop;
};

HttpServer::HttpServer(int port, fs::path web_dir, std::shared_ptr<const StateStore> state)
    : impl_(std::make_unique<Impl>(std::move(state), std::move(web_dir))) {
  const std::string where = "127.0.0.1:" + std::to_string(port);
  if (port < 0 || port > 65535) {
    throw std::runtime_error("无法监听 " + where + "：端口号须在 0 到 65535 之间");
  }
  tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
  tcp::acceptor& acceptor = impl_->acceptor;
  beast::error_code ec;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec && platform::listen_reuses_address()) {
    acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  }
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("无法监听 " + where + "：" + ec.message());
  impl_->port = acceptor.local_endpoint().port();
  impl_->accept();
}

HttpServer::~HttpServer() = default;

int HttpServer::port() const { return impl_->port; }

void HttpServer::stop() {
  asio::post(impl_->accept_strand, [impl = impl_.get()] { impl->close_all(); });
}

void HttpServer::run() {
  auto serve = [this] {
    for (;;) {
      try {
        impl_->io.run();
        return;
      } catch (...) {
        // A handler failed outside a connection's own guard: keep serving.
      }
    }
  };
  std::vector<std::jthread> helpers;
  try {
    for (int i = 1; i < kLoopThreads; ++i) helpers.emplace_back(serve);
  } catch (const std::system_error&) {
    // No thread to spare: the caller's thread serves alone.
  }
  serve();
}

}  // namespace qv
