#pragma once
// A chosen folder in the platform's written form.
#include <string>
#include <string_view>

namespace qv {

// Folds a path the way the platform writes it: every '/' or '\\' becomes
// `separator`, doubled separators and "." parts go, ".." removes the part
// before it (at the root it is dropped), and no separator trails except a bare
// root. With '\\' a drive ("C:") or a UNC share ("\\\\server\\share") heads the
// path and is kept as it is.
std::string normalise_folder(std::string_view path, char separator);

}  // namespace qv
