#include "launcher/service_host.h"

#include <exception>
#include <filesystem>
#include <ostream>

#include "platform/console.h"
#include "platform/paths.h"

namespace qv {

ServiceHost::ServiceHost(ServerCommandLine command_line) : command_line_(std::move(command_line)) {}

ServiceHost::~ServiceHost() { stop(); }

std::optional<ServiceFailure> ServiceHost::start(const std::optional<std::string>& lol_root) {
  if (service_) return std::nullopt;
  if (command_line_.exit_status) {
    return ServiceFailure{command_line_.message,
                          "启动参数只认 --mock 和 --port <端口>，请去掉其他参数后重新打开。"};
  }
  ServiceOptions options = command_line_.options;
  options.lol_root = lol_root;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(options.web_dir / "index.html", ec)) {
    return ServiceFailure{
        "找不到网页文件：" + platform::path_to_utf8(options.web_dir / "index.html"),
        "请把压缩包完整解压，让 web 文件夹和程序留在同一个文件夹里，然后重新打开。"};
  }
  // The service's own start lines, as `server` prints them, for a launcher
  // run from a terminal.
  std::ostream& out = platform::console_out();
  if (options.mock) out << "[mock] 已载入假数据（选人阶段 + 对手 5 人）" << std::endl;
  try {
    service_ = std::make_unique<DataService>(options);
  } catch (const std::exception& e) {
    return ServiceFailure{e.what(), "端口 " + std::to_string(options.port) +
                                        " 可能已被其他程序占用：关掉它（或已在运行的 Quorvane），"
                                        "或用环境变量 DATA_PORT 换一个端口，然后重新打开。"};
  }
  const std::string base = "http://127.0.0.1:" + std::to_string(service_->port());
  out << "服务已启动： " << base << "\n"
      << "接口：       " << base << "/api/state\n"
      << "Ctrl+C 退出" << std::endl;
  thread_ = std::jthread([service = service_.get()] {
    try {
      service->run();
    } catch (const std::exception& e) {
      platform::console_out() << "数据服务已停止: " << e.what() << std::endl;
    }
  });
  return std::nullopt;
}

int ServiceHost::port() const { return service_ ? service_->port() : 0; }

void ServiceHost::stop() {
  if (!service_) return;
  service_->stop();
  if (thread_.joinable()) thread_.join();
  service_.reset();
}

}  // namespace qv
