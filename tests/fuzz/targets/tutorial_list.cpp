// The tutorial list as a scene reads it: any bytes in place of
// TutorialList.json, loaded with GlobalData::LoadTutorial. A broken list must
// end in logged errors and the steps that were whole, never in a crash, a
// hang or an unbounded allocation; every step kept must hold only values
// the tutorial code knows.
#include <cmath>
#include <cstdlib>

#include "../FuzzTarget.h"
#include "persistence/GlobalData.h"

namespace {
std::string g_file;

void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = fuzz::AssetFile("TutorialList.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(g_file, data, size);
    GlobalData::lstTutorial.clear();
    GlobalData::LoadTutorial();
    for (const TutorialItem& step : GlobalData::lstTutorial) {
        const int appear = static_cast<int>(step.tutorialAppear), dismiss = static_cast<int>(step.dismissMethod);
        Check(appear >= 0 && appear <= 8);
        Check(dismiss == 0 || dismiss == 1 || dismiss == 2 || dismiss == 11 || dismiss == 12 || dismiss == 13);
        Check(std::isfinite(step.xloc) && std::isfinite(step.yloc));
        for (const TutorialArrowItem& arrow : step.tutorialArrows) Check(std::isfinite(arrow.xloc) && std::isfinite(arrow.yloc));
    }
    return 0;
}
