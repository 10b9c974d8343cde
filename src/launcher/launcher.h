#pragma once
// The launcher window: makes sure the client's install folder can be found,
// starts the data service and offers the button that opens its page. Draws
// only through `Ui`; the service is started through a `ServiceStarter`.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/launcher_settings.h"
#include "launcher/service_host.h"
#include "launcher/ui.h"

namespace qv {

inline constexpr std::string_view APP_NAME = "Quorvane";
inline constexpr std::string_view DEFAULT_LANG = "zh";
inline constexpr std::string_view FONT = "Microsoft YaHei UI";

inline constexpr std::string_view BG = "#0a1428";
inline constexpr std::string_view CARD = "#0f1a2e";
inline constexpr std::string_view GOLD = "#c8aa6e";
inline constexpr std::string_view SUB = "#a09b8c";
inline constexpr std::string_view FAINT = "#5b5a56";
inline constexpr std::string_view BAD = "#e84057";

inline constexpr int kWindowWidth = 420;
inline constexpr int kWindowHeight = 520;

// Language code -> text key -> text.
struct LanguageTexts {
  std::string_view lang;
  std::array<std::pair<std::string_view, std::string_view>, 4> texts;
};
inline constexpr std::array<LanguageTexts, 3> I18N = {{
    {"zh",
     {{{"title", "Quorvane"},
       {"running", "运行中"},
       {"open_again", "数据界面已在浏览器中打开"},
       {"continue", "进入"}}}},
    {"en",
     {{{"title", "Quorvane"},
       {"running", "Running"},
       {"open_again", "The app is running in your browser"},
       {"continue", "Continue"}}}},
    {"ko",
     {{{"title", "Quorvane"},
       {"running", "실행 중"},
       {"open_again", "브라우저에서 실행 중입니다"},
       {"continue", "시작"}}}},
}};

// The part of a screen that widgets are stacked into, top to bottom.
struct Area {
  AreaId id = kWindowArea;
  int w = 0;
  int h = 0;
  int next_y = 0;  // where the next widget's top gap starts
};

// Starts the data service, trying `lol_root` (the folder chosen in this run)
// first; what failed when it could not start. Called at most once per
// successful start.
using ServiceStarter =
    std::function<std::optional<ServiceFailure>(const std::optional<std::string>& lol_root)>;

class Launcher {
 public:
  // Sets the window up and schedules the start sequence 50 ms on.
  Launcher(Ui& ui, LauncherSettings settings, ServiceStarter start_service);
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // The text for `key` in the current language ("zh" when the language has no
  // table; the key itself when the table lacks it), with {name} placeholders
  // filled when values are given.
  std::string t(std::string_view key,
                const std::map<std::string, std::string, std::less<>>& values = {}) const;

  void clear();
  Area build_shell();
  void switch_lang(const std::string& code);
  void redraw();

  void button(Area& parent, const std::string& text, std::function<void()> action,
              bool primary = true);
  void link(Area& parent, const std::string& text, std::function<void()> action);
  void msg(Area& parent, const std::string& text, std::string_view colour = BAD);

  static bool lol_marker(const std::string& folder);
  bool game_found() const;
  bool choose_lol_root();
  bool ensure_game_path();

  void start_data();
  void show_running();
  void on_change_path();
  void on_close();

  const std::string& lang() const { return lang_; }
  const LauncherSettings& settings() const { return settings_; }

 private:
  enum class Screen { kNone, kRunning, kNoFolder, kBadPort, kServiceFailed };

  void show_no_folder();
  void show_bad_port();
  void show_service_failed();
  void open_page();
  // Writes paths.json; the reason when it could not be written.
  std::optional<std::string> save_lol_root(const std::string& folder);
  void text_line(Area& parent, const std::string& text, std::string_view colour, TextStyle style,
                 int gap_above, int gap_below);

  Ui& ui_;
  LauncherSettings settings_;
  ServiceStarter start_service_;
  std::string lang_{DEFAULT_LANG};
  bool service_running_ = false;
  std::optional<ServiceFailure> service_failure_;
  std::optional<std::string> chosen_root_;  // picked in this run
  enum class PageOpened { kNotYet, kOpened, kFailed } page_ = PageOpened::kNotYet;
  Screen screen_ = Screen::kNone;
  bool last_save_failed_ = false;
};

}  // namespace qv
