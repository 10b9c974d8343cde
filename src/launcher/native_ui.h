#pragma once
// The launcher's toolkit for this platform: FLTK 1.3 on Linux (ui_fltk.cpp),
// Win32 on Windows (ui_win32.cpp); the build picks the file.
#include <memory>

#include "launcher/ui.h"

namespace qv {

std::unique_ptr<Ui> make_native_ui();

}  // namespace qv
