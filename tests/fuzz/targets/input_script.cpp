// The --input script reader, with the game's verbs known to it.
#include "../FuzzTarget.h"
#include "platform/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    lp::InputScript::RegisterVerb("shoot", [](const std::vector<std::string>&, std::string&) { return true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lp::InputScript script;
    std::string error;
    script.Parse(std::string(fuzz::Text(data, size)), error);
    return 0;
}
