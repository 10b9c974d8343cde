#pragma once
// The data service's one document: owned, guarded, and kept as text.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "analysis/memory.h"
#include "core/json.h"
#include "core/lang.h"

namespace qv {

// The document before any writer has run (no `error` key, no `premade`).
Json initial_document();

// What the memory said: its line in `memory`, worded in `lang`, and, as a
// code, `memory_state`: "ok", "off" (it cannot work now; the line says why)
// or "notice" (it works; the line says what the player should know).
void put_memory(Json& doc, const MemoryNews& news, Lang lang);

// Holds the state document. Writers change it under the lock; the text is
// serialized at most once per change, by the first reader after it, and
// readers take it as a shared immutable string. The poller changes the
// document every pass while mostly nobody reads it: a change costs no
// serializing until someone asks.
class StateStore {
 public:
  StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  // Applies `change` to the document in one hold of the lock.
  void update(const std::function<void(Json&)>& change);
  // The document's text as of the last change (serialized now if nobody has
  // asked since that change).
  std::shared_ptr<const std::string> text() const;
  // A copy of the document.
  Json document() const;
  // Lets `look` read the document in one hold of the lock, without a copy.
  void read(const std::function<void(const Json&)>& look) const;

 private:
  mutable std::mutex mutex_;
  Json document_;
  // Empty until asked for after a change.
  mutable std::shared_ptr<const std::string> text_;
};

}  // namespace qv
