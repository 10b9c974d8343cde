/*
 * Answers the HTTP requests that write, delete and export the user's notes on players. A request
 * is checked first, then written to the PlayerStore, and only after that copied into the state
 * document, so the page does not show a note that failed to save. Failures come back as JSON with
 * an error text in the document's language. The work can go through a StoreWorker, and
 * follow_store brings the document up to date when the store reports a change.
 */
#include "service/notes_api.h"

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/memory_wording.h"
#include "core/json_text.h"
#include "core/lang.h"
#include "core/placeholders.h"
#include "core/url_encode.h"
#include "core/utf8.h"
#include "service/service_words.h"
#include "service/state.h"
#include "service/store_worker.h"
#include "store/notes.h"
#include "store/player_store.h"

namespace qv {
namespace {

// The placeholder has to be called x in every sentence filled here; one with another name would
// get no value.
std::string fill(std::string_view text, const std::string& x) {
  return fill_placeholders(text, {{"x", x}});
}

// Counts characters and not bytes, so a Chinese character of three UTF-8 bytes uses up one place
// of the note limit, not three.
std::size_t code_points(std::string_view text) {
  std::size_t n = 0;
  for_each_code_point(text, [&](char32_t) { ++n; });
  return n;
}

}  // namespace

// no-store keeps the browser from answering later from an old copy, since a note can change at any
// time.
HttpReply api_json(int status, const Json& body) {
  return {status,
          {{"Content-Type", "application/json; charset=utf-8"}, {"Cache-Control", "no-store"}},
          json_text(body)};
}

HttpReply api_error(int status, const std::string& why) {
  Json body = Json::object();
  body["error"] = why;
  return api_json(status, body);
}

// Puuids are UUIDs on the Chinese client and 78 characters of base64url on
// Riot's: letters, digits, '-' and '_'.
bool valid_player_id(std::string_view id) {
  // The callers decode the id first, so this judges the decoded text: a "%2F" arrives as '/' and
  // is refused.
  if (id.empty() || id.size() > 128) return false;
  for (char c : id) {
    // Spelled-out ranges do not depend on the locale and also work for bytes above 127, which can
    // be negative as char.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Falls back to Chinese if the document has no language yet or an unknown code, so an error text
// can be made at any time.
Lang api_lang(const StateStore& state) {
  const Json doc = state.document();
  return lang_from_code(doc.value("lang", "")).value_or(Lang::zh);
}

// Runs work and gives its reply to done. A standard exception from work becomes a 500 reply, so
// the request still gets an answer. done is called outside the try, so an exception of its own
// does not lead to a second reply. Without a worker all this happens before off_loop returns; with
// one, done is called from the posted job, so it must not count on the caller's thread.
void off_loop(StoreWorker* worker, std::function<HttpReply()> work,
              std::function<void(HttpReply)> done) {
  auto job = [work = std::move(work), done = std::move(done)] {
    HttpReply reply;
    try {
      reply = work();
    } catch (const std::exception&) {
      reply = api_error(500, "Internal error");
    }
    done(std::move(reply));
  };
  if (worker == nullptr) {
    job();
  } else {
    worker->post(std::move(job));
  }
}

// The worker is not owned and must live as long as run is used; null makes run do the work at
// once.
NotesApi::NotesApi(std::shared_ptr<PlayerStore> store, std::shared_ptr<StateStore> state,
                   StoreWorker* worker)
    : store_(std::move(store)), state_(std::move(state)), worker_(worker) {}

namespace {

// The entries that carry this player show what was written at once.
void show_note(StateStore& state, const std::string& id, const PlayerNote& note) {
  // Built once before the update, as the same list goes into every matching entry.
  Json tags = Json::array();
  for (Tag tag : note.tags.list()) tags.push_back(std::string(tag_id(tag)));
  state.update([&](Json& doc) {
    for (const char* side : {"team", "enemy"}) {
      if (!doc.contains(side) || !doc[side].contains("entries")) continue;
      for (Json& item : doc[side]["entries"]) {
        if (!item.is_object() || item.value("id", "") != id) continue;
        item["tags"] = tags;
        item["user_note"] = note.text;
      }
    }
  });
}

// The reply calls the text user_note, like the entries of the document, while the request body
// calls it note.
Json note_json(const std::string& id, const PlayerNote& note) {
  Json tags = Json::array();
  for (Tag tag : note.tags.list()) tags.push_back(std::string(tag_id(tag)));
  Json body = Json::object();
  body["id"] = id;
  body["tags"] = std::move(tags);
  body["user_note"] = note.text;
  return body;
}

}  // namespace

// Takes the body as the complete note: a missing key counts as empty, not as unchanged. For
// example {"note": "x"} passes a note without tags to the store. Nothing is written until every
// check has passed.
HttpReply NotesApi::set(std::string_view raw_id, std::string_view body) {
  const Lang lang = api_lang(*state_);
  const ServiceWords& w = service_words(lang);
  const std::string id = percent_decode(raw_id);
  if (!valid_player_id(id)) return api_error(400, std::string(w.bad_id));
  const std::optional<Json> parsed = parse_json(body);
  if (!parsed || !parsed->is_object()) return api_error(400, std::string(w.not_json));
  PlayerNote note;
  if (parsed->contains("tags")) {
    const Json& tags = (*parsed)["tags"];
    if (!tags.is_array()) return api_error(400, std::string(w.bad_tags));
    for (const Json& t : tags) {
      if (!t.is_string()) return api_error(400, std::string(w.bad_tags));
      const std::optional<Tag> tag = tag_from_id(t.get<std::string>());
      // The unknown tag is the sender's own text and is quoted in the reply, so its UTF-8 is
      // repaired first.
      if (!tag) return api_error(400, fill(w.unknown_tag, utf8_repair(t.get<std::string>())));
      note.tags.add(*tag);
    }
  }
  if (parsed->contains("note")) {
    const Json& text = (*parsed)["note"];
    if (!text.is_string()) return api_error(400, std::string(w.bad_note));
    note.text = text.get<std::string>();
  }
  // A note of exactly MAX_NOTE_CHARS is still accepted.
  if (code_points(note.text) > MAX_NOTE_CHARS)
    return api_error(400, fill(w.long_note, std::to_string(MAX_NOTE_CHARS)));
  if (Status saved = store_->set_note(id, note); !saved.ok()) {
    // Invalid: the store refused the note itself (not text); else it cannot be used now.
    if (saved.kind() == Status::Kind::invalid)
      return api_error(400, fill(w.not_saved, std::string(w.bad_note)));
    return api_error(503, fill(w.not_saved, memory_trouble_text(saved, lang)));
  }
  show_note(*state_, id, note);
  return api_json(200, note_json(id, note));
}

HttpReply NotesApi::remove(std::string_view raw_id) {
  const Lang lang = api_lang(*state_);
  const ServiceWords& w = service_words(lang);
  const std::string id = percent_decode(raw_id);
  if (!valid_player_id(id)) return api_error(400, std::string(w.bad_id));
  // There is no note text that could be refused here, so every failure counts as the store being
  // unusable and gives 503.
  if (Status removed = store_->remove_note(id); !removed.ok()) {
    return api_error(503, fill(w.not_saved, memory_trouble_text(removed, lang)));
  }
  // An empty note clears the tags and the text in the document, and the reply has the same shape
  // as that of set.
  show_note(*state_, id, {});
  return api_json(200, note_json(id, {}));
}

// For a HEAD request the export is still made, because Content-Length must give the size the full
// reply would have. The size is read before the text is moved into the body.
HttpReply NotesApi::csv(bool head) {
  const Lang lang = api_lang(*state_);
  Result<std::string> text = store_->notes_csv(lang);
  if (!text) {
    return api_error(503,
                     fill(service_words(lang).not_saved, memory_trouble_text(text.error(), lang)));
  }
  HttpReply reply{200,
                  {{"Content-Type", "text/csv; charset=utf-8"},
                   {"Content-Disposition", "attachment; filename=\"quorvane-notes.csv\""},
                   {"Cache-Control", "no-store"},
                   {"Content-Length", std::to_string(text->size())}},
                  {}};
  if (!head) reply.body = std::move(*text);
  return reply;
}

void NotesApi::run(std::function<HttpReply()> work, std::function<void(HttpReply)> done) {
  off_loop(worker_, std::move(work), std::move(done));
}

// Cheap when nothing has happened: the store's change number is compared with the last one seen,
// and the notes are read only if it differs.
void NotesApi::follow_store() {
  const unsigned long long now = store_->follow();
  if (now == followed_) return;
  followed_ = now;
  std::vector<std::string> ids;
  // Works on a copy. An entry that leaves the document before show_note runs matches no id there
  // and is passed over.
  const Json doc = state_->document();
  for (const char* side : {"team", "enemy"}) {
    if (!doc.contains(side) || !doc[side].is_object() || !doc[side].contains("entries")) continue;
    for (const Json& item : doc[side]["entries"]) {
      if (item.is_object() && item.contains("id") && item["id"].is_string())
        ids.push_back(item["id"].get<std::string>());
    }
  }
  auto notes = store_->notes(ids);
  if (!notes) return;
  for (const std::string& id : ids) {
    auto it = notes->find(id);
    // A player missing from the result has no note, so he gets an empty one; otherwise a deleted
    // note would stay on the page.
    show_note(*state_, id, it == notes->end() ? PlayerNote{} : it->second);
  }
}

HttpReply NotesApi::refused(int status) {
  const Lang lang = api_lang(*state_);
  const ServiceWords& w = service_words(lang);
  switch (status) {
    case 403:
      return api_error(403, std::string(w.no_header));
    case 413:
      return api_error(413, fill(w.too_large, std::to_string(NOTES_BODY_LIMIT)));
    case 415:
      return api_error(415, std::string(w.not_json_type));
    // Any status other than the three above is answered as 405, whatever number was passed in.
    default:
      return api_error(405, std::string(w.method));
  }
}

}  // namespace qv
