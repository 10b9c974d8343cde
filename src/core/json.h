#pragma once
// The one JSON type of the system: records keep their keys in insertion order.
#include <nlohmann/json.hpp>

namespace qv {
using Json = nlohmann::ordered_json;
}  // namespace qv
