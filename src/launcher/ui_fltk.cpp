#include "launcher/native_ui.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv {

namespace {

Fl_Color to_colour(const std::string& hex) {
  unsigned long v = 0;
  if (hex.size() == 7 && hex[0] == '#') v = std::stoul(hex.substr(1), nullptr, 16);
  return fl_rgb_color(static_cast<uchar>(v >> 16), static_cast<uchar>(v >> 8),
                      static_cast<uchar>(v));
}

// Points at 96 dpi, as the sizes are meant on the Windows desktop.
int pixels(int points) { return (points * 96 + 36) / 72; }

// Runs an action from the event loop. A label's press goes this way so that
// the action may clear the window, and with it the label that was pressed.
void run_action(void* data) {
  std::unique_ptr<std::function<void()>> action(static_cast<std::function<void()>*>(data));
  (*action)();
}

void post(double seconds, std::function<void()> action) {
  Fl::add_timeout(seconds, run_action, new std::function<void()>(std::move(action)));
}

// The families tried after the one asked for: they carry CJK and Hangul.
// fontconfig may list a family under a localised name, so each has its aliases.
const std::vector<std::vector<std::string>> kCjkFamilies = {
    {"Microsoft YaHei", "微软雅黑"},
    {"WenQuanYi Zen Hei", "文泉驛正黑", "文泉驿正黑"},
    {"WenQuanYi Micro Hei", "文泉驛微米黑", "文泉驿微米黑"},
    {"Noto Sans CJK SC"},
    {"Source Han Sans SC"},
    {"Droid Sans Fallback"},
};

// FLTK keeps the pointers it is given as font names.
std::string g_plain_font;
std::string g_bold_font;

// Puts the first installed family over FLTK's standard sans faces, so our
// labels and FLTK's own dialogs (file chooser, message boxes) show Chinese.
void choose_font(const std::string& wanted) {
  const int count = Fl::set_fonts(nullptr);
  std::set<std::string> installed;
  for (int i = 0; i < count; ++i) {
    const char* raw = Fl::get_font(i);  // attribute letter, then the family
    if (raw != nullptr && raw[0] != '\0') installed.insert(raw + 1);
  }
  std::vector<std::vector<std::string>> order = {{wanted}};
  order.insert(order.end(), kCjkFamilies.begin(), kCjkFamilies.end());
  for (const auto& aliases : order) {
    for (const auto& name : aliases) {
      if (!installed.count(name)) continue;
      g_plain_font = " " + name;
      g_bold_font = "B" + name;
      Fl::set_font(FL_HELVETICA, g_plain_font.c_str());
      Fl::set_font(FL_HELVETICA_BOLD, g_bold_font.c_str());
      return;
    }
  }
}

Fl_Font face(bool bold) { return bold ? FL_HELVETICA_BOLD : FL_HELVETICA; }

class LabelBox : public Fl_Box {
 public:
  LabelBox(const Rect& abs, LabelLook look)
      : Fl_Box(abs.x, abs.y, abs.w, abs.h), look_(std::move(look)) {
    box(FL_FLAT_BOX);
    color(to_colour(look_.bg));
  }

  void draw() override {
    fl_push_clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), color());
    fl_font(face(look_.style.bold), pixels(look_.style.size));
    fl_color(to_colour(look_.fg));
    const int wrap = look_.style.wrap;
    const Fl_Align wrap_flag = wrap > 0 ? FL_ALIGN_WRAP : 0;
    if (look_.align == TextAlign::kBlockCenter) {
      int bw = wrap, bh = 0;
      fl_measure(look_.text.c_str(), bw, bh, 0);
      const int left = x() + (w() - bw) / 2;
      fl_draw(look_.text.c_str(), left, y(), wrap > 0 ? wrap : bw, h(),
              FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | wrap_flag, nullptr, 0);
    } else {
      fl_draw(look_.text.c_str(), x(), y(), w(), h(), FL_ALIGN_CENTER | FL_ALIGN_INSIDE | wrap_flag,
              nullptr, 0);
    }
    fl_pop_clip();
  }

  int handle(int event) override {
    switch (event) {
      case FL_ENTER:
        if (look_.hand_cursor) window()->cursor(FL_CURSOR_HAND);
        return 1;
      case FL_LEAVE:
        if (look_.hand_cursor) window()->cursor(FL_CURSOR_DEFAULT);
        return 1;
      case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE || !look_.on_press) return 0;
        post(0.0, look_.on_press);
        return 1;
      default:
        return Fl_Box::handle(event);
    }
  }

 private:
  LabelLook look_;
};

