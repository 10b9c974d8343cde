#include "launcher/launcher.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "client/install_dirs.h"
#include "launcher/folder_form.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "service/server_main.h"

namespace qv {

namespace fs = std::filesystem;

const std::map<std::string, std::map<std::string, std::string>> I18N = {
    {"zh",
     {{"title", "Quorvane"},
      {"running", "运行中"},
      {"open_again", "数据界面已在浏览器中打开"},
      {"continue", "进入"}}},
    {"en",
     {{"title", "Quorvane"},
      {"running", "Running"},
      {"open_again", "The app is running in your browser"},
      {"continue", "Continue"}}},
    {"ko",
     {{"title", "Quorvane"},
      {"running", "실행 중"},
      {"open_again", "브라우저에서 실행 중입니다"},
      {"continue", "시작"}}},
};

namespace {

const char* const kNotFoundTitle = "找不到英雄联盟";
const char* const kNotFoundText =
    "没有自动找到游戏安装目录。\n"
    "\n"
    "如果游戏装在非默认位置，请在下一步选择它的安装目录。\n"
    "（只选一次，以后会记住）";
const char* const kChooserTitle = "请选择英雄联盟（或 WeGame 里的英雄联盟）安装目录";
const char* const kWrongFolderTitle = "目录不对";
const char* const kWrongFolderText =
    "这个目录里没找到游戏客户端文件。\n"
    "\n"
    "请选择包含 lockfile 或 LeagueClient 文件夹的那一层，\n"
    "例如：\n"
    "  C:\\WeGameApps\\英雄联盟\n"
    "  D:\\Riot Games\\League of Legends";
const char* const kSavedTitle = "已保存";
const char* const kSavedText = "游戏路径已更新，重启程序后生效。";
const char* const kNoFolderText = "没有设置游戏目录，无法启动";
const char* const kChangePathLink = "设置游戏路径";
const char* const kPickAgainButton = "重新选择游戏目录";
const char* const kCloseLink = "关闭";
const char* const kPrimaryText = "#0a1428";

const std::pair<const char*, const char*> kLanguages[] = {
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

// Fills "{name}" with values[name]; "{{" and "}}" stand for single braces, and a
// name without a value stays as written.
std::string fill_placeholders(const std::string& text,
                              const std::map<std::string, std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t close = text.find('}', i + 1);
      if (close != std::string::npos) {
        auto it = values.find(text.substr(i + 1, close - i - 1));
        if (it != values.end()) {
          out += it->second;
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

LabelSpec label_spec(std::string text, Rect rect, const std::string& fg, TextStyle style,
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

void start_data_thread(int port) {
  std::thread([port] { Launcher::_run_data(port, server_main); }).detach();
}

Launcher::Launcher(Ui& ui, LauncherSettings settings, ServiceStarter start_service)
    : ui_(ui), settings_(std::move(settings)), start_service_(std::move(start_service)) {
  ui_.create_window(APP_NAME, kWindowWidth, kWindowHeight, BG, FONT, [this] { on_close(); });
  ui_.after(50, [this] { start_data(); });
}

std::string Launcher::t(const std::string& key,
                        const std::map<std::string, std::string>& values) const {
  auto table = I18N.find(lang_);
  if (table == I18N.end()) table = I18N.find("zh");
  auto entry = table->second.find(key);
  const std::string& text = entry == table->second.end() ? key : entry->second;
  return values.empty() ? text : fill_placeholders(text, values);
}

void Launcher::clear() { ui_.clear(); }

Area Launcher::build_shell() {
  clear();
  const int header_w = kWindowWidth - 2 * kHeaderSide;
  const TextSize title_size = ui_.measure(t("title"), kTitle);
  const int header_h = kTitleTop + title_size.h;
  AreaId header = ui_.add_area(kWindowArea, {kHeaderSide, kHeaderTop, header_w, header_h}, BG);

  int title_left = 0;
  if (settings_.SHOW_LANG) {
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
  AreaId body = ui_.add_area(kWindowArea, {kBodySide, body_y, body_w, body_h}, BG);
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
    case Screen::kNone:
      break;
  }
}

void Launcher::button(Area& parent, const std::string& text, std::function<void()> action,
                      bool primary) {
  const TextSize size = ui_.measure(text, kButtonStyle);
  const int h = size.h + 2 * kButtonPadY;
  parent.next_y += kButtonGap;
  LabelSpec spec = label_spec(text, {0, parent.next_y, parent.w, h}, primary ? kPrimaryText : SUB,
                              kButtonStyle, std::move(action));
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

void Launcher::msg(Area& parent, const std::string& text, const std::string& colour) {
  const TextStyle style{kSmall.size, false, kMsgWrap};
  const TextSize size = ui_.measure(text, style);
  parent.next_y += kMsgGap;
  LabelSpec spec = label_spec(text, {0, parent.next_y, parent.w, size.h}, colour, style);
  spec.align = TextAlign::kBlockCenter;
  ui_.add_label(parent.id, std::move(spec));
  parent.next_y += size.h;
}

void Launcher::text_line(Area& parent, const std::string& text, const std::string& colour,
                         TextStyle style, int gap_above, int gap_below) {
  const TextSize size = ui_.measure(text, style);
  parent.next_y += gap_above;
  ui_.add_label(
      parent.id,
      label_spec(text, {(parent.w - size.w) / 2, parent.next_y, size.w, size.h}, colour, style));
  parent.next_y += size.h + gap_below;
}

bool Launcher::_lol_marker(const std::string& folder) {
  return has_client_marker(platform::path_from_utf8(folder));
}

bool Launcher::_game_found() const {
  try {
    auto roots = discover_roots();
    return std::any_of(roots.begin(), roots.end(),
                       [](const std::string& r) { return _lol_marker(r); });
  } catch (const std::exception&) {
    return false;
  }
}

bool Launcher::save_lol_root(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(settings_.CFG_DIR, ec);
  if (!fs::is_directory(settings_.CFG_DIR, ec)) return false;
  // A failed write leaves the choice made for this run; the next discovery
  // simply does not see it.
  platform::write_file_atomic(settings_.CFG_DIR / "paths.json", paths_json_text(folder));
  return true;
}

bool Launcher::choose_lol_root() {
  last_save_failed_ = false;
  for (;;) {
    auto picked = ui_.choose_folder(kChooserTitle);
    if (!picked || picked->empty()) return false;
    const std::string folder = normalise_folder(*picked, platform::path_separator());
    if (_lol_marker(folder)) {
      if (!save_lol_root(folder)) {
        last_save_failed_ = true;
        ui_.info_box("保存失败", "没能创建设置目录：\n" +
                                     platform::path_to_utf8(settings_.CFG_DIR) +
                                     "\n\n这次选的游戏目录不会被记住。");
      }
      return true;
    }
    if (!ui_.retry_cancel_box(kWrongFolderTitle, kWrongFolderText)) return false;
  }
}

bool Launcher::ensure_game_path() {
  if (_game_found()) return true;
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
  if (!data_thread_) {
    data_thread_ = true;
    start_service_(settings_.DATA_PORT);
  }
  show_running();
}

void Launcher::_run_data(int port, const std::function<int(int)>& entry) {
  try {
    entry(port);
  } catch (const std::exception& e) {
    platform::console_out() << "数据服务启动失败: " << e.what() << std::endl;
  } catch (...) {
    // Anything else escaping the thread would end the whole program.
    platform::console_out() << "数据服务启动失败: 未知错误" << std::endl;
  }
}

void Launcher::show_running() {
  screen_ = Screen::kRunning;
  Area body = build_shell();
  text_line(body, t("running"), GOLD, kHeading, 20, 4);
  text_line(body, t("open_again"), FAINT, kSmall, 14, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(settings_.DATA_PORT) + "/";
  button(
      body, t("continue"), [this, url] { ui_.open_url(url); }, false);
  link(body, kChangePathLink, [this] { on_change_path(); });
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
