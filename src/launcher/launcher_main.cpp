// The packaged program's entry: the launcher window.
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "launcher/launcher.h"
#include "launcher/ui_fltk.h"
#include "platform/console.h"
#include "platform/paths.h"

int main() {
  qv::platform::init_console_utf8();
  auto ui = qv::make_fltk_ui();
  qv::Launcher launcher(*ui, qv::read_launcher_settings(qv::platform::executable_dir()));
  ui->run();
  // The window is closed. The data service's threads never return, so end here
  // without static destructors that they could still be using.
  qv::platform::console_out().flush();
  qv::platform::console_err().flush();
  std::fflush(nullptr);
  std::quick_exit(0);
}
