#include "service/server_main.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/console.h"
#include "platform/paths.h"
#include "service/http_server.h"
#include "service/mock.h"
#include "service/poller.h"

namespace qv {

std::atomic<int> PORT{8765};

int server_main() {
  platform::init_console_utf8();
  std::ostream& out = platform::console_out();
  std::ostream& err = platform::console_err();

  bool mock = false;
  int port = PORT.load();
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

  if (mock) {
    build_mock();
    out << "[mock] 已载入假数据（选人阶段 + 对手 5 人）" << std::endl;
  } else {
    std::thread(poll_real).detach();
  }

  HttpServer server(port, platform::executable_dir() / "web");
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  out << "服务已启动： " << base << "\n"
      << "接口：       " << base << "/api/state\n"
      << "Ctrl+C 退出" << std::endl;
  server.serve([] { return platform::interrupt_requested(); });
  out << "\n退出。" << std::endl;
  return 0;
}

}  // namespace qv
