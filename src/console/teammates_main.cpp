// `teammates`: the console tool.
#include <algorithm>
#include <string>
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

  std::optional<LCU> lcu;
  try {
    lcu.emplace(discover_credentials());
  } catch (const CredentialError& e) {
    platform::console_err() << e.what() << std::endl;
    return 1;
  }
  try {
    if (given("--self")) return do_self(*lcu, out);
    if (given("--friends")) return do_friends(*lcu, out);
    ConsoleClock clock;
    GameClient game;
    return watch(*lcu, &game, given("--once"), out, clock);
  } catch (const Interrupted&) {
    out << "\n退出。" << std::endl;
    return 130;
  }
}
