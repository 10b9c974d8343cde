#pragma once
// The launcher window: makes sure the client's install folder can be found,
// starts the data service and offers the button that opens its page. Draws
// only through `Ui`; the service is started through a `ServiceStarter`.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/lang.h"
#include "launcher/lang_choice.h"
#include "launcher/launcher_settings.h"
#include "launcher/launcher_words.h"
#include "launcher/saved_settings.h"
#include "launcher/service_host.h"
#include "launcher/ui.h"

namespace qv {

inline constexpr std::string_view APP_NAME = "Quorvane";
inline constexpr std::string_view FONT = "Microsoft YaHei UI";

inline constexpr std::string_view BG = "#0a1428";
inline constexpr std::string_view CARD = "#0f1a2e";
inline constexpr std::string_view GOLD = "#c8aa6e";
inline constexpr std::string_view SUB = "#a09b8c";
inline constexpr std::string_view FAINT = "#5b5a56";
inline constexpr std::string_view BAD = "#e84057";

inline constexpr int kWindowWidth = 420;
inline constexpr int kWindowHeight = 520;

// The part of a screen that widgets are stacked into, top to bottom.
struct Area {
  AreaId id = kWindowArea;
  int w = 0;
  int h = 0;
  int next_y = 0;  // where the next widget's top gap starts
};

// Starts the data service, trying `lol_root` (the folder chosen in this run)
// first, its document in `lang` (absent: the client's), on `port` (absent: the
// usual one); what failed when it could not start. Called again only after a
// failure or with another language or port, which the service must then take.
using ServiceStarter = std::function<std::optional<ServiceFailure>(
    const std::optional<std::string>& lol_root, std::optional<Lang> lang, std::optional<int> port)>;
// The client's state as the running service sees it; absent while none runs.
using ClientStatusReader = std::function<std::optional<ClientStatus>()>;

// How often the running screen looks at the client's state, in ms.
inline constexpr int kClientCheckMs = 1000;
// How many ports above a taken one "another port" tries.
inline constexpr int kPortTries = 20;

class Launcher {
 public:
  // Sets the window up and schedules the start sequence 50 ms on.
  // `read_client` (may be empty) tells the running screen the client's state.
  Launcher(Ui& ui, LauncherSettings settings, ServiceStarter start_service,
           ClientStatusReader read_client = {});
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  void clear();
  Area build_shell();
  // Takes the choice for the window and the data service (started again in
  // it when it runs) and saves it in paths.json.
  void choose_lang(LangChoice choice);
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

  // The window's language.
  Lang lang() const { return window_lang(choice_, settings_.system_lang); }
  LangChoice lang_choice() const { return choice_; }
  const LauncherSettings& settings() const { return settings_; }

 private:
  enum class Screen { kNone, kRunning, kNoFolder, kBadPort, kServiceFailed };

  void show_no_folder();
  void show_bad_port();
  void show_service_failed();
  void open_page();
  // Starts the service on the first free port above the one taken and
  // remembers it in paths.json.
  void use_other_port();
  // Redraws the running screen when the client's state changed; every
  // kClientCheckMs on the window's timer.
  void check_client();
  void say_dialog_buttons();
  const LauncherWords& words() const { return launcher_words(lang()); }
  // Starts the service (again), in the language chosen; false and the failure
  // screen when it did not start.
  bool run_service();
  // The failure's two lines in the window's language.
  std::string failure_what() const;
  std::string failure_advice() const;
  // Writes paths.json; the reason when it could not be written.
  std::optional<std::string> save_settings(const SavedSettings& saved);
  void text_line(Area& parent, const std::string& text, std::string_view colour, TextStyle style,
                 int gap_above, int gap_below);

  Ui& ui_;
  LauncherSettings settings_;
  ServiceStarter start_service_;
  ClientStatusReader read_client_;
  std::optional<ClientStatus> shown_client_;  // as the running screen shows it
  bool checking_client_ = false;              // the timer runs
  std::optional<int> picked_port_;            // picked in this run
  LangChoice choice_;
  bool service_running_ = false;
  std::optional<ServiceFailure> service_failure_;
  std::optional<std::string> chosen_root_;  // picked in this run
  enum class PageOpened { kNotYet, kOpened, kFailed } page_ = PageOpened::kNotYet;
  Screen screen_ = Screen::kNone;
  bool last_save_failed_ = false;
};

}  // namespace qv
