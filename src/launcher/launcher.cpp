#include "launcher/launcher.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "client/install_dirs.h"
#include "core/placeholders.h"
#include "launcher/folder_form.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotFoundTitle = "找不到英雄联盟";
constexpr const char* kNotFoundText =
    "没有自动找到游戏安装目录。\n"
    "\n"
    "如果游戏装在非默认位置，请在下一步选择它的安装目录。\n"
    "（只选一次，以后会记住）";
constexpr const char* kChooserTitle = "请选择英雄联盟（或 WeGame 里的英雄联盟）安装目录";
constexpr const char* kWrongFolderTitle = "目录不对";
constexpr const char* kWrongFolderText =
    "这个目录里没找到游戏客户端文件。\n"
    "\n"
    "请选择包含 lockfile 或 LeagueClient 文件夹的那一层，\n"
    "例如：\n"
    "  C:\\WeGameApps\\英雄联盟\n"
    "  D:\\Riot Games\\League of Legends";
constexpr const char* kSavedTitle = "已保存";
constexpr const char* kSavedText = "游戏路径已更新，重启程序后生效。";
constexpr const char* kNoFolderText = "没有设置游戏目录，无法启动";
constexpr const char* kChangePathLink = "设置游戏路径";
constexpr const char* kPickAgainButton = "重新选择游戏目录";
constexpr const char* kCloseLink = "关闭";
constexpr const char* kRetryButton = "重试";
constexpr const char* kPrimaryText = "#0a1428";

constexpr std::pair<const char*, const char*> kLanguages[] = {
    {"中文", "zh"}, {"EN", "en"}, {"한국어", "ko"}};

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
constexpr int kMsgWrap = 340;

constexpr TextStyle kSmall{9, false, 0};
constexpr TextStyle kButtonStyle{10, true, 0};
constexpr TextStyle kHeading{13, true, 0};
constexpr TextStyle kTitle{15, true, 0};

// The system's own message is in the ANSI code page on Windows, not UTF-8:
// the common causes get our words, the rest their number.
std::string reason_text(const std::error_code& ec) {
  if (ec == std::errc::permission_denied) return "没有写入权限";
  if (ec == std::errc::not_a_directory || ec == std::errc::file_exists) {
    return "路径上有同名的文件";
  }
  if (ec == std::errc::read_only_file_system) return "磁盘是只读的";
  return ec ? "错误 " + std::to_string(ec.value()) : "未知原因";
}

LabelSpec label_spec(std::string text, Rect rect, std::string_view fg, TextStyle style,
                     std::function<void()> on_press = nullptr) {
  LabelSpec spec;
  spec.text = std::move(text);
  spec.rect = rect;
  spec.fg = fg;
  spec.bg = BG;
  spec.style = style;
  spec.hand_cursor = static_cast<bool>(on_press);  // everything pressable shows the hand
  spec.on_press = std::move(on_press);
  return spec;
}

}  // namespace

Launcher::Launcher(Ui& ui, LauncherSettings settings, ServiceStarter start_service)
    : ui_(ui), settings_(std::move(settings)), start_service_(std::move(start_service)) {
  ui_.create_window(std::string(APP_NAME), kWindowWidth, kWindowHeight, std::string(BG),
                    std::string(FONT), [this] { on_close(); });
  ui_.after(50, [this] { start_data(); });
}

std::string Launcher::t(std::string_view key,
                        const std::map<std::string, std::string, std::less<>>& values) const {
  auto by_lang = [](std::string_view code) {
    return std::find_if(I18N.begin(), I18N.end(),
                        [code](const LanguageTexts& l) { return l.lang == code; });
  };
  auto table = by_lang(lang_);
  if (table == I18N.end()) table = by_lang("zh");
  auto entry = std::find_if(table->texts.begin(), table->texts.end(),
                            [key](const auto& e) { return e.first == key; });
  const std::string text(entry == table->texts.end() ? key : entry->second);
  return values.empty() ? text : fill_placeholders(text, values);
}

void Launcher::clear() { ui_.clear(); }

