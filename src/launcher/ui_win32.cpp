// The launcher's toolkit on Windows: a plain Win32 window that paints its
// areas and labels itself, with the shell's folder dialog and message boxes.
#ifndef UNICODE
#define UNICODE  // IDC_* and IDI_* name wide resources
#endif
#include <windows.h>
// after windows.h
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "launcher/native_ui.h"
#include "platform/utf16_win32.h"

namespace qv {

namespace {

using platform::narrow;
using platform::widen;

constexpr UINT kRunAction = WM_APP + 1;
constexpr wchar_t kClassName[] = L"QuorvaneWindow";

COLORREF to_colour(const std::string& hex) {
  unsigned long v = 0;
  if (hex.size() == 7 && hex[0] == '#') v = std::stoul(hex.substr(1), nullptr, 16);
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The launcher lays out in 96-dpi pixels; the window is per-monitor DPI aware
// (manifest), so everything is scaled here to the monitor's dots per inch and
// drawn at full resolution instead of being stretched by Windows.
constexpr int kBaseDpi = 96;

// GetDpiForWindow exists from Windows 10 1607; before that, and where it is
// missing, the screen's DPI serves.
UINT window_dpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto get_dpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  UINT dpi = get_dpi != nullptr && hwnd != nullptr ? get_dpi(hwnd) : 0;
  if (dpi == 0) {
    HDC dc = GetDC(nullptr);
    dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX));
    ReleaseDC(nullptr, dc);
  }
  return dpi == 0 ? kBaseDpi : dpi;
}

// The outer size of a window whose client area is `w` x `h` at `dpi`.
SIZE outer_size(int w, int h, DWORD style, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  RECT r{0, 0, w, h};
  if (adjust != nullptr) {
    adjust(&r, style, FALSE, 0, dpi);
  } else {
    AdjustWindowRectEx(&r, style, FALSE, 0);
  }
  return {r.right - r.left, r.bottom - r.top};
}

int CALLBACK font_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool font_installed(const std::wstring& family) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &lf, font_found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

// The family asked for, else one that carries CJK; Windows' font linking
// supplies Hangul and whatever else a family lacks.
std::wstring choose_family(const std::string& wanted) {
  for (const std::wstring& family :
       {widen(wanted), std::wstring(L"Microsoft YaHei"), std::wstring(L"SimSun")}) {
    if (!family.empty() && font_installed(family)) return family;
  }
  return L"Segoe UI";
}

struct Label {
  Rect abs;  // in window coordinates
  LabelLook look;
};

struct Area {
  Rect abs;
  COLORREF bg;
};

class Win32Ui final : public Ui {
 public:
  ~Win32Ui() override {
    for (auto& [key, font] : fonts_) DeleteObject(font);
    if (measure_dc_ != nullptr) DeleteDC(measure_dc_);
  }

