// The facts the store and the session report, in each language's words: the
// memory's troubles and notices, and the requests the session refuses.
#include <gtest/gtest.h>

#include "tests/support/blanks.h"

#include <regex>
#include <set>
#include <string>

#include "analysis/memory_wording.h"
#include "analysis/memory_words.h"
#include "analysis/wording.h"
#include "client/session.h"

namespace qv {
namespace {

using Kind = Status::Kind;

// Every cause the store answers, worded as the console and the page have always said it.
TEST(MemoryWording, EachTroubleOfTheStoreReadsAsItAlwaysHas) {
  const std::string file = "/d/players.db";
  const std::pair<Status, std::string> cases[] = {
      {Status::not_found("/d"), "记忆暂不可用：无法建立文件夹 /d"},
      {Status::read_only(file),
       "记忆暂不可用：无法写入 /d/players.db（文件或文件夹只读，或无权限）"},
      {Status::full(file), "记忆暂不可用：磁盘已满，无法写入 /d/players.db"},
      {Status::busy(file), "记忆暂不可用：/d/players.db 正被其他程序占用"},
      {Status::corrupt(file), "记忆暂不可用：/d/players.db 已损坏，将移到一旁"},
      {Status::corrupt(file, "Permission denied"),
       "记忆暂不可用：/d/players.db 已损坏，且无法移到一旁（Permission denied）"},
      {Status::too_new(file, "99"),
       "记忆暂不可用：/d/players.db 由更新版本的程序建立（版本 99，本程序只认到 " +
           std::to_string(MEMORY_FILE_VERSION) + "），未作改动"},
      {Status::io_error(file), "记忆暂不可用：读写 /d/players.db 时出错"},
  };
  for (const auto& [trouble, line] : cases) {
    EXPECT_EQ(memory_trouble_text(trouble, Lang::zh), line);
    EXPECT_EQ(memory_line({trouble, {{MemoryNotice::What::damaged_moved, "x"}}}, Lang::zh), line)
        << "a trouble is said before any notice";
  }
  EXPECT_EQ(memory_trouble_text(Status::busy(file), Lang::en),
            "Memory unavailable: /d/players.db is in use by another program");
  EXPECT_EQ(memory_trouble_text(Status::busy(file), Lang::zh_tw),
            "記憶暫時無法使用：/d/players.db 正被其他程式占用");
}

TEST(MemoryWording, NoticesAreJoinedInTheOrderTheyCame) {
  const std::vector<MemoryNotice> notices = {
      {MemoryNotice::What::other_folder, "/app/data", "/home/u/.local/share/Quorvane"},
      {MemoryNotice::What::journal_moved, "players.db.corrupt-1-wal"},
      {MemoryNotice::What::damaged_moved, "players.db.corrupt-2"},
  };
  EXPECT_EQ(memory_notices_text(notices, Lang::zh),
            "无法建立文件夹 /home/u/.local/share/Quorvane，玩家记录存放在 /app/data；"
            "玩家记录的日志文件没有对应的数据库，已移到 players.db.corrupt-1-wal，并新建了一个；"
            "玩家记录文件已损坏，已移到 players.db.corrupt-2，并新建了一个");
  EXPECT_EQ(memory_line({{}, {notices[2]}}, Lang::en),
            "The player records file was damaged: it was moved to players.db.corrupt-2 and a new "
            "one made");
  EXPECT_EQ(memory_line({}, Lang::zh), "");
}

using testing::blanks;

// A translation that drops a blank ({file}, {os}) tells the player less.
TEST(MemoryWords, EveryLanguageSaysEachWithTheSameBlanks) {
  constexpr std::string_view MemoryWords::*kEveryWord[] = {
      &MemoryWords::unavailable,   &MemoryWords::no_folder,     &MemoryWords::read_only,
      &MemoryWords::full,          &MemoryWords::busy,          &MemoryWords::corrupt,
      &MemoryWords::corrupt_kept,  &MemoryWords::too_new,       &MemoryWords::io_error,
      &MemoryWords::damaged_moved, &MemoryWords::journal_moved, &MemoryWords::other_folder,
  };
  const MemoryWords& zh = memory_words(Lang::zh);
  for (Lang lang : {Lang::en, Lang::zh_tw}) {
    const MemoryWords& other = memory_words(lang);
    for (auto word : kEveryWord) {
      SCOPED_TRACE(std::string(zh.*word));
      EXPECT_FALSE((other.*word).empty());
      EXPECT_EQ(blanks(zh.*word), blanks(other.*word)) << other.*word;
    }
    EXPECT_FALSE(other.notice_sep.empty());
  }
}

TEST(RefusalWording, WhatTheSessionRefusedIsNamed) {
  using Refused = GuardError::Refused;
  EXPECT_EQ(refusal_text(GuardError(Refused::host, "example.com"), Lang::zh),
            "边界拦截：拒绝访问非本机地址 'example.com'");
  EXPECT_EQ(refusal_text(GuardError(Refused::method, "POST"), Lang::zh),
            "边界拦截：只允许 GET，收到 POST");
  EXPECT_EQ(refusal_text(GuardError(Refused::method, "POST"), Lang::en),
            "Blocked: only GET is allowed, got POST");
  EXPECT_EQ(refusal_text(GuardError(Refused::host, "10.0.0.1"), Lang::zh_tw),
            "邊界攔截：拒絕存取非本機位址 '10.0.0.1'");
}

}  // namespace
}  // namespace qv
