// The player store on real SQLite files in a temporary folder.
#include "store/player_store.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "store/sqlite.h"
#include "tests/support/finished_games.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::game_of;
using testing::TempFolder;

const std::vector<std::string> BLUE = {"p-me", "p-ally", "p-b3", "p-b4", "p-b5"};
const std::vector<std::string> RED = {"p-foe", "p-r2", "p-r3", "p-r4", "p-r5"};
constexpr long long DAY_MS = 86400000;
constexpr long long T0 = 1765000000000;

struct StoreTest : ::testing::Test {
  TempFolder tmp;
  fs::path file = tmp / "data" / "players.db";
  long long now = T0;
  std::unique_ptr<PlayerStore> store = open();

  std::unique_ptr<PlayerStore> open(int busy_ms = 5000) {
    return std::make_unique<PlayerStore>(file, StoreOptions{busy_ms, [this] { return now; }});
  }
  MetBefore met(const std::string& puuid, const std::vector<SeenHistory>& seen = {}) {
    auto r = store->met_before({puuid}, "p-me", seen);
    EXPECT_TRUE(r.ok()) << r.error();
    return r && !r->empty() ? (*r)[0] : MetBefore{};
  }
  bool recorded(long long game_id) {
    auto r = store->has_game(game_id);
    EXPECT_TRUE(r.ok()) << r.error();
    return r && *r;
  }
  std::optional<PlayerNote> note_of(const std::string& puuid) {
    auto r = store->note(puuid);
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? *r : std::nullopt;
  }
};

TEST_F(StoreTest, AGameIsRecordedOnceAndItsPlayersAreMet) {
  ASSERT_TRUE(store->status().ok()) << store->status().why();
  EXPECT_TRUE(fs::exists(file)) << "made with its folder";
  FinishedGame game = game_of(101, T0, BLUE, RED, 200);
  ASSERT_TRUE(store->record_game(game).ok());
  // The same id again, even with other contents, changes nothing.
  FinishedGame again = game_of(101, T0 + DAY_MS, RED, BLUE, 100);
  ASSERT_TRUE(store->record_game(again).ok());
  EXPECT_TRUE(recorded(101));
  EXPECT_FALSE(recorded(102));

  auto r = store->met_before({"p-ally", "p-foe", "p-stranger", "p-me", ""}, "p-me");
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_EQ(r->size(), 5u);
  const long long ally_champ = *game.players[1].champion_id;
  const long long foe_champ = *game.players[5].champion_id;
  EXPECT_EQ((*r)[0], (MetBefore{"p-ally", 1, SharedGame{101, T0, true, false, ally_champ}}));
  EXPECT_EQ((*r)[1], (MetBefore{"p-foe", 1, SharedGame{101, T0, false, false, foe_champ}}));
  EXPECT_EQ((*r)[2], (MetBefore{"p-stranger", 0, std::nullopt}));
  EXPECT_EQ((*r)[3].games, 0) << "the player never meets himself";
  EXPECT_EQ((*r)[4].games, 0);
}

TEST_F(StoreTest, TheNewestSharedGameIsTheOneDescribed) {
  // Out of order in time; a game of another account on this PC does not count.
  ASSERT_TRUE(store->record_game(game_of(1, T0 - 5 * DAY_MS, BLUE, RED, 100)).ok());
  const std::vector<std::string> together = {"p-foe", "p-me", "x1", "x2", "x3"};
  ASSERT_TRUE(store->record_game(game_of(3, T0 - 1 * DAY_MS, together, RED, 200)).ok());
  ASSERT_TRUE(store->record_game(game_of(2, T0 - 3 * DAY_MS, BLUE, RED, 200)).ok());
  ASSERT_TRUE(store->record_game(game_of(4, T0, {"p-alt", "p-foe", "a", "b", "c"}, RED)).ok());
  MetBefore foe = met("p-foe");
  EXPECT_EQ(foe.games, 3);
  ASSERT_TRUE(foe.last);
  EXPECT_EQ(foe.last->game_id, 3);
  EXPECT_EQ(foe.last->time_ms, T0 - DAY_MS);
  EXPECT_EQ(foe.last->same_side, true) << "in game 3 both played blue";
  EXPECT_EQ(foe.last->we_won, false);
  EXPECT_EQ(met("p-alt").games, 0);
}

TEST_F(StoreTest, AResultUnknownToTheClientStaysUnknown) {
  ASSERT_TRUE(store->record_game(game_of(7, T0, BLUE, RED, 0)).ok());
  MetBefore foe = met("p-foe");
  ASSERT_TRUE(foe.last);
  EXPECT_EQ(foe.last->we_won, std::nullopt);
}

