// The data service run on its own from a terminal.
#include <exception>
#include <ostream>

#include "platform/console.h"
#include "service/server_main.h"

int main() {
  qv::platform::install_interrupt_handler();
  try {
    return qv::server_main();
  } catch (const std::exception& e) {
    qv::platform::console_err() << e.what() << std::endl;
    return 1;
  }
}
