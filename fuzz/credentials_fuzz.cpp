// The bytes as every file credential discovery reads: both lockfiles and a
// client log in each log folder of an install folder.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/session.h"
#include "core/clock.h"

namespace {

namespace fs = std::filesystem;

const fs::path& install_folder() {
  static const fs::path root = [] {
    fs::path dir = fs::temp_directory_path() / ("qv-fuzz-credentials-" + std::to_string(getpid()));
    fs::create_directories(dir / "LeagueClient");
    fs::create_directories(dir / "Game" / "Logs" / "LeagueClient Logs");
    fs::create_directories(dir / "Logs" / "LeagueClient Logs");
    return dir;
  }();
  return root;
}

// Lockfiles that do not parse are read again after pauses: virtual ones here,
// each a second long, so that one more read ends the wait.
struct NoWaitClock final : qv::Clock {
  TimePoint t{};
  TimePoint now() override { return t; }
  void sleep(Duration, std::stop_token = {}) override { t += std::chrono::seconds(1); }
};

void put(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = install_folder();
  put(root / "lockfile", data, size);
  put(root / "LeagueClient" / "lockfile", data, size);
  put(root / "Game" / "Logs" / "LeagueClient Logs" / "2026-01-01T00-00-00_1_LeagueClientUx.log",
      data, size);
  put(root / "Logs" / "LeagueClient Logs" / "x_leagueclientux.LOG", data, size);
  NoWaitClock clock;
  for (const auto& c : qv::credential_candidates({root.string()}, clock)) {
    (void)qv::basic_auth(c.token);
  }
  return 0;
}
