/*
 * Drives the launcher window from folder check to running service, one screen at a time.
 * start_data() is the main path: it stops at the bad-port or no-folder screen, else starts the
 * service through run_service() and shows the running screen. Each show_ method records its screen
 * in screen_ and rebuilds the window through build_shell(), so redraw() can repeat the current
 * screen after a language or page change. Text is looked up through words() at drawing time, which
 * is why choice_ must be set before anything is drawn. Settings are saved by reading paths.json
 * again and changing only the fields concerned.
 */
#include "launcher/launcher.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include "client/install_dirs.h"
#include "core/placeholders.h"
#include "launcher/folder_form.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "service/http_server.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// Text on a primary button's GOLD fill; the other buttons use SUB on CARD.
constexpr const char* kPrimaryText = "#0a1428";

// The choice's labels: each language in its own words.
std::string_view choice_label(LangChoice choice, const LauncherWords& words) {
  // `words` serves only the automatic label; a language is named from its own table, whatever the
  // window's language is.
  return choice.lang ? launcher_words(*choice.lang).lang_name : words.lang_auto;
}

// The shell's and the widgets' spacing, in px.
constexpr int kHeaderSide = 18;
constexpr int kHeaderTop = 14;
constexpr int kLangPadX = 6;
constexpr int kTitleTop = 18;
constexpr int kBodySide = 26;
constexpr int kBodyTop = 18;
constexpr int kButtonPadY = 9;
constexpr int kButtonGap = 14;
constexpr int kLinkGap = 12;
constexpr int kMsgGap = 10;
// Narrower than the body, which is 420 - 2 * 26 = 368 px wide, so a wrapped message keeps 14 px
// free on each side.
constexpr int kMsgWrap = 340;

// The last value is the wrap width: 0 in all of these, while msg() builds its own style with
// kMsgWrap.
constexpr TextStyle kSmall{9, false, 0};
constexpr TextStyle kButtonStyle{10, true, 0};
constexpr TextStyle kHeading{13, true, 0};
constexpr TextStyle kClientStyle{10, false, 0};
constexpr TextStyle kTitle{15, true, 0};

// The system's own message is in the ANSI code page on Windows, not UTF-8:
// the common causes get our words, the rest their number.
std::string reason_text(const std::error_code& ec, const LauncherWords& w) {
  // Compared with std::errc conditions rather than raw numbers, so the platform's own codes map
  // onto them.
  if (ec == std::errc::permission_denied) return std::string(w.no_permission);
  if (ec == std::errc::not_a_directory || ec == std::errc::file_exists) {
    return std::string(w.file_in_the_way);
  }
  if (ec == std::errc::read_only_file_system) return std::string(w.read_only);
  // An error without words of its own gives its number, so a value of 28 fills "n" with 28; a
  // clear code means that no cause is known.
  return ec ? fill_placeholders(w.error_number, {{"n", std::to_string(ec.value())}})
            : std::string(w.unknown_reason);
}

std::string fill(std::string_view text, const std::string& name, const std::string& value) {
  return fill_placeholders(text, {{name, value}});
}

LabelLook label_look(std::string text, Rect rect, std::string_view fg, TextStyle style,
                     std::function<void()> on_press = nullptr) {
  LabelLook look;
  look.text = std::move(text);
  look.rect = rect;
  look.fg = fg;
  look.bg = BG;
  look.style = style;
  // Must be read before the move below, which leaves on_press in an unspecified state.
  look.hand_cursor = static_cast<bool>(on_press);  // everything pressable shows the hand
  look.on_press = std::move(on_press);
  return look;
}

}  // namespace

// choice_ is read from settings_, not from the parameter, which has been moved from by then; this
// relies on settings_ being declared before choice_. The callbacks given to the window hold
// `this`, so the launcher must stay alive while the window's loop runs.
Launcher::Launcher(Ui& ui, LauncherSettings settings, ServiceStarter start_service,
                   ClientStatusReader read_client)
    : ui_(ui),
      settings_(std::move(settings)),
      start_service_(std::move(start_service)),
      read_client_(std::move(read_client)),
      choice_(settings_.lang) {
  ui_.create_window(std::string(APP_NAME), kWindowWidth, kWindowHeight, std::string(BG),
                    std::string(FONT), [this] { on_close(); });
  say_dialog_buttons();
  ui_.after(50, [this] { start_data(); });
}

