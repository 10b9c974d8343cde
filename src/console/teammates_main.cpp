// `teammates`: the console tool.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/memory_wording.h"
#include "analysis/wording.h"
#include "client/game_client.h"
#include "client/queries.h"
#include "client/session.h"
#include "console/console_words.h"
#include "console/folder_question.h"
#include "console/terminal_out.h"
#include "console/watch.h"
#include "core/placeholders.h"
#include "platform/app_dirs.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/tcp_probe.h"
#include "store/csv.h"
#include "store/store_memory.h"

namespace {

struct Options {
  bool once = false, self = false, friends = false, forget = false, help = false, version = false,
       verbose = false;
  std::string lang;                      // "zh", "en"; empty: the client's
  std::optional<std::string> export_to;  // --export FILE
};

// The command line; an exit status when it ends the program (2: malformed,
// after the usage and the error on standard error).
std::optional<int> parse(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  CLI::App app{"Quorvane teammates", "teammates"};
  // --help prints our own text, aligned by display width in both languages.
  app.set_help_flag();
  app.add_flag("-h,--help", o.help);
  app.add_flag("--version", o.version);
  app.add_flag("--once", o.once);
  app.add_flag("--self", o.self);
  app.add_flag("--friends", o.friends);
  app.add_flag("--forget", o.forget);
  app.add_flag("-v", o.verbose);  // accepted as it always was; says nothing more
  app.add_option("--lang", o.lang)
      ->check(CLI::IsMember(qv::all_lang_codes()))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::string file;
  auto* export_option = app.add_option("--export", file)->type_name("FILE");
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    const qv::Lang lang = qv::lang_from_code(o.lang).value_or(qv::Lang::zh);
    err << qv::usage_text(lang) << "teammates: error: " << e.what() << std::endl;
    return 2;
  }
  if (export_option->count() > 0) o.export_to = file;
  return std::nullopt;
}

}  // namespace

int main(int, char**) {
  using namespace qv;
  platform::init_console_utf8();
  platform::install_interrupt_handler();
  TerminalOut out(platform::console_out());
  TerminalOut err(platform::console_err());
  Options options;
  if (auto status = parse(platform::process_args(), options, err)) return *status;

  // --lang decides; else the client's own language, once it is found.
  std::optional<Lang> forced;
  if (!options.lang.empty()) forced = lang_from_code(options.lang);
  // The words before any client is found: the one asked for, else Chinese.
  const Lang early_lang = forced.value_or(Lang::zh);
  const ConsoleWords& early = console_words(early_lang);
  if (options.help) {
    out << help_text(early_lang) << std::flush;
    return 0;
  }
  if (options.version) {
    out << "teammates (Quorvane) " << QV_VERSION << std::endl;
    return 0;
  }
  // What is remembered of players met: kept, exported, or forgotten.
  const platform::StorePlace place = platform::store_place();
  auto store = std::make_shared<PlayerStore>(place.file, StoreOptions{.usual_folder = place.usual});
  const std::string store_name = platform::path_to_utf8(store->file());
  // Told before anything is done with it: a damaged file moved aside, or the
  // store kept somewhere else than usual.
  auto say_notices = [&] {
    if (const auto notices = store->notices(); !notices.empty()) {
      err << fill_placeholders(early.memory, {{"line", memory_notices_text(notices, early_lang)}})
          << std::endl;
    }
  };
  if (options.forget) {
    say_notices();
    const Status forgotten = store->forget();
    if (!forgotten.ok()) {
      // Invalid: a file it could not delete; else the store's own trouble.
      const std::string why =
          forgotten.kind() == Status::Kind::invalid
              ? fill_placeholders(early.forget_in_use,
                                  {{"file", forgotten.message()}, {"os", forgotten.detail()}})
              : memory_trouble_text(forgotten, early_lang);
      err << fill_placeholders(early.forget_failed, {{"file", store_name}, {"why", why}})
          << std::endl;
      return 1;
    }
    out << fill_placeholders(early.forgot, {{"file", store_name}}) << std::endl;
    return 0;
  }
  if (options.export_to) {
    const std::string& file = *options.export_to;
    say_notices();
    Result<std::string> text = store->notes_csv(early_lang);
    if (!text) {
      err << fill_placeholders(early.export_failed,
                               {{"why", memory_trouble_text(text.error(), early_lang)}})
          << std::endl;
      return 1;
    }
    // "-": the CSV itself on standard output, for a pipe; its bytes untouched.
    if (file == "-") return platform::write_stdout_bytes(*text) ? 0 : 1;
    if (const Status written = write_csv_file(platform::path_from_utf8(file), *text);
        !written.ok()) {
      // Invalid: a file marked read-only, left as it was; else one that could not be written.
      const std::string_view why = written.kind() == Status::Kind::invalid
                                       ? early.export_read_only
                                       : early.export_not_written;
      err << fill_placeholders(early.export_failed,
                               {{"why", fill_placeholders(why, {{"file", written.message()}})}})
          << std::endl;
      return 1;
    }
    out << fill_placeholders(early.exported, {{"file", file}}) << std::endl;
    return 0;
  }
  StoreMemory memory(store);

  // Ctrl+C stops the run: pauses end, requests in flight end, the modes return.
  std::stop_source stop;
  platform::InterruptWait interrupt;
  std::jthread on_interrupt([&](std::stop_token done) {
    if (interrupt.wait(done)) stop.request_stop();
  });

  // At start a person is at the console: discovery asks for the folder when
  // no install folder is known at all. A known folder without a running
  // client (no credentials, or only those of a client that has closed) is
  // waited on.
  auto first = connect_client(
      {.ask_folder = [early_lang] { return ask_install_folder(early_lang); }}, stop.get_token());
  if (!first && first.error().reason == NoCredentials::Reason::no_install) {
    err << no_credentials_text(first.error(), early_lang) << std::endl;
    return 1;
  }
  const bool running = first && platform::tcp_connects(first->port, std::chrono::milliseconds(600));
  if (stop.stop_requested()) return 130;
  if (!running) {
    // The language a client's log names, when an old one is there.
    const Lang lang = forced.value_or(
        first && !first->log_locale.empty() ? lang_for_locale(first->log_locale) : Lang::zh);
    if (options.self || options.friends || options.once) {
      err << console_words(lang).not_running << std::endl;
      return 1;
    }
    Connect connect = [token = stop.get_token()] { return connect_client({}, token); };
    ConnectGame game = [] { return std::make_unique<GameClient>(); };
    return watch(std::nullopt, forced, lang, connect, game, &memory, false, out, real_clock(),
                 stop.get_token(), platform::settings_file());
  }
  first->locale = client_locale(*first->client, first->log_locale);
  first->lang = forced.value_or(lang_for_locale(first->locale));
  const Lang lang = first->lang;
  auto interrupted = [&](int status) {
    if (!stop.stop_requested()) return status;
    out << console_words(lang).bye << std::endl;
    return 130;
  };
  if (options.self) return interrupted(do_self(*first->client, first->locale, lang, out));
  if (options.friends)
    return interrupted(do_friends(*first->client, first->locale, &memory, lang, out));
  // Later, the client is found again without asking: the run is under way.
  Connect reconnect = [token = stop.get_token()] { return connect_client({}, token); };
  ConnectGame game = [] { return std::make_unique<GameClient>(); };
  return watch(std::move(*first), forced, lang, reconnect, game, &memory, options.once, out,
               real_clock(), stop.get_token(), platform::settings_file());
}
