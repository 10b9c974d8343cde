/*
 * Runs the folder question with a pipe in place of standard input and compares the console output
 * word for word, then checks the text of a credential failure. ask writes the whole answer, calls
 * ask_install_folder while stdout is captured, and puts descriptor 0 back, so that the next case
 * starts from the original input.
 */
#include "console/folder_question.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Answers the console question through a pipe on standard input.
std::pair<std::optional<std::string>, std::string> ask(const std::string& typed) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  int saved = dup(0);
  dup2(fds[0], 0);
  close(fds[0]);
  // Nothing reads yet, so the answer has to fit in the pipe's buffer or write would block.
  EXPECT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // With the last write end closed, the reader meets end of input after the typed text instead of
  // waiting for more.
  close(fds[1]);
  ::testing::internal::CaptureStdout();
  auto answer = ask_install_folder(Lang::zh);
  std::string out = ::testing::internal::GetCapturedStdout();
  dup2(saved, 0);
  close(saved);
  return {answer, out};
}

TEST(FolderQuestion, AsksAndSaysWhatTheTypedFolderIs) {
  TempFolder tmp;
  const std::string question =
      "\n没能自动找到英雄联盟的安装目录。\n"
      "请把它粘贴到这里（例如 C:\\WeGameApps\\英雄联盟 或 E:\\LOL\\LOL(26)）\n"
      "直接回车则退出：\n> ";
  // The log folder alone, with no lockfile, is enough for the folder to count as a client's.
  fs::create_directories(tmp / "My Client" / "Logs" / "LeagueClient Logs");
  const std::string client = (tmp / "My Client").string();
  fs::create_directories(tmp / "empty");
  const std::string empty = (tmp / "empty").string();

  // Blanks and quotes around the typed path are dropped, while the space inside it stays.
  auto [typed, out] = ask("  \"" + client + "\"  \n");
  EXPECT_EQ(typed, client);
  EXPECT_EQ(out, question);

  std::tie(typed, out) = ask("'" + empty + "'\n");
  EXPECT_FALSE(typed);
  EXPECT_EQ(out, question +
                     "目录存在，但里面找不到 lockfile 或客户端日志，\n"
                     "请确认选的是客户端根目录（国际服是 ...\\League of Legends）。\n");

  std::tie(typed, out) = ask((tmp / "nope").string() + "\n");
  EXPECT_FALSE(typed);
  EXPECT_EQ(out, question + "这个目录不存在：" + (tmp / "nope").string() + "\n");

  // An empty line and immediate end of input both give no folder and no message.
  for (const char* silent : {"\n", ""}) {
    std::tie(typed, out) = ask(silent);
    EXPECT_FALSE(typed);
    EXPECT_EQ(out, question);
  }
}

TEST(FolderQuestion, TheCredentialFailureListsTheFoldersTried) {
  const std::string head =
      "拿不到客户端凭据。\n\n请依次检查：\n"
      "  1) 英雄联盟客户端是否已启动并登录到大厅\n"
      "  2) 客户端刚启动时日志还没写完，等 10 秒再试\n"
      "  3) 如果提示权限不足，右键程序 → 以管理员身份运行\n\n"
      "已尝试的安装目录:";
  using Reason = NoCredentials::Reason;
  EXPECT_EQ(no_credentials_text({Reason::none_found, {"C:\\a", "D:\\b"}}, Lang::zh),
            head + "\n  C:\\a\n  D:\\b");
  EXPECT_EQ(no_credentials_text({}, Lang::zh), head + "\n  ");
  EXPECT_EQ(no_credentials_text({}, Lang::en).rfind("Cannot get the client's credentials.\n", 0),
            0u);
}

}  // namespace
}  // namespace qv