// A game seen in both fetched histories counts once, whether or not the store has it.
TEST_F(StoreTest, FetchedHistoriesAddTheGamesTheStoreLacks) {
  ASSERT_TRUE(store->record_game(game_of(10, T0 - 4 * DAY_MS, BLUE, RED, 100)).ok());
  const std::vector<SeenHistory> seen = {
      {"p-me",
       {{10, T0 - 4 * DAY_MS, 1, 100, true},
        {20, T0 - 2 * DAY_MS, 2, 200, false},
        {30, T0 - DAY_MS, 3, 100, std::nullopt},
        {40, T0, 4, 100, true}}},
      {"p-foe",
       {{10, T0 - 4 * DAY_MS, 55, 200, false},  // in the store too
        {20, T0 - 2 * DAY_MS, 66, 200, false},  // same side, lost
        {30, T0 - DAY_MS, 77, 200, true},       // other side, he won: we lost
        {30, T0 - DAY_MS, 77, 200, true},       // listed twice
        {50, T0 + DAY_MS, 88, 100, true}}},     // not in my history
  };
  MetBefore foe = met("p-foe", seen);
  EXPECT_EQ(foe.games, 3);
  EXPECT_EQ(foe.last, (SharedGame{30, T0 - DAY_MS, false, false, 77}));

  // Only the histories.
  MetBefore ally = met("p-ally", {seen[0], {"p-ally", {{20, T0 - 2 * DAY_MS, 9, 200, false}}}});
  EXPECT_EQ(ally.games, 2) << "game 10 from the store, game 20 from the histories";
  EXPECT_EQ(ally.last, (SharedGame{20, T0 - 2 * DAY_MS, true, false, 9}));
}

TEST_F(StoreTest, NotesAreSetEditedReadManyAndRemoved) {
  EXPECT_EQ(note_of("p-foe"), std::nullopt);
  ASSERT_TRUE(store->set_note("p-foe", {{Tag::toxic, Tag::afk}, "骂人，挂机"}).ok());
  now += 1000;
  ASSERT_TRUE(store->set_note("p-ally", {{Tag::good}, ""}).ok());
  ASSERT_TRUE(store->set_note("p-ally", {{Tag::good, Tag::friendly}, "会配合"}).ok());

  auto many = store->notes({"p-foe", "p-ally", "p-stranger"});
  ASSERT_TRUE(many.ok());
  ASSERT_EQ(many->size(), 2u);
  EXPECT_EQ((*many)["p-foe"], (PlayerNote{{Tag::afk, Tag::toxic}, "骂人，挂机", T0}));
  EXPECT_EQ((*many)["p-ally"], (PlayerNote{{Tag::good, Tag::friendly}, "会配合", T0 + 1000}));

  ASSERT_TRUE(store->remove_note("p-foe").ok());
  EXPECT_EQ(note_of("p-foe"), std::nullopt);
  // Clearing both parts is removing.
  ASSERT_TRUE(store->set_note("p-ally", {}).ok());
  EXPECT_EQ(note_of("p-ally"), std::nullopt);
}

TEST_F(StoreTest, ANoteIsMeasuredInCharactersAndMustBeText) {
  auto chinese = [](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += "字";
    return s;
  };
  const struct {
    std::string text;
    bool ok;
  } cases[] = {
      {chinese(200), true},  // 600 bytes, 200 characters
      {chinese(201), false},
      {std::string(200, 'a'), true},
      {std::string(201, 'a'), false},
      {"bad \xff\xfe bytes", false},
      {"", true},
  };
  for (const auto& c : cases) {
    Status st = store->set_note("p-x", {{Tag::troll}, c.text});
    EXPECT_EQ(st.ok(), c.ok) << c.text.size() << " bytes";
    if (!c.ok) {
      EXPECT_EQ(st.kind(), Status::Kind::invalid);
    }
    auto read = note_of("p-x");
    EXPECT_EQ(read && read->text == c.text, c.ok);
    store->remove_note("p-x");
  }
  EXPECT_EQ(store->set_note("", {{Tag::good}, "x"}).kind(), Status::Kind::invalid);
  EXPECT_TRUE(store->status().ok()) << "a refused note leaves the store usable";
}