Area Launcher::build_shell() {
  clear();
  const int header_w = kWindowWidth - 2 * kHeaderSide;
  const TextSize title_size = ui_.measure(t("title"), kTitle);
  const int header_h = kTitleTop + title_size.h;
  AreaId header =
      ui_.add_area(kWindowArea, {kHeaderSide, kHeaderTop, header_w, header_h}, std::string(BG));

  int title_left = 0;
  if (settings_.show_lang) {
    for (const auto& [label, code] : kLanguages) {
      const TextSize size = ui_.measure(label, kSmall);
      const int y = kTitleTop + (title_size.h - size.h) / 2;  // on the title's line
      const std::string lang_code = code;
      ui_.add_label(
          header, label_spec(label, {title_left, y, size.w + 2 * kLangPadX, size.h}, FAINT, kSmall,
                             [this, lang_code] { switch_lang(lang_code); }));
      title_left += size.w + 2 * kLangPadX;
    }
  }
  const int title_x = title_left + (header_w - title_left - title_size.w) / 2;
  ui_.add_label(header, label_spec(t("title"), {title_x, kTitleTop, title_size.w, title_size.h},
                                   GOLD, kTitle));

  const int body_y = kHeaderTop + header_h + kBodyTop;
  const int body_w = kWindowWidth - 2 * kBodySide;
  const int body_h = std::max(0, kWindowHeight - body_y);
  AreaId body = ui_.add_area(kWindowArea, {kBodySide, body_y, body_w, body_h}, std::string(BG));
  return Area{body, body_w, body_h, 0};
}

