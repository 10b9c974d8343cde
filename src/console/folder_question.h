#pragma once
// The console's side of discovery: the install folder question, asked only
// when no install folder is known at all, and the words of a failure to find
// the client's credentials.
#include <optional>
#include <string>

#include "client/credentials.h"
#include "core/lang.h"

namespace qv {

// Asks on the console for the client's folder; the folder when it holds a
// client, else nothing (the reason said on the console).
std::optional<std::string> ask_install_folder(Lang lang);

// What a player reads when no credentials were found: what to check, then
// the install folders tried, one a line.
std::string no_credentials_text(const NoCredentials& why, Lang lang);

}  // namespace qv