// The dialog buttons' words are handed over once and not per dialog, so this has to run again
// whenever the language changes.
void Launcher::say_dialog_buttons() {
  const LauncherWords& w = words();
  ui_.dialog_buttons({std::string(w.ok), std::string(w.cancel), std::string(w.retry)});
}

void Launcher::clear() { ui_.clear(); }

// Clears the window, draws the header and returns an empty body whose next_y is 0. Areas and
// labels of the previous screen are gone after this call, so each screen starts with it and stacks
// its widgets into the returned area.
Area Launcher::build_shell() {
  clear();
  const int header_w = kWindowWidth - 2 * kHeaderSide;
  const std::string title(APP_NAME);
  const TextSize title_size = ui_.measure(title, kTitle);
  const int header_h = kTitleTop + title_size.h;
  AreaId header =
      ui_.add_area(kWindowArea, {kHeaderSide, kHeaderTop, header_w, header_h}, std::string(BG));

  // The language choice on the title's line; the current one is brighter and
  // takes no press.
  int title_left = 0;
  for (const LangChoice choice : lang_choices()) {
    const std::string label(choice_label(choice, words()));
    const TextSize size = ui_.measure(label, kSmall);
    // Centres the small label on the title's line: with a title 28 px high and a label of 16, y is
    // 18 + 6 = 24.
    const int y = kTitleTop + (title_size.h - size.h) / 2;
    const bool current = choice == choice_;
    std::function<void()> press;
    // The current language keeps an empty press, from which label_look() also leaves the hand
    // cursor off.
    if (!current) press = [this, choice] { choose_lang(choice); };
    ui_.add_label(header, label_look(label, {title_left, y, size.w + 2 * kLangPadX, size.h},
                                     current ? SUB : FAINT, kSmall, std::move(press)));
    title_left += size.w + 2 * kLangPadX;
  }
  // Centres the title in what the languages leave free, not in the whole header: with 384 px of
  // header, 150 taken and a title of 100, x is 150 + (234 - 100) / 2 = 217.
  const int title_x = title_left + (header_w - title_left - title_size.w) / 2;
  ui_.add_label(header,
                label_look(title, {title_x, kTitleTop, title_size.w, title_size.h}, GOLD, kTitle));

  const int body_y = kHeaderTop + header_h + kBodyTop;
  const int body_w = kWindowWidth - 2 * kBodySide;
  const int body_h = std::max(0, kWindowHeight - body_y);
  AreaId body = ui_.add_area(kWindowArea, {kBodySide, body_y, body_w, body_h}, std::string(BG));
  return Area{body, body_w, body_h, 0};
}

// Applies the choice in a fixed order: choice_ first, since words() and service_lang() depend on
// it, then the file, the service and the screen. A failed save is reported but does not undo the
// choice, which then holds for this run.
void Launcher::choose_lang(LangChoice choice) {
  if (choice == choice_) return;
  choice_ = choice;
  say_dialog_buttons();
  // Read afresh so that the saved folder and port survive; only the language is replaced.
  SavedSettings saved = read_saved_settings(settings_.settings_dir / "paths.json");
  saved.lang = choice_;
  if (auto reason = save_settings(saved)) {
    ui_.info_box(std::string(words().save_failed_title),
                 *reason + "\n\n" + std::string(words().lang_this_run_only));
  }
  // The running service's document takes the new language too.
  if (service_running_ && !run_service()) return;
  // Reached only when no restart was needed or it succeeded; after a failed one run_service() has
  // already drawn the failure screen.
  redraw();
}

void Launcher::redraw() {
  switch (screen_) {
    case Screen::kRunning:
      show_running();
      break;
    case Screen::kNoFolder:
      show_no_folder();
      break;
    case Screen::kBadPort:
      show_bad_port();
      break;
    case Screen::kServiceFailed:
      show_service_failed();
      break;
    case Screen::kNone:
      break;
  }
}

// Stacks a button as wide as the area. next_y moves on by the gap and the height: text 16 px high
// gives 16 + 2 * 9 = 34, so the next widget starts 48 px further down.
void Launcher::button(Area& parent, const std::string& text, std::function<void()> action,
                      bool primary) {
  const TextSize size = ui_.measure(text, kButtonStyle);
  const int h = size.h + 2 * kButtonPadY;
  parent.next_y += kButtonGap;
  LabelLook look =
      label_look(text, {0, parent.next_y, parent.w, h},
                 primary ? std::string_view(kPrimaryText) : SUB, kButtonStyle, std::move(action));
  look.bg = primary ? GOLD : CARD;
  ui_.add_label(parent.id, std::move(look));
  parent.next_y += h;
}

