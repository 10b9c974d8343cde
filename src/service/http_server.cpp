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

#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include "core/placeholders.h"
#include "platform/tcp_probe.h"
#include "service/host_guard.h"
#include "service/met_api.h"
#include "service/notes_api.h"
#include "service/service_words.h"
#include "service/state.h"
#include "service/static_files.h"

namespace qv {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace fs = std::filesystem;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using SteadyClock = std::chrono::steady_clock;

// Request line and headers together; a larger request gets 400.
constexpr std::size_t kHeaderLimit = 64 * 1024;
// The whole request head must arrive within this, however slowly it trickles,
// and the whole answer must be taken within it.
constexpr auto kIoTimeout = std::chrono::seconds(10);
constexpr auto kDrainTimeout = std::chrono::seconds(2);
// How often the time-outs above are checked while connections are open: one
// timer for them all costs no system call per request, and none at rest.
constexpr auto kSweepPeriod = std::chrono::milliseconds(250);
// Connections open at once. At the cap a new connection takes the place of one
// that is not getting anywhere (see Loop::victim); when every open connection
// is making progress, the new one is closed as soon as it is accepted.
constexpr std::size_t kMaxConnections = 128;
// After a failed accept (out of descriptors and the like) before trying again.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(50);
// Threads that run the event loop, the caller of run() among them.
constexpr int kLoopThreads = 2;

// Every answer carries these. A browser must not run a file of ours as another
// type, show the page inside another site's frame, tell other sites where it
// came from, or let another site embed what we serve. The page needs nothing
// beyond its own files, plus the empty data: icon that index.html names so the
// browser does not ask for /favicon.ico.
constexpr std::string_view kFixedHeaders =
    "X-Content-Type-Options: nosniff\r\n"
    "Content-Security-Policy: default-src 'self'; img-src 'self' data:; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cross-Origin-Resource-Policy: same-origin\r\n";

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

// The APIs that answer from the player store, later and off the event loop.
enum class StoreApi { none, notes, met };

// What a connection sends: the reply, and the state text it shares with every
// other reader (kept alive here until the write is done).
struct Answer {
  HttpReply reply;
  std::shared_ptr<const std::string> shared_body;
  // Header lines of the shared body that go after reply.headers, ready formatted.
  std::string_view shared_fields;
  // The request is a store API's: answered later, off the event loop.
  StoreApi later = StoreApi::none;
};

// The state document is most of what is asked for: its header lines are one
// constant block and its length.
constexpr std::string_view kStateFields =
    "Content-Type: application/json; charset=utf-8\r\n"
    "Cache-Control: no-store\r\n";

Answer state_answer(const StateStore& state) { return {{200, {}, {}}, state.text(), kStateFields}; }

std::vector<std::string_view> field_values(const Request& request, http::field name) {
  std::vector<std::string_view> values;
  auto [first, last] = request.equal_range(name);
  for (auto it = first; it != last; ++it) values.push_back(view(it->value()));
  return values;
}

// The path of a target, without its query.
std::string_view path_of(std::string_view target) { return target.substr(0, target.find('?')); }

// The notes API (see notes_api.h): the method, the write header and the
// content type are checked here, the rest by `notes`.
HttpReply notes_answer(const Request& request, std::string_view path, NotesApi& notes) {
  const http::verb method = request.method();
  if (path == NOTES_CSV_PATH) {
    if (method == http::verb::get || method == http::verb::head)
      return notes.csv(method == http::verb::head);
    return notes.refused(405);
  }
  const std::string_view id = path.substr(NOTES_PATH.size());
  if (method != http::verb::post && method != http::verb::delete_) return notes.refused(405);
  auto header = request.find(beast::string_view(WRITE_HEADER.data(), WRITE_HEADER.size()));
  if (header == request.end() || view(header->value()) != WRITE_VALUE) return notes.refused(403);
  if (method == http::verb::delete_) return notes.remove(id);
  auto type = request.find(http::field::content_type);
  const std::string_view content_type = type == request.end() ? "" : view(type->value());
  if (content_type.substr(0, content_type.find(';')) != "application/json")
    return notes.refused(415);
  return notes.set(id, request.body());
}

bool is_notes_path(std::string_view path) {
  return path == NOTES_CSV_PATH || path.starts_with(NOTES_PATH);
}

// The service's parts a route's handler answers from.
struct Site {
  const fs::path& web_dir;
  const StateStore& state;
};

Answer to_notes(const Request&, const Site&) {
  Answer later;
  later.later = StoreApi::notes;
  return later;
}

Answer to_met(const Request&, const Site&) {
  Answer later;
  later.later = StoreApi::met;
  return later;
}

Answer state_route(const Request&, const Site& site) { return state_answer(site.state); }

// No length of its own: the close of the connection ends the body.
Answer health_route(const Request&, const Site&) { return {{200, {}, "ok"}, nullptr, {}}; }

Answer page_file(const Request& request, const Site& site) {
  StaticRequest file{view(request.target()), request.method() == http::verb::head, std::nullopt,
                     request.find(http::field::if_none_match) != request.end()};
  if (auto it = request.find(http::field::if_modified_since); it != request.end()) {
    file.if_modified_since = view(it->value());
  }
  return {serve_static(site.web_dir, file), nullptr, {}};
}

// A route's methods, as bits; every method beyond these two is kOther.
enum Methods : unsigned { kGet = 1, kHead = 2, kOther = 4, kAnyMethod = kGet | kHead | kOther };

unsigned method_bit(http::verb method) {
  switch (method) {
    case http::verb::get:
      return kGet;
    case http::verb::head:
      return kHead;
    default:
      return kOther;
  }
}

// One line per route: the methods it takes, the path (whole, or its start)
// and the handler. The first route whose path and method match answers. The
// notes API takes every method and refuses the wrong ones itself (405), so
// that its answers speak its language; without a notes API its paths are
// files like any other, and so are the games met's without theirs.
struct Route {
  unsigned methods;
  bool prefix;  // any path that starts with `path` (as "/api/stateX" always has been)
  std::string_view path;
  StoreApi needs;  // the store API that must be there
  Answer (*handle)(const Request&, const Site&);
};

constexpr std::array<Route, 6> kRoutes = {{
    {kAnyMethod, false, NOTES_CSV_PATH, StoreApi::notes, to_notes},
    {kAnyMethod, true, NOTES_PATH, StoreApi::notes, to_notes},
    {kGet | kHead, true, MET_PATH, StoreApi::met, to_met},
    {kGet, true, "/api/state", StoreApi::none, state_route},
    {kGet, true, "/api/health", StoreApi::none, health_route},
    // Every other path: the page's own files (see serve_static).
    {kGet | kHead, true, "", StoreApi::none, page_file},
}};

// Host and origin first (see host_guard.h); then the route table. A method no
// route takes is 501.
Answer answer(const Request& request, const fs::path& web_dir, const StateStore& state,
              const NotesApi* notes, const MetApi* met, int port) {
  const std::string_view target = view(request.target());
  const bool head = request.method() == http::verb::head;
  RequestOrigin origin{request.version() >= 11, field_values(request, http::field::host),
                       field_values(request, http::field::origin)};
  if (std::optional<HttpReply> refused = refuse_foreign(origin, target, port)) {
    if (head) refused->body.clear();
    return {std::move(*refused), nullptr, {}};
  }
  const std::string_view path = path_of(target);
  const unsigned method = method_bit(request.method());
  const Site site{web_dir, state};
  for (const Route& route : kRoutes) {
    if ((route.needs == StoreApi::notes && !notes) || (route.needs == StoreApi::met && !met))
      continue;
    if (!(route.prefix ? path.starts_with(route.path) : path == route.path)) continue;
    if ((route.methods & method) == 0) continue;
    return route.handle(request, site);
  }
  return {
      error_reply(501, fill_placeholders(service_words(Lang::zh).bad_method,
                                         {{"method", std::string(view(request.method_string()))}})),
      nullptr,
      {}};
}

// The Date line changes once a second; each loop thread formats it once then.
const std::string& date_line() {
  thread_local std::chrono::sys_seconds second{};
  thread_local std::string line;
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  if (line.empty() || now != second) {
    second = now;
    line = "Date: " + http_date(now) + "\r\n";
  }
  return line;
}

std::string head_text(const Answer& answer) {
  const HttpReply& reply = answer.reply;
  std::string text;
  text.reserve(512);
  text += "HTTP/1.0 ";
  text += std::to_string(reply.status);
  text += ' ';
  text += reason_phrase(reply.status);
  text += "\r\nServer: Quorvane\r\n";
  text += date_line();
  for (const auto& [name, value] : reply.headers) {
    text += name;
    text += ": ";
    text += value;
    text += "\r\n";
  }
  if (answer.shared_body) {
    text += answer.shared_fields;
    text += "Content-Length: ";
    text += std::to_string(answer.shared_body->size());
    text += "\r\n";
  }
  text += kFixedHeaders;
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

SteadyClock::rep ticks(SteadyClock::time_point t) { return t.time_since_epoch().count(); }

class Connection;
using Connections = std::vector<std::shared_ptr<Connection>>;

// The listener, its event loop and the list of open connections.
struct Loop {
  Loop(std::shared_ptr<const StateStore> s, fs::path web, std::shared_ptr<NotesApi> n,
       std::shared_ptr<MetApi> m)
      : state(std::move(s)), web_dir(std::move(web)), notes(std::move(n)), met(std::move(m)) {}

  void accept();
  void on_accept(beast::error_code ec, tcp::socket socket);
  void close_all();
  void forget(const Connection* connection);
  // With `mutex` held: the open connection to close so that a new one fits,
  // if any, taken off the list. The connections it looked at are kept alive in
  // `alive`, for the caller to let go of after the lock.
  std::shared_ptr<Connection> victim(Connections& alive);
  // Closes the connections past their time-out; runs while any is open.
  void watch();
  void sweep();

  std::shared_ptr<const StateStore> state;
  const fs::path web_dir;
  std::shared_ptr<NotesApi> notes;  // absent: no notes API
  std::shared_ptr<MetApi> met;      // absent: no games met
  int port = 0;

  // Open connections, by address; declared before the event loop so that
  // connections the loop still holds when it is destroyed can leave the list.
  // A connection that is being closed (evicted or late) has left it already.
  // No connection may be destroyed while `mutex` is held: its destructor takes it.
  std::mutex mutex;
  std::unordered_map<const Connection*, std::weak_ptr<Connection>> open;
  bool stopping = false;

  asio::io_context io{kLoopThreads};
  // The acceptor, its back-off timer and the time-out sweep run on one
  // strand, so stop() (posted to it) never races an accept.
  asio::strand<asio::io_context::executor_type> accept_strand{io.get_executor()};
  tcp::acceptor acceptor{accept_strand};
  asio::steady_timer backoff{accept_strand};
  asio::steady_timer sweeper{accept_strand};
  bool sweeping = false;  // on accept_strand only
};

// One request on one connection: read the head (within the time-out), answer,
// half-close, read whatever the peer still sends until it closes. Runs on its
// own strand; every failure ends this connection only. What the loop reads
// about it from other threads (its phase and times) is atomic.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  enum class Phase { head, answer, drain };

  Connection(tcp::socket socket, Loop& server) : socket_(std::move(socket)), server_(server) {
    parser_.header_limit(kHeaderLimit);
    parser_.body_limit(NOTES_BODY_LIMIT);
  }
  ~Connection() { server_.forget(this); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void start() {
    http::async_read_header(socket_, buffer_, parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->guarded([&] { self->on_request(ec); });
                            });
  }

  // Ends the connection at once; safe from any thread.
  void close_soon() {
    asio::dispatch(socket_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      self->socket_.close(ignored);
    });
  }

