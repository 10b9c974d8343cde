/*
 * Builds the texts and the path by which a tool can discover the simulated client; writing them to
 * disk is left to the caller. The lockfile and the log must be given the same port, token and pid,
 * since each tells a reader how to connect. The log also carries a second, random port and token
 * as bait, so a reader has to match the argument names exactly.
 */
#include "sim/client_files.h"

#include <random>

namespace qv::sim {
namespace {

std::string time_text(const char* format, const std::tm& tm) {
  // strftime returns the length without the terminator, or 0 when the text does not fit, which
  // gives an empty string; the formats used here need 19 characters.
  char text[64];
  std::size_t n = std::strftime(text, sizeof text, format, &tm);
  return std::string(text, n);
}

// Where the Chinese client lives on a typical WeGame install.
constexpr const char* INSTALL = "D:/WeGameApps/英雄联盟";

}  // namespace

std::string new_token() {
  static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
  std::random_device device;
  // Both ends are included: 0 to 63 covers the 64 characters and leaves out the array's closing
  // null.
  std::uniform_int_distribution<int> pick(0, 63);
  std::string token;
  for (int i = 0; i < 22; ++i) token += ALPHABET[pick(device)];
  return token;
}

// The token alphabet has no colon, so splitting at colons gives five fields.
std::string lockfile_text(long pid, unsigned short port, const std::string& token) {
  return "LeagueClient:" + std::to_string(pid) + ":" + std::to_string(port) + ":" + token +
         ":https";
}

std::filesystem::path client_log_path(const std::filesystem::path& root, long pid,
                                      const std::tm& local_start) {
  // The stamp has hyphens in the time because Windows allows no colon in a file name.
  return root / "Game" / "Logs" / "LeagueClient Logs" /
         (time_text("%Y-%m-%dT%H-%M-%S", local_start) + "_" + std::to_string(pid) +
          "_LeagueClientUx.log");
}

std::string client_log_text(long pid, unsigned short port, const std::string& token,
                            const std::string& platform_id, const std::string& locale,
                            const std::tm& local_start) {
  // The Riot client's own port and token come first on the real command line;
  // a reader that matches loosely picks them up instead of ours.
  std::string decoy_token = new_token();
  std::random_device device;
  std::uniform_int_distribution<int> any_port(40000, 64999);
  // Starts equal to the real port so that the loop draws at least once, and again whenever a draw
  // hits the real port.
  int decoy_port = port;
  while (decoy_port == port) decoy_port = any_port(device);
  std::string install = INSTALL;
  std::string stamp = time_text("%Y-%m-%dT%H-%M-%S", local_start);
  // The log writes the command line one argument per line, each after a tab,
  // and every line ends in CRLF, as the client does on Windows.
  std::string args;
  auto arg = [&args](const std::string& a) { args += "\t" + a + "\r\n"; };
  arg(install + "/LeagueClient/LeagueClientUx.exe");
  // The decoys must stay ahead of the real pair: a search for just "app-port=" or "auth-token="
  // stops here first.
  arg("--riotclient-auth-token=" + decoy_token);
  arg("--riotclient-app-port=" + std::to_string(decoy_port));
  arg("--riotclient-tencent");
  arg("--no-rads");
  arg("--disable-self-update");
  arg("--region=TENCENT");
  arg("--locale=" + (locale.empty() ? std::string("zh_CN") : locale));
  arg("--rso_platform_id=" + platform_id);
  arg("--t.location=loltencent.gz1." + platform_id);
  arg("--remoting-auth-token=" + token);
  arg("--respawn-command=LeagueClient.exe");
  arg("--respawn-display-name=League of Legends");
  arg("--app-port=" + std::to_string(port));
  arg("--install-directory=D:\\WeGameApps\\英雄联盟\\LeagueClient");
  arg("--app-name=LeagueClient");
  arg("--ux-name=LeagueClientUx");
  arg("--ux-helper-name=LeagueClientUxHelper");
  arg("--log-dir=LeagueClient Logs");
  arg("--crash-reporting=");
  arg("--crash-environment=" + platform_id);
  // Names the sibling log: the same stamp and pid as in client_log_path, but ending in
  // _LeagueClient.log.
  arg("--app-log-file-path=" + install + "/Game/Logs/LeagueClient Logs/" + stamp + "_" +
      std::to_string(pid) + "_LeagueClient.log");
  arg("--app-pid=" + std::to_string(pid));
  arg("--output-base-dir=" + install + "/Game");
  arg("--no-proxy-server");

  std::string text;
  text += "000000.002|    OKAY| Logging started at " + time_text("%Y-%m-%dT%H:%M:%S", local_start) +
          ".002\r\n";
  text +=
      "000000.002|  ALWAYS| Application Version: 14.24.642.2417 - CL: 6421743 - Build Date: "
      "Dec 10 2024 - Build Time: 02:11:53\r\n";
  text += "000000.003|  ALWAYS| Command line arguments:\r\n" + args;
  text += "000000.004|  ALWAYS| Host OS: Windows 10 Pro, 64-bit\r\n";
  text += "000000.051|    OKAY| ux-state: launching LeagueClientUx, pid " + std::to_string(pid) +
          "\r\n";
  text += "000000.733|    OKAY| ux-state: ShowUx\r\n";
  return text;
}

}  // namespace qv::sim
