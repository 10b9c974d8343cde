// The player store on real SQLite files in a temporary folder.
#include "store/player_store.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/files.h"
#include "store/csv.h"
#include "store/sqlite.h"
#include "store/store_memory.h"
#include "tests/support/finished_games.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qv {

// Failures print as their facts.
void PrintTo(const Status& status, std::ostream* out) {
  *out << static_cast<int>(status.kind()) << " " << status.message() << " | " << status.detail();
}

namespace {

namespace fs = std::filesystem;
using testing::game_of;
using testing::TempFolder;

const std::vector<std::string> BLUE = {"p-me", "p-ally", "p-b3", "p-b4", "p-b5"};
const std::vector<std::string> RED = {"p-foe", "p-r2", "p-r3", "p-r4", "p-r5"};
constexpr long long DAY_MS = 86400000;
constexpr long long T0 = 1765000000000;

std::string bytes_of(const fs::path& p) { return platform::read_file(p).value_or("<none>"); }

struct StoreTest : ::testing::Test {
  TempFolder tmp;
  fs::path file = tmp / "data" / "players.db";
  long long now = T0;
  std::unique_ptr<PlayerStore> store = open();

  std::unique_ptr<PlayerStore> open(int busy_ms = 5000, long long max_pages = 0) {
    return std::make_unique<PlayerStore>(file, StoreOptions{.busy_timeout_ms = busy_ms,
                                                            .now_ms = [this] { return now; },
                                                            .reopen_ms = 0,
                                                            .max_pages = max_pages});
  }
  MetBefore met(const std::string& puuid, const std::vector<SeenHistory>& seen = {}) {
    auto r = store->met_before({puuid}, "p-me", seen);
    EXPECT_TRUE(r.ok()) << r.error().message();
    return r && !r->empty() ? (*r)[0] : MetBefore{};
  }
  bool recorded(long long game_id) {
    auto r = store->has_game(game_id);
    EXPECT_TRUE(r.ok()) << r.error().message();
    return r && *r;
  }
  std::optional<PlayerNote> note_of(const std::string& puuid) {
    auto r = store->note(puuid);
    EXPECT_TRUE(r.ok()) << r.error().message();
    return r ? *r : std::nullopt;
  }
};

TEST_F(StoreTest, AGameIsRecordedOnceAndItsPlayersAreMet) {
  ASSERT_TRUE(store->status().ok()) << store->status().message();
  EXPECT_TRUE(fs::exists(file)) << "made with its folder";
  FinishedGame game = game_of(101, T0, BLUE, RED, 200);
  ASSERT_TRUE(store->record_game(game).ok());
  // The same id again, even with other contents, changes nothing.
  FinishedGame again = game_of(101, T0 + DAY_MS, RED, BLUE, 100);
  ASSERT_TRUE(store->record_game(again).ok());
  EXPECT_TRUE(recorded(101));
  EXPECT_FALSE(recorded(102));

  auto r = store->met_before({"p-ally", "p-foe", "p-stranger", "p-me", ""}, "p-me");
  ASSERT_TRUE(r.ok()) << r.error().message();
  ASSERT_EQ(r->size(), 5u);
  const long long ally_champ = *game.players[1].champion_id;
  const long long foe_champ = *game.players[5].champion_id;
  // How long ago counts from the game's end, not its start.
  const long long end_ms = T0 + 1000 * game.duration_s;
  EXPECT_EQ((*r)[0],
            (MetBefore{"p-ally", 1, SharedGame{101, T0, true, false, ally_champ, end_ms}}));
  EXPECT_EQ((*r)[1], (MetBefore{"p-foe", 1, SharedGame{101, T0, false, false, foe_champ, end_ms}}));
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

// The list of games played together: newest first, my side's result, his
// champion, K/D/A and mine; another account's games and the limit kept out.
TEST_F(StoreTest, GamesTogetherListEveryStoredGameWithBothPlayers) {
  ASSERT_TRUE(store->record_game(game_of(1, T0 - 5 * DAY_MS, BLUE, RED, 100)).ok());
  const std::vector<std::string> with_foe = {"p-foe", "p-me", "x1", "x2", "x3"};
  ASSERT_TRUE(store->record_game(game_of(3, T0 - 1 * DAY_MS, with_foe, RED, 200)).ok());
  ASSERT_TRUE(store->record_game(game_of(4, T0, {"p-alt", "p-foe", "a", "b", "c"}, RED)).ok());
  // The client told no result for me, only for him: mine follows from his.
  FinishedGame unsaid = game_of(2, T0 - 3 * DAY_MS, BLUE, RED, 100);
  unsaid.players[0].win.reset();
  ASSERT_TRUE(store->record_game(unsaid).ok());
  // No side for him: neither the side nor, without mine, the result can be said.
  FinishedGame sideless = game_of(5, T0 - 7 * DAY_MS, BLUE, RED, 0);
  sideless.players[5].side.reset();
  ASSERT_TRUE(store->record_game(sideless).ok());

  auto games = store->games_together("p-foe", "p-me", 50);
  ASSERT_TRUE(games.ok()) << games.error().message();
  auto expected = [](const FinishedGame& g, std::size_t his, std::size_t mine,
                     std::optional<bool> same, std::optional<bool> won) {
    const FinishedPlayer& h = g.players[his];
    return GameTogether{
        g.game_id,     g.time_ms + 1000 * g.duration_s, g.queue_id, same,     won,
        h.champion_id, g.players[mine].champion_id,     h.kills,    h.deaths, h.assists};
  };
  const FinishedGame three = game_of(3, T0 - 1 * DAY_MS, with_foe, RED, 200);
  const FinishedGame one = game_of(1, T0 - 5 * DAY_MS, BLUE, RED, 100);
  EXPECT_EQ(*games, (std::vector<GameTogether>{
                        expected(three, 0, 1, true, false),
                        expected(unsaid, 5, 0, false, true),
                        expected(one, 5, 0, false, true),
                        expected(sideless, 5, 0, std::nullopt, std::nullopt),
                    }));

  auto newest = store->games_together("p-foe", "p-me", 2);
  ASSERT_TRUE(newest.ok());
  ASSERT_EQ(newest->size(), 2u);
  EXPECT_EQ((*newest)[1].game_id, 2);
  for (const char* who : {"p-me", "", "p-stranger"}) {
    auto none = store->games_together(who, "p-me", 50);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty()) << who;
  }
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
       {{10, T0 - 4 * DAY_MS, 55, 200, false},   // in the store too
        {20, T0 - 2 * DAY_MS, 66, 200, false},   // same side, lost
        {30, T0 - DAY_MS, 77, 200, true, 1800},  // other side, he won: we lost
        {30, T0 - DAY_MS, 77, 200, true, 1800},  // listed twice
        {50, T0 + DAY_MS, 88, 100, true}}},      // not in my history
  };
  MetBefore foe = met("p-foe", seen);
  EXPECT_EQ(foe.games, 3);
  EXPECT_EQ(foe.last, (SharedGame{30, T0 - DAY_MS, false, false, 77, T0 - DAY_MS + 1800 * 1000}));

  // Only the histories.
  MetBefore ally = met("p-ally", {seen[0], {"p-ally", {{20, T0 - 2 * DAY_MS, 9, 200, false}}}});
  EXPECT_EQ(ally.games, 2) << "game 10 from the store, game 20 from the histories";
  EXPECT_EQ(ally.last, (SharedGame{20, T0 - 2 * DAY_MS, true, false, 9, T0 - 2 * DAY_MS}));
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

