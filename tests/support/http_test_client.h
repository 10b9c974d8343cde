#pragma once
// A raw HTTP client for the service's tests: sends bytes as they are, reads to
// the end of the connection and splits the answer without interpreting it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::testing {

struct RawResponse {
  std::string raw;
  bool closed = false;  // the server ended the connection (rather than a time-out)
  std::string status_line;
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  std::vector<std::string> header_names() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : headers) names.push_back(name);
    return names;
  }
  std::optional<std::string> header(std::string_view name) const {
    for (const auto& [n, value] : headers) {
      if (n == name) return value;
    }
    return std::nullopt;
  }
};

inline RawResponse parse_raw_response(std::string raw) {
  RawResponse r;
  r.raw = std::move(raw);
  std::size_t end = r.raw.find("\r\n\r\n");
  if (end == std::string::npos) return r;
  r.body = r.raw.substr(end + 4);
  std::size_t pos = 0;
  bool first = true;
  while (pos < end) {
    std::size_t eol = r.raw.find("\r\n", pos);
    if (eol == std::string::npos || eol > end) eol = end;
    std::string line = r.raw.substr(pos, eol - pos);
    pos = eol + 2;
    if (first) {
      r.status_line = line;
      if (line.size() >= 12) r.status = std::atoi(line.substr(9, 3).c_str());
      first = false;
      continue;
    }
    std::size_t colon = line.find(": ");
    if (colon != std::string::npos)
      r.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
  }
  return r;
}

// An open connection to 127.0.0.1:port; reads give up after 20 s so a stuck
// server fails the test instead of hanging it. `receive_buffer` (bytes, 0 for
// the system's) bounds what the kernel takes in for a peer that never reads.
class RawConnection {
 public:
  explicit RawConnection(int port, int receive_buffer = 0) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{20, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (receive_buffer > 0) {
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return connected_; }

  // Write errors are ignored: a server may answer and close before it has
  // read everything.
  void send_bytes(std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  RawResponse read_response() {
    std::string raw;
    bool closed = false;
    char buf[8192];
    for (;;) {
      ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n > 0) {
        raw.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      closed = n == 0;
      break;
    }
    RawResponse r = parse_raw_response(std::move(raw));
    r.closed = closed;
    return r;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

inline RawResponse send_raw(int port, std::string_view request) {
  RawConnection c(port);
  c.send_bytes(request);
  return c.read_response();
}

// A request as a browser would send it, with `extra` header lines ("Name: value\r\n").
inline RawResponse request(int port, std::string_view method, std::string_view target,
                           std::string_view extra = "") {
  std::string text = std::string(method) + " " + std::string(target) +
                     " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" +
                     std::string(extra) + "\r\n";
  return send_raw(port, text);
}

}  // namespace qv::testing
