// The four configuration documents a server answers with. SERVER_DOCUMENT
// picks the reader (the CMake rules build one target each).
#include "../FuzzTarget.h"
#include "promo/Parse.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    Parse parse;
    std::string error;
#if SERVER_DOCUMENT == 0
    std::vector<SmartMoreApp> smart;
    std::vector<AdShow> banners, full;
    parse.GetFullScreen(text, {&smart, &banners, &full}, &error);
#elif SERVER_DOCUMENT == 1
    parse.GetMoreApp(text, &error);
#elif SERVER_DOCUMENT == 2
    parse.GetRateUrl(text, &error);
#else
    RewardInfo rewards;
    parse.GetInstallApp(text, rewards, error);
#endif
    return 0;
}
