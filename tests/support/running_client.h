#pragma once
// A simulated client installed in a folder of the test's own, playing a
// scenario, and a session opened on it as the programs open one (discovery,
// then an LCU): what every test that reads the client starts from. A fixture
// takes it as a base beside ::testing::Test and calls start().
#include <optional>
#include <string>

#include "client/session.h"
#include "tests/support/client_install.h"
#include "tests/support/sim_process.h"

namespace qv::testing {

struct RunningClient {
  // Plays `scenario` (its JSON text) and opens a session with it; a client
  // started before stops first.
  LCU& start(const std::string& scenario) {
    lcu.reset();
    sim.reset();  // a stopping sim removes its lockfile, so it goes before the new one
    sim.emplace(SimOptions{client.write_scenario(scenario), client.root()});
    lcu.emplace(found_credentials());
    return *lcu;
  }

  // Declared in this order, they go in the other: the session, the sim, then the folder.
  ClientInstall client;
  std::optional<SimProcess> sim;
  std::optional<LCU> lcu;
};

}  // namespace qv::testing
