// `teammates`: the console tool.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "client/game_client.h"
#include "client/session.h"
#include "console/watch.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  using namespace qv;
  platform::init_console_utf8();
  platform::install_interrupt_handler();
  std::ostream& out = platform::console_out();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto given = [&](const char* a) { return std::find(args.begin(), args.end(), a) != args.end(); };

  // Ctrl+C stops the run: pauses end, requests in flight end, the modes return.
  std::stop_source stop;
  platform::InterruptWait interrupt;
  std::jthread on_interrupt([&](std::stop_token done) {
    if (interrupt.wait(done)) stop.request_stop();
  });

  // At start a person is at the console: discovery may ask for the folder.
  Result<Connection> first = connect_client({.ask_on_console = true}, stop.get_token());
  if (!first) {
    platform::console_err() << first.error() << std::endl;
    return 1;
  }
  auto interrupted = [&](int status) {
    if (!stop.stop_requested()) return status;
    out << "\n退出。" << std::endl;
    return 130;
  };
  if (given("--self")) return interrupted(do_self(*first->client, out));
  if (given("--friends")) return interrupted(do_friends(*first->client, out));
  // Later, the client is found again without asking: the run is under way.
  Connect reconnect = [token = stop.get_token()] {
    return connect_client({.ask_on_console = false}, token);
  };
  ConnectGame game = [] { return std::make_unique<GameClient>(); };
  return watch(std::move(*first), reconnect, game, given("--once"), out, real_clock(),
               stop.get_token());
}