  Phase phase() const { return phase_.load(std::memory_order_relaxed); }
  SteadyClock::time_point accepted() const { return accepted_; }
  // When the answer last moved: a byte taken by the peer, or the start.
  SteadyClock::rep progress() const { return progress_.load(std::memory_order_relaxed); }
  bool late(SteadyClock::time_point now) const {
    return ticks(now) >= deadline_.load(std::memory_order_relaxed);
  }

 private:
  // A failure inside a step loses this connection only.
  template <class Step>
  void guarded(Step step) noexcept {
    try {
      step();
    } catch (...) {
      beast::error_code ignored;
      socket_.close(ignored);
    }
  }

  void enter(Phase phase, SteadyClock::duration limit) {
    const auto now = SteadyClock::now();
    progress_.store(ticks(now), std::memory_order_relaxed);
    deadline_.store(ticks(now + limit), std::memory_order_relaxed);
    phase_.store(phase, std::memory_order_relaxed);
  }

  // Only a write to the notes API has its body read (within the same
  // time-out as the head); any other body is drained unread after the answer.
  bool wants_body() const {
    const Request& request = parser_.get();
    return server_.notes && request.method() == http::verb::post && !parser_.is_done() &&
           is_notes_path(path_of(view(request.target())));
  }

  void on_request(beast::error_code ec) {
    if (!ec && wants_body()) {
      http::async_read(socket_, buffer_, parser_,
                       [self = shared_from_this()](beast::error_code ec, std::size_t) {
                         self->guarded([&] { self->on_body(ec); });
                       });
      return;
    }
    on_body(ec);
  }