// Unlike a button, the pressable part is only as wide as the text, centred in the area.
void Launcher::link(Area& parent, const std::string& text, std::function<void()> action) {
  const TextSize size = ui_.measure(text, kSmall);
  parent.next_y += kLinkGap;
  ui_.add_label(parent.id,
                label_look(text, {(parent.w - size.w) / 2, parent.next_y, size.w, size.h}, FAINT,
                           kSmall, std::move(action)));
  parent.next_y += size.h;
}

void Launcher::msg(Area& parent, const std::string& text, std::string_view colour) {
  // Measured and drawn with the same wrapping style, because the height depends on how many lines
  // the text breaks into.
  const TextStyle style{kSmall.size, false, kMsgWrap};
  const TextSize size = ui_.measure(text, style);
  parent.next_y += kMsgGap;
  LabelLook look = label_look(text, {0, parent.next_y, parent.w, size.h}, colour, style);
  look.align = TextAlign::kBlockCenter;
  ui_.add_label(parent.id, std::move(look));
  parent.next_y += size.h;
}

// Centres one unwrapped line; the caller sets both gaps, whereas the other widgets have a fixed
// gap above and none below.
void Launcher::text_line(Area& parent, const std::string& text, std::string_view colour,
                         TextStyle style, int gap_above, int gap_below) {
  const TextSize size = ui_.measure(text, style);
  parent.next_y += gap_above;
  ui_.add_label(
      parent.id,
      label_look(text, {(parent.w - size.w) / 2, parent.next_y, size.w, size.h}, colour, style));
  parent.next_y += size.h + gap_below;
}

bool Launcher::lol_marker(const std::string& folder) {
  return has_client_marker(platform::path_from_utf8(folder));
}

// True when at least one discovered root carries the client's marker. A discovery that throws
// counts as nothing found, which leads the user to the folder chooser instead of ending the
// program.
bool Launcher::game_found() const {
  try {
    auto roots = discover_roots();
    return std::any_of(roots.begin(), roots.end(),
                       [](const std::string& r) { return lol_marker(r); });
  } catch (const std::exception&) {
    return false;
  }
}

// Returns no value on success, otherwise a sentence ready for a dialog. Callers decide what the
// failure means for them and add their own line to it.
std::optional<std::string> Launcher::save_settings(const SavedSettings& saved) {
  const LauncherWords& w = words();
  std::error_code ec;
  fs::create_directories(settings_.settings_dir, ec);
  std::error_code probe;
  // The folder's existence decides, not the result of creating it. The check has its own error
  // code so that `ec` still holds the reason from create_directories().
  if (!fs::is_directory(settings_.settings_dir, probe)) {
    return fill_placeholders(
        w.no_settings_folder,
        {{"path", platform::path_to_utf8(settings_.settings_dir)}, {"why", reason_text(ec, w)}});
  }
  const fs::path file = settings_.settings_dir / "paths.json";
  if (!platform::write_file_atomic(file, saved_settings_text(saved))) {
    return fill(w.not_written, "path", platform::path_to_utf8(file));
  }
  return std::nullopt;
}

// Asks until a folder with the client's marker is picked or the user gives up; false means given
// up, with chosen_root_ untouched. True only says that a valid folder was picked: whether it was
// also saved is in last_save_failed_, which is reset on each call.
bool Launcher::choose_lol_root() {
  const LauncherWords& w = words();
  last_save_failed_ = false;
  for (;;) {
    auto picked = ui_.choose_folder(std::string(w.chooser_title));
    if (!picked || picked->empty()) return false;
    // Brought into the platform's form before the check, so the same text is tested, kept and
    // saved.
    const std::string folder = normalise_folder(*picked, platform::path_separator());
    if (lol_marker(folder)) {
      chosen_root_ = folder;
      // The saved port is kept by reading the file first; folder and language are set from this
      // run.
      SavedSettings saved = read_saved_settings(settings_.settings_dir / "paths.json");
      saved.lol_root = folder;
      saved.lang = choice_;
      if (auto reason = save_settings(saved)) {
        last_save_failed_ = true;
        // Before the service runs it takes the folder from us; once it runs it
        // only reads paths.json, so the choice is lost.
        ui_.info_box(
            std::string(w.save_failed_title),
            *reason + "\n\n" +
                std::string(service_running_ ? w.folder_not_applied : w.folder_this_run_only));
      }
      return true;
    }
    if (!ui_.retry_cancel_box(std::string(w.wrong_folder_title), std::string(w.wrong_folder_text)))
      return false;
  }
}

