#include "service/state.h"

#include "analysis/memory_wording.h"
#include "core/json_text.h"
#include "core/lang.h"

namespace qv {

Json initial_document() {
  Json swap = Json::object();
  swap["before"] = 0;
  swap["after"] = 0;
  swap["n"] = 0;
  swap["moves"] = Json::array();

  Json team = Json::object();
  team["ready"] = false;
  team["n"] = 0;
  team["entries"] = Json::array();
  team["summary"] = Json::array();
  team["swap"] = std::move(swap);

  Json enemy = Json::object();
  enemy["ready"] = false;
  enemy["n"] = 0;
  enemy["entries"] = Json::array();
  enemy["summary"] = Json::array();

  Json doc = Json::object();
  doc["connected"] = false;
  doc["phase"] = "";
  doc["team"] = std::move(team);
  doc["enemy"] = std::move(enemy);
  doc["updated"] = "";
  doc["lang"] = lang_code(Lang::zh);  // the language of every text in the document
  doc["memory"] = "";                 // why the player store is not in use, when it is not
  // Where the client stands, as a code the page words: "looking" (no pass
  // yet), "no_install", "not_running", "not_answering", "connected".
  doc["client"] = "looking";
  doc["memory_state"] = "ok";
  return doc;
}

void put_memory(Json& doc, const MemoryNews& news, Lang lang) {
  doc["memory"] = memory_line(news, lang);
  doc["memory_state"] = news.empty() ? "ok" : news.working() ? "notice" : "off";
}

StateStore::StateStore() : document_(initial_document()) {}

void StateStore::update(const std::function<void(Json&)>& change) {
  std::lock_guard hold(mutex_);
  // Dropped first: should `change` throw halfway, the next reader serializes
  // what it left rather than being served text from before it.
  text_.reset();
  change(document_);
}

std::shared_ptr<const std::string> StateStore::text() const {
  std::lock_guard hold(mutex_);
  if (!text_) text_ = std::make_shared<const std::string>(json_text(document_));
  return text_;
}

Json StateStore::document() const {
  std::lock_guard hold(mutex_);
  return document_;
}

void StateStore::read(const std::function<void(const Json&)>& look) const {
  std::lock_guard hold(mutex_);
  look(document_);
}

}  // namespace qv