  void on_body(beast::error_code ec) {
    if (!ec) {
      answer_ = answer(parser_.get(), server_.web_dir, *server_.state, server_.notes.get(),
                       server_.met.get(), server_.port);
      if (answer_.later != StoreApi::none) return ask_store(answer_.later);
    } else if (ec == http::error::body_limit) {
      answer_.reply = server_.notes->refused(413);
    } else if (is_parse_error(ec)) {
      answer_.reply = error_reply(400, std::string(service_words(Lang::zh).bad_request));
    } else {
      return;  // closed, reset or silent before a whole request: nobody to answer
    }
    respond();
  }

  // The store's APIs wait for the store on its own thread; the reply comes
  // back to this connection's strand. The connection's time-out runs meanwhile.
  void ask_store(StoreApi api) {
    enter(Phase::answer, kIoTimeout);
    auto done = [self = shared_from_this()](HttpReply reply) {
      asio::post(self->socket_.get_executor(), [self, reply = std::move(reply)]() mutable {
        self->guarded([&] {
          self->answer_.reply = std::move(reply);
          self->respond();
        });
      });
    };
    if (api == StoreApi::met) {
      auto met = server_.met;
      const Request& request = parser_.get();
      std::string id(path_of(view(request.target())).substr(MET_PATH.size()));
      met->run([met, id = std::move(id),
                head = request.method() == http::verb::head] { return met->games(id, head); },
               std::move(done));
      return;
    }
    auto notes = server_.notes;
    notes->run(
        [notes, request = parser_.get()] {
          return notes_answer(request, path_of(view(request.target())), *notes);
        },
        std::move(done));
  }

