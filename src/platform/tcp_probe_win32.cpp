/*
 * Probes a local port over Winsock, which winsock_ready must have started before the first socket
 * call. The connect is non-blocking, and select bounds the wait for its outcome.
 */
#include <winsock2.h>
// after winsock2.h
#include <ws2tcpip.h>

#include <mutex>

#include "platform/tcp_probe.h"

namespace qv::platform {
namespace {

// Starts Winsock on the first call. Threads arriving together wait for that one start, and a
// failure is remembered rather than retried.
bool winsock_ready() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    WSADATA data;
    ready = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  });
  return ready;
}

}  // namespace

bool tcp_connects(long port, std::chrono::milliseconds timeout) {
  if (port <= 0 || port > 65535 || !winsock_ready()) return false;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return false;
  u_long non_blocking = 1;
  ioctlsocket(s, FIONBIO, &non_blocking);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<u_short>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = false;
  if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    ok = true;
  } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
    // Success shows as writable; a refused connect shows in the except set.
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    // A negative timeout becomes 0, a single look without waiting. The split below turns 1500 ms
    // into 1 s and 500000 microseconds.
    const long long ms = timeout.count() < 0 ? 0 : timeout.count();
    timeval tv{static_cast<long>(ms / 1000), static_cast<long>((ms % 1000) * 1000)};
    // Winsock ignores the first argument. A refusal ends the wait early through the except set,
    // and with s not writable ok stays false.
    if (select(0, nullptr, &writable, &failed, &tv) > 0 && FD_ISSET(s, &writable)) {
      int err = 0;
      int len = sizeof err;
      ok =
          getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) == 0 && err == 0;
    }
  }
  closesocket(s);
  return ok;
}

bool listen_reuses_address() { return false; }

}  // namespace qv::platform
