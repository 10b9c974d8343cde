#pragma once
// A game client "installed" in a folder of the test's own: LOL_ROOT and APPDATA
// point into a temporary folder, and standard input is at its end, so
// discovery looks only here and never waits for an answer at the console.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "client/credentials.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qv::testing {

class ClientInstall {
 public:
  ClientInstall() {
    std::filesystem::create_directories(root());
    env_.set("LOL_ROOT", root().string());
    env_.set("APPDATA", (tmp_ / "appdata").string());
    saved_stdin_ = dup(0);
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    close(null_fd);
  }
  ClientInstall(const ClientInstall&) = delete;
  ClientInstall& operator=(const ClientInstall&) = delete;
  ~ClientInstall() {
    dup2(saved_stdin_, 0);
    close(saved_stdin_);
  }

  const TempFolder& tmp() const { return tmp_; }
  // The install folder, where the client writes its lockfile and logs.
  std::filesystem::path root() const { return tmp_ / "client"; }
  ScopedEnv& env() { return env_; }
  // Writes a scenario for lcu-sim beside the install folder.
  std::filesystem::path write_scenario(const std::string& json) const {
    return put_file(tmp_ / "scenario.json", json);
  }

 private:
  TempFolder tmp_;
  ScopedEnv env_;
  int saved_stdin_ = -1;
};

// The running (simulated) client's credentials, found without asking;
// throws when there are none.
inline Credentials found_credentials() {
  auto found = discover_credentials();
  if (!found) {
    std::string folders;
    for (const auto& folder : found.error().folders) folders += " " + folder.string();
    throw std::runtime_error("no credentials in the install folders:" + folders);
  }
  return *found;
}

}  // namespace qv::testing
