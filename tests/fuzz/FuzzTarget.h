#pragma once
// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput (and may
// define LLVMFuzzerInitialize). Built either for libFuzzer (clang, the
// LP_FUZZ option) or with replay_main.cpp, which runs a corpus through the
// target once (./test, under the sanitizers).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
/// A private folder under /dev/shm (or the temp folder) for the run.
std::string ScratchFolder();
/// Quiets the developer log, which would otherwise print for every input.
void QuietLog();
}  // namespace fuzz
