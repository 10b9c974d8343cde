/*
 * Checks a request's Host fields first and, for API targets, its Origin fields, and returns a
 * ready plain-text refusal at the first rule broken. Both checks share one comparison against the
 * local names joined with the port, so a name added there is accepted in both.
 */
#include "service/host_guard.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/placeholders.h"
#include "service/service_words.h"

namespace qv {
namespace {

constexpr std::array<std::string_view, 3> kLocalNames = {"127.0.0.1", "localhost", "[::1]"};

bool iequals(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// "name:port" for one of our names and our port.
bool is_own_host(std::string_view host, const std::string& port) {
  // The port is part of the match: with port 8765, LOCALHOST:8765 passes and a bare localhost does
  // not.
  return std::any_of(kLocalNames.begin(), kLocalNames.end(), [&](std::string_view name) {
    return iequals(host, std::string(name) + ":" + port);
  });
}

HttpReply text_reply(int status, std::string_view line) {
  std::string body = std::string(line) + "\n";
  // Braced initialisers run left to right, so the length is taken before the body is moved away.
  return {status,
          {{"Content-Type", "text/plain; charset=utf-8"},
           {"Content-Length", std::to_string(body.size())}},
          std::move(body)};
}

}  // namespace

std::optional<HttpReply> refuse_foreign(const RequestOrigin& request, std::string_view target,
                                        int port) {
  const std::string own_port = std::to_string(port);
  const ServiceWords& w = service_words(Lang::zh);
  if (request.hosts.size() > 1 || (request.hosts.empty() && request.http11)) {
    return text_reply(400, std::string(w.one_host));
  }
  // No Host at all gets this far only for HTTP/1.0, hence the test before front().
  if (!request.hosts.empty() && !is_own_host(request.hosts.front(), own_port)) {
    return text_reply(421, fill_placeholders(w.other_host, {{"port", own_port}}));
  }
  if (target.starts_with("/api/")) {
    for (std::string_view origin : request.origins) {
      if (!origin.starts_with("http://") || !is_own_host(origin.substr(7), own_port)) {
        // Said as it is: the request was refused for the page it came from.
        return text_reply(403, std::string(w.other_site));
      }
    }
  }
  return std::nullopt;
}

}  // namespace qv
