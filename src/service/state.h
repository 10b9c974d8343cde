#pragma once
// The data service's one document and the lock that guards it.
#include <mutex>

#include "core/json.h"

namespace qv {

// Both live for the whole process and are never destroyed: daemon threads may
// still read them while the process exits. Hold LOCK for each access to STATE.
extern Json& STATE;
extern std::mutex& LOCK;

// The document before any writer has run (no `error` key, no `premade`).
Json initial_document();

}  // namespace qv
