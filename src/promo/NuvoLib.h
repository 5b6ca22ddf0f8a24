#pragma once
// The process-wide remote configuration. For now it holds only the values
// the end of a level reads, with the defaults they have before any remote
// document arrives: the rating prompt's condition and its link.

#include <string>

class NuvoLib {
public:
    struct NumberLevelPassedToRate {
        /// Wins between two rating prompts, as decimal text.
        std::string rate_condition = "5";
    };
    static constexpr int DEFAULT_RATE_CONDITION = 5;

    /// The live configuration record (one per process).
    static NuvoLib& Get();

    NumberLevelPassedToRate number_level_passed_to_rate;
    /// The address the rating prompt opens; empty opens nothing.
    std::string RateURL;

    /// rate_condition read as a decimal integer. Text that is not one counts
    /// as DEFAULT_RATE_CONDITION and is logged once per distinct text.
    int RateCondition();

    /// Back to the defaults (tests).
    void Reset();

private:
    std::string reportedBadCondition_;
    bool reported_ = false;
};
