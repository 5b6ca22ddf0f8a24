/*
 * Lets fuzz targets feed raw bytes to code that loads from disk: AssetFile points the resource
 * root into a scratch folder made once per process, and WriteInput then overwrites the returned
 * path before a load.
 */
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace fuzz {

std::string ScratchFolder() {
    static std::string folder = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string tmpl = base + "/lanternpop-fuzz-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so tmpl must be writable; if it fails, the shared
        // base folder is used instead.
        const char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : base);
    }();
    return folder;
}

void QuietLog() {
    lp::Log::SetQuiet(true);
}

std::string AssetFile(const std::string& relative) {
    QuietLog();
    const std::string root = ScratchFolder() + "/assets";
    const std::string file = root + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    lp::Resources::SetRoot(root);
    return file;
}

void WriteInput(const std::string& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