  void create_window(const std::string& title, int width, int height, const std::string& bg,
                     const std::string& font, std::function<void()> on_close) override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    family_ = choose_family(font);
    bg_ = to_colour(bg);
    on_close_ = std::move(on_close);
    measure_dc_ = CreateCompatibleDC(nullptr);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Win32Ui::window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's own icon (resource 1), else the system's.
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    if (wc.hIcon == nullptr) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);

    width_ = width;
    height_ = height;
    dpi_ = window_dpi(nullptr);
    const SIZE outer = outer_size(scale(width), scale(height), kStyle, dpi_);
    hwnd_ =
        CreateWindowExW(0, kClassName, widen(title).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        outer.cx, outer.cy, nullptr, nullptr, wc.hInstance, this);
    // The monitor the window opened on decides its scale.
    if (hwnd_ != nullptr) set_dpi(window_dpi(hwnd_), nullptr);
    for (auto& [ms, action] : early_timers_) after(ms, std::move(action));
    early_timers_.clear();
  }

  void close_window() override {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  }

  void clear() override {
    areas_.clear();
    labels_.clear();
    origins_.clear();
    origins_[kWindowArea] = {0, 0};
    repaint();
  }

  AreaId add_area(AreaId parent, Rect rect, const std::string& bg) override {
    const auto [px, py] = origin(parent);
    const Rect abs{px + rect.x, py + rect.y, rect.w, rect.h};
    areas_.push_back({abs, to_colour(bg)});
    const AreaId id = next_area_++;
    origins_[id] = {abs.x, abs.y};
    repaint();
    return id;
  }

  void add_label(AreaId area, LabelLook label) override {
    const auto [px, py] = origin(area);
    const Rect abs{px + label.rect.x, py + label.rect.y, label.rect.w, label.rect.h};
    labels_.push_back({abs, std::move(label)});
    repaint();
  }

  TextSize measure(const std::string& text, const TextStyle& style) override {
    const RECT r = text_box(measure_dc_, widen(text), style);
    return {unscale(r.right - r.left), unscale(r.bottom - r.top)};
  }

  void after(int ms, std::function<void()> action) override {
    if (hwnd_ == nullptr) {
      early_timers_.emplace_back(ms, std::move(action));
      return;
    }
    const UINT_PTR id = next_timer_++;
    timers_[id] = std::move(action);
    SetTimer(hwnd_, id, static_cast<UINT>(ms < 0 ? 0 : ms), nullptr);
  }

  std::optional<std::string> choose_folder(const std::string& title) override {
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog)))) {
      return std::nullopt;
    }
    std::optional<std::string> picked;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(widen(title).c_str());
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->Show(hwnd_)) && SUCCEEDED(dialog->GetResult(&item))) {
      PWSTR path = nullptr;
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        picked = narrow(path);
        CoTaskMemFree(path);
      }
      item->Release();
    }
    dialog->Release();
    return picked;
  }

  void dialog_buttons(const DialogButtons& words) override { buttons_ = words; }

  void info_box(const std::string& title, const std::string& text) override {
    message_box(text, title, MB_OK | MB_ICONINFORMATION);
  }

  bool retry_cancel_box(const std::string& title, const std::string& text) override {
    return message_box(text, title, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
  }

  bool open_url(const std::string& url) override {
    // ShellExecute may hand the address to a COM handler; a second start
    // opens the page without ever making a window, so COM is set up here too.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // ShellExecute reports success as a value above 32.
    auto result =
        ShellExecuteW(hwnd_, L"open", widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
  }

  void run() override {
    if (hwnd_ == nullptr) return;
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    fit_client();  // the frame is final once the window is shown
    UpdateWindow(hwnd_);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

 private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<Win32Ui*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Ui*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr) return self->handle(hwnd, msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills everything
      case WM_PAINT:
        paint(hwnd);
        return 0;
      case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
          const Label* label = label_at(cursor_pos(hwnd));
          SetCursor(LoadCursorW(
              nullptr, label != nullptr && label->look.hand_cursor ? IDC_HAND : IDC_ARROW));
          return TRUE;
        }
        break;
      case WM_DPICHANGED:
        // Moved to a monitor of another scale: redraw at its DPI, in the
        // place Windows suggests.
        set_dpi(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
        return 0;
      case WM_LBUTTONDOWN: {
        const Label* label =
            label_at({static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
        // Through the message queue, so that the action may clear the window
        // and with it the label that was pressed.
        if (label != nullptr && label->look.on_press) {
          PostMessageW(hwnd, kRunAction, 0,
                       reinterpret_cast<LPARAM>(new std::function<void()>(label->look.on_press)));
        }
        return 0;
      }
      case kRunAction: {
        std::unique_ptr<std::function<void()>> action(reinterpret_cast<std::function<void()>*>(lp));
        (*action)();
        return 0;
      }
      case WM_TIMER: {
        KillTimer(hwnd, wp);
        auto it = timers_.find(wp);
        if (it == timers_.end()) return 0;
        auto action = std::move(it->second);
        timers_.erase(it);
        action();
        return 0;
      }
      case WM_CLOSE:
        if (on_close_) on_close_();
        return 0;
      case WM_DESTROY:
        hwnd_ = nullptr;
        PostQuitMessage(0);
        return 0;
      default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  // A message box's buttons follow the language of Windows; ours follow the
  // window's. While the box is up, a CBT hook on this thread renames them as
  // it is activated; the box is owned by our window, which holds the words.
  int message_box(const std::string& text, const std::string& title, UINT type) {
    box_retry_ = (type & MB_TYPEMASK) == MB_RETRYCANCEL;
    HHOOK hook =
        SetWindowsHookExW(WH_CBT, &Win32Ui::rename_box_buttons, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(hwnd_, widen(text).c_str(), widen(title).c_str(), type);
    if (hook != nullptr) UnhookWindowsHookEx(hook);
    return answer;
  }

  static LRESULT CALLBACK rename_box_buttons(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
      const auto box = reinterpret_cast<HWND>(wp);
      HWND owner = GetWindow(box, GW_OWNER);
      auto* self = owner != nullptr
                       ? reinterpret_cast<Win32Ui*>(GetWindowLongPtrW(owner, GWLP_USERDATA))
                       : nullptr;
      if (self != nullptr && owner == self->hwnd_) {
        const DialogButtons& w = self->buttons_;
        if (self->box_retry_) {
          SetDlgItemTextW(box, IDRETRY, widen(w.retry).c_str());
          SetDlgItemTextW(box, IDCANCEL, widen(w.cancel).c_str());
        } else {
          // An OK-only box may give its one button either id.
          SetDlgItemTextW(box, IDOK, widen(w.ok).c_str());
          SetDlgItemTextW(box, IDCANCEL, widen(w.ok).c_str());
        }
      }
    }
    // The hook handle is ignored here since Windows NT.
    return CallNextHookEx(nullptr, code, wp, lp);
  }

  static POINT cursor_pos(HWND hwnd) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    return p;
  }

  int scale(int v) const { return MulDiv(v, static_cast<int>(dpi_), kBaseDpi); }
  // Device pixels back to layout pixels, rounded up so a measured text fits.
  int unscale(int v) const {
    return (v * kBaseDpi + static_cast<int>(dpi_) - 1) / static_cast<int>(dpi_);
  }
  RECT device_rect(const Rect& r) const {
    return {scale(r.x), scale(r.y), scale(r.x + r.w), scale(r.y + r.h)};
  }

  void set_dpi(UINT dpi, const RECT* suggested) {
    if (dpi == 0) return;
    if (dpi != dpi_) {
      dpi_ = dpi;
      for (auto& [key, f] : fonts_) DeleteObject(f);
      fonts_.clear();
    }
    const SIZE outer = outer_size(scale(width_), scale(height_), kStyle, dpi_);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int x = 0, y = 0;
    if (suggested != nullptr) {
      x = suggested->left;
      y = suggested->top;
    } else {
      flags |= SWP_NOMOVE;
    }
    SetWindowPos(hwnd_, nullptr, x, y, outer.cx, outer.cy, flags);
    fit_client();
    repaint();
  }

  // Where the frame is not drawn at the DPI it was computed for (Wine), the
  // client area comes out short: grow the window by what is missing.
  void fit_client() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int missing_w = scale(width_) - (client.right - client.left);
    const int missing_h = scale(height_) - (client.bottom - client.top);
    if (missing_w == 0 && missing_h == 0) return;
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left + missing_w,
                 outer.bottom - outer.top + missing_h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }

  // The label drawn last is on top; `p` is in device pixels.
  const Label* label_at(POINT p) const {
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
      const RECT r = device_rect(it->abs);
      if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
        return it->look.on_press || it->look.hand_cursor ? &*it : nullptr;
    }
    return nullptr;
  }

  HFONT font(const TextStyle& style) {
    const auto key = std::make_pair(style.size, style.bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    HFONT f = CreateFontW(-MulDiv(style.size, static_cast<int>(dpi_), 72), 0, 0, 0,
                          style.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, family_.c_str());
    fonts_[key] = f;
    return f;
  }

  UINT wrap_flags(const TextStyle& style) const {
    return DT_NOPREFIX | DT_EXPANDTABS | (style.wrap > 0 ? DT_WORDBREAK : 0);
  }

  // The box `text` fills, from (0, 0), in device pixels.
  RECT text_box(HDC dc, const std::wstring& text, const TextStyle& style) {
    HGDIOBJ old = SelectObject(dc, font(style));
    RECT r{0, 0, style.wrap > 0 ? scale(style.wrap) : 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | wrap_flags(style));
    SelectObject(dc, old);
    return r;
  }

  void draw_label(HDC dc, const Label& label) {
    const RECT box = device_rect(label.abs);
    HBRUSH brush = CreateSolidBrush(to_colour(label.look.bg));
    FillRect(dc, &box, brush);
    DeleteObject(brush);

    const std::wstring text = widen(label.look.text);
    const TextStyle& style = label.look.style;
    const RECT size = text_box(dc, text, style);
    const int bw = size.right - size.left;
    const int bh = size.bottom - size.top;
    RECT r;
    UINT flags = wrap_flags(style);
    const int box_w = box.right - box.left;
    const int box_h = box.bottom - box.top;
    if (label.look.align == TextAlign::kBlockCenter) {
      // The block centred, its lines flush left, from the label's top.
      const int left = box.left + (box_w - bw) / 2;
      r = {left, box.top, left + (style.wrap > 0 ? scale(style.wrap) : bw), box.bottom};
      flags |= DT_LEFT;
    } else {
      // Every line centred; the block centred top to bottom.
      const int top = box.top + (box_h - bh) / 2;
      r = {box.left, top, box.right, top + bh};
      flags |= DT_CENTER;
    }
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, font(style));
    SetTextColor(dc, to_colour(label.look.fg));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    RestoreDC(dc, saved);
  }

  void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd, &ps);
    // Drawn off screen first, so a new screen never flickers through the old.
    HDC dc = CreateCompatibleDC(screen);
    const int w = scale(width_), h = scale(height_);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, w, h};
    HBRUSH bg = CreateSolidBrush(bg_);
    FillRect(dc, &all, bg);
    DeleteObject(bg);
    for (const Area& area : areas_) {
      const RECT r = device_rect(area.abs);
      HBRUSH brush = CreateSolidBrush(area.bg);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
    for (const Label& label : labels_) draw_label(dc, label);
    BitBlt(screen, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EndPaint(hwnd, &ps);
  }

  void repaint() {
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
  }

  std::pair<int, int> origin(AreaId id) const {
    auto it = origins_.find(id);
    return it == origins_.end() ? std::make_pair(0, 0) : it->second;
  }

  // Fixed size: no sizing border, no maximise box.
  static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

  HWND hwnd_ = nullptr;
  DialogButtons buttons_;   // the launcher says them before any dialog
  bool box_retry_ = false;  // the box being shown is Retry/Cancel
  UINT dpi_ = kBaseDpi;
  HDC measure_dc_ = nullptr;
  std::wstring family_;
  COLORREF bg_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::function<void()> on_close_;
  std::vector<Area> areas_;
  std::vector<Label> labels_;
  std::map<AreaId, std::pair<int, int>> origins_{{kWindowArea, {0, 0}}};
  AreaId next_area_ = 1;
  std::map<std::pair<int, bool>, HFONT> fonts_;
  std::map<UINT_PTR, std::function<void()>> timers_;
  UINT_PTR next_timer_ = 1;
  std::vector<std::pair<int, std::function<void()>>> early_timers_;
};

}  // namespace

// launcher_main.cpp asks for the platform's toolkit by this name.
std::unique_ptr<Ui> make_native_ui() { return std::make_unique<Win32Ui>(); }

}  // namespace qv
