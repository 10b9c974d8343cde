#include "core/json_prefix.h"

#include <limits>
#include <string>
#include <utility>

#include "core/json_text.h"

namespace qv {
namespace {

constexpr std::size_t kOffPath = std::numeric_limits<std::size_t>::max();

// nlohmann's SAX interface: builds the document as its own parser would,
// except for the elements of the target array past the first `keep`, which
// are skipped.
class PrefixBuilder {
 public:
  PrefixBuilder(const std::vector<std::string_view>& path, std::size_t keep)
      : path_(path), keep_(keep) {}

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(Json::number_integer_t v) { return value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return value(v); }
  bool string(Json::string_t& v) { return value(std::move(v)); }
  bool binary(Json::binary_t& v) { return value(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(Json::string_t& k) {
    if (skipping_ == 0) key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  Json take() { return std::move(root_); }

 private:
  // An open object or array being built.
  struct Frame {
    Json* node;
    std::size_t matched;  // how many keys of the path lead here; kOffPath when none do
    std::size_t kept = 0;
  };

  bool is_target(const Frame& frame) const {
    return frame.matched == path_.size() && frame.node->is_array();
  }

  // Whether the value starting now is built; counts it when it is an element
  // of the target array.
  bool admit() {
    if (frames_.empty() || !is_target(frames_.back())) return true;
    Frame& target = frames_.back();
    if (target.kept >= keep_) return false;
    ++target.kept;
    return true;
  }

  Json* place(Json&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *frames_.back().node;
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    Json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }

  bool value(Json&& v) {
    if (skipping_ == 0 && admit()) place(std::move(v));
    return true;
  }

  bool open(Json&& container) {
    if (++depth_ > MAX_JSON_DEPTH) return false;
    if (skipping_ > 0 || !admit()) {
      ++skipping_;
      return true;
    }
    std::size_t matched = 0;
    if (!frames_.empty()) {
      const Frame& parent = frames_.back();
      matched =
          parent.matched < path_.size() && parent.node->is_object() && key_ == path_[parent.matched]
              ? parent.matched + 1
              : kOffPath;
    }
    Json* node = place(std::move(container));
    frames_.push_back({node, matched});
    return true;
  }

  bool close() {
    --depth_;
    if (skipping_ > 0) {
      --skipping_;
    } else {
      frames_.pop_back();
    }
    return true;
  }

  const std::vector<std::string_view>& path_;
  const std::size_t keep_;
  Json root_;
  std::vector<Frame> frames_;
  std::string key_;
  int depth_ = 0;
  // Open containers inside the value being skipped; 0 while building.
  int skipping_ = 0;
};

}  // namespace

std::optional<Json> parse_json_prefix(std::string_view text,
                                      const std::vector<std::string_view>& path, std::size_t keep) {
  PrefixBuilder builder(path, keep);
  try {
    if (!Json::sax_parse(text, &builder)) return std::nullopt;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
  return builder.take();
}

}  // namespace qv
