// Finding the running client's port and auth token in its install folders.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

#include "client/credentials.h"
#include "client/install_dirs.h"
#include "core/utf8.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/tcp_probe.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLogChars = 60000;
constexpr std::size_t kLogsPerFolder = 3;
constexpr auto kProbeTimeout = std::chrono::milliseconds(600);
// A real lockfile is one short line; anything larger is not one and is not read.
constexpr std::size_t kMaxLockfileBytes = 1 << 20;
// How long one discovery waits, in all, for lockfiles caught mid-write, and
// the pause between reads.
constexpr auto kLockfileSettle = std::chrono::seconds(1);
constexpr auto kLockfileRetry = std::chrono::milliseconds(50);
// A locale is a short tag ("zh_CN", "en_GB"); a longer run is not one.
constexpr std::size_t kMaxLocaleChars = 16;

bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits to a port; a number too long to be one becomes -1, which no probe accepts.
long to_port(const std::string& digits) { return digits.size() > 9 ? -1 : std::stol(digits); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The client's tokens are URL-safe Base64: stopping at anything else keeps the
// closing quote of a quoted command line ("--remoting-auth-token=XXXX") and a
// CRLF line end out of the token.
bool is_token_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c) || c == '_' || c == '-';
}

// As the client's own answer is checked: the locale names cache files.
bool is_locale_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

// The last `prefix` followed by at least one character accepted by `take`,
// and that run of characters (the log's "--flag=value" arguments). A client
// that restarts appends its new command line to the log: the last is current.
std::optional<std::string> last_argument(const std::string& text, const std::string& prefix,
                                         bool (*take)(char)) {
  for (std::size_t at = text.rfind(prefix); at != std::string::npos;
       at = at == 0 ? std::string::npos : text.rfind(prefix, at - 1)) {
    std::size_t begin = at + prefix.size();
    std::size_t end = begin;
    while (end < text.size() && take(text[end])) ++end;
    if (end > begin) return text.substr(begin, end - begin);
  }
  return std::nullopt;
}

void add_candidate(std::vector<CredentialCandidate>& out, const std::string& port_text,
                   const std::string& token, const std::string& source, const fs::path& file,
                   std::string locale = {}) {
  out.push_back({platform::mtime_seconds(file).value_or(0.0), to_port(port_text), token, source,
                 std::move(locale)});
}

// The log's --locale, the one the client runs in; "" when it names none.
std::string log_locale(const std::string& text) {
  auto locale = last_argument(text, "--locale=", is_locale_char);
  return locale && locale->size() <= kMaxLocaleChars ? *locale : std::string();
}

// The candidates from `first` on come from one install folder: a lockfile,
// which names no locale, takes the newest log's.
void share_locale(std::vector<CredentialCandidate>& out, std::size_t first) {
  const CredentialCandidate* newest = nullptr;
  for (std::size_t i = first; i < out.size(); ++i) {
    if (!out[i].locale.empty() && (!newest || out[i].mtime > newest->mtime)) newest = &out[i];
  }
  if (!newest) return;
  const std::string locale = newest->locale;
  for (std::size_t i = first; i < out.size(); ++i) {
    if (out[i].locale.empty()) out[i].locale = locale;
  }
}

// The port and token of a lockfile's text ("name:pid:port:token:protocol").
std::optional<std::pair<std::string, std::string>> lockfile_fields(const std::string& bytes,
                                                                   bool allow_empty_token) {
  std::string text = trim(utf8_repair(bytes));
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t colon = text.find(':', start);
    fields.push_back(
        text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (fields.size() < 5 || !all_digits(fields[2])) return std::nullopt;
  if (fields[3].empty() && !allow_empty_token) return std::nullopt;
  return std::pair{fields[2], fields[3]};
}

// The time one discovery may still spend on lockfiles caught mid-write.
class LockfileWait {
 public:
  explicit LockfileWait(Clock& clock) : clock_(clock) {}
  // Pauses before the next read; false once the time is up.
  bool pause() {
    const Clock::TimePoint now = clock_.now();
    if (!deadline_) deadline_ = now + kLockfileSettle;
    if (now >= *deadline_) return false;
    clock_.sleep(std::min<Clock::Duration>(kLockfileRetry, *deadline_ - now));
    return true;
  }

 private:
  Clock& clock_;
  std::optional<Clock::TimePoint> deadline_;
};

void add_lockfile(std::vector<CredentialCandidate>& out, const fs::path& file,
                  const std::string& label, bool allow_empty_token, LockfileWait& wait) {
  for (;;) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    auto bytes = platform::read_file_prefix(file, kMaxLockfileBytes + 1);
    // So large it is no lockfile, however long it is waited for.
    if (bytes && bytes->size() > kMaxLockfileBytes) return;
    if (bytes) {
      if (auto fields = lockfile_fields(*bytes, allow_empty_token)) {
        add_candidate(out, fields->first, fields->second, label, file);
        return;
      }
    }
    if (!wait.pause()) return;
  }
}