class FltkUi final : public Ui {
 public:
  void create_window(const std::string& title, int width, int height, const std::string& bg,
                     const std::string& font, std::function<void()> on_close) override {
    fl_open_display();
    Fl::scheme("gtk+");
    choose_font(font);
    fl_message_font(FL_HELVETICA, pixels(9));

    title_ = title;  // FLTK keeps the class name's pointer
    Fl_Group::current(nullptr);
    window_ = std::make_unique<Fl_Double_Window>(width, height);
    window_->end();
    window_->copy_label(title_.c_str());
    window_->xclass(title_.c_str());
    window_->color(to_colour(bg));
    window_->size_range(width, height, width, height);
    on_close_ = std::move(on_close);
    window_->callback(&FltkUi::on_window_close, this);
    areas_[kWindowArea] = {window_.get(), 0, 0};
  }

  void close_window() override { window_->hide(); }

  void clear() override {
    window_->clear();
    areas_.clear();
    areas_[kWindowArea] = {window_.get(), 0, 0};
    window_->cursor(FL_CURSOR_DEFAULT);
    window_->redraw();
  }

  AreaId add_area(AreaId parent, Rect rect, const std::string& bg) override {
    const Placed& p = areas_.at(parent);
    Fl_Group::current(nullptr);
    auto* group = new Fl_Group(p.x + rect.x, p.y + rect.y, rect.w, rect.h);
    group->end();
    group->box(FL_FLAT_BOX);
    group->color(to_colour(bg));
    p.group->add(group);
    const AreaId id = next_area_++;
    areas_[id] = {group, p.x + rect.x, p.y + rect.y};
    window_->redraw();
    return id;
  }

  void add_label(AreaId area, LabelLook label) override {
    const Placed& p = areas_.at(area);
    const Rect abs{p.x + label.rect.x, p.y + label.rect.y, label.rect.w, label.rect.h};
    Fl_Group::current(nullptr);
    p.group->add(new LabelBox(abs, std::move(label)));
    window_->redraw();
  }

  TextSize measure(const std::string& text, const TextStyle& style) override {
    fl_font(face(style.bold), pixels(style.size));
    int w = style.wrap, h = 0;
    fl_measure(text.c_str(), w, h, 0);
    return {w, h};
  }

  void after(int ms, std::function<void()> action) override {
    post(ms / 1000.0, std::move(action));
  }

  void dialog_buttons(const DialogButtons& words) override {
    buttons_ = words;
    // FLTK's own boxes (fl_message, the file chooser's) take these: they keep
    // the pointers, which stay valid in buttons_ until the next call.
    fl_ok = fl_yes = fl_close = buttons_.ok.c_str();
    fl_cancel = fl_no = buttons_.cancel.c_str();
  }

  std::optional<std::string> choose_folder(const std::string& title) override {
    const char* picked = fl_dir_chooser(title.c_str(), nullptr, 0);
    if (picked == nullptr) return std::nullopt;
    return std::string(picked);
  }

  void info_box(const std::string& title, const std::string& text) override {
    fl_message_title(title.c_str());
    fl_message("%s", text.c_str());
  }

  bool retry_cancel_box(const std::string& title, const std::string& text) override {
    fl_message_title(title.c_str());
    // Button 0 is also the answer of Escape and of closing the box.
    return fl_choice("%s", buttons_.cancel.c_str(), buttons_.retry.c_str(), nullptr,
                     text.c_str()) == 1;
  }

  bool open_url(const std::string& url) override {
    char error[256];
    return fl_open_uri(url.c_str(), error, sizeof error) != 0;
  }

  void run() override {
    window_->show();
    Fl::run();
  }

 private:
  struct Placed {
    Fl_Group* group = nullptr;
    int x = 0;  // the area's origin in the window
    int y = 0;
  };

  static void on_window_close(Fl_Widget*, void* data) {
    // FLTK sends Escape to the window's callback too; only the close button counts.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<FltkUi*>(data)->on_close_();
  }

  std::string title_;
  DialogButtons buttons_;  // the launcher says them before any dialog
  std::unique_ptr<Fl_Double_Window> window_;
  std::function<void()> on_close_;
  std::map<AreaId, Placed> areas_;
  AreaId next_area_ = 1;
};

}  // namespace

std::unique_ptr<Ui> make_native_ui() { return std::make_unique<FltkUi>(); }

}  // namespace qv
