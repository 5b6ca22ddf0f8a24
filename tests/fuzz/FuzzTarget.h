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
/// Quiets the log, makes the scratch folder's "assets" the resource root and
/// returns the path of relative inside it (its folders made).
std::string AssetFile(const std::string& relative);
/// Replaces the file's content with the input's bytes.
void WriteInput(const std::string& file, const uint8_t* data, size_t size);
}  // namespace fuzz