// Opens the chooser only when discovery finds nothing. A folder that could not be saved still
// counts, since run_service() passes chosen_root_ on directly.
bool Launcher::ensure_game_path() {
  if (game_found()) return true;
  ui_.info_box(std::string(words().not_found_title), std::string(words().not_found_text));
  return choose_lol_root();
}

// Passes on everything picked in this run, so a restart for a new language keeps the folder and
// the port. The outcome replaces service_failure_, and service_running_ follows from it; on
// failure the screen is already drawn, so callers just return.
bool Launcher::run_service() {
  service_failure_ = start_service_(chosen_root_, service_lang(choice_), picked_port_);
  service_running_ = !service_failure_;
  if (service_failure_) {
    platform::console_out() << fill(words().service_failed, "what", failure_what()) << std::endl;
    show_service_failed();
  }
  return service_running_;
}

// Runs from the window's timer at first and again from the retry and pick-again buttons, so each
// step is checked anew.
void Launcher::start_data() {
  // Checked before all else: nothing here clears the bad port, and its screen offers only to
  // close.
  if (settings_.bad_data_port) {
    platform::console_err() << fill(words().bad_port, "text", *settings_.bad_data_port)
                            << std::endl;
    show_bad_port();
    return;
  }
  if (!ensure_game_path()) {
    show_no_folder();
    return;
  }
  // A service that already runs is not started a second time.
  if (!service_running_ && !run_service()) return;
  show_running();
}

void Launcher::open_page() {
  // data_port is current here because use_other_port() updates it along with picked_port_.
  const std::string url = "http://127.0.0.1:" + std::to_string(settings_.data_port) + "/";
  // Kept in page_, so the line about the page survives later redraws.
  page_ = ui_.open_url(url) ? PageOpened::kOpened : PageOpened::kFailed;
  redraw();
}

namespace {

// The client's state in the window's words, and the colour it is said in.
std::pair<std::string_view, std::string_view> client_line(ClientStatus status,
                                                          const LauncherWords& w) {
  // There is no default case, so a compiler's switch warning can point at a new state; the return
  // below covers values outside the enumeration.
  switch (status) {
    case ClientStatus::looking:
      return {w.client_looking, SUB};
    case ClientStatus::no_install:
      return {w.client_no_install, SUB};
    case ClientStatus::not_running:
      return {w.client_not_running, SUB};
    case ClientStatus::not_answering:
      return {w.client_not_answering, SUB};
    case ClientStatus::connected:
      return {w.client_connected, GOLD};
    case ClientStatus::champ_select:
      return {w.client_champ_select, GOLD};
    case ClientStatus::in_game:
      return {w.client_in_game, GOLD};
  }
  return {w.client_looking, SUB};
}

}  // namespace

void Launcher::show_running() {
  const LauncherWords& w = words();
  screen_ = Screen::kRunning;
  Area body = build_shell();
  text_line(body, std::string(w.running), GOLD, kHeading, 20, 4);
  // Remembered as drawn, so that check_client() compares against what the user sees. Without a
  // reader or a running service the line is left out.
  shown_client_ = read_client_ ? read_client_() : std::nullopt;
  if (shown_client_) {
    const auto [text, colour] = client_line(*shown_client_, w);
    text_line(body, std::string(text), colour, kClientStyle, 8, 0);
  }
  // Says the page is open only once the browser took the address.
  if (page_ == PageOpened::kOpened) text_line(body, std::string(w.page_open), FAINT, kSmall, 14, 0);
  if (page_ == PageOpened::kFailed) {
    msg(body,
        fill(w.no_browser, "url", "http://127.0.0.1:" + std::to_string(settings_.data_port) + "/"));
  }
  button(body, std::string(w.open_page), [this] { open_page(); });
  link(body, std::string(w.change_path), [this] { on_change_path(); });
  // The timer chain is started once: checking_client_ is never reset, so redrawing this screen
  // does not add a second chain.
  if (read_client_ && !checking_client_) {
    checking_client_ = true;
    ui_.after(kClientCheckMs, [this] { check_client(); });
  }
}

// Started only when read_client_ is set, so the call needs no test of its own. Other screens skip
// the look, but the timer is always set again, so the check resumes when the running screen
// returns.
void Launcher::check_client() {
  if (screen_ == Screen::kRunning && read_client_() != shown_client_) show_running();
  ui_.after(kClientCheckMs, [this] { check_client(); });
}

