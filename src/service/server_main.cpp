#include "service/server_main.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/wording.h"
#include "client/queries.h"
#include "client/session.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/tcp_probe.h"
#include "service/data_service.h"
#include "service/http_server.h"
#include "service/service_words.h"

namespace qv {
namespace {

// The language of the start lines: the one asked for, else the running
// client's (its log names it, else the client is asked), else Chinese.
Lang start_lang(const ServiceOptions& options) {
  if (options.lang) return *options.lang;
  if (options.mock) return Lang::zh;
  auto found = connect_client({.chosen_root = options.lol_root});
  if (!found) return Lang::zh;
  if (!found->log_locale.empty()) return lang_for_locale(found->log_locale);
  if (!platform::tcp_connects(found->port, std::chrono::milliseconds(600))) return Lang::zh;
  return lang_for_locale(client_locale(*found->client));
}

}  // namespace

ServerCommandLine parse_server_options(const std::vector<std::string>& args, int default_port) {
  ServerCommandLine result;
  ServiceOptions& options = result.options;
  options.port = default_port;
  options.web_dir = platform::executable_dir() / "web";
  // Its own help is read before any language is known: in the first one.
  const ServiceWords& w = service_words(Lang::zh);
  CLI::App app{std::string(w.about), "server"};
  app.add_flag("--mock", options.mock, std::string(w.option_mock));
  app.add_option("--port", options.port, std::string(w.option_port))
      ->capture_default_str()
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::string lang;
  app.add_option("--lang", lang, std::string(w.option_lang))
      ->check(CLI::IsMember(all_lang_codes()))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
    if (!lang.empty()) options.lang = lang_from_code(lang);
  } catch (const CLI::CallForHelp&) {
    result.exit_status = 0;
    result.message = app.help();
  } catch (const CLI::ParseError& e) {
    result.exit_status = 2;
    result.message = CLI::Formatter().make_usage(&app, app.get_name()) + app.get_name() +
                     ": error: " + e.what() + "\n";
  }
  return result;
}

int server_main(int default_port) {
  platform::init_console_utf8();
  std::ostream& out = platform::console_out();
  std::ostream& err = platform::console_err();

  ServerCommandLine command_line = parse_server_options(platform::process_args(), default_port);
  if (command_line.exit_status) {
    (*command_line.exit_status == 0 ? out : err) << command_line.message << std::flush;
    return *command_line.exit_status;
  }
  const bool mock = command_line.options.mock;

  // The mock line comes before the port is bound (the service fills the mock
  // document first, and a port in use must still show it).
  const Lang lang = start_lang(command_line.options);
  if (mock) say_mock(out, lang);
  // Made before the port is bound: once it is, a flood of connections can use
  // up every descriptor.
  platform::InterruptWait interrupt;
  std::optional<DataService> made;
  try {
    made.emplace(command_line.options);
  } catch (const ListenError& e) {
    err << e.text(lang) << std::endl;
    return 1;
  }
  DataService& service = *made;
  say_running(out, service.port(), lang);
  // Ctrl+C ends the service; when run() ends for another reason, leaving
  // this scope wakes the waiter instead.
  std::jthread on_interrupt([&service, &interrupt](std::stop_token stop) {
    if (interrupt.wait(stop)) service.stop();
  });
  service.run();
  out << service_words(lang).bye << std::endl;
  return 0;
}

}  // namespace qv