TEST_F(StoreTest, ExportWritesEveryNoteForASpreadsheet) {
  FinishedGame old_name = game_of(1, T0 - DAY_MS, BLUE, RED);
  FinishedGame new_name = game_of(2, T0, BLUE, RED);
  new_name.players[5].game_name = "新名字";
  new_name.players[5].tag_line = "007";
  ASSERT_TRUE(store->record_game(new_name).ok());
  ASSERT_TRUE(store->record_game(old_name).ok());
  ASSERT_TRUE(store->set_note("p-foe", {{Tag::feeder}, "=HYPERLINK(\"x\"), 送"}).ok());
  now += 60000;
  ASSERT_TRUE(store->set_note("p-unmet", {{}, "-2\nsecond line"}).ok());

  const fs::path out = tmp / "export" / "notes.csv";
  fs::create_directories(out.parent_path());
  ASSERT_TRUE(store->export_csv(out).ok());
  EXPECT_EQ(platform::read_file(out).value_or(""),
            "\xEF\xBB\xBF"
            "puuid,name,tags,note,updated_utc\r\n"
            "p-unmet,,,\"'-2\nsecond line\",2025-12-06 05:47:40\r\n"
            "p-foe,新名字#007,feeder,\"'=HYPERLINK(\"\"x\"\"), 送\",2025-12-06 05:46:40\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(out.parent_path()), {}), 1)
      << "no temporary file left beside it";
}

TEST_F(StoreTest, ForgetDeletesTheFilesAndStartsAfresh) {
  ASSERT_TRUE(store->record_game(game_of(1, T0, BLUE, RED)).ok());
  ASSERT_TRUE(store->set_note("p-foe", {{Tag::toxic}, ""}).ok());
  ASSERT_TRUE(fs::exists(fs::path(file) += "-wal"));
  ASSERT_TRUE(store->forget().ok());
  EXPECT_EQ(met("p-foe").games, 0);
  EXPECT_EQ(note_of("p-foe"), std::nullopt);
  // What is on disk is the new, empty store: nothing is left of the old one.
  store.reset();
  EXPECT_FALSE(fs::exists(fs::path(file) += "-wal"));
  store = open();
  EXPECT_FALSE(recorded(1));
}

// ---- files the store cannot use as they are ----

std::string bytes_of(const fs::path& p) { return platform::read_file(p).value_or("<none>"); }

TEST_F(StoreTest, AFileFromANewerVersionIsRefusedAndLeftAlone) {
  ASSERT_TRUE(store->record_game(game_of(1, T0, BLUE, RED)).ok());
  store.reset();
  {
    sql::Connection db;
    ASSERT_FALSE(db.open(file).failed());
    ASSERT_FALSE(db.exec("PRAGMA user_version = 99").failed());
  }
  const std::string before = bytes_of(file);
  store = open();
  Status st = store->status();
  EXPECT_EQ(st.kind(), Status::Kind::unavailable);
  EXPECT_NE(st.why().find("99"), std::string::npos) << st.why();
  EXPECT_EQ(store->record_game(game_of(2, T0, BLUE, RED)).why(), st.why());
  EXPECT_EQ(store->met_before({"p-foe"}, "p-me").error(), st.why());
  EXPECT_EQ(store->export_csv(tmp / "x.csv").why(), st.why());
  EXPECT_FALSE(fs::exists(tmp / "x.csv"));
  store.reset();
  EXPECT_EQ(bytes_of(file), before);
}

// Damaged files of three kinds: not a database, zeroed, and a real store
// whose pages were overwritten.
TEST_F(StoreTest, ADamagedFileIsMovedAsideAndANewOneMade) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    store.reset();
    for (const auto& f : fs::directory_iterator(file.parent_path())) fs::remove(f.path());
    if (kind == 0) testing::put_file(file, "this is not a database, only some text\n");
    if (kind == 1) testing::put_file(file, std::string(8192, '\0'));
    if (kind == 2) {
      store = open();
      for (long long id = 1; id <= 300; ++id)
        ASSERT_TRUE(store->record_game(game_of(id, T0 + id, BLUE, RED)).ok());
      store.reset();  // checkpoints the journal into the file
      std::string bytes = bytes_of(file);
      ASSERT_GT(bytes.size(), 40000u);
      for (std::size_t at = 4096 * 2; at < bytes.size(); at += 4096 * 3)
        bytes.replace(at + 100, 1000, std::string(1000, '\x5a'));
      testing::put_file(file, bytes);
    }
    const std::string damaged = bytes_of(file);

    store = open();
    ASSERT_TRUE(store->status().ok()) << store->status().why();
    const std::string line = store->notice();
    EXPECT_NE(line.find("players.db.corrupt-20251206-054640"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(bytes_of(fs::path(file) += ".corrupt-20251206-054640"), damaged);
    ASSERT_TRUE(store->record_game(game_of(1000, T0, BLUE, RED)).ok());
    EXPECT_EQ(met("p-foe").games, 1);
  }
}

TEST_F(StoreTest, AFolderThatCannotBeMadeLeavesTheStoreUnavailable) {
  store.reset();
  testing::put_file(tmp / "blocked", "a file where the folder would go");
  file = tmp / "blocked" / "players.db";
  store = open();
  Status st = store->status();
  ASSERT_EQ(st.kind(), Status::Kind::unavailable);
  EXPECT_FALSE(st.why().empty());
  EXPECT_EQ(store->record_game(game_of(1, T0, BLUE, RED)).kind(), Status::Kind::unavailable);
  EXPECT_EQ(store->set_note("p-foe", {{Tag::good}, ""}).kind(), Status::Kind::unavailable);
  EXPECT_EQ(store->notes({"p-foe"}).error(), st.why());
  EXPECT_EQ(store->forget().kind(), Status::Kind::unavailable);
}

// Another program holding the write lock past the busy time-out.
TEST_F(StoreTest, AFileLockedTooLongMakesTheStoreUnavailable) {
  store = open(100);
  sql::Connection other;
  ASSERT_FALSE(other.open(file).failed());
  ASSERT_FALSE(other.exec("BEGIN EXCLUSIVE").failed());
  Status st = store->record_game(game_of(1, T0, BLUE, RED));
  EXPECT_EQ(st.kind(), Status::Kind::unavailable);
  EXPECT_NE(st.why().find("锁"), std::string::npos) << st.why();
  other.exec("ROLLBACK");
  EXPECT_EQ(store->status().why(), st.why()) << "and stays so: the caller says it once";
}

}  // namespace
}  // namespace qv
