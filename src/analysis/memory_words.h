#pragma once
// The memory's words in one language: why the player store cannot be used
// and what the player should know of one that works, as the console and the
// state document both say them. The tables are in words/, one file per language.
#include <string_view>

#include "core/lang.h"

namespace qv {

struct MemoryWords {
  // The head of a trouble; {why}: the cause.
  std::string_view unavailable;
  // The causes, by the store's Status::Kind: {file} its file (the folder it
  // could not make, for no_folder), {os} what the system said, {version} the
  // file's version and {known} the newest this program reads.
  std::string_view no_folder, read_only, full, busy, corrupt, corrupt_kept, too_new, io_error;
  // The notices, by MemoryNotice::What: {file} where a file went; {usual} the
  // folder that could not be made and {folder} the one used.
  std::string_view damaged_moved, journal_moved, other_folder;
  std::string_view notice_sep;  // between two notices
};

const MemoryWords& memory_words(Lang lang);

}  // namespace qv
