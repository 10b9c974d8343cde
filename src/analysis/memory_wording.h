#pragma once
// The memory's facts in the player's words: the store's trouble and the
// notices of a store that works, from the memory's word table.
#include <string>
#include <vector>

#include "analysis/memory.h"
#include "core/lang.h"
#include "core/status.h"

namespace qv {

// Why the memory cannot be used, from the status the store answered (its
// file in the message): "记忆暂不可用：磁盘已满，无法写入 …/players.db".
std::string memory_trouble_text(const Status& trouble, Lang lang);
// The notices, joined: "玩家记录文件已损坏，已移到 players.db.corrupt-…，并新建了一个".
std::string memory_notices_text(const std::vector<MemoryNotice>& notices, Lang lang);
// The one line of the memory's news: its trouble, else its notices; "" when
// it has nothing to say.
std::string memory_line(const MemoryNews& news, Lang lang);

}  // namespace qv
