// One champion select made of the fuzzer's bytes, through the whole analysis:
// the session's line-up, each player's history and rank, the entries, the swap
// advice, the chat lines, the console report and the state document's team.
// The bytes are four answers split on "\n--\n": the champion-select session,
// the history every player gets, his ranked stats and his summoner record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/swap_advice.h"
#include "analysis/warnings.h"
#include "client/client_api.h"
#include "client/queries.h"
#include "console/report.h"
#include "core/json_text.h"
#include "engine/entries.h"
#include "service/state_document.h"

namespace {

std::vector<std::string_view> parts_of(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (std::size_t at; parts.size() < 3 && (at = bytes.find("\n--\n")) != std::string_view::npos;) {
    parts.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + 4);
  }
  parts.push_back(bytes);
  parts.resize(4);
  return parts;
}

// Answers every path from the parts; what it has no part for is a 404.
class Canned final : public qv::ClientApi {
 public:
  explicit Canned(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

 protected:
  qv::Response request(std::string_view path, double) override {
    static constexpr std::string_view prefixes[] = {
        "/lol-champ-select/v1/session", "/lol-match-history/", "/lol-ranked/", "/lol-summoner/"};
    for (std::size_t i = 0; i < 4; ++i) {
      if (path.starts_with(prefixes[i])) return {200, std::string(parts_[i])};
    }
    return {404, "{}"};
  }

 private:
  std::vector<std::string_view> parts_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Canned client(parts_of(bytes));
  const qv::Player me = qv::get_me(client);
  qv::LineUp lineup = qv::session_members(client, me);
  for (qv::Lang lang : {qv::Lang::zh, qv::Lang::en, qv::Lang::zh_tw}) {
    // The page's partial team after each player, as the service serves it.
    auto partial = [lang](const std::vector<std::optional<qv::PlayerEntry>>& so_far) {
      std::vector<qv::PlayerEntry> ready;
      for (const auto& e : so_far)
        if (e) ready.push_back(*e);
      (void)qv::json_text(qv::ser_team(ready, {}, 0, 0, 0, qv::summary_lines(ready, lang),
                                       qv::warn_texts(ready, lang), lang));
    };
    std::vector<qv::PlayerEntry> entries =
        qv::build_entries(client, qv::Dictionaries{}, lineup.own, me,
                          {.queue_id = lineup.queue_id, .lang = lang, .on_progress = partial});
    const qv::SwapAdvice advice = qv::swap_advice(entries);
    std::ostringstream out;
    qv::render(out, entries, 0.1, {}, advice, "", qv::Audience::lineup, lang);
    qv::print_summary(out, entries, advice, false, qv::Audience::lineup, lang);
    (void)qv::json_text(qv::ser_team(entries, advice.moves, advice.before, advice.after,
                                     advice.players, qv::summary_lines(entries, lang),
                                     qv::warn_texts(entries, lang), lang));
  }
  return 0;
}
