/*
 * Turns a language into its word tables: words_for picks the language's Words, and each accessor
 * below hands out one table of it by reference, so no text is copied.
 */
#include "words/words.h"

#include "analysis/analysis_words.h"
#include "analysis/memory_words.h"
#include "console/console_words.h"
#include "launcher/launcher_words.h"
#include "service/service_words.h"

namespace qv {

// Each language's file.
const Words& zh_cn_words();
const Words& en_words();
const Words& zh_tw_words();

const Words& words_for(Lang lang) {
  switch (lang) {
    case Lang::en:
      return en_words();
    case Lang::zh_tw:
      return zh_tw_words();
    case Lang::zh:
      break;
  }
  // Reached for Lang::zh and for a value outside the cases, so a call always gets a table.
  return zh_cn_words();
}

const AnalysisWords& analysis_words(Lang lang) { return words_for(lang).analysis; }
const ConsoleWords& console_words(Lang lang) { return words_for(lang).console; }
const LauncherWords& launcher_words(Lang lang) { return words_for(lang).launcher; }
const ServiceWords& service_words(Lang lang) { return words_for(lang).service; }
const MemoryWords& memory_words(Lang lang) { return words_for(lang).memory; }

}  // namespace qv