void add_logs(std::vector<CredentialCandidate>& out, const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  struct Log {
    fs::path path;
    double mtime;
  };
  std::vector<Log> logs;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = ascii_lower(platform::path_to_utf8(it->path().filename()));
    static const std::string suffix = "_leagueclientux.log";
    if (name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    // A log that vanishes before it is dated sorts last, like any undated file.
    logs.push_back({it->path(), platform::mtime_seconds(it->path()).value_or(0.0)});
  }
  std::stable_sort(logs.begin(), logs.end(),
                   [](const Log& a, const Log& b) { return a.mtime > b.mtime; });
  if (logs.size() > kLogsPerFolder) logs.resize(kLogsPerFolder);
  for (const auto& log : logs) {
    // A character is at most four bytes, so this many bytes hold the first kLogChars characters.
    // A log grows past any fixed size over a long session, while the command
    // line sits in its first lines: only this window is read, whatever the size.
    auto bytes = platform::read_file_prefix(log.path, kLogChars * 4);
    if (!bytes) continue;
    std::string text = utf8_prefix_chars(utf8_repair(*bytes), kLogChars);
    auto token = last_argument(text, "--remoting-auth-token=", is_token_char);
    auto port = last_argument(text, "--app-port=", is_digit);
    if (!token || !port) continue;
    add_candidate(out, *port, *token, platform::path_to_utf8(log.path.filename()), log.path,
                  log_locale(text));
  }
}

}  // namespace

std::vector<CredentialCandidate> credential_candidates(const std::vector<std::string>& roots,
                                                       Clock& clock) {
  std::vector<CredentialCandidate> out;
  LockfileWait wait(clock);
  for (const auto& root : roots) {
    fs::path folder = platform::path_from_utf8(root);
    const std::size_t first = out.size();
    add_lockfile(out, folder / "lockfile", "lockfile", false, wait);
    add_logs(out, folder / "Game" / "Logs" / "LeagueClient Logs");
    add_logs(out, folder / "Logs" / "LeagueClient Logs");
    add_logs(out, folder / "LeagueClient" / "Logs" / "LeagueClient Logs");
    add_lockfile(out, folder / "LeagueClient" / "lockfile", "lockfile(old)", true, wait);
    share_locale(out, first);
  }
  std::stable_sort(
      out.begin(), out.end(),
      [](const CredentialCandidate& a, const CredentialCandidate& b) { return a.mtime > b.mtime; });
  return out;
}

std::optional<Credentials> try_roots(const std::vector<std::string>& roots) {
  auto candidates = credential_candidates(roots);
  if (candidates.empty()) return std::nullopt;
  for (const auto& c : candidates) {
    if (platform::tcp_connects(c.port, kProbeTimeout))
      return Credentials{c.port, c.token, c.source, c.locale};
  }
  const auto& newest = candidates.front();
  return Credentials{newest.port, newest.token, newest.source, newest.locale};
}

Result<Credentials, NoCredentials> discover_credentials(const DiscoveryOptions& options) {
  return discover_credentials(DiscoveryContext::system(), options);
}

Result<Credentials, NoCredentials> discover_credentials(const DiscoveryContext& context,
                                                        const DiscoveryOptions& options) {
  auto roots = discover_roots(context, options.chosen_root);
  if (auto found = try_roots(roots)) return *found;
  // A known install folder without credentials is a client that is not
  // running: asking for the folder would not help.
  if (options.ask_folder && roots.empty()) {
    if (auto typed = options.ask_folder()) {
      if (auto found = try_roots({*typed})) return *found;
    }
  }
  NoCredentials none{roots.empty() ? NoCredentials::Reason::no_install
                                   : NoCredentials::Reason::none_found};
  for (const std::string& root : roots) none.folders.push_back(platform::path_from_utf8(root));
  return none;
}

}  // namespace qv
