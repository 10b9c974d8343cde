#include "client/game_client.h"

#include "client/session.h"
#include "platform/https.h"

namespace qv {

Response GameClient::request(std::string_view path, double timeout) {
  std::string url = "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
  guard(url, "GET");
  auto response = platform::https_get(url, {{"Accept", "application/json"}}, timeout);
  if (!response.status || !response.complete) return {std::nullopt, std::string()};
  return {response.status, std::move(response.body)};
}

}  // namespace qv
