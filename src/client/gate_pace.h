#pragma once
// The pace the client kept, remembered across sessions: the gate's safe width
// is kept with the settings (paths.json, key "gate_width"), so that a new
// session asks as many at once as the client took last time instead of
// starting again at two.
#include <filesystem>
#include <optional>

namespace qv {

// The width saved in `file`, brought within [RequestGate::START,
// RequestGate::CEILING]; none when the file is missing or broken or has none
// (the gate then starts at START, as for a client never met).
std::optional<int> saved_gate_width(const std::filesystem::path& file);

// Saves `width` (brought within the same bounds) in `file`, keeping its other
// keys, in one atomic replace; the folder is made when missing. False when it
// could not be written; a file that is not a JSON object (hand-broken, or
// half-written by another program) is left as it is.
bool save_gate_width(const std::filesystem::path& file, int width);

}  // namespace qv
