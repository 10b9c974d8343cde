// The packaged program's entry: the launcher window.
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "launcher/launcher.h"
#include "launcher/native_ui.h"
#include "platform/console.h"
#include "platform/paths.h"

int main() {
  qv::platform::init_console_utf8();
  auto ui = qv::make_native_ui();
  qv::Launcher launcher(*ui, qv::read_launcher_settings(qv::platform::executable_dir()));
  ui->run();
  // The window is closed. The data service's threads never return, so end here
  // without static destructors that they could still be using (the streams
  // are flushed above, so _Exit loses nothing).
  qv::platform::console_out().flush();
  qv::platform::console_err().flush();
  std::fflush(nullptr);
  std::_Exit(0);
}
