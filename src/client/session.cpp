#include "client/session.h"

#include <iostream>

#include "core/base64.h"
#include "core/json_text.h"
#include "core/utf8.h"
#include "platform/console.h"
#include "platform/https.h"

namespace qv {

namespace {

// The host of a URL as a URL parser reports it: lower case, IPv6 without brackets.
std::string url_host(std::string_view url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string authority(
      url.substr(start, end == std::string::npos ? std::string::npos : end - start));
  if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string host;
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return ascii_lower(host);
}

constexpr std::string_view RECONNECT_PROBE = "/lol-gameflow/v1/gameflow-phase";

}  // namespace

std::string basic_auth(const std::string& token) { return "Basic " + base64("riot:" + token); }

void guard(std::string_view url, std::string_view method) {
  std::string host = url_host(url);
  if (std::find(ALLOWED_HOSTS.begin(), ALLOWED_HOSTS.end(), host) == ALLOWED_HOSTS.end()) {
    throw GuardError("边界拦截：拒绝访问非本机地址 '" + host + "'");
  }
  if (ascii_lower(method) != "get")
    throw GuardError("边界拦截：只允许 GET，收到 " + std::string(method));
}

LCU::LCU(const Credentials& found, DiscoveryOptions rediscovery)
    : rediscovery_(std::move(rediscovery)) {
  use(found);
}

void LCU::refresh() { use(discover_credentials(rediscovery_)); }

void LCU::use(const Credentials& found) {
  port = found.port;
  token = found.token;
  src = found.source;
  auth = basic_auth(token);
}

Response LCU::request(std::string_view path, double timeout) {
  std::string url = "https://127.0.0.1:" + std::to_string(port) + std::string(path);
  guard(url, "GET");
  auto response =
      platform::https_get(url, {{"Authorization", auth}, {"Accept", "application/json"}}, timeout);
  if (response.status && response.complete) {
    fails = 0;
    return {response.status, std::move(response.body)};
  }
  if (response.status) {
    // An answer came, then its body broke off: the reset and one failure.
    fails = 1;
  } else {
    ++fails;
  }
  return {std::nullopt, std::string()};
}

bool LCU::ensure_alive() { return ensure_alive(platform::console_out()); }

bool LCU::ensure_alive(std::ostream& out) {
  if (fails < 3) return true;
  try {
    refresh();
  } catch (const CredentialError&) {
    return false;  // still nothing to connect to; the next call tries again
  }
  // A lockfile or log left behind by a client that has gone names a port
  // nobody answers on: only an answer there means the client is back.
  fails = 0;
  if (!request(RECONNECT_PROBE, 5).status) {
    fails = 3;
    return false;
  }
  out << "[info] 已重新连接客户端（端口 " << port << "）" << std::endl;
  return true;
}

}  // namespace qv
