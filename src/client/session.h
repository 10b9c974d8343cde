#pragma once
// The one object through which the system talks to the game client's local
// REST interface: loopback only, GET only, transport failures as values.
#include <atomic>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"

namespace qv {

struct CredentialCandidate {
  double mtime = 0;  // seconds since the epoch; 0 when unreadable
  long port = 0;
  std::string token;
  std::string source;  // "lockfile", "lockfile(old)" or the log file's name
};

struct Credentials {
  long port = 0;
  std::string token;
  std::string source;
};

// No credentials anywhere: the one hard failure of client access.
class CredentialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A request the session refuses to make (not loopback, not GET).
class GuardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline const std::vector<std::string> ALLOWED_HOSTS = {"127.0.0.1", "localhost", "::1"};

// Throws GuardError unless `url` names a loopback host and `method` is GET.
void _guard(const std::string& url, const std::string& method = "GET");

// (status or absent, body)
using GetResult = std::pair<std::optional<int>, std::string>;

class LCU {
 public:
  // Runs credential discovery, trying `chosen_root` (a folder the user picked
  // in this run) first; throws CredentialError when nothing is found.
  explicit LCU(std::optional<std::string> chosen_root = std::nullopt);
  LCU(const LCU&) = delete;
  LCU& operator=(const LCU&) = delete;

  long port = 0;
  std::string token;  // secret: never printed
  std::string src;
  std::string auth;  // "Basic " + base64("riot:" + token)
  std::atomic<int> fails{0};
  std::optional<std::string> chosen_root;

  // GET https://127.0.0.1:{port}{path}. Safe from several threads at once.
  GetResult get(const std::string& path, double timeout = 20);
  // The parsed body of a 200 answer; absent otherwise (JSON null included).
  std::optional<Json> json(const std::string& path, double timeout = 20);
  // After three requests in a row without an answer, finds the client again.
  // Prints the reconnect line to `out`. Owner's thread only, between builds.
  bool ensure_alive(std::ostream& out);
  bool ensure_alive();

  void _refresh();

  // Credential discovery.
  static std::vector<CredentialCandidate> _candidates(const std::vector<std::string>& roots);
  static std::optional<Credentials> _try_roots(const std::vector<std::string>& roots);
  static Credentials _discover(const std::optional<std::string>& chosen_root = std::nullopt);
};

// "Basic " + standard padded Base64 of "riot:" + token.
std::string basic_auth(const std::string& token);

}  // namespace qv
