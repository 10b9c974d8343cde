#pragma once
// What the launcher needs from a desktop toolkit, and no more. The launcher
// computes every position itself; a toolkit draws what it is told, where it is
// told, and reports back only text sizes, clicks and dialog answers.
#include <functional>
#include <optional>
#include <string>

namespace qv {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

struct TextSize {
  int w = 0;
  int h = 0;
};

// Font sizes are points (1/72 inch), as a toolkit on Windows counts them; a
// toolkit that counts pixels converts at 96 dpi. Every text uses the window's
// font family.
struct TextStyle {
  int size = 9;
  bool bold = false;
  int wrap = 0;  // wrap width in px; 0: only explicit line breaks
};

enum class TextAlign {
  kCenter,       // every line centred in the label
  kBlockCenter,  // the text block centred in the label, its lines aligned left
};

// A label is a box with a background of its own; buttons and links are labels
// with a press action.
struct LabelLook {
  std::string text;
  Rect rect;       // relative to the area that holds it
  std::string fg;  // "#rrggbb"
  std::string bg;  // "#rrggbb"
  TextStyle style;
  TextAlign align = TextAlign::kCenter;
  bool hand_cursor = false;
  std::function<void()> on_press;  // left mouse button; nothing when empty
};

// The words on the dialogs' buttons, in the window's language.
struct DialogButtons {
  std::string ok;
  std::string cancel;
  std::string retry;
  bool operator==(const DialogButtons&) const = default;
};

using AreaId = int;
inline constexpr AreaId kWindowArea = 0;

class Ui {
 public:
  virtual ~Ui() = default;

  // A window of fixed size. `font` is the family to use when it is installed;
  // a toolkit falls back to a font that has the CJK and Hangul characters.
  // `on_close` runs when the user closes the window.
  virtual void create_window(const std::string& title, int width, int height, const std::string& bg,
                             const std::string& font, std::function<void()> on_close) = 0;
  // Ends the window; `run` then returns.
  virtual void close_window() = 0;
  // Removes every area and label.
  virtual void clear() = 0;
  // A plain area; `rect` is relative to the parent area.
  virtual AreaId add_area(AreaId parent, Rect rect, const std::string& bg) = 0;
  virtual void add_label(AreaId area, LabelLook label) = 0;
  // The size that `text` takes in `style` (wrapped when style.wrap > 0).
  virtual TextSize measure(const std::string& text, const TextStyle& style) = 0;
  // Runs `action` on the window thread once `ms` milliseconds have passed.
  virtual void after(int ms, std::function<void()> action) = 0;

  // The buttons of the dialogs shown from now on say these words. (Win32's
  // message boxes keep the system's, in the language of Windows.)
  virtual void dialog_buttons(const DialogButtons& words) = 0;
  // Modal dialogs over the window.
  virtual std::optional<std::string> choose_folder(const std::string& title) = 0;
  virtual void info_box(const std::string& title, const std::string& text) = 0;
  // True for Retry, false for Cancel (or a box closed without an answer).
  virtual bool retry_cancel_box(const std::string& title, const std::string& text) = 0;

  // Opens `url` in the default browser; false when no browser took it.
  virtual bool open_url(const std::string& url) = 0;
  // Shows the window and runs the event loop until the window is closed.
  virtual void run() = 0;
};

}  // namespace qv
