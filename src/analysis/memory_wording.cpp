/*
 * Turns the memory's status and notices into text in the chosen language. memory_line is the entry
 * for a whole MemoryNews: trouble goes to memory_trouble_text and hides any notices, otherwise
 * memory_notices_text joins them. Both take templates from the language's word table and fill in
 * their placeholders.
 */
#include "analysis/memory_wording.h"

#include <string_view>

#include "analysis/memory_words.h"
#include "core/placeholders.h"
#include "platform/paths.h"

namespace qv {

namespace {

// Returns a template whose placeholders are still open; memory_trouble_text fills them.
std::string_view cause(const Status& trouble, const MemoryWords& w) {
  switch (trouble.kind()) {
    case Status::Kind::not_found:
      return w.no_folder;
    case Status::Kind::read_only:
      return w.read_only;
    case Status::Kind::full:
      return w.full;
    case Status::Kind::busy:
      return w.busy;
    case Status::Kind::corrupt:
      // What the system said is there only when moving the file aside failed.
      return trouble.detail().empty() ? w.corrupt : w.corrupt_kept;
    case Status::Kind::too_new:
      return w.too_new;
    // These kinds have no wording of their own and share the general io_error text.
    case Status::Kind::ok:
    case Status::Kind::invalid:
    case Status::Kind::io_error:
      break;
  }
  return w.io_error;
}

std::string notice_text(const MemoryNotice& notice, const MemoryWords& w) {
  const std::string path = platform::path_to_utf8(notice.path);
  switch (notice.what) {
    case MemoryNotice::What::damaged_moved:
      return fill_placeholders(w.damaged_moved, {{"file", path}});
    case MemoryNotice::What::journal_moved:
      return fill_placeholders(w.journal_moved, {{"file", path}});
    case MemoryNotice::What::other_folder:
      // Worded after the switch, since it alone needs two folders.
      break;
  }
  return fill_placeholders(w.other_folder,
                           {{"usual", platform::path_to_utf8(notice.usual)}, {"folder", path}});
}

}  // namespace

std::string memory_trouble_text(const Status& trouble, Lang lang) {
  const MemoryWords& w = memory_words(lang);
  // The cause is filled first, then set into the sentence around it. {os} and {version} both
  // receive the status detail: which one it is depends on the kind, and the template chosen for
  // that kind names the fitting one.
  const std::string why =
      fill_placeholders(cause(trouble, w), {{"file", trouble.message()},
                                            {"os", trouble.detail()},
                                            {"version", trouble.detail()},
                                            {"known", std::to_string(MEMORY_FILE_VERSION)}});
  return fill_placeholders(w.unavailable, {{"why", why}});
}

std::string memory_notices_text(const std::vector<MemoryNotice>& notices, Lang lang) {
  const MemoryWords& w = memory_words(lang);
  std::string text;
  for (const MemoryNotice& notice : notices) {
    // Goes between notices only, so an empty list gives an empty text.
    if (!text.empty()) text += w.notice_sep;
    text += notice_text(notice, w);
  }
  return text;
}

std::string memory_line(const MemoryNews& news, Lang lang) {
  if (!news.working()) return memory_trouble_text(news.trouble, lang);
  return memory_notices_text(news.notices, lang);
}

}  // namespace qv
