#include "Tuning.h"

#include <fstream>
#include <sstream>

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
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        Tuned t;
        if (!(fields >> level >> t.moves >> t.stars[0] >> t.stars[1] >> t.stars[2]) || level < 1 ||
            level > kLevelCount || t.moves < 1 || t.stars[0] > t.stars[1] || t.stars[1] > t.stars[2]) {
            error = path + " line " + std::to_string(number) +
                    ": expected \"level moves star1 star2 star3\" with a level from 1 to " +
                    std::to_string(kLevelCount) + ", moves above 0 and rising stars";
            return false;
        }
        out[level] = t;
    }
    return true;
}

}  // namespace levelgen
