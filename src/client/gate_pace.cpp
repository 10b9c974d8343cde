#include "client/gate_pace.h"

#include <algorithm>

#include "client/request_gate.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/utf8.h"
#include "platform/files.h"

namespace qv {

namespace {

constexpr const char* KEY = "gate_width";

int in_bounds(long long width) {
  return static_cast<int>(std::clamp<long long>(width, RequestGate::START, RequestGate::CEILING));
}

}  // namespace

std::optional<int> saved_gate_width(const std::filesystem::path& file) {
  auto bytes = platform::read_file(file);
  if (!bytes) return std::nullopt;
  auto doc = parse_json(utf8_repair(*bytes));
  if (!doc || !doc->is_object()) return std::nullopt;
  auto width = get_int(*doc, KEY);
  if (!width) return std::nullopt;
  return in_bounds(*width);
}

bool save_gate_width(const std::filesystem::path& file, int width) {
  Json doc = Json::object();
  if (auto bytes = platform::read_file(file)) {
    auto old = parse_json(utf8_repair(*bytes));
    if (!old || !old->is_object()) return false;
    doc = std::move(*old);
  }
  doc[KEY] = in_bounds(width);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return platform::write_file_atomic(file, json_text(doc));
}

}  // namespace qv
