#pragma once
// A fresh folder under the system's temporary folder, removed with its tree.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace qv::testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("qv-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

 private:
  std::filesystem::path path_;
};

// Writes a file, creating its folders; returns its path.
inline std::filesystem::path put_file(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

// Sets a file's modification time to `seconds` since the epoch.
inline void set_mtime(const std::filesystem::path& p, double seconds) {
  auto sys = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(seconds)));
  std::filesystem::last_write_time(p, std::chrono::file_clock::from_sys(sys));
}

}  // namespace qv::testing
