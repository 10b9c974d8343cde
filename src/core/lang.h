#pragma once

namespace qv {

// The language every text a player reads is in: the client's own, Chinese
// unless the client speaks another.
enum class Lang { zh, en };

}  // namespace qv
