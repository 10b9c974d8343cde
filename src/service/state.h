#pragma once
// The data service's one document: owned, guarded, and kept as text.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/json.h"

namespace qv {

// The document before any writer has run (no `error` key, no `premade`).
Json initial_document();

// Holds the state document. Writers change it under the lock and the text is
// serialized once per change, by the writer; readers take the current text as
// a shared immutable string, so serving a request never serializes.
class StateStore {
 public:
  StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  // Applies `change` to the document in one hold of the lock, then refreshes the text.
  void update(const std::function<void(Json&)>& change);
  // The document's text as of the last change.
  std::shared_ptr<const std::string> text() const;
  // A copy of the document.
  Json document() const;

 private:
  mutable std::mutex mutex_;
  Json document_;
  std::shared_ptr<const std::string> text_;
};

}  // namespace qv