  void respond() {
    head_ = head_text(answer_);
    const std::string& body = answer_.shared_body ? *answer_.shared_body : answer_.reply.body;
    unsent_ = {asio::buffer(head_), asio::buffer(body)};
    enter(Phase::answer, kIoTimeout);
    send();
  }

  // Head and body go out together (one writev); each step that the peer
  // takes counts as progress.
  void send() {
    socket_.async_write_some(unsent_,
                             [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                               self->guarded([&] { self->on_sent(ec, n); });
                             });
  }

  void on_sent(beast::error_code ec, std::size_t n) {
    if (ec) return;
    for (auto& part : unsent_) {
      const std::size_t taken = std::min(n, part.size());
      part += taken;
      n -= taken;
    }
    if (asio::buffer_size(unsent_) > 0) {
      progress_.store(ticks(SteadyClock::now()), std::memory_order_relaxed);
      return send();
    }
    on_written();
  }

  void on_written() {
    beast::error_code ec;
    // With the whole request read and nothing more sent, closing ends the
    // connection cleanly (the usual case, and the cheap one).
    if (parser_.is_done() && buffer_.size() == 0 && socket_.available(ec) == 0 && !ec) {
      socket_.close(ec);
      return;
    }
    // Otherwise half-close, then read what the client still sends until it
    // closes: closing with unread bytes would reset the connection, and a
    // reset can discard the answer before the client reads it.
    socket_.shutdown(tcp::socket::shutdown_send, ec);
    enter(Phase::drain, kDrainTimeout);
    drain();
  }

  void drain() {
    socket_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (!ec) self->guarded([&] { self->drain(); });
                            });
  }

  tcp::socket socket_;
  Loop& server_;
  const SteadyClock::time_point accepted_ = SteadyClock::now();
  std::atomic<Phase> phase_{Phase::head};
  std::atomic<SteadyClock::rep> progress_{ticks(accepted_)};
  std::atomic<SteadyClock::rep> deadline_{ticks(accepted_ + kIoTimeout)};
  beast::flat_buffer buffer_;
  http::request_parser<http::string_body> parser_;
  Answer answer_;
  std::string head_;
  std::array<asio::const_buffer, 2> unsent_;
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