void Launcher::use_other_port() {
  const ServiceFailure taken = service_failure_.value_or(ServiceFailure{});
  // Tries at most kPortTries ports and never passes 65535: after 50000 it tries 50001 to 50020,
  // after 65530 only 65531 to 65535.
  const int last = std::min(taken.port + kPortTries, 65535);
  for (int port = taken.port + 1; port <= last; ++port) {
    // Calls the starter directly, since run_service() would print and draw a failure for each port
    // that is taken.
    service_failure_ = start_service_(chosen_root_, service_lang(choice_), port);
    if (!service_failure_) {
      service_running_ = true;
      // Both are needed: picked_port_ goes to later service starts, data_port into the page's
      // address.
      picked_port_ = settings_.data_port = port;
      SavedSettings saved = read_saved_settings(settings_.settings_dir / "paths.json");
      // Saved only once the service has started on it; if saving fails, the port still holds for
      // this run.
      saved.port = port;
      if (auto reason = save_settings(saved)) {
        ui_.info_box(
            std::string(words().save_failed_title),
            *reason + "\n\n" + fill(words().port_this_run_only, "port", std::to_string(port)));
      }
      show_running();
      return;
    }
    // Only a taken port is worth trying the next one for.
    if (service_failure_->kind != ServiceFailure::Kind::not_bound) break;
  }
  // Reports the last attempt's failure, or the earlier one when there was no higher port to try.
  platform::console_out() << fill(words().service_failed, "what", failure_what()) << std::endl;
  show_service_failed();
}

// Worded anew on each call, so the failure screen follows a language change. A failed bind with a
// known address is put in the window's language; without one, the detail is given as it came.
std::string Launcher::failure_what() const {
  const ServiceFailure failure = service_failure_.value_or(ServiceFailure{});
  if (failure.kind == ServiceFailure::Kind::no_page) {
    return fill(words().no_page_what, "path", failure.detail);
  }
  if (failure.kind == ServiceFailure::Kind::not_bound && !failure.address.empty())
    return listen_failure(failure.address, failure.detail, lang());
  return failure.detail;
}

std::string Launcher::failure_advice() const {
  const ServiceFailure failure = service_failure_.value_or(ServiceFailure{});
  switch (failure.kind) {
    case ServiceFailure::Kind::bad_arguments:
      return std::string(words().bad_arguments_advice);
    case ServiceFailure::Kind::no_page:
      return std::string(words().no_page_advice);
    case ServiceFailure::Kind::not_bound:
      break;
  }
  // Only not_bound gets here, as the other kinds return their own advice.
  return fill(words().port_advice, "port", std::to_string(failure.port));
}

void Launcher::show_service_failed() {
  const LauncherWords& w = words();
  screen_ = Screen::kServiceFailed;
  Area body = build_shell();
  msg(body, fill(w.service_failed_line, "what", failure_what()));
  msg(body, failure_advice(), SUB);
  button(body, std::string(w.retry), [this] { start_data(); });
  // Another port helps only when binding failed, so the button is left out for the other kinds.
  if (service_failure_ && service_failure_->kind == ServiceFailure::Kind::not_bound)
    button(
        body, std::string(w.other_port), [this] { use_other_port(); }, false);
  link(body, std::string(w.close), [this] { on_close(); });
}

void Launcher::show_no_folder() {
  const LauncherWords& w = words();
  screen_ = Screen::kNoFolder;
  Area body = build_shell();
  msg(body, std::string(w.no_folder));
  button(body, std::string(w.pick_again), [this] { start_data(); });
  link(body, std::string(w.close), [this] { on_close(); });
}

void Launcher::show_bad_port() {
  screen_ = Screen::kBadPort;
  Area body = build_shell();
  msg(body, fill(words().bad_port, "text", settings_.bad_data_port.value_or("")));
  link(body, std::string(words().close), [this] { on_close(); });
}

void Launcher::on_change_path() {
  // choose_lol_root() returns true even when saving failed, having shown its own message then; the
  // second test keeps "saved" from following it.
  if (choose_lol_root() && !last_save_failed_) {
    ui_.info_box(std::string(words().saved_title), std::string(words().saved_text));
  }
}

// Only closes the window; the service is stopped by main() once the window's loop has returned.
void Launcher::on_close() { ui_.close_window(); }

}  // namespace qv
