#include "sim/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <csignal>
#include <functional>
#include <stdexcept>

#include "sim/shapes.h"

namespace qv::sim {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using std::chrono::milliseconds;

// Content-Length is the size of the full body even when the caller sends less, which is how a
// client can tell that a truncated answer is incomplete.
std::string head_of(const Reply& reply, bool keep_alive) {
  auto reason = http::obsolete_reason(http::int_to_status(static_cast<unsigned>(reply.status)));
  std::string head =
      "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(reason) + "\r\n";
  head += "Content-Type: " + reply.content_type + "\r\n";
  head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  head += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  return head + "\r\n";
}

// One connection: requests one after the other, each answered whole (or cut by
// a fault), kept open between them unless the client asks to close it, as the
// real client's server does. The response is written by hand so that faults
// can cut it anywhere; a fault that cuts the answer ends the connection.
class Session : public std::enable_shared_from_this<Session> {
 public:
  // timer_ takes its executor from stream_, so stream_ must stay declared before it.
  Session(tcp::socket socket, ssl::context& ctx, Handler& handler, std::size_t number, bool game)
      : stream_(std::move(socket), ctx),
        handler_(handler),
        timer_(stream_.get_executor()),
        number_(number),
        game_(game) {}

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // session.
  void start() {
    // A client that connects and says nothing must not hold the connection
    // forever; nor may an idle kept-alive one.
    beast::get_lowest_layer(stream_).expires_after(IDLE);
    stream_.async_handshake(ssl::stream_base::server,
                            [self = shared_from_this()](beast::error_code ec) {
                              if (!ec) self->read();
                            });
  }

 private:
  // For the first request this one limit spans handshake and reading together, since read() does
  // not renew it; next() renews it for later requests.
  static constexpr std::chrono::seconds IDLE{10};

  void read() {
    // Starts from an empty request so no field of the last one remains. buffer_ is kept, as it may
    // already hold the start of the next request.
    request_ = {};
    http::async_read(stream_, buffer_, request_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       // On an error, a timeout or a closed connection nothing new is started, so
                       // the last pointer goes and the session is freed.
                       if (!ec) self->on_request();
                     });
  }

  // After an answer that went out whole: the next request, or the goodbye.
  void next() {
    if (!keep_alive_) {
      close_gracefully();
      return;
    }
    finished_ = false;
    beast::get_lowest_layer(stream_).expires_after(IDLE);
    read();
  }

  void on_request() {
    // The idle limit must not cut an answer that is delayed on purpose for longer than 10 seconds.
    beast::get_lowest_layer(stream_).expires_never();
    keep_alive_ = request_.keep_alive();
    Request request{std::string(request_.method_string()), std::string(request_.target()),
                    std::string(request_[http::field::authorization]), number_};
    try {
      reply_ = game_ ? handler_.handle_game(request) : handler_.handle(request);
    } catch (const std::exception&) {
      // reply_ still holds the previous answer when the handler throws; resetting it keeps that
      // answer's headers and faults out of this one.
      reply_ = Reply{};
      reply_.status = 500;
      reply_.body = rpc_error(500, "lcu-sim: internal error").dump();
    }
    // The bare this is enough here and in the callbacks below, because after() and write() keep
    // the session alive until they have called back.
    after(reply_.latency_ms, [this] { deliver(); });
  }

  // Each way out calls finish() before it closes or reads on, so the handler hears of the answer
  // before the next request can reach it.
  void deliver() {
    const std::string& body = reply_.body;
    switch (reply_.delivery) {
      case Delivery::drop:
        finish();
        close_now();
        return;
      case Delivery::truncate:
        // A body of 5 bytes sends 2 under a Content-Length of 5, then the connection breaks.
        write(head_of(reply_, false) + body.substr(0, body.size() / 2), [this] {
          finish();
          close_now();
        });
        return;
      case Delivery::slow:
        write(head_of(reply_, keep_alive_), [this] { slow_piece(0); });
        return;
      case Delivery::trickle:
        write(head_of(reply_, keep_alive_), [this] { trickle_byte(0); });
        return;
      case Delivery::hangup:
        // The answer is complete and may promise keep-alive, but the connection then breaks, so a
        // client that reuses it fails on its next request.
        write(head_of(reply_, keep_alive_) + body, [this] {
          finish();
          close_now();
        });
        return;
      case Delivery::whole:
        write(head_of(reply_, keep_alive_) + body, [this] {
          finish();
          next();
        });
        return;
    }
  }

  // One byte of the body every slow_ms: never quite a stall.
  void trickle_byte(std::size_t index) {
    // With slow_ms 100, a body of 3 bytes takes about 300 ms, as the wait comes before each byte.
    // An empty body ends at once.
    if (index == reply_.body.size()) {
      finish();
      next();
      return;
    }
    after(reply_.slow_ms, [this, index] {
      write(reply_.body.substr(index, 1), [this, index] { trickle_byte(index + 1); });
    });
  }

  // The body in up to ten pieces spread evenly over slow_ms.
  void slow_piece(std::size_t index) {
    // At least one piece, so that the division below never has a zero divisor; an empty body thus
    // waits the full slow_ms once.
    std::size_t size = reply_.body.size();
    std::size_t pieces = std::min<std::size_t>(10, std::max<std::size_t>(1, size));
    if (index == pieces) {
      finish();
      next();
      return;
    }
    after(reply_.slow_ms / static_cast<long long>(pieces), [this, index, size, pieces] {
      // Cutting at size * index / pieces leaves no gap or overlap: 25 bytes in 10 pieces are cut
      // at 0, 2, 5, 7, 10 and so on up to 25.
      std::size_t from = size * index / pieces;
      std::size_t to = size * (index + 1) / pieces;
      write(reply_.body.substr(from, to - from), [this, index] { slow_piece(index + 1); });
    });
  }

