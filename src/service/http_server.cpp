#include "service/http_server.h"

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include "core/json_text.h"
#include "platform/tcp_probe.h"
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
// A silent or stalled client gives its thread back after this.
constexpr auto kIoTimeout = std::chrono::seconds(10);
constexpr auto kDrainTimeout = std::chrono::seconds(2);
// How often the accept loop asks whether to stop.
constexpr auto kStopPoll = std::chrono::milliseconds(100);
constexpr std::string_view kServerName = "Quorvane";

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

HttpReply state_reply(const StateStore& state) {
  std::string body = *state.text();
  return {200,
          {{"Content-Type", "application/json; charset=utf-8"},
           {"Cache-Control", "no-store"},
           {"Content-Length", std::to_string(body.size())}},
          std::move(body)};
}

// The API paths match on the raw target's beginning and answer GET only; every
// other GET and every HEAD goes to the web folder.
HttpReply answer(const Request& request, const fs::path& web_dir, const StateStore& state) {
  const std::string_view target = view(request.target());
  const bool head = request.method() == http::verb::head;
  if (request.method() == http::verb::get) {
    if (target.starts_with("/api/state")) return state_reply(state);
    // No length of its own: the close of the connection ends the body.
    if (target.starts_with("/api/health")) return {200, {}, "ok"};
  } else if (!head) {
    return error_reply(501,
                       "不支持的请求方法 (" + std::string(view(request.method_string())) + ")");
  }
  StaticRequest file{target, head, std::nullopt,
                     request.find(http::field::if_none_match) != request.end()};
  if (auto it = request.find(http::field::if_modified_since); it != request.end()) {
    file.if_modified_since = view(it->value());
  }
  return serve_static(web_dir, file);
}

std::string head_text(const HttpReply& reply) {
  auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  std::string text = "HTTP/1.0 " + std::to_string(reply.status) + " " +
                     std::string(reason_phrase(reply.status)) + "\r\n";
  text += "Server: " + std::string(kServerName) + "\r\n";
  text += "Date: " + http_date(now) + "\r\n";
  for (const auto& [name, value] : reply.headers) text += name + ": " + value + "\r\n";
  text += "\r\n";
  return text;
}

bool is_parse_error(const beast::error_code& ec) {
  return ec.category() == beast::error_code(http::error::bad_method).category() &&
         ec != http::error::end_of_stream;
}

// Each connection owns its I/O context, so the time-outs work on the
// connection's own thread without a shared event loop.
struct Connection {
  asio::io_context io{1};
  tcp::socket socket{io};
};

// Starts one asynchronous operation and runs the context until it completes.
template <class Start>
beast::error_code run_step(asio::io_context& io, Start start) {
  beast::error_code result;
  start([&result](beast::error_code ec, std::size_t) { result = ec; });
  io.run();
  io.restart();
  return result;
}

void answer_connection(std::unique_ptr<Connection> connection,
                       std::shared_ptr<const fs::path> web_dir,
                       std::shared_ptr<const StateStore> state) noexcept {
  try {
    asio::io_context& io = connection->io;
    beast::tcp_stream stream(std::move(connection->socket));
    beast::flat_buffer buffer;
    http::request_parser<http::empty_body> parser;
    parser.header_limit(kHeaderLimit);

    stream.expires_after(kIoTimeout);
    beast::error_code ec = run_step(
        io, [&](auto done) { http::async_read_header(stream, buffer, parser, std::move(done)); });
    HttpReply reply;
    if (!ec) {
      reply = answer(parser.get(), *web_dir, *state);
    } else if (is_parse_error(ec)) {
      reply = error_reply(400, "请求格式错误");
    } else {
      return;  // closed, reset or silent before a whole request: nobody to answer
    }

    std::string head = head_text(reply);
    std::array<asio::const_buffer, 2> out{asio::buffer(head), asio::buffer(reply.body)};
    stream.expires_after(kIoTimeout);
    if (run_step(io, [&](auto done) { asio::async_write(stream, out, std::move(done)); })) return;

    // Half-close, then read what the client still sends until it closes:
    // closing with unread bytes would reset the connection, and a reset can
    // discard the answer before the client reads it.
    stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream.expires_after(kDrainTimeout);
    std::array<char, 4096> scratch;
    while (!run_step(
        io, [&](auto done) { stream.async_read_some(asio::buffer(scratch), std::move(done)); })) {
    }
  } catch (...) {
    // A failure here loses this connection only.
  }
}

}  // namespace

struct HttpServer::Impl {
  explicit Impl(std::shared_ptr<const StateStore> s) : state(std::move(s)) {}
  std::shared_ptr<const StateStore> state;
  std::atomic<bool> stopping{false};
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  std::shared_ptr<const fs::path> web_dir;
  int port = 0;
};

HttpServer::HttpServer(int port, fs::path web_dir, std::shared_ptr<const StateStore> state)
    : impl_(std::make_unique<Impl>(std::move(state))) {
  impl_->web_dir = std::make_shared<const fs::path>(std::move(web_dir));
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
}

HttpServer::~HttpServer() = default;

int HttpServer::port() const { return impl_->port; }

void HttpServer::stop() { impl_->stopping = true; }

void HttpServer::run() {
  asio::io_context& io = impl_->io;
  auto stop = [this] { return impl_->stopping.load(); };
  while (!stop()) {
    auto connection = std::make_unique<Connection>();
    std::optional<beast::error_code> accepted;
    impl_->acceptor.async_accept(connection->socket,
                                 [&accepted](beast::error_code ec) { accepted = ec; });
    while (!accepted) {
      io.run_for(kStopPoll);
      if (io.stopped()) io.restart();
      if (!accepted && stop()) {
        impl_->acceptor.cancel();
        io.run();
        io.restart();
        return;
      }
    }
    if (*accepted) {
      // Out of descriptors and the like: wait a little rather than spin.
      std::this_thread::sleep_for(kStopPoll);
      continue;
    }
    try {
      std::thread(answer_connection, std::move(connection), impl_->web_dir, impl_->state).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the connection closes unanswered.
    }
  }
}

}  // namespace qv
