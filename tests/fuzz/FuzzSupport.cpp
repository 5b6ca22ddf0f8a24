/*
 * Gives the fuzz targets one scratch folder per process, created on the first call and reused
 * afterwards, and a way to silence the log.
 */
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "FuzzTarget.h"
#include "platform/Log.h"

namespace fuzz {

std::string ScratchFolder() {
    static std::string folder = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string tmpl = base + "/lanternpop-fuzz-XXXXXX";
        const char* made = ::mkdtemp(tmpl.data());
        // mkdtemp returns null on failure, and the base folder is used then.
        return std::string(made ? made : base);
    }();
    return folder;
}

void QuietLog() {
    lp::Log::SetQuiet(true);
}

}  // namespace fuzz
