#pragma once
// One language's words, every program's: the analysis (what is said of a
// player), the console, the launcher, the data service and the memory (what
// is said of the player store). Each language's
// tables are one file of this folder; words_for picks them.
#include "core/lang.h"

namespace qv {

struct AnalysisWords;
struct ConsoleWords;
struct LauncherWords;
struct MemoryWords;
struct ServiceWords;

struct Words {
  const AnalysisWords& analysis;
  const ConsoleWords& console;
  const LauncherWords& launcher;
  const ServiceWords& service;
  const MemoryWords& memory;
};

const Words& words_for(Lang lang);

}  // namespace qv
