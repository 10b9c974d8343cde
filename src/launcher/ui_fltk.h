#pragma once
// The launcher's toolkit on Linux: FLTK 1.3 on X11.
#include <memory>

#include "launcher/ui.h"

namespace qv {

std::unique_ptr<Ui> make_fltk_ui();

}  // namespace qv
