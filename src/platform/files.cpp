#include "platform/files.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>

namespace qv::platform {

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> read_file_prefix(const std::filesystem::path& path,
                                            std::size_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(max_bytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(max_bytes));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::filesystem::path temp_path_beside(const std::filesystem::path& path) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::random_device random;
  std::string suffix = ".";
  for (int i = 0; i < 2; ++i) {
    auto word = static_cast<std::uint32_t>(random());
    for (int j = 0; j < 4; ++j, word >>= 8) {
      suffix += HEX[(word >> 4) & 15];
      suffix += HEX[word & 15];
    }
  }
  auto tmp = path;
  tmp += suffix + ".tmp";
  return tmp;
}

std::optional<double> mtime_seconds(const std::filesystem::path& path) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration<double>(sys.time_since_epoch()).count();
}

}  // namespace qv::platform
