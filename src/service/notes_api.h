#pragma once
// The page's one way to write: the tags and note the player keeps on another
// player. A write goes to the player store and into the state document at
// once, so the card shows it with the next poll.
//
//   POST   /api/notes/{id}   body {"tags": ["good", ...], "note": "..."}: set
//                            (no tags and an empty note remove them)
//   DELETE /api/notes/{id}   remove
//   GET    /api/notes.csv    every note, for a spreadsheet
//
// {id} is the player's puuid as the document's entries carry it. A write
// must say `X-Quorvane: write` (a page of another site cannot send that
// header without asking first, and the service never says yes) and POST must
// send `Content-Type: application/json`; the HTTP side checks both, and the
// Host and Origin rules of every API request, before it gets here. A refused
// write answers {"error": "..."} in the document's language.
//
// With a StoreWorker every call runs on its thread (run()), never on the
// HTTP event loop: a save that waits for another program's lock holds up
// only its own answer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/lang.h"
#include "service/static_files.h"

namespace qv {

class PlayerStore;
class StateStore;
class StoreWorker;

// What the store's APIs (notes, games met) share: the ids they take (a
// puuid: letters, digits, '-' and '_'), their JSON answers, the language of
// their words (the document's), and running a call off the HTTP loop.
bool valid_player_id(std::string_view id);
HttpReply api_json(int status, const Json& body);
HttpReply api_error(int status, const std::string& why);
Lang api_lang(const StateStore& state);
// `work` on the worker's thread (the caller's without one), its reply handed
// to `done` there; a failure inside `work` answers 500.
void off_loop(StoreWorker* worker, std::function<HttpReply()> work,
              std::function<void(HttpReply)> done);

// The largest body a write may send; more gets 413 unread.
inline constexpr std::size_t NOTES_BODY_LIMIT = 4096;
inline constexpr std::string_view NOTES_PATH = "/api/notes/";
inline constexpr std::string_view NOTES_CSV_PATH = "/api/notes.csv";
// The header a write must carry, and its value.
inline constexpr std::string_view WRITE_HEADER = "X-Quorvane";
inline constexpr std::string_view WRITE_VALUE = "write";

class NotesApi {
 public:
  // Without `worker` (tests, tools) run() works on the caller's thread.
  NotesApi(std::shared_ptr<PlayerStore> store, std::shared_ptr<StateStore> state,
           StoreWorker* worker = nullptr);

  // `work` (any of the calls below) on the worker's thread, its reply handed
  // to `done` there; a failure inside `work` answers 500.
  void run(std::function<HttpReply()> work, std::function<void(HttpReply)> done);
  // When the store has followed its file to a new one (forgotten or replaced
  // by another program), the document's cards show the notes of the new one.
  // On the worker's thread, now and then.
  void follow_store();

  // `id` as it stands in the path (percent-encoded).
  HttpReply set(std::string_view id, std::string_view body);
  HttpReply remove(std::string_view id);
  HttpReply csv(bool head);
  // A write refused before it got here: 403 without the write header, 413
  // for a body too large, 415 for another content type, 405 for a method.
  HttpReply refused(int status);

 private:
  std::shared_ptr<PlayerStore> store_;
  std::shared_ptr<StateStore> state_;
  StoreWorker* worker_;
  unsigned long long followed_ = 0;  // the store's follow() when last looked at
};

}  // namespace qv
