#include "client/session.h"

#include <iostream>

#include "core/json_text.h"
#include "core/utf8.h"
#include "platform/console.h"
#include "platform/https.h"

namespace qv {

namespace {

std::string base64(const std::string& bytes) {
  static const char* const kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// The host of a URL as a URL parser reports it: lower case, IPv6 without brackets.
std::string url_host(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string authority =
      url.substr(start, end == std::string::npos ? std::string::npos : end - start);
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

}  // namespace

std::string basic_auth(const std::string& token) { return "Basic " + base64("riot:" + token); }

void _guard(const std::string& url, const std::string& method) {
  std::string host = url_host(url);
  if (std::find(ALLOWED_HOSTS.begin(), ALLOWED_HOSTS.end(), host) == ALLOWED_HOSTS.end()) {
    throw GuardError("边界拦截：拒绝访问非本机地址 '" + host + "'");
  }
  if (ascii_lower(method) != "get") throw GuardError("边界拦截：只允许 GET，收到 " + method);
}

LCU::LCU(std::optional<std::string> chosen) : chosen_root(std::move(chosen)) { _refresh(); }

void LCU::_refresh() {
  Credentials found = _discover(chosen_root);
  port = found.port;
  token = found.token;
  src = found.source;
  auth = basic_auth(token);
}

GetResult LCU::get(const std::string& path, double timeout) {
  std::string url = "https://127.0.0.1:" + std::to_string(port) + path;
  _guard(url, "GET");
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

std::optional<Json> LCU::json(const std::string& path, double timeout) {
  auto [status, body] = get(path, timeout);
  if (status != 200) return std::nullopt;
  auto parsed = parse_json(body);
  if (!parsed || parsed->is_null()) return std::nullopt;
  return parsed;
}

bool LCU::ensure_alive() { return ensure_alive(platform::console_out()); }

bool LCU::ensure_alive(std::ostream& out) {
  if (fails >= 3) {
    try {
      _refresh();
      fails = 0;
      out << "[info] 已重新连接客户端（端口 " << port << "）" << std::endl;
    } catch (const CredentialError&) {
      // Still nothing to connect to; the next call tries again.
    }
  }
  return fails < 3;
}

}  // namespace qv
