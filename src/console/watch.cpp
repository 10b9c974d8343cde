#include "console/watch.h"

#include <chrono>
#include <optional>

#include "analysis/entries.h"
#include "analysis/warnings.h"
#include "client/queries.h"
#include "console/rank_line.h"
#include "console/report.h"

namespace qv {

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pause after a pass, by what it found.
Clock::Duration pause_after(PassOutcome outcome) {
  switch (outcome) {
    case PassOutcome::champ_select:
      return seconds(1.0);
    case PassOutcome::in_game:
    case PassOutcome::failed:
      return seconds(2.0);
    default:
      return seconds(1.5);
  }
}

}  // namespace

void ConsoleView::no_credentials(const std::string&) {
  // Once the client was found in this run, nothing to be found means it closed.
  client_lost(false);
}

void ConsoleView::client_lost(bool answering) {
  if (lost_said_) return;
  lost_said_ = true;
  out_ << (answering ? "客户端无响应，等待它恢复…" : "客户端已关闭，等待重新启动…") << std::endl;
}

void ConsoleView::client_found(const Connection& connection) {
  // The first session is the one the start line named.
  if (found_before_)
    out_ << "[info] 已重新连接客户端（端口 " << connection.port << "）" << std::endl;
  found_before_ = true;
  lost_said_ = false;
}

void ConsoleView::dictionaries_preloaded() {
  out_ << "[ready] 已预加载字典，等待选人阶段…" << std::endl;
}

void ConsoleView::team_built(const TeamReport& report) {
  render(out_, report.team.entries, report.elapsed_s, report.other);
}

void ConsoleView::picks_changed(const TeamReport& report, const std::vector<std::size_t>& changed) {
  for (std::size_t i : changed) {
    const PlayerEntry& entry = report.team.entries[i];
    if (!entry.champ) continue;  // a hover taken back, or no history to tell of
    out_ << pick_line(entry) << '\n';
  }
  out_ << std::flush;
}

void ConsoleView::opponents_building(std::size_t opponents, std::size_t champion_selections) {
  out_ << "[诊断] playerChampionSelections " << champion_selections << " 条" << std::endl;
  out_ << "\n 进入对局，开始查询对方 " << opponents << " 人…" << std::endl;
  game_build_start_ = std::chrono::steady_clock::now();
}

void ConsoleView::hidden_named(const TeamReport& report) {
  // The teammates champion select hid, now named: the team's report once more.
  render(out_, report.team.entries, seconds_since(game_build_start_), {}, false, "队友速览");
}

void ConsoleView::opponents_built(const OpponentsReport& report) { print_opponents(report); }

void ConsoleView::opponents_again(const OpponentsReport& report) { print_opponents(report); }

void ConsoleView::print_opponents(const OpponentsReport& report) {
  render(out_, report.entries, report.elapsed_s, {}, false, "对方速览");
  std::string line = enemy_summary(report.entries);
  if (!line.empty()) {
    std::string thin(W, '-');
    out_ << "\n" << thin << "\n " << line << "\n" << thin << std::endl;
  }
}

void ConsoleView::pass_failed(const std::string& error) { out_ << "[warn] " << error << std::endl; }

void ConsoleView::memory_trouble(const std::string& line) {
  out_ << "[记忆] " << line << std::endl;
}

int watch(Connection first, Connect connect, ConnectGame game, Memory* memory, bool once,
          std::ostream& out, Clock& clock, std::stop_token stop) {
  out << (once ? "查看一次选人阶段（端口 " : "已在监听选人阶段（端口 ") << first.port
      << "，凭据来源 " << first.source << (once ? "）…" : "）。Ctrl+C 退出。") << std::endl;
  ConsoleView view(out);
  Follower follower(clock, view, std::move(connect), std::move(game),
                    {.champ_select_opponents = true, .memory = memory}, std::move(first));
  for (;;) {
    const PassOutcome outcome = follower.pass(stop);
    if (stop.stop_requested()) break;
    if (once) {
      switch (outcome) {
        case PassOutcome::champ_select:
          return 0;
        case PassOutcome::no_champ_select:
          out << "当前不在选人阶段。" << std::endl;
          return 0;
        case PassOutcome::client_lost:
        case PassOutcome::no_credentials:
          return 1;  // the view said what became of the client
        default:
          break;  // in a game: its report, then the next pass
      }
    }
    clock.sleep(pause_after(outcome), stop);
    if (stop.stop_requested()) break;
  }
  out << "\n退出。" << std::endl;
  return 0;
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
  auto entries = build_entries(lcu, members, me);
  render(out, entries, seconds_since(start), {}, true, "个人速览", Audience::self);
  return 0;
}

int do_friends(ClientApi& lcu, Memory* memory, std::ostream& out) {
  std::vector<ChampSelectMember> members = friends_members(lcu);
  if (members.empty()) {
    out << "好友列表为空。" << std::endl;
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  const Player me = get_me(lcu);
  const Dictionaries dicts = load_dicts(lcu);
  auto entries = build_entries(lcu, dicts, members, me);
  if (memory) {
    std::vector<const PlayerEntry*> seen;
    for (const PlayerEntry& e : entries) seen.push_back(&e);
    memory->recall(entries, me, seen, dicts.champions);
  }
  render(out, entries, seconds_since(start), {}, true, "好友速览", Audience::friends);
  return 0;
}

}  // namespace qv
