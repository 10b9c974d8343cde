// The store under the things that happen on a player's PC: a program killed
// while it writes, two programs (and several threads) writing at once, a
// folder it may not write, a disk that refuses more bytes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "store/player_store.h"
#include "tests/support/child.h"
#include "tests/support/finished_games.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::game_of;
using testing::TempFolder;

constexpr long long T0 = 1765000000000;

std::vector<long long> committed_ids(const std::string& output) {
  std::vector<long long> ids;
  std::istringstream in(output);
  std::string word;
  long long id;
  while (in >> word) {
    if (word == "committed" && in >> id) ids.push_back(id);
  }
  return ids;
}

TEST(StoreDurability, AWriterKilledMidRunKeepsEveryCommittedGame) {
  TempFolder tmp;
  const fs::path file = tmp / "players.db";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const long long first = 1 + round * 1000000;
    Child writer(QV_STORE_WRITER, {file.string(), std::to_string(first), "1000000"}, {});
    ASSERT_TRUE(writer.wait_for("committed", 200 + round * 150)) << writer.output();
    writer.signal(SIGKILL);
    EXPECT_EQ(writer.wait_exit(), 128 + SIGKILL);
    // Every game it said it committed; the line it did not get to print may be there too.
    std::vector<long long> ids = committed_ids(writer.output());
    ASSERT_GE(ids.size(), 200u);

    PlayerStore store(file);
    ASSERT_TRUE(store.status().ok()) << store.status().message();
    EXPECT_TRUE(store.notices().empty()) << "a killed writer leaves no damage";
    for (long long id : ids) {
      auto kept = store.has_game(id);
      ASSERT_TRUE(kept && *kept) << id << kept.error().message();
    }
    auto met = store.met_before({"p-" + std::to_string(ids.back())}, "p-me");
    ASSERT_TRUE(met.ok()) << met.error().message();
    EXPECT_EQ((*met)[0].games, 1) << "a committed game has all its players";
  }
}

TEST(StoreDurability, TwoProgramsWriteAtOnce) {
  TempFolder tmp;
  const fs::path file = tmp / "players.db";
  // Both make the file too: neither may find it half-made.
  Child a(QV_STORE_WRITER, {file.string(), "1", "300"}, {});
  Child b(QV_STORE_WRITER, {file.string(), "1001", "300"}, {});
  EXPECT_EQ(a.wait_exit(60), 0) << a.output();
  EXPECT_EQ(b.wait_exit(60), 0) << b.output();
  PlayerStore store(file);
  ASSERT_TRUE(store.status().ok()) << store.status().message();
  auto foe = store.met_before({"p-foe"}, "p-me");
  ASSERT_TRUE(foe.ok()) << foe.error().message();
  EXPECT_EQ((*foe)[0].games, 600);
}

// The service's poller records while its HTTP threads read and write notes.
TEST(StoreDurability, ThreadsShareOneStore) {
  TempFolder tmp;
  PlayerStore store(tmp / "players.db");
  std::vector<std::thread> threads;
  std::atomic<int> failures = 0;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        long long id = t * 1000 + i + 1;
        bool ok = store
                      .record_game(game_of(id, T0 + id, {"p-me", "a", "b", "c", "d"},
                                           {"p-foe", "e", "f", "g", "h"}))
                      .ok() &&
                  store.set_note("p-" + std::to_string(t), {{Tag::good}, std::to_string(i)}).ok() &&
                  store.met_before({"p-foe"}, "p-me").ok();
        if (!ok) ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  auto foe = store.met_before({"p-foe"}, "p-me");
  ASSERT_TRUE(foe.ok()) << foe.error().message();
  EXPECT_EQ((*foe)[0].games, 200);
}

// Runs `body` in a child process (as an ordinary user when the test runs as
// root, whom permissions do not bind) and returns what it wrote.
template <typename Body>
std::string in_child(bool drop_root, Body body) {
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    if (drop_root && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string text = body();
    ssize_t n = write(out[1], text.data(), text.size());
    _exit(n == static_cast<ssize_t>(text.size()) ? 0 : 4);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t got;
  while ((got = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + text;
  return text;
}

// The kind of each call in turn, as text from the child.
std::string kinds(std::initializer_list<Status> statuses) {
  std::string out;
  for (const Status& s : statuses) out += std::to_string(static_cast<int>(s.kind())) + " ";
  return out;
}

TEST(StoreDurability, AReadOnlyFolderLeavesTheStoreUnavailable) {
  TempFolder tmp;
  const std::string read_only = std::to_string(static_cast<int>(Status::Kind::read_only));
  const std::string expected = (read_only + " ") + read_only + " " + read_only + " ";
  // Empty, and holding a store made before the folder became read-only.
  for (bool with_store : {false, true}) {
    SCOPED_TRACE(with_store);
    const fs::path folder = tmp / (with_store ? "with" : "empty");
    fs::create_directories(folder);
    if (with_store) {
      PlayerStore made(folder / "players.db");
      ASSERT_TRUE(made.record_game(game_of(1, T0, {"p-me"}, {"p-foe"})).ok());
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    std::string got = in_child(true, [&] {
      PlayerStore store(folder / "players.db");
      return kinds({store.status(), store.record_game(game_of(2, T0, {"p-me"}, {"p-foe"})),
                    store.set_note("p-foe", {{Tag::good}, ""})});
    });
    EXPECT_EQ(got, expected);
    fs::permissions(folder, fs::perms::owner_all);
  }
}

// RLIMIT_FSIZE makes the OS refuse to grow the file, as a full disk does.
TEST(StoreDurability, ADiskThatRefusesBytesMakesTheStoreUnavailable) {
  TempFolder tmp;
  const fs::path file = tmp / "players.db";
  std::string got = in_child(false, [&] {
    signal(SIGXFSZ, SIG_IGN);
    PlayerStore store(file);
    if (!store.status().ok()) return std::string("could not open");
    rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    Status st;
    long long id = 1;
    for (; id < 100000 && st.ok(); ++id) {
      st = store.record_game(
          game_of(id, T0 + id, {"p-me", "a", "b", "c", "d"}, {"p-foe", "e", "f", "g", "h"}));
    }
    auto after = store.met_before({"p-foe"}, "p-me");
    return kinds({st}) + (after.ok() ? "ok " : "failed ") +
           (after.error().message() == st.message() ? "same" : "differs");
  });
  // The OS says "file too large" here, which SQLite reports as a write error.
  const std::string io_error = std::to_string(static_cast<int>(Status::Kind::io_error));
  EXPECT_EQ(got, io_error + " failed same");
  // Everything committed before the refusal is still there.
  PlayerStore store(file);
  ASSERT_TRUE(store.status().ok()) << store.status().message();
  auto first = store.has_game(1);
  EXPECT_TRUE(first && *first);
}

}  // namespace
}  // namespace qv
