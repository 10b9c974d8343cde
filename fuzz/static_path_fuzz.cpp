// A request target into the static-file path mapping: whatever comes in, the
// joined path stays under the web folder. Also the If-Modified-Since reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/url_encode.h"
#include "service/static_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view target(reinterpret_cast<const char*>(data), size);
  (void)qv::percent_decode(target);
  (void)qv::parse_http_date(target);
  auto path = qv::web_path(target);
  if (!path) return 0;
  const std::filesystem::path root = "/srv/web";
  std::filesystem::path joined = root;
  for (const auto& segment : path->segments) {
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
      std::abort();
    }
    joined /= segment;
  }
  const auto normal = joined.lexically_normal().string();
  if (normal.compare(0, root.string().size(), root.string()) != 0) std::abort();
  return 0;
}
