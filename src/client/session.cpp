/*
 * Opens a session with the running client and sends its GET requests, checking each finished URL
 * before it goes out. connect_client turns discovered credentials into an LCU, whose port, source
 * and Authorization header are const from then on. request builds its URL from that port, passes
 * it through guard, and hands the session's stop token to the HTTPS call.
 */
#include "client/session.h"

#include <algorithm>

#include "core/base64.h"
#include "core/json_text.h"
#include "core/utf8.h"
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
    // An IPv6 address is full of colons, so it ends at the bracket instead: "[::1]:1" gives "::1".
    host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return ascii_lower(host);
}

}  // namespace

std::string basic_auth(const std::string& token) { return "Basic " + base64("riot:" + token); }

void guard(std::string_view url, std::string_view method) {
  std::string host = url_host(url);
  if (std::find(ALLOWED_HOSTS.begin(), ALLOWED_HOSTS.end(), host) == ALLOWED_HOSTS.end()) {
    throw GuardError(GuardError::Refused::host, host);
  }
  if (ascii_lower(method) != "get")
    throw GuardError(GuardError::Refused::method, std::string(method));
}

LCU::LCU(const Credentials& found, std::stop_token stop)
    : port_(found.port), source_(found.source), auth_(basic_auth(found.token)), stop_(stop) {}

Result<Connection, NoCredentials> connect_client(const DiscoveryOptions& options,
                                                 std::stop_token stop) {
  Result<Credentials, NoCredentials> found = discover_credentials(options);
  if (!found) return found.error();
  return Connection{.client = std::make_unique<LCU>(*found, stop),
                    .port = found->port,
                    .source = found->source,
                    .log_locale = found->locale,
                    .lang = lang_for_locale(found->locale)};
}

Response LCU::request(std::string_view path, double timeout) {
  std::string url = "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
  // The path follows the port directly, so one that starts with "@host" would change the host;
  // guarding the joined URL catches that.
  guard(url, "GET");
  auto response = platform::https_get(
      url, {{"Authorization", auth_}, {"Accept", "application/json"}}, timeout, stop_);
  // An HTTP error such as 404 passes through with its body; a missing status or a body cut short
  // becomes the empty answer.
  if (response.status && response.complete) return {response.status, std::move(response.body)};
  return {std::nullopt, std::string()};
}

}  // namespace qv
