#pragma once
// Moves and star thresholds measured by the bot, one level a line:
//   level moves star1 star2 star3 [variant]
// A variant above 0 has levelgen draw the level another way (the bot could
// not win the first drawing often enough).
// Lines starting with '#' are comments. tools/prove-levels.sh writes the file.

#include <map>
#include <string>

#include "Level.h"

namespace levelgen {

/// Reads `path` into `out`; false with `error` naming the line when a line is malformed.
bool ReadTuning(const std::string& path, std::map<int, Tuned>& out, std::string& error);

}  // namespace levelgen
