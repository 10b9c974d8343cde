// Records games into a player store, one transaction each, and says so after
// each commit: the durability tests kill it mid-run or run two side by side.
//   store_writer FILE FIRST_ID COUNT
#include <cstdio>
#include <string>

#include "store/player_store.h"
#include "tests/support/finished_games.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: store_writer FILE FIRST_ID COUNT\n");
    return 2;
  }
  const long long first = std::stoll(argv[2]);
  const long long count = std::stoll(argv[3]);
  qv::PlayerStore store(argv[1]);
  if (!store.status().ok()) {
    std::printf("unavailable: %s\n", store.status().message().c_str());
    return 1;
  }
  std::printf("open\n");
  std::fflush(stdout);
  for (long long id = first; id < first + count; ++id) {
    // Shared players across writers, so both write the same rows' pages.
    qv::FinishedGame game = qv::testing::game_of(id, 1765000000000 + id,
                                                 {"p-me", "p-" + std::to_string(id), "a", "b", "c"},
                                                 {"d", "e", "f", "g", "p-foe"});
    qv::Status st = store.record_game(game);
    if (!st.ok()) {
      std::printf("failed %lld: %s\n", id, st.message().c_str());
      return 1;
    }
    std::printf("committed %lld\n", id);
    std::fflush(stdout);
  }
  return 0;
}
