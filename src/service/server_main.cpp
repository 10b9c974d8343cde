#include "service/server_main.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/console.h"
#include "platform/paths.h"
#include "service/data_service.h"

namespace qv {

int server_main(int default_port) {
  platform::init_console_utf8();
  std::ostream& out = platform::console_out();
  std::ostream& err = platform::console_err();

  bool mock = false;
  int port = default_port;
  CLI::App app{"Quorvane 数据服务", "server"};
  app.add_flag("--mock", mock, "用假数据，方便前端开发");
  app.add_option("--port", port, "监听的端口")
      ->capture_default_str()
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::vector<std::string> args = platform::process_args();
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    out << app.help() << std::flush;
    return 0;
  } catch (const CLI::ParseError& e) {
    err << CLI::Formatter().make_usage(&app, app.get_name()) << app.get_name()
        << ": error: " << e.what() << std::endl;
    return 2;
  }

  // The mock line comes before the port is bound (the service fills the mock
  // document first, and a port in use must still show it).
  if (mock) out << "[mock] 已载入假数据（选人阶段 + 对手 5 人）" << std::endl;
  // Made before the port is bound: once it is, a flood of connections can use
  // up every descriptor.
  platform::InterruptWait interrupt;
  DataService service({.port = port, .mock = mock, .web_dir = platform::executable_dir() / "web"});
  const std::string base = "http://127.0.0.1:" + std::to_string(service.port());
  out << "服务已启动： " << base << "\n"
      << "接口：       " << base << "/api/state\n"
      << "Ctrl+C 退出" << std::endl;
  // Ctrl+C ends the service; when run() ends for another reason, leaving
  // this scope wakes the waiter instead.
  std::jthread on_interrupt([&service, &interrupt](std::stop_token stop) {
    if (interrupt.wait(stop)) service.stop();
  });
  service.run();
  out << "\n退出。" << std::endl;
  return 0;
}

}  // namespace qv
