/*
 * Folds a missing answer, a status other than 200, unparsable text and JSON null into one absent
 * result.
 */
#include "client/client_api.h"

#include "core/json_text.h"

namespace qv {

std::optional<Json> ClientApi::json(std::string_view path, double timeout) {
  auto [status, body] = get(path, timeout);
  if (status != 200) return std::nullopt;
  auto parsed = parse_json(body);
  if (!parsed || parsed->is_null()) return std::nullopt;
  return parsed;
}

}  // namespace qv
