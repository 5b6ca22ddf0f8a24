#include "promo/NuvoLib.h"

#include <charconv>
#include <climits>

#include "platform/Log.h"

NuvoLib& NuvoLib::Get() {
    static NuvoLib nuvoLib;
    return nuvoLib;
}

int NuvoLib::RateCondition() {
    const std::string& text = number_level_passed_to_rate.rate_condition;
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (first != last && ec == std::errc() && ptr == last) return value;
    // The prompt must never block the win menu, so a bad remote value falls back.
    if (!reported_ || reportedBadCondition_ != text) {
        reported_ = true;
        reportedBadCondition_ = text;
        lp::Log::Warning("remote configuration: rate_condition \"" + text + "\" is not an integer; using " +
                         std::to_string(DEFAULT_RATE_CONDITION));
    }
    return DEFAULT_RATE_CONDITION;
}

void NuvoLib::Reset() { *this = NuvoLib{}; }