void Launcher::switch_lang(const std::string& code) {
  lang_ = code;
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

void Launcher::button(Area& parent, const std::string& text, std::function<void()> action,
                      bool primary) {
  const TextSize size = ui_.measure(text, kButtonStyle);
  const int h = size.h + 2 * kButtonPadY;
  parent.next_y += kButtonGap;
  LabelSpec spec =
      label_spec(text, {0, parent.next_y, parent.w, h},
                 primary ? std::string_view(kPrimaryText) : SUB, kButtonStyle, std::move(action));
  spec.bg = primary ? GOLD : CARD;
  ui_.add_label(parent.id, std::move(spec));
  parent.next_y += h;
}

void Launcher::link(Area& parent, const std::string& text, std::function<void()> action) {
  const TextSize size = ui_.measure(text, kSmall);
  parent.next_y += kLinkGap;
  ui_.add_label(parent.id,
                label_spec(text, {(parent.w - size.w) / 2, parent.next_y, size.w, size.h}, FAINT,
                           kSmall, std::move(action)));
  parent.next_y += size.h;
}

void Launcher::msg(Area& parent, const std::string& text, std::string_view colour) {
  const TextStyle style{kSmall.size, false, kMsgWrap};
  const TextSize size = ui_.measure(text, style);
  parent.next_y += kMsgGap;
  LabelSpec spec = label_spec(text, {0, parent.next_y, parent.w, size.h}, colour, style);
  spec.align = TextAlign::kBlockCenter;
  ui_.add_label(parent.id, std::move(spec));
  parent.next_y += size.h;
}

void Launcher::text_line(Area& parent, const std::string& text, std::string_view colour,
                         TextStyle style, int gap_above, int gap_below) {
  const TextSize size = ui_.measure(text, style);
  parent.next_y += gap_above;
  ui_.add_label(
      parent.id,
      label_spec(text, {(parent.w - size.w) / 2, parent.next_y, size.w, size.h}, colour, style));
  parent.next_y += size.h + gap_below;
}

bool Launcher::lol_marker(const std::string& folder) {
  return has_client_marker(platform::path_from_utf8(folder));
}

bool Launcher::game_found() const {
  try {
    auto roots = discover_roots();
    return std::any_of(roots.begin(), roots.end(),
                       [](const std::string& r) { return lol_marker(r); });
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> Launcher::save_lol_root(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(settings_.settings_dir, ec);
  std::error_code probe;
  if (!fs::is_directory(settings_.settings_dir, probe)) {
    return "没能创建设置目录 " + platform::path_to_utf8(settings_.settings_dir) + "：" +
           reason_text(ec);
  }
  const fs::path file = settings_.settings_dir / "paths.json";
  if (!platform::write_file_atomic(file, paths_json_text(folder))) {
    return "没能写入 " + platform::path_to_utf8(file);
  }
  return std::nullopt;
}

bool Launcher::choose_lol_root() {
  last_save_failed_ = false;
  for (;;) {
    auto picked = ui_.choose_folder(kChooserTitle);
    if (!picked || picked->empty()) return false;
    const std::string folder = normalise_folder(*picked, platform::path_separator());
    if (lol_marker(folder)) {
      chosen_root_ = folder;
      if (auto reason = save_lol_root(folder)) {
        last_save_failed_ = true;
        // Before the service runs it takes the folder from us; once it runs it
        // only reads paths.json, so the choice is lost.
        ui_.info_box("保存失败", *reason + "\n\n" +
                                     (service_running_ ? "这次选的游戏目录没有生效，也不会被记住。"
                                                       : "这次运行会使用所选目录，但不会被记住，"
                                                         "下次打开需要重新选择。"));
      }
      return true;
    }
    if (!ui_.retry_cancel_box(kWrongFolderTitle, kWrongFolderText)) return false;
  }
}

bool Launcher::ensure_game_path() {
  if (game_found()) return true;
  ui_.info_box(kNotFoundTitle, kNotFoundText);
  return choose_lol_root();
}

void Launcher::start_data() {
  if (settings_.bad_data_port) {
    platform::console_err() << "数据端口设置无效：DATA_PORT=" << *settings_.bad_data_port
                            << std::endl;
    show_bad_port();
    return;
  }
  if (!ensure_game_path()) {
    show_no_folder();
    return;
  }
  if (!service_running_) {
    service_failure_ = start_service_(chosen_root_);
    if (service_failure_) {
      platform::console_out() << "数据服务启动失败: " << service_failure_->what << std::endl;
      show_service_failed();
      return;
    }
    service_running_ = true;
  }
  show_running();
}

void Launcher::open_page() {
  const std::string url = "http://127.0.0.1:" + std::to_string(settings_.data_port) + "/";
  page_ = ui_.open_url(url) ? PageOpened::kOpened : PageOpened::kFailed;
  redraw();
}

void Launcher::show_running() {
  screen_ = Screen::kRunning;
  Area body = build_shell();
  text_line(body, t("running"), GOLD, kHeading, 20, 4);
  // Says the page is open only once the browser took the address.
  if (page_ == PageOpened::kOpened) text_line(body, t("open_again"), FAINT, kSmall, 14, 0);
  if (page_ == PageOpened::kFailed) {
    msg(body,
        "没能打开浏览器，请手动访问 http://127.0.0.1:" + std::to_string(settings_.data_port) + "/");
  }
  button(
      body, t("continue"), [this] { open_page(); }, false);
  link(body, kChangePathLink, [this] { on_change_path(); });
}

void Launcher::show_service_failed() {
  screen_ = Screen::kServiceFailed;
  Area body = build_shell();
  msg(body, "数据服务没能启动：" + service_failure_.value_or(ServiceFailure{}).what);
  msg(body, service_failure_.value_or(ServiceFailure{}).advice, SUB);
  button(body, kRetryButton, [this] { start_data(); });
  link(body, kCloseLink, [this] { on_close(); });
}

void Launcher::show_no_folder() {
  screen_ = Screen::kNoFolder;
  Area body = build_shell();
  msg(body, kNoFolderText);
  button(body, kPickAgainButton, [this] { start_data(); });
  link(body, kCloseLink, [this] { on_close(); });
}

void Launcher::show_bad_port() {
  screen_ = Screen::kBadPort;
  Area body = build_shell();
  msg(body, "数据端口设置无效：DATA_PORT=" + settings_.bad_data_port.value_or(""));
  link(body, kCloseLink, [this] { on_close(); });
}

void Launcher::on_change_path() {
  if (choose_lol_root() && !last_save_failed_) ui_.info_box(kSavedTitle, kSavedText);
}

void Launcher::on_close() { ui_.close_window(); }

}  // namespace qv
