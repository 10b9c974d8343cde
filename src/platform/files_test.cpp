/*
 * Checks prefix reads and atomic replacement against real files in temporary folders. The
 * replacement tests look at the folder's listing as well as the file's content, so a leftover
 * temporary file fails them too. One test lowers a limit of the whole process and has to restore
 * it before it goes on.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <thread>

#include "tests/support/temp_dir.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A file that cannot be read shows up as this text in the failed comparison.
std::string read_all(const fs::path& p) { return read_file(p).value_or("<unreadable>"); }

// Sorted, because directory_iterator promises no order.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReadFilePrefix, GivesTheFirstBytesUpToTheLimitWhateverTheFileSize) {
  struct Case {
    std::size_t size;
    std::size_t limit;
  };
  // Sizes sit around the 64 KiB read block. With 65537 bytes and limit 65536, one full block meets
  // the limit and the last byte stays unread; with 131072 and 131073, two full blocks are followed
  // by a request for one byte that gets none.
  const Case cases[] = {
      {0, 10},          {5, 10},          {10, 10},         {11, 10},
      {65535, 65536},   {65536, 65536},   {65537, 65536},   {65536, 1 << 20},
      {200000, 150000}, {150000, 200000}, {131072, 131073},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    std::string text(c.size, '\0');
    // The pattern's period of 23 does not divide the block size: offset 65536 holds 'j' (65536 %
    // 23 = 9), so a block read twice or misplaced changes the text.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
    const fs::path file = testing::put_file(dir / "file", text);
    std::optional<std::string> read = read_file_prefix(file, c.limit);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text.substr(0, c.limit));
  }
  EXPECT_FALSE(read_file_prefix(dir / "missing", 10).has_value());
}

// The writer once wrote through whatever sat at its guessable temporary name
// ("<file>.tmp<thread hash>-<counter>"); a link planted there, or at the file
// itself, redirected the write into any file the service could write.
TEST(WriteFileAtomic, NeverWritesThroughAPlantedLink) {
  TempFolder dir;
  const fs::path victim = testing::put_file(dir / "victim", "keep me");
  const fs::path target = dir / "cache" / "champions.json";
  fs::create_directories(target.parent_path());
  const auto thread_hash = std::hash<std::thread::id>{}(std::this_thread::get_id()) % 100000;
  for (int counter = 0; counter < 64; ++counter) {
    auto guess = target;
    guess += ".tmp" + std::to_string(thread_hash) + "-" + std::to_string(counter);
    fs::create_symlink(victim, guess);
  }
  fs::create_symlink(victim, target);

  ASSERT_TRUE(write_file_atomic(target, "[1, 2]"));
  EXPECT_EQ(read_all(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(target)) << "the link at the target is replaced";
  EXPECT_EQ(read_all(target), "[1, 2]");
  ASSERT_TRUE(write_file_atomic(target, "[3]"));
  EXPECT_EQ(read_all(target), "[3]");
  // The count matches the one before the writes, so neither write left a temporary file.
  EXPECT_EQ(names_in(target.parent_path()).size(), 65u) << "64 planted links and the file";
}

TEST(WriteFileAtomic, TemporaryNamesAreFreshAndBesideTheFile) {
  const fs::path target = fs::path("some") / "settings.json";
  const fs::path a = temp_path_beside(target), b = temp_path_beside(target);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.parent_path(), target.parent_path());
  EXPECT_EQ(a.string().rfind(target.string() + ".", 0), 0u) << a;
  // One dot, 16 hex digits and the four characters of ".tmp".
  EXPECT_EQ(a.string().size(), target.string().size() + 1 + 16 + 4) << a;
}

// A write that fails halfway (here: the file size limit) must leave the old
// file whole and no temporary file behind.
TEST(WriteFileAtomic, AFailedWriteLeavesTheOldFile) {
  TempFolder dir;
  const fs::path target = testing::put_file(dir / "queues.json", "old");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
  // write() return an error instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so it can be raised again without privileges.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The first 1024 bytes fit and write_all carries on after the short write; the next write()
  // fails.
  const bool written = write_file_atomic(target, std::string(8192, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(written);
  EXPECT_EQ(read_all(target), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"queues.json"});

  // Nothing to rename onto: a folder stands at the file's name.
  fs::create_directories(dir / "taken" / "inside");
  // Here the temporary file is written in full and it is the rename that fails, so this covers the
  // clean-up after that step.
  EXPECT_FALSE(write_file_atomic(dir / "taken", "x"));
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"queues.json", "taken"}));
}

}  // namespace
}  // namespace qv::platform
