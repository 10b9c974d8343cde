#pragma once
// Finding the running client's port and auth token in its install folders.
// Discovery runs before a session is made; the session only uses its result.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/install_dirs.h"
#include "core/clock.h"
#include "core/result.h"

namespace qv {

struct CredentialCandidate {
  double mtime = 0;  // seconds since the epoch; 0 when unreadable
  long port = 0;
  std::string token;   // secret: never printed
  std::string source;  // "lockfile", "lockfile(old)" or the log file's name
  // The --locale ("en_US") of the newest log in the same install folder that
  // names one; "" when none does.
  std::string locale;
};

struct Credentials {
  long port = 0;
  std::string token;  // secret: never printed
  std::string source;
  std::string locale;  // the client log's --locale; "" when no log names one
};

// Every candidate under the given install folders, newest file first. The
// client rewrites its lockfile as it starts, so a lockfile that is there but
// does not read as one (empty, half written, held open) is read again, on
// `clock`, for up to a second in all before it is passed over.
std::vector<CredentialCandidate> credential_candidates(const std::vector<std::string>& roots,
                                                       Clock& clock = real_clock());

// The newest candidate whose port accepts a connection, else the newest one;
// absent when there is no candidate at all.
std::optional<Credentials> try_roots(const std::vector<std::string>& roots);

struct DiscoveryOptions {
  // Asked for the install folder when no install folder is known at all: the
  // folder a person gave, or nothing. Only a program with a person at its
  // console has one.
  std::function<std::optional<std::string>()> ask_folder = {};
  // A folder the user picked in this run, tried as the saved folder is (it
  // may not have been saved).
  std::optional<std::string> chosen_root = {};
};

// Why discovery found no credentials, as facts for the views to word.
struct NoCredentials {
  enum class Reason {
    no_install,  // no install folder is known (a folder given when asked held none either)
    none_found,  // the install folders known hold no lockfile or log with credentials
  };
  Reason reason = Reason::no_install;
  std::vector<std::filesystem::path> folders = {};  // the install folders looked in, best first
};

// Credentials from the discovered install folders, or why there are none.
Result<Credentials, NoCredentials> discover_credentials(const DiscoveryOptions& options = {});
Result<Credentials, NoCredentials> discover_credentials(const DiscoveryContext& context,
                                                        const DiscoveryOptions& options);

}  // namespace qv