// Regression: the tags were internal ids, the times UTC, and a puuid starting with '-' was altered.
TEST_F(StoreTest, ExportWritesEveryNoteForASpreadsheet) {
  testing::ScopedEnv env;
  env.set("TZ", "CST-8");  // the player's clock: eight hours ahead of UTC
  tzset();
  FinishedGame old_name = game_of(1, T0 - DAY_MS, BLUE, RED);
  FinishedGame new_name = game_of(2, T0, BLUE, RED);
  new_name.players[5].game_name = "新名字";
  new_name.players[5].tag_line = "007";
  ASSERT_TRUE(store->record_game(new_name).ok());
  ASSERT_TRUE(store->record_game(old_name).ok());
  ASSERT_TRUE(store->set_note("p-foe", {{Tag::feeder, Tag::good}, "=HYPERLINK(\"x\"), 送"}).ok());
  now += 60000;
  ASSERT_TRUE(store->set_note("-Xunmet_9", {{}, "-2\nsecond line"}).ok());

  const fs::path out = tmp / "export" / "notes.csv";
  fs::create_directories(out.parent_path());
  auto csv = store->notes_csv(Lang::zh);
  ASSERT_TRUE(csv.ok());
  ASSERT_TRUE(write_csv_file(out, *csv).ok());
  EXPECT_EQ(platform::read_file(out).value_or(""),
            "\xEF\xBB\xBF"
            "puuid,name,tags,note,updated\r\n"
            "-Xunmet_9,,,\"'-2\nsecond line\",2025-12-06 13:47:40\r\n"
            "p-foe,新名字#007,靠谱 送人头,\"'=HYPERLINK(\"\"x\"\"), 送\",2025-12-06 13:46:40\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(out.parent_path()), {}), 1)
      << "no temporary file left beside it";
  auto english = store->notes_csv(Lang::en);
  ASSERT_TRUE(english.ok());
  EXPECT_NE(english->find(",Reliable Feeder,"), std::string::npos) << *english;
  env.unset("TZ");
  tzset();
}

// Regression: --export replaced a file the player had marked read-only.
TEST_F(StoreTest, ExportRefusesAReadOnlyFile) {
  const fs::path out = testing::put_file(tmp / "kept.csv", "mine");
  fs::permissions(out, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(write_csv_file(out, "new"), Status::invalid(out.string()));
  EXPECT_EQ(bytes_of(out), "mine");
  fs::permissions(out, fs::perms::owner_all);  // so the folder can go
  // A file that cannot be made is said as one.
  const fs::path blocked = tmp / "kept.csv" / "x.csv";
  EXPECT_EQ(write_csv_file(blocked, "new"), Status::io_error(blocked.string()));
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

TEST_F(StoreTest, AFileFromANewerVersionIsRefusedAndLeftAlone) {
  ASSERT_TRUE(store->record_game(game_of(1, T0, BLUE, RED)).ok());
  store.reset();
  {
    sql::Connection db;
    ASSERT_TRUE(db.open(file).ok());
    ASSERT_TRUE(db.exec("PRAGMA user_version = 99").ok());
  }
  const std::string before = bytes_of(file);
  store = open();
  // The facts the views word: the file, and the version it has.
  const Status st = store->status();
  EXPECT_EQ(st, Status::too_new(file.string(), "99"));
  EXPECT_EQ(store->record_game(game_of(2, T0, BLUE, RED)), st);
  EXPECT_EQ(store->met_before({"p-foe"}, "p-me").error(), st);
  EXPECT_EQ(store->notes_csv(Lang::zh).error(), st);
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
    ASSERT_TRUE(store->status().ok()) << store->status().message();
    EXPECT_EQ(store->notices(),
              (std::vector<MemoryNotice>{
                  {MemoryNotice::What::damaged_moved, "players.db.corrupt-20251206-054640"}}));
    EXPECT_EQ(bytes_of(fs::path(file) += ".corrupt-20251206-054640"), damaged);
    ASSERT_TRUE(store->record_game(game_of(1000, T0, BLUE, RED)).ok());
    EXPECT_EQ(met("p-foe").games, 1);
  }
}

// The folder the store fell back to is told first, before any repair.
TEST_F(StoreTest, AStoreOutsideTheUsualFolderSaysSo) {
  store.reset();
  store = std::make_unique<PlayerStore>(file, StoreOptions{.usual_folder = tmp / "usual"});
  EXPECT_EQ(store->notices(), (std::vector<MemoryNotice>{{MemoryNotice::What::other_folder,
                                                          file.parent_path(), tmp / "usual"}}));
}

TEST_F(StoreTest, AFolderThatCannotBeMadeLeavesTheStoreUnavailable) {
  store.reset();
  testing::put_file(tmp / "blocked", "a file where the folder would go");
  file = tmp / "blocked" / "players.db";
  store = open();
  const Status st = store->status();
  ASSERT_EQ(st, Status::not_found((tmp / "blocked").string())) << "names the folder";
  EXPECT_EQ(store->record_game(game_of(1, T0, BLUE, RED)), st);
  EXPECT_EQ(store->set_note("p-foe", {{Tag::good}, ""}), st);
  EXPECT_EQ(store->notes({"p-foe"}).error(), st);
  EXPECT_EQ(store->forget(), st);
}

// Regression: one write refused for another program's lock turned the store off for
// the program's life, with SQL in its message (the message is the file now, nothing more).
TEST_F(StoreTest, AFileLockedTooLongRefusesThatWriteOnlyAndWorksOnceReleased) {
  store = open(100);
  sql::Connection other;
  ASSERT_TRUE(other.open(file).ok());
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE").ok());
  EXPECT_EQ(store->record_game(game_of(1, T0, BLUE, RED)), Status::busy(file.string()));
  EXPECT_EQ(store->set_note("p-foe", {{Tag::good}, ""}), Status::busy(file.string()));
  EXPECT_EQ(met("p-foe").games, 0) << "reads go on under the other program's write";
  ASSERT_TRUE(other.exec("ROLLBACK").ok());
  EXPECT_TRUE(store->record_game(game_of(1, T0, BLUE, RED)).ok());
  EXPECT_TRUE(store->status().ok()) << "no longer says locked: " << store->status().message();
  EXPECT_TRUE(store->set_note("p-foe", {{Tag::good}, ""}).ok());
  EXPECT_EQ(met("p-foe").games, 1);
}

// Regression: a game that ended while another program held the store was dropped, and so
// was every later one; the trouble said stayed said.
TEST_F(StoreTest, GamesEndingWhileTheStoreIsHeldAreRecordedOnceItIsLetGo) {
  auto shared = std::make_shared<PlayerStore>(
      file, StoreOptions{.busy_timeout_ms = 50, .now_ms = [this] { return now; }, .reopen_ms = 0});
  StoreMemory memory(shared);
  sql::Connection other;
  ASSERT_TRUE(other.open(file).ok());
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE").ok());
  memory.record(game_of(1, T0, BLUE, RED));
  memory.record(game_of(2, T0 + 1, BLUE, RED));
  EXPECT_TRUE(memory.has(1)) << "held: the client is not asked again";
  const MemoryNews trouble = memory.news();
  EXPECT_FALSE(trouble.working());
  EXPECT_EQ(trouble.trouble, Status::busy(file.string()));
  ASSERT_TRUE(other.exec("ROLLBACK").ok());
  EXPECT_EQ(memory.news(), MemoryNews{}) << "taken back";
  EXPECT_TRUE(recorded(1));
  EXPECT_TRUE(recorded(2));
}

// Regression: a full disk turned the store off for good; freed space is used again.
TEST_F(StoreTest, AFullDiskRefusesWritesUntilSpaceIsFreed) {
  store.reset();
  store = open(5000, 20);  // twenty pages: the schema and some dozens of notes
  std::string text;
  for (std::size_t i = 0; i < MAX_NOTE_CHARS; ++i) text += "满";
  Status full;
  int written = 0;
  for (; written < 500; ++written) {
    full = store->set_note("p-" + std::to_string(written), {{Tag::good}, text});
    if (!full.ok()) break;
  }
  ASSERT_LT(written, 500) << "the limit was never reached";
  EXPECT_EQ(full, Status::full(file.string()));
  EXPECT_EQ(note_of("p-0")->text, text) << "what was written stays readable";
  for (int i = 0; i < written; ++i) ASSERT_TRUE(store->remove_note("p-" + std::to_string(i)).ok());
  EXPECT_TRUE(store->set_note("p-late", {{Tag::good}, text}).ok());
  EXPECT_TRUE(store->status().ok()) << store->status().message();
}

// Regression: --forget beside a running program: it kept writing to the deleted file, and
// its reads and export kept the forgotten notes.
TEST_F(StoreTest, AProgramFollowsTheFileAnotherProgramForgot) {
  ASSERT_TRUE(store->record_game(game_of(1, T0, BLUE, RED)).ok());
  ASSERT_TRUE(store->set_note("p-foe", {{Tag::toxic}, "old"}).ok());
  auto other = open();
  ASSERT_TRUE(other->forget().ok());
  EXPECT_EQ(note_of("p-foe"), std::nullopt);
  EXPECT_EQ(met("p-foe").games, 0);
  auto csv = store->notes_csv(Lang::zh);
  ASSERT_TRUE(csv.ok());
  EXPECT_EQ(csv->find("old"), std::string::npos) << *csv;
  EXPECT_EQ(store->follow(), 1u);
  // A note written now is in the file the other program sees, and stays after both close.
  ASSERT_TRUE(store->set_note("p-new", {{Tag::good}, "kept"}).ok());
  EXPECT_EQ(other->note("p-new")->value().text, "kept");
  store.reset();
  other.reset();
  store = open();
  EXPECT_EQ(note_of("p-new")->text, "kept");
  EXPECT_EQ(note_of("p-foe"), std::nullopt);
}

// Regression: a players.db-wal left without its players.db was deleted with its games, unsaid.
TEST_F(StoreTest, AJournalWithoutItsFileIsMovedAsideAndSaid) {
  ASSERT_TRUE(store->record_game(game_of(1, T0, BLUE, RED)).ok());
  const std::string journal = bytes_of(fs::path(file) += "-wal");
  ASSERT_GT(journal.size(), 0u);
  store.reset();
  fs::remove(file);
  fs::remove(fs::path(file) += "-shm");
  testing::put_file(fs::path(file) += "-wal", journal);
  store = open();
  ASSERT_TRUE(store->status().ok()) << store->status().message();
  EXPECT_EQ(store->notices(),
            (std::vector<MemoryNotice>{
                {MemoryNotice::What::journal_moved, "players.db.corrupt-20251206-054640-wal"}}));
  EXPECT_EQ(bytes_of(fs::path(file) += ".corrupt-20251206-054640-wal"), journal);
  EXPECT_FALSE(recorded(1)) << "a new, empty store";
}

#ifndef _WIN32
// Regression: a folder the store cannot write sent it elsewhere in silence; here it is
// said plainly, and an export has nothing to write rather than an empty file.
TEST_F(StoreTest, AFolderThatCannotBeWrittenIsSaidPlainly) {
  store.reset();
  file = "/proc/1/players.db";  // a folder that takes no new file, even from root
  store = open();
  ASSERT_EQ(store->status(), Status::read_only("/proc/1/players.db"));
  EXPECT_FALSE(store->notes_csv(Lang::zh).ok());
}
#endif

}  // namespace
}  // namespace qv