// At the cap the newcomer takes the place of a connection that holds a slot
// without getting anywhere: the oldest that has not sent its whole request
// head (a client that is never going to, or sends it a byte at a time, would
// otherwise keep the slot for the whole time-out), else the one whose answer
// has waited longest for the peer to take the next byte. A peer that sends
// its request at once and reads its answer is never the one chosen while
// such a connection exists.
std::shared_ptr<Connection> Loop::victim(Connections& alive) {
  Connection* unfinished = nullptr;
  Connection* stalled = nullptr;
  for (const auto& [address, weak] : open) {
    std::shared_ptr<Connection> connection = weak.lock();
    if (!connection) continue;  // on its way out
    Connection* c = connection.get();
    alive.push_back(std::move(connection));  // destroyed only after the lock is released
    if (c->phase() == Connection::Phase::head) {
      if (!unfinished || c->accepted() < unfinished->accepted()) unfinished = c;
    } else if (!stalled || c->progress() < stalled->progress()) {
      stalled = c;
    }
  }
  Connection* chosen = unfinished ? unfinished : stalled;
  if (!chosen) return nullptr;
  open.erase(chosen);
  return chosen->shared_from_this();
}

void Loop::on_accept(beast::error_code ec, tcp::socket socket) {
  if (ec) return;
  auto connection = std::make_shared<Connection>(std::move(socket), *this);
  Connections alive;
  std::shared_ptr<Connection> evicted;
  {
    std::lock_guard hold(mutex);
    if (stopping) return;  // closed as `connection` goes
    if (open.size() >= kMaxConnections) {
      evicted = victim(alive);
      if (!evicted) return;
    }
    open.emplace(connection.get(), connection);
  }
  if (evicted) evicted->close_soon();
  connection->start();
  watch();
}

void Loop::forget(const Connection* connection) {
  std::lock_guard hold(mutex);
  open.erase(connection);
}

void Loop::watch() {
  if (sweeping) return;
  sweeping = true;
  sweeper.expires_after(kSweepPeriod);
  sweeper.async_wait([this](beast::error_code ec) {
    sweeping = false;
    if (!ec) sweep();
  });
}

void Loop::sweep() {
  const auto now = SteadyClock::now();
  Connections alive;
  Connections late;
  bool more = false;
  {
    std::lock_guard hold(mutex);
    if (stopping) return;
    for (auto it = open.begin(); it != open.end();) {
      std::shared_ptr<Connection> connection = it->second.lock();
      if (connection && connection->late(now)) {
        late.push_back(connection);
        it = open.erase(it);
      } else {
        ++it;
      }
      if (connection) alive.push_back(std::move(connection));
    }
    more = !open.empty();
  }
  for (const auto& connection : late) connection->close_soon();
  if (more) watch();
}

void Loop::close_all() {
  Connections alive;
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
  sweeper.cancel();
  for (const auto& connection : alive) connection->close_soon();
}

}  // namespace

std::string listen_failure(const std::string& address, const std::string& reason, Lang lang) {
  const ServiceWords& w = service_words(lang);
  return fill_placeholders(
      w.listen_failed,
      {{"address", address}, {"why", reason.empty() ? std::string(w.port_range) : reason}});
}

ListenError::ListenError(std::string address, std::string reason)
    : std::runtime_error(listen_failure(address, reason, Lang::zh)),
      address_(std::move(address)),
      reason_(std::move(reason)) {}

struct HttpServer::Impl : Loop {
  using Loop::Loop;
};

HttpServer::HttpServer(int port, fs::path web_dir, std::shared_ptr<const StateStore> state,
                       std::shared_ptr<NotesApi> notes, std::shared_ptr<MetApi> met)
    : impl_(std::make_unique<Impl>(std::move(state), std::move(web_dir), std::move(notes),
                                   std::move(met))) {
  const std::string where = "127.0.0.1:" + std::to_string(port);
  if (port < 0 || port > 65535) {
    throw ListenError(where, "");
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
  if (ec) throw ListenError(where, ec.message());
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