  // Runs the step at once when there is nothing to wait for. The single timer serves one wait at a
  // time, since setting it again cancels a pending one; the steps are therefore chained, never
  // parallel.
  void after(long long ms, std::function<void()> then) {
    if (ms <= 0) {
      then();
      return;
    }
    timer_.expires_after(milliseconds(ms));
    timer_.async_wait([self = shared_from_this(), then = std::move(then)](beast::error_code ec) {
      if (!ec) then();
    });
  }

  void write(std::string data, std::function<void()> then) {
    // The data must outlive the asynchronous write, so it moves into the session. A second write
    // before the first has ended would overwrite it.
    out_ = std::move(data);
    net::async_write(
        stream_, net::buffer(out_),
        [self = shared_from_this(), then = std::move(then)](beast::error_code ec, std::size_t) {
          if (ec) {
            self->finish();  // the client went away; the answer was still given
            return;
          }
          then();
        });
  }

  // Reports an answer to the handler once, whether it went out, was cut or failed midway; next()
  // clears the flag for the following answer.
  void finish() {
    if (finished_) return;
    finished_ = true;
    handler_.finished(reply_);
  }

  // Ends the TCP connection without the TLS goodbye: the client sees the
  // connection break.
  void close_now() {
    // The error is dropped on purpose: the client may already be gone, and the socket is closed
    // either way.
    beast::error_code ec;
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(stream_).close();
  }

  void close_gracefully() {
    // A client that never returns the TLS goodbye is waited for at most 2 seconds.
    beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
    stream_.async_shutdown([self = shared_from_this()](beast::error_code) { self->close_now(); });
  }

  beast::ssl_stream<beast::tcp_stream> stream_;
  Handler& handler_;
  net::steady_timer timer_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  // Must stay unchanged until finish(), as the piecewise deliveries keep reading its body.
  Reply reply_;
  std::string out_;
  bool finished_ = false;
  bool keep_alive_ = false;
  std::size_t number_;
  bool game_;  // a connection to the game's interface, not the client's
};

// Opens, binds and listens; throws boost::system::system_error.
void listen_on(tcp::acceptor& acceptor, unsigned short port) {
  // Loopback only, so other machines cannot connect. Port 0 lets the system choose a free one.
  tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), port);
  acceptor.open(endpoint.protocol());
  acceptor.set_option(net::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen();
}

void listen_or_throw(tcp::acceptor& acceptor, unsigned short port) {
  try {
    listen_on(acceptor, port);
  } catch (const boost::system::system_error& e) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                             e.code().message());
  }
}

}  // namespace

struct Server::Impl {
  Impl(Handler& h, const Certificate& certificate, unsigned short port,
       std::optional<GamePort> game)
      : ctx(ssl::context::tls_server),
        acceptor(ioc),
        game_acceptor(ioc),
        signals(ioc, SIGINT, SIGTERM),
        handler(h) {
    ctx.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                    ssl::context::no_sslv3);
    // Loaded before listening, so an unusable certificate throws before a port is taken.
    ctx.use_certificate_chain(net::buffer(certificate.cert_pem));
    ctx.use_private_key(net::buffer(certificate.key_pem), ssl::context::pem);
    listen_or_throw(acceptor, port);
    if (!game) return;
    try {
      listen_on(game_acceptor, game->port);
    } catch (const boost::system::system_error&) {
      // Without any_if_taken the original error goes on to the caller. With it, the acceptor is
      // closed first, because the failed attempt may have left it open and it could not be opened
      // again, and then any free port is taken.
      if (!game->any_if_taken) throw;
      boost::system::error_code ignored;
      game_acceptor.close(ignored);
      listen_or_throw(game_acceptor, 0);
    }
  }

  void accept(tcp::acceptor& from, bool game) {
    from.async_accept([this, &from, game](beast::error_code ec, tcp::socket socket) {
      // Shutdown closes the acceptor, which ends the loop here; a failed accept on an open one is
      // simply followed by the next.
      if (!from.is_open()) return;
      if (!ec) {
        // Numbers start at 1 and run across both ports, so a number identifies one connection in
        // the whole server.
        std::make_shared<Session>(std::move(socket), ctx, handler, ++connections, game)->start();
      }
      accept(from, game);
    });
  }

  // Declared first so that it outlives the sessions freed with the I/O context.
  ssl::context ctx;
  net::io_context ioc;
  tcp::acceptor acceptor;
  tcp::acceptor game_acceptor;  // open only when the game's interface is played too
  net::signal_set signals;
  Handler& handler;
  std::size_t connections = 0;
};

Server::Server(Handler& handler, const Certificate& certificate, unsigned short port,
               std::optional<GamePort> game)
    : impl_(std::make_unique<Impl>(handler, certificate, port, game)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Server::~Server() = default;

// Asks the socket, so the real port is returned even when 0 was requested.
unsigned short Server::port() const { return impl_->acceptor.local_endpoint().port(); }

std::optional<unsigned short> Server::game_port() const {
  if (!impl_->game_acceptor.is_open()) return std::nullopt;
  return impl_->game_acceptor.local_endpoint().port();
}

void Server::run() {
  impl_->signals.async_wait([this](beast::error_code, int) {
    impl_->acceptor.close();
    boost::system::error_code ignored;
    impl_->game_acceptor.close(ignored);
    // Stops without waiting for open sessions: answers still under way are abandoned, and run()
    // returns.
    impl_->ioc.stop();
  });
  impl_->accept(impl_->acceptor, false);
  if (impl_->game_acceptor.is_open()) impl_->accept(impl_->game_acceptor, true);
  impl_->ioc.run();
}

}  // namespace qv::sim
