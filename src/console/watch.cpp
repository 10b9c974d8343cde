#include "console/watch.h"

#include <chrono>
#include <optional>
#include <thread>

#include "analysis/dictionaries.h"
#include "analysis/entries.h"
#include "analysis/game_entries.h"
#include "analysis/warnings.h"
#include "client/lineup.h"
#include "client/phase_tracker.h"
#include "client/queries.h"
#include "client/readers.h"
#include "client/session.h"
#include "console/report.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "platform/console.h"

namespace qv {

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Clock::TimePoint ConsoleClock::now() { return std::chrono::steady_clock::now(); }

void ConsoleClock::sleep(Duration d) {
  if (!platform::sleep_unless_interrupted(d)) throw Interrupted{};
}

void check_interrupt() {
  if (platform::interrupt_requested()) throw Interrupted{};
}

bool show_enemies(ClientApi& lcu, ClientApi* game, std::ostream& out, BuiltTeam* team) {
  auto [status, body] = lcu.get("/lol-gameflow/v1/session", 15);
  GameSession session = status == 200 ? game_session_from_body(body) : GameSession{};
  Player me = get_me(lcu);
  GameSides sides;
  if (game != nullptr && session.team_one.empty() && session.team_two.empty()) {
    // Riot's servers name nobody in the game session once the game has
    // started; the game's own list does, once it has loaded. The own side is
    // looked up only when champion select hid some of it.
    const bool hid = team != nullptr && team->has_hidden();
    sides = sides_from_game(lcu, *game, hid ? LookUp::both_sides : LookUp::opponents);
    if (sides.own.empty()) return false;
  } else {
    // Until the game names its teams and the player, which side is the other
    // is not known yet: a later pass asks again.
    if (!side_known(session, me)) return false;
    sides = sides_of(session, me);
  }
  std::vector<ChampSelectMember>& opponents = sides.opponents;
  // The other side lists nobody yet, or never will (the practice tool, a
  // custom game against nobody): a later pass asks again, as the data
  // service's poller does. Names the client hides are listed, without ids.
  if (opponents.empty()) return false;
  out << "[诊断] playerChampionSelections " << session.champion_selections << " 条" << std::endl;
  out << "\n 进入对局，开始查询对方 " << opponents.size() << " 人…" << std::endl;
  auto start = std::chrono::steady_clock::now();
  std::vector<ChampSelectMember> named =
      team != nullptr ? named_in_game(*team, sides.own, me) : std::vector<ChampSelectMember>{};
  GameEntries built = build_game_entries(lcu, named, opponents, me, session.queue_id);
  check_interrupt();
  // The teammates champion select hid, now named: the team's report once more.
  if (team != nullptr && fill_hidden(team->entries, std::move(built.teammates)) > 0)
    render(out, team->entries, seconds_since(start), {}, false, "队友速览");
  const std::vector<PlayerEntry>& entries = built.opponents;
  render(out, entries, seconds_since(start), {}, false, "对方速览");
  std::string line = enemy_summary(entries);
  if (!line.empty()) {
    std::string thin(W, '-');
    out << "\n" << thin << "\n " << line << "\n" << thin << std::endl;
  }
  return true;
}

int watch(LCU& lcu, ClientApi* game, bool once, std::ostream& out, Clock& clock) {
  out << "已在监听选人阶段（端口 " << lcu.port << "，凭据来源 " << lcu.src << "）。Ctrl+C 退出。"
      << std::endl;
  PhaseTracker tracker;
  std::optional<BuiltTeam> built;  // the last champion select's team, for the game that follows
  bool preloaded = false;
  try {
    for (;;) {
      try {
        check_interrupt();
        lcu.ensure_alive(out);
        std::string phase = current_phase(lcu);
        if (phase == "ReadyCheck" && !preloaded) {
          load_dicts(lcu);
          preloaded = true;
          out << "[ready] 已预加载字典，等待选人阶段…" << std::endl;
        }
        if (PhaseTracker::in_game(phase)) {
          if (!tracker.game_reported() && show_enemies(lcu, game, out, built ? &*built : nullptr)) {
            tracker.mark_game_reported();
          }
          clock.sleep(seconds(2.0));
          continue;
        }
        tracker.leave_game();
        LineUp lineup = session_members(lcu);
        if (!lineup.in_session) {
          if (once) {
            out << "当前不在选人阶段。" << std::endl;
            return 0;
          }
          tracker.forget_lineup();
          clock.sleep(seconds(1.5));
          continue;
        }
        LineupSignature sig = lineup_signature(lineup.own);
        if (tracker.lineup_changed(sig)) {
          tracker.remember_lineup(settle_lineup(lcu, clock, lineup));
          auto start = std::chrono::steady_clock::now();
          auto team = build_entries(lcu, lineup.own, get_me(lcu), {.queue_id = lineup.queue_id});
          auto opponents = build_entries(lcu, lineup.other, get_me(lcu),
                                         {.queue_id = lineup.queue_id, .warn = false});
          check_interrupt();
          render(out, team, seconds_since(start), opponents);
          built = BuiltTeam{lineup.own, std::move(team)};
        }
        if (once) return 0;
        clock.sleep(seconds(1.0));
      } catch (const std::exception& e) {
        out << "[warn] " << e.what() << std::endl;
        clock.sleep(seconds(2.0));
      }
    }
  } catch (const Interrupted&) {
    out << "\n退出。" << std::endl;
    return 0;
  }
}

int do_self(ClientApi& lcu, std::ostream& out) {
  Player me = get_me(lcu);
  if (me.puuid.empty()) {
    out << "未登录，无法查询。" << std::endl;
    return 2;
  }
  out << "账号: " << player_name(me) << "  Lv." << (me.level ? std::to_string(*me.level) : "?")
      << std::endl;
  auto start = std::chrono::steady_clock::now();
  std::vector<ChampSelectMember> members = {ChampSelectMember{.player = me}};
  auto entries = build_entries(lcu, members, get_me(lcu));
  check_interrupt();
  render(out, entries, seconds_since(start), {}, true, "个人速览", Audience::self);
  return 0;
}

int do_friends(ClientApi& lcu, std::ostream& out) {
  std::vector<ChampSelectMember> members = friends_members(lcu);
  if (members.empty()) {
    out << "好友列表为空。" << std::endl;
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  auto entries = build_entries(lcu, members, get_me(lcu));
  check_interrupt();
  render(out, entries, seconds_since(start), {}, true, "好友速览", Audience::friends);
  return 0;
}

}  // namespace qv
