#pragma once
// A Ui that records what the launcher draws and asks, for tests. Dialog answers
// are scripted; text is measured as size px per character and 2 * size px per
// line, so layouts come out as round numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "launcher/ui.h"

namespace qv {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace testing {

class FakeUi : public Ui {
 public:
  struct Label {
    LabelLook look;
    Rect abs;  // in window coordinates
  };

  // Window
  std::string title, bg, font;
  int width = 0, height = 0;
  std::function<void()> on_close;
  bool closed = false;
  std::vector<std::pair<int, std::function<void()>>> timers;

  std::vector<Label> labels;
  std::map<AreaId, Rect> areas;  // in window coordinates

  // Dialogs: what was shown ("info", "chooser", "retry", "url" lines) and the scripted answers.
  std::vector<std::string> shown;
  std::deque<std::optional<std::string>> folders;  // none left: the chooser is cancelled
  std::deque<bool> retries;                        // none left: Cancel
  bool browser_opens = true;                       // open_url's answer
  DialogButtons buttons;                           // as last set

  void create_window(const std::string& t, int w, int h, const std::string& b, const std::string& f,
                     std::function<void()> close) override {
    title = t, width = w, height = h, bg = b, font = f, on_close = std::move(close);
    areas[kWindowArea] = {0, 0, w, h};
  }
  void close_window() override { closed = true; }
  void clear() override {
    labels.clear();
    areas.clear();
    areas[kWindowArea] = {0, 0, width, height};
    next_area_ = 1;
  }
  AreaId add_area(AreaId parent, Rect rect, const std::string&) override {
    const Rect& p = areas.at(parent);
    areas[next_area_] = {p.x + rect.x, p.y + rect.y, rect.w, rect.h};
    return next_area_++;
  }
  void add_label(AreaId area, LabelLook label) override {
    const Rect& p = areas.at(area);
    Rect abs{p.x + label.rect.x, p.y + label.rect.y, label.rect.w, label.rect.h};
    labels.push_back({std::move(label), abs});
  }
  TextSize measure(const std::string& text, const TextStyle& style) override {
    int longest = 0, lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      int chars = 0;
      for_each_code_point(std::string_view(text).substr(start, end - start),
                          [&](char32_t) { ++chars; });
      int w = chars * style.size;
      int per_line = style.wrap > 0 ? std::max(1, style.wrap / style.size) : 0;
      int rows = per_line > 0 && chars > per_line ? (chars + per_line - 1) / per_line : 1;
      longest = std::max(longest, per_line > 0 ? std::min(w, per_line * style.size) : w);
      lines += rows;
      start = end + 1;
    }
    return {longest, lines * 2 * style.size};
  }
  void after(int ms, std::function<void()> action) override {
    timers.emplace_back(ms, std::move(action));
  }

  void dialog_buttons(const DialogButtons& words) override { buttons = words; }
  std::optional<std::string> choose_folder(const std::string& t) override {
    shown.push_back("chooser: " + t);
    if (folders.empty()) return std::nullopt;
    auto answer = folders.front();
    folders.pop_front();
    return answer;
  }
  void info_box(const std::string& t, const std::string& text) override {
    shown.push_back("info: " + t + " | " + text);
  }
  bool retry_cancel_box(const std::string& t, const std::string& text) override {
    shown.push_back("retry: " + t + " | " + text);
    if (retries.empty()) return false;
    bool answer = retries.front();
    retries.pop_front();
    return answer;
  }
  bool open_url(const std::string& url) override {
    shown.push_back("url: " + url);
    return browser_opens;
  }
  void run() override {}

  // Runs the timers scheduled so far, in order.
  void fire_timers() {
    auto due = std::move(timers);
    timers.clear();
    for (auto& [ms, action] : due) action();
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& l : labels) out.push_back(l.look.text);
    return out;
  }
  const Label* find(const std::string& text) const {
    for (const auto& l : labels) {
      if (l.look.text == text) return &l;
    }
    return nullptr;
  }
  // Presses the label showing `text`, as a left click would.
  void press(const std::string& text) {
    const Label* l = find(text);
    ASSERT_NE(l, nullptr) << "no label " << text;
    ASSERT_TRUE(l->look.on_press) << "label " << text << " has no action";
    auto action = l->look.on_press;  // the action may clear the labels
    action();
  }

 private:
  AreaId next_area_ = 1;
};

}  // namespace testing
}  // namespace qv
