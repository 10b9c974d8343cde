#include "platform/files.h"

#include <algorithm>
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
  // Read a block at a time: the limit is a ceiling for odd files, while the
  // usual file is far smaller (a lockfile is one short line and is read again
  // while the client rewrites it).
  constexpr std::size_t kBlock = 64 * 1024;
  std::string bytes;
  while (bytes.size() < max_bytes) {
    const std::size_t have = bytes.size();
    const std::size_t want = std::min(kBlock, max_bytes - have);
    bytes.resize(have + want);
    in.read(bytes.data() + have, static_cast<std::streamsize>(want));
    bytes.resize(have + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (bytes.size() < have + want) break;  // the end of the file
  }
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
