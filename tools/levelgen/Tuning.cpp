/*
 * Parses the tuning table line by line into a map from level to its values and stops at the first
 * malformed line. The map is not cleared first, so entries stored before an error remain, and a
 * level listed twice takes its later line.
 */
#include "Tuning.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace levelgen {

bool ReadTuning(const std::string& path, std::map<int, Tuned>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The line is already counted, so error messages give its real position in the file. A
        // line of blanks only is not skipped and counts as malformed.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        Tuned t;
        if (!(fields >> level >> t.moves >> t.stars[0] >> t.stars[1] >> t.stars[2]) || level < 1 ||
            level > kLevelCount || t.moves < 0 || t.stars[0] > t.stars[1] || t.stars[1] > t.stars[2]) {
            error = path + " line " + std::to_string(number) +
                    ": expected \"level moves star1 star2 star3 [variant]\" with a level from 1 to " +
                    std::to_string(kLevelCount) + ", moves from 0 (not measured) up and rising stars";
            return false;
        }
        std::string extra;
        if (fields >> extra) {
            try {
                size_t used = 0;
                t.variant = std::stoi(extra, &used);
                // stoi stops at the first non-digit, so "2x" yields 2 with one character used and
                // is refused here. Its own exceptions, including the one for overflow, end in the
                // same message.
                if (used != extra.size() || t.variant < 0 || t.variant > 1000) throw std::invalid_argument(extra);
            } catch (const std::exception&) {
                error = path + " line " + std::to_string(number) + ": the variant \"" + extra +
                        "\" is not a whole number from 0 to 1000";
                return false;
            }
            if (fields >> extra) {
                error = path + " line " + std::to_string(number) + ": more than six numbers";
                return false;
            }
        }
        out[level] = t;
    }
    return true;
}

}  // namespace levelgen
