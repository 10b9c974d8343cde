// The Windows platform seams against the real things: the registry of the
// Wine prefix (keys written by tests/windows/run with `wine reg add`), lcu-sim
// running natively beside Wine, winsock and the file system.
#include <winsock2.h>
// after winsock2.h
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/install_dirs.h"
#include "core/base64.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/https.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/tcp_probe.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using platform::https_get;

std::string env(const char* name) { return platform::env_var(name).value_or(""); }

// A loopback listener on an ephemeral port.
struct Listener {
  SOCKET s = INVALID_SOCKET;
  long port = 0;
  Listener() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(s, 4);
    int len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~Listener() { close(); }
  void close() {
    if (s != INVALID_SOCKET) closesocket(s);
    s = INVALID_SOCKET;
  }
};

long closed_port() {
  Listener l;
  l.close();
  return l.port;
}

// lcu-sim, started by the driver; its root holds the lockfile
// "LeagueClient:pid:port:token:https".
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = env("QV_SIM_ROOT");
    if (root.empty()) GTEST_SKIP() << "QV_SIM_ROOT is not set: run through tests/windows/run";
    auto text = platform::read_file(platform::path_from_utf8(root) / "lockfile");
    ASSERT_TRUE(text);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text->find(':', start)) != std::string::npos; start = end + 1) {
      parts.push_back(text->substr(start, end - start));
    }
    ASSERT_GE(parts.size(), 4u);
    port_ = parts[2];
    auth_ = "Basic " + base64("riot:" + parts[3]);
  }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + port_ + path; }
  platform::Headers headers() const {
    return {{"Authorization", auth_}, {"Accept", "application/json"}};
  }
  void control(const std::string& path_and_query) {
    auto r = https_get(url(path_and_query), headers(), 10);
    ASSERT_EQ(r.status, 200) << path_and_query << ": " << r.body;
  }
  void TearDown() override {
    if (!port_.empty()) control("/sim/clear-faults");
  }

  std::string port_;
  std::string auth_;
};

TEST_F(SimTest, AnswersWithStatusAndBody) {
  auto ok = https_get(url("/lol-gameflow/v1/gameflow-phase"), headers(), 5);
  EXPECT_EQ(ok.status, 200);
  EXPECT_TRUE(ok.complete);
  EXPECT_EQ(ok.body.front(), '"');  // a JSON string

  auto unauthorised =
      https_get(url("/lol-gameflow/v1/gameflow-phase"), {{"Authorization", "Basic eA=="}}, 5);
  EXPECT_EQ(unauthorised.status, 401);
  EXPECT_TRUE(unauthorised.complete);

  auto missing = https_get(url("/no/such/endpoint"), headers(), 5);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.body.empty());  // the error answer's body comes back too
}

TEST_F(SimTest, NoAnswerIsAbsent) {
  auto refused =
      https_get("https://127.0.0.1:" + std::to_string(closed_port()) + "/x", headers(), 5);
  EXPECT_FALSE(refused.status);
  EXPECT_TRUE(refused.body.empty());

  // Windows reports the time-out as 12002, Wine as 10060: both are no answer.
  control("/sim/fault?path=/lol-gameflow&latency_ms=4000");
  auto late = https_get(url("/lol-gameflow/v1/gameflow-phase"), headers(), 1);
  EXPECT_FALSE(late.status);
  EXPECT_TRUE(late.body.empty());
}

TEST_F(SimTest, ABodyThatBreaksOffIsIncomplete) {
  control("/sim/fault?path=/lol-gameflow&kind=truncate");
  auto cut = https_get(url("/lol-gameflow/v1/gameflow-phase"), headers(), 5);
  EXPECT_EQ(cut.status, 200);
  EXPECT_FALSE(cut.complete);
}

// Keys and folders written by tests/windows/run into the Wine prefix.
TEST(RegistryTest, DiscoveryReadsTheKeysWineWrote) {
  if (env("QV_REGISTRY_FIXTURE").empty()) GTEST_SKIP() << "run through tests/windows/run";
  const auto& reg = platform::system_registry();
  auto key =
      reg.open(platform::Hive::LocalMachine,
               R"(SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\QvWeGame)");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->value("DisplayName")->text, "英雄联盟");
  EXPECT_FALSE(key->value("EstimatedSize")->is_text);  // a REG_DWORD
  EXPECT_FALSE(key->value("NoSuchValue"));
  EXPECT_FALSE(reg.open(platform::Hive::CurrentUser, R"(SOFTWARE\No\Such\Key)"));

  SetEnvironmentVariableW(L"LOL_ROOT", nullptr);
  SetEnvironmentVariableW(L"APPDATA", L"C:\\qv-reg\\no-settings");
  EXPECT_EQ(discover_roots(),
            (std::vector<std::string>{
                R"(C:\qv-reg\Riot Games\League of Legends)",  // the Riot Client neighbour
                R"(C:\qv-reg\riot install)",                  // InstallLocation
                R"(C:\qv-reg\WeGameApps\英雄联盟)",           // uninstall entries
                R"(C:\qv-reg\Riot Games\Riot Client)",
            }));
}

TEST(PlatformTest, ConnectProbe) {
  Listener open;
  EXPECT_TRUE(platform::tcp_connects(open.port, std::chrono::milliseconds(2000)));
  EXPECT_FALSE(platform::tcp_connects(closed_port(), std::chrono::milliseconds(2000)));
  EXPECT_FALSE(platform::tcp_connects(0, std::chrono::milliseconds(100)));
}

TEST(PlatformTest, UnicodePathsAndAtomicRewrite) {
  const fs::path dir =
      fs::temp_directory_path() /
      platform::path_from_utf8("qv-英雄联盟-" + std::to_string(GetCurrentProcessId()));
  const fs::path file = dir / platform::path_from_utf8("设置.json");
  fs::create_directories(dir);
  EXPECT_EQ(platform::path_to_utf8(file.filename()), "设置.json");
  EXPECT_EQ(platform::path_separator(), '\\');
  ASSERT_TRUE(platform::write_file_atomic(file, "one"));
  ASSERT_TRUE(platform::write_file_atomic(file, "two"));  // renamed over the existing file
  EXPECT_EQ(platform::read_file(file), "two");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
            1);  // no temporary left
  fs::remove_all(dir);
}

TEST(PlatformTest, EnvironmentAndProgramFolder) {
  SetEnvironmentVariableW(L"QV_EMPTY", L"");
  EXPECT_EQ(platform::env_var("QV_EMPTY"), "");
  SetEnvironmentVariableW(L"QV_EMPTY", nullptr);
  EXPECT_FALSE(platform::env_var("QV_EMPTY"));
  SetEnvironmentVariableW(L"QV_中文", L"值");
  EXPECT_EQ(platform::env_var("QV_中文"), "值");
  EXPECT_TRUE(fs::exists(platform::executable_dir() / "platform_win_test.exe"));
  EXPECT_FALSE(platform::home_dir().empty());
}

TEST(ConsoleTest, NoConsoleInputGivesAbsent) {
  // A program started without a console (the launcher) has no standard input.
  HANDLE saved = GetStdHandle(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, nullptr);
  EXPECT_FALSE(platform::read_console_line());
  SetStdHandle(STD_INPUT_HANDLE, saved);
}

}  // namespace
}  // namespace qv
