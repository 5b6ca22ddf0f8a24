#include "play/ScoreText.h"

std::string GroupedDigits(int value) {
    // Widened first so that the lowest int still has a positive counterpart.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        if ((n - 1 - i) % 3 == 0 && i != n - 1) out += ',';
    }
    return value < 0 ? "-" + out : out;
}
