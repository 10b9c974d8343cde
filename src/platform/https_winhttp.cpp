#include <windows.h>
// after windows.h
#include <winhttp.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/console.h"
#include "platform/https.h"
#include "platform/utf16_win32.h"

namespace qv::platform {
namespace {

struct Handle {
  HINTERNET h = nullptr;
  explicit Handle(HINTERNET handle) : h(handle) {}
  ~Handle() {
    if (h != nullptr) WinHttpCloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  explicit operator bool() const { return h != nullptr; }
};

bool set_dword(HINTERNET h, DWORD option, DWORD value) {
  return WinHttpSetOption(h, option, &value, sizeof value) != FALSE;
}

// One WinHTTP session per thread, kept for the thread's life: WinHTTP keeps a
// session's connections alive between requests, and no TLS state crosses threads.
HINTERNET thread_session() {
  thread_local Handle session(WinHttpOpen(L"Quorvane", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                          WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  return session.h;
}

}  // namespace

HttpsResponse https_get(const std::string& url, const Headers& headers, double timeout_s,
                        std::stop_token stop) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(request_deadline_s(timeout_s)));
  // What is left of the deadline, in ms, but never more than one stall time-out.
  const int ms = static_cast<int>(std::lround(timeout_s * 1000.0));
  auto wait_ms = [&]() -> DWORD {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<DWORD>(std::clamp<long long>(left, 0, ms));
  };
  auto cancelled = [&] { return interrupt_requested() || stop.stop_requested(); };

  HttpsResponse result;
  if (cancelled()) return result;
  const std::wstring wurl = widen(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wurl.c_str(), 0, 0, &parts)) return result;
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring target(parts.lpszUrlPath, parts.dwUrlPathLength);
  target.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (target.empty()) target = L"/";

  HINTERNET session = thread_session();
  if (session == nullptr) return result;

  Handle connection(WinHttpConnect(session, host.c_str(), parts.nPort, 0));
  if (!connection) return result;
  const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
  Handle request(WinHttpOpenRequest(connection.h, L"GET", target.c_str(), nullptr,
                                    WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, secure));
  if (!request) return result;
  // Resolve, connect, send, and each wait for data.
  WinHttpSetTimeouts(request.h, ms, ms, ms, ms);

  // The client's certificate is self-signed and names no host we use.
  set_dword(request.h, WINHTTP_OPTION_SECURITY_FLAGS,
            SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID |
                SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_CERT_WRONG_USAGE);
  // Answers come back as they are: no redirects followed, no cookies kept.
  set_dword(request.h, WINHTTP_OPTION_DISABLE_FEATURE,
            WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES);
  // Wine waits for the status line by this option alone, not by WinHttpSetTimeouts.
  set_dword(request.h, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, static_cast<DWORD>(ms));
  set_dword(request.h, WINHTTP_OPTION_RECEIVE_TIMEOUT, static_cast<DWORD>(ms));

  std::wstring header_text;
  for (const auto& [name, value] : headers) header_text += widen(name + ": " + value + "\r\n");

  // Any failure up to the status line (refused, time-out as 12002 on Windows
  // or 10060 under Wine, TLS) is "no answer".
  if (!WinHttpSendRequest(
          request.h, header_text.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : header_text.c_str(),
          static_cast<DWORD>(header_text.size()), WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
    return result;
  }
  // WinHTTP takes a time-out of 0 as none at all: a spent deadline ends here.
  const DWORD response_wait = wait_ms();
  if (response_wait == 0) return result;
  set_dword(request.h, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, response_wait);
  if (!WinHttpReceiveResponse(request.h, nullptr)) return result;
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!WinHttpQueryHeaders(request.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    return result;
  }
  result.status = static_cast<int>(status);

  // A body announced beyond the cap is refused before any of it is read.
  DWORD length = 0;
  size = sizeof length;
  const bool has_length =
      WinHttpQueryHeaders(request.h, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &length, &size, WINHTTP_NO_HEADER_INDEX);
  if (has_length && length > MAX_BODY_BYTES) return result;

  for (;;) {
    // Ctrl+C or the caller's stop ends a request between reads; the deadline
    // shortens the last wait.
    if (cancelled()) return result;
    const DWORD wait = wait_ms();
    if (wait == 0) return result;
    set_dword(request.h, WINHTTP_OPTION_RECEIVE_TIMEOUT, wait);
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request.h, &available)) return result;
    if (available == 0) break;
    if (available > MAX_BODY_BYTES - result.body.size()) return result;
    const std::size_t at = result.body.size();
    result.body.resize(at + available);
    DWORD got = 0;
    if (!WinHttpReadData(request.h, result.body.data() + at, available, &got)) {
      result.body.resize(at);
      return result;
    }
    result.body.resize(at + got);
  }
  // A connection closed before the announced length is a body that broke
  // off; WinHTTP (Wine at least) reports it as a normal end.
  if (has_length && result.body.size() < length) return result;
  result.complete = true;
  return result;
}

}  // namespace qv::platform
