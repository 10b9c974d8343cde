// `teammates`: the console tool.
#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app_dirs.h"
#include "client/game_client.h"
#include "client/session.h"
#include "console/watch.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "store/store_memory.h"

int main(int argc, char** argv) {
  using namespace qv;
  platform::init_console_utf8();
  platform::install_interrupt_handler();
  std::ostream& out = platform::console_out();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto given = [&](const char* a) { return std::find(args.begin(), args.end(), a) != args.end(); };
  if (given("--help") || given("-h")) {
    out << USAGE << std::flush;
    return 0;
  }
  if (given("--version")) {
    out << "teammates (Quorvane) " << QV_VERSION << std::endl;
    return 0;
  }
  // What is remembered of players met: kept, exported, or forgotten.
  auto store = std::make_shared<PlayerStore>(store_file());
  if (given("--forget")) {
    const Status forgotten = store->forget();
    if (!forgotten.ok()) {
      platform::console_err() << "没能删除 " << platform::path_to_utf8(store->file()) << "："
                              << forgotten.why() << std::endl;
      return 1;
    }
    out << "已删除记下的对局和标记（" << platform::path_to_utf8(store->file()) << "）。"
        << std::endl;
    return 0;
  }
  if (auto at = std::find(args.begin(), args.end(), "--export"); at != args.end()) {
    if (at + 1 == args.end()) {
      platform::console_err() << USAGE << std::flush;
      return 2;
    }
    const Status exported = store->export_csv(platform::path_from_utf8(*(at + 1)));
    if (!exported.ok()) {
      platform::console_err() << "导出失败：" << exported.why() << std::endl;
      return 1;
    }
    out << "已导出到 " << *(at + 1) << std::endl;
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
  if (given("--friends")) return interrupted(do_friends(*first->client, &memory, out));
  // Later, the client is found again without asking: the run is under way.
  Connect reconnect = [token = stop.get_token()] {
    return connect_client({.ask_on_console = false}, token);
  };
  ConnectGame game = [] { return std::make_unique<GameClient>(); };
  return watch(std::move(*first), reconnect, game, &memory, given("--once"), out, real_clock(),
               stop.get_token());
}
