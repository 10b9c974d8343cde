// The packaged program's entry: the launcher window and the data service it owns.
#include <string>

#include "launcher/launcher.h"
#include "launcher/native_ui.h"
#include "launcher/service_host.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/single_instance.h"

int main() {
  qv::platform::init_console_utf8();
  const qv::LauncherSettings settings = qv::read_launcher_settings(qv::platform::executable_dir());
  auto ui = qv::make_native_ui();

  // Started again while it runs: show the running one's page instead of a
  // second window whose service could not bind the port.
  qv::platform::InstanceClaim claim("Quorvane-" + std::to_string(settings.data_port));
  if (!claim.first()) {
    ui->open_url("http://127.0.0.1:" + std::to_string(settings.data_port) + "/");
    return 0;
  }

  qv::ServiceHost service(
      qv::parse_server_options(qv::platform::process_args(), settings.data_port));
  qv::Launcher launcher(
      *ui, settings,
      [&service](const std::optional<std::string>& lol_root, std::optional<qv::Lang> lang,
                 std::optional<int> port) { return service.start(lol_root, lang, port); },
      [&service] { return service.client_status(); });
  ui->run();
  // The window is closed: stop the service and join its threads.
  service.stop();
  return 0;
}
