#pragma once
// Whole-file reads and writes, each in one step.
#include <filesystem>
#include <optional>
#include <string>

namespace qv::platform {

// The file's bytes; absent when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// At most the first `max_bytes` bytes of a file; absent when it cannot be read.
std::optional<std::string> read_file_prefix(const std::filesystem::path& path,
                                            std::size_t max_bytes);

// Writes a temporary file beside `path`, then renames it over `path`, so a
// reader in another process sees the old file or the new one, never half of one.
// The temporary file is new (created exclusively, under an unpredictable name,
// never through a link) and flushed to disk before the rename; a link planted
// at `path` is replaced, not written through. Returns false when it could not
// be written; the old file is then left as it was.
bool write_file_atomic(const std::filesystem::path& path, const std::string& bytes);

// A name beside `path` that nobody can guess: `path` + "." + 16 random hex
// digits + ".tmp".
std::filesystem::path temp_path_beside(const std::filesystem::path& path);

// Last modification time in seconds since the epoch; absent when it cannot be read.
std::optional<double> mtime_seconds(const std::filesystem::path& path);

// Which file a path names: its volume and its number there. Another file put
// at the same path (deleted and made again, or renamed over) has another
// identity, while a write to the same file keeps it.
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned long long index = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Absent when nothing is there (or it cannot be looked at).
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);

}  // namespace qv::platform
