#pragma once
// The launcher window: makes sure the client's install folder can be found,
// starts the data service on a background thread and offers the button that
// opens its page. Draws only through `Ui`.
#include <functional>
#include <map>
#include <string>

#include "launcher/launcher_settings.h"
#include "launcher/ui.h"

namespace qv {

inline const std::string APP_NAME = "Quorvane";
inline const std::string DEFAULT_LANG = "zh";
inline const std::string FONT = "Microsoft YaHei UI";

inline const std::string BG = "#0a1428";
inline const std::string CARD = "#0f1a2e";
inline const std::string GOLD = "#c8aa6e";
inline const std::string SUB = "#a09b8c";
inline const std::string FAINT = "#5b5a56";
inline const std::string BAD = "#e84057";

inline constexpr int kWindowWidth = 420;
inline constexpr int kWindowHeight = 520;

// Language code -> text key -> text.
extern const std::map<std::string, std::map<std::string, std::string>> I18N;

// The part of a screen that widgets are stacked into, top to bottom.
struct Area {
  AreaId id = kWindowArea;
  int w = 0;
  int h = 0;
  int next_y = 0;  // where the next widget's top gap starts
};

// Starts the data service on `port` in a thread that does not keep the process
// alive. The launcher calls it at most once.
using ServiceStarter = std::function<void(int port)>;

// The real starter: a detached thread running _run_data with server_main.
void start_data_thread(int port);

class Launcher {
 public:
  // Sets the window up and schedules the start sequence 50 ms on.
  Launcher(Ui& ui, LauncherSettings settings, ServiceStarter start_service = start_data_thread);
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // The text for `key` in the current language ("zh" when the language has no
  // table; the key itself when the table lacks it), with {name} placeholders
  // filled when values are given.
  std::string t(const std::string& key,
                const std::map<std::string, std::string>& values = {}) const;

  void clear();
  Area build_shell();
  void switch_lang(const std::string& code);
  void redraw();

  void button(Area& parent, const std::string& text, std::function<void()> action,
              bool primary = true);
  void link(Area& parent, const std::string& text, std::function<void()> action);
  void msg(Area& parent, const std::string& text, const std::string& colour = BAD);

  static bool _lol_marker(const std::string& folder);
  bool _game_found() const;
  bool choose_lol_root();
  bool ensure_game_path();

  void start_data();
  // Body of the data-service thread: runs `entry` with the service's port and
  // reports a failure of it on standard output.
  static void _run_data(int port, const std::function<int(int)>& entry);
  void show_running();
  void on_change_path();
  void on_close();

  const std::string& lang() const { return lang_; }
  const LauncherSettings& settings() const { return settings_; }

 private:
  enum class Screen { kNone, kRunning, kNoFolder, kBadPort };

  void show_no_folder();
  void show_bad_port();
  // Writes paths.json; false when the settings folder could not be made.
  bool save_lol_root(const std::string& folder);
  void text_line(Area& parent, const std::string& text, const std::string& colour, TextStyle style,
                 int gap_above, int gap_below);

  Ui& ui_;
  LauncherSettings settings_;
  ServiceStarter start_service_;
  std::string lang_ = DEFAULT_LANG;
  bool data_thread_ = false;
  Screen screen_ = Screen::kNone;
  bool last_save_failed_ = false;
};

}  // namespace qv
