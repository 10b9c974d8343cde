// The notes path: a request body through the notes API into a real store (a
// file in a temporary folder), the export's CSV, the terminal-safe text of a
// note and the Host/Origin check. Input: the id (also tried as a Host and an
// Origin), a line break, then the body.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_text.h"
#include "core/terminal_text.h"
#include "core/utf8.h"
#include "service/host_guard.h"
#include "service/notes_api.h"
#include "service/state.h"
#include "store/csv.h"
#include "store/player_store.h"

namespace {

namespace fs = std::filesystem;

// One store for the whole run, removed at exit.
struct Scratch {
  fs::path folder =
      fs::temp_directory_path() / ("qv-fuzz-notes-" + std::to_string(std::random_device{}()));
  std::shared_ptr<qv::StateStore> state = std::make_shared<qv::StateStore>();
  std::shared_ptr<qv::PlayerStore> store = std::make_shared<qv::PlayerStore>(folder / "players.db");
  qv::NotesApi api{store, state};
  ~Scratch() {
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

bool dangerous_start(char c) {
  return std::string_view("=+-@\t\r").find(c) != std::string_view::npos;
}

// A spreadsheet never sees a formula, and an unquoted cell never splits.
void check_cell(std::string_view text) {
  const std::string cell = qv::csv_cell(text);
  if (cell.empty()) return;
  if (cell.front() == '"') {
    if (cell.size() < 2 || cell.back() != '"' || dangerous_start(cell[1])) std::abort();
  } else if (dangerous_start(cell.front()) || cell.find_first_of(",\"\r\n") != std::string::npos) {
    std::abort();
  }
}

// Nothing a terminal would act on, nor anything that hides or breaks a line.
void check_terminal(std::string_view text) {
  const std::string safe = qv::terminal_safe(text);
  if (qv::utf8_repair(safe) != safe) std::abort();
  qv::for_each_code_point(safe, [](char32_t cp) {
    const bool bad = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C ||
                     cp == 0x200B || cp == 0x200E || cp == 0x200F ||
                     (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
                     cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF;
    if (bad) std::abort();
  });
}

// A request the check lets through names this service.
void check_host(std::string_view host, std::vector<std::string_view> origins) {
  qv::RequestOrigin request{true, {host}, std::move(origins)};
  if (qv::refuse_foreign(request, "/api/notes/x", 8765)) return;
  std::string lower(host);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "127.0.0.1:8765" && lower != "localhost:8765" && lower != "[::1]:8765") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t split = in.find('\n');
  const std::string_view id = in.substr(0, split);
  const std::string_view body = split == std::string_view::npos ? "" : in.substr(split + 1);

  check_cell(body);
  check_cell(id);
  check_terminal(body);
  check_host(id, {});
  check_host(id, {body.substr(0, 64)});

  const qv::HttpReply saved = scratch.api.set(id, body);
  if (saved.status == 200) {
    // What was answered is what the store holds.
    const auto answer = qv::parse_json(saved.body);
    if (!answer) std::abort();
    const auto kept = scratch.store->note((*answer)["id"].get<std::string>());
    if (!kept) std::abort();
    const std::string text = (*answer)["user_note"].get<std::string>();
    if (text.empty() && (*answer)["tags"].empty() ? kept->has_value()
                                                  : (!kept->has_value() || (*kept)->text != text))
      std::abort();
    check_terminal(text);
  } else if (saved.status != 400) {
    std::abort();  // the store is there: only the input can be refused
  }
  const qv::HttpReply csv = scratch.api.csv(false);
  if (csv.status != 200 || !csv.body.starts_with(qv::UTF8_BOM)) std::abort();
  (void)scratch.api.remove(id);
  return 0;
}
