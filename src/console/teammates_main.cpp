// `teammates`: the console tool.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/wording.h"
#include "client/app_dirs.h"
#include "client/game_client.h"
#include "client/queries.h"
#include "client/session.h"
#include "console/console_words.h"
#include "console/terminal_out.h"
#include "console/watch.h"
#include "core/placeholders.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "store/store_memory.h"

namespace {

// The value after `name` on the command line; absent when not given.
std::optional<std::string> option_value(const std::vector<std::string>& args, const char* name) {
  auto at = std::find(args.begin(), args.end(), name);
  if (at == args.end() || at + 1 == args.end()) return std::nullopt;
  return *(at + 1);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qv;
  platform::init_console_utf8();
  platform::install_interrupt_handler();
  TerminalOut out(platform::console_out());
  TerminalOut err(platform::console_err());
  std::vector<std::string> args(argv + 1, argv + argc);
  auto given = [&](const char* a) { return std::find(args.begin(), args.end(), a) != args.end(); };

  // --lang decides; else the client's own language, once it is found.
  std::optional<Lang> forced;
  if (given("--lang")) {
    const auto lang = option_value(args, "--lang");
    if (lang != "zh" && lang != "en") {
      err << console_words(Lang::zh).usage << std::flush;
      return 2;
    }
    forced = *lang == "en" ? Lang::en : Lang::zh;
  }
  const ConsoleWords& early = console_words(forced.value_or(Lang::zh));
  if (given("--help") || given("-h")) {
    out << early.usage << std::flush;
    return 0;
  }
  if (given("--version")) {
    out << "teammates (Quorvane) " << QV_VERSION << std::endl;
    return 0;
  }
  // What is remembered of players met: kept, exported, or forgotten.
  const StorePlace place = store_place();
  auto store = std::make_shared<PlayerStore>(place.file, StoreOptions{.folder_note = place.note});
  const std::string store_name = platform::path_to_utf8(store->file());
  // Told before anything is done with it: a damaged file moved aside, or the
  // store kept somewhere else than usual.
  auto say_notice = [&] {
    if (const std::string notice = store->notice(); !notice.empty())
      err << fill_placeholders(early.memory, {{"line", notice}}) << std::endl;
  };
  if (given("--forget")) {
    say_notice();
    const Status forgotten = store->forget();
    if (!forgotten.ok()) {
      err << fill_placeholders(early.forget_failed,
                               {{"file", store_name}, {"why", forgotten.why()}})
          << std::endl;
      return 1;
    }
    out << fill_placeholders(early.forgot, {{"file", store_name}}) << std::endl;
    return 0;
  }
  if (given("--export")) {
    const auto file = option_value(args, "--export");
    if (!file) {
      err << early.usage << std::flush;
      return 2;
    }
    say_notice();
    const Lang csv_lang = forced.value_or(Lang::zh);
    if (*file == "-") {
      // The CSV itself on standard output, for a pipe; its bytes untouched.
      Result<std::string> text = store->notes_csv(csv_lang);
      if (!text) {
        err << fill_placeholders(early.export_failed, {{"why", text.error()}}) << std::endl;
        return 1;
      }
      return platform::write_stdout_bytes(*text) ? 0 : 1;
    }
    const Status exported = store->export_csv(platform::path_from_utf8(*file), csv_lang);
    if (!exported.ok()) {
      err << fill_placeholders(early.export_failed, {{"why", exported.why()}}) << std::endl;
      return 1;
    }
    out << fill_placeholders(early.exported, {{"file", *file}}) << std::endl;
    return 0;
  }
  StoreMemory memory(store);

  // Ctrl+C stops the run: pauses end, requests in flight end, the modes return.
  std::stop_source stop;
  platform::InterruptWait interrupt;
  std::jthread on_interrupt([&](std::stop_token done) {
    if (interrupt.wait(done)) stop.request_stop();
  });

  // At start a person is at the console: discovery may ask for the folder.
  Result<Connection> first =
      connect_client({.ask_on_console = true, .lang = forced.value_or(Lang::zh)}, stop.get_token());
  if (!first) {
    err << first.error() << std::endl;
    return 1;
  }
  first->locale = client_locale(*first->client, first->log_locale);
  first->lang = forced.value_or(lang_for_locale(first->locale));
  const Lang lang = first->lang;
  auto interrupted = [&](int status) {
    if (!stop.stop_requested()) return status;
    out << console_words(lang).bye << std::endl;
    return 130;
  };
  if (given("--self")) return interrupted(do_self(*first->client, lang, out));
  if (given("--friends"))
    return interrupted(do_friends(*first->client, first->locale, &memory, lang, out));
  // Later, the client is found again without asking: the run is under way.
  Connect reconnect = [token = stop.get_token(), lang] {
    return connect_client({.ask_on_console = false, .lang = lang}, token);
  };
  ConnectGame game = [] { return std::make_unique<GameClient>(); };
  return watch(std::move(*first), reconnect, game, &memory, given("--once"), out, real_clock(),
               stop.get_token());
}
