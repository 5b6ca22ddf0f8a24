// TEMPORARY: a minimal lp::Storage so test_net links before the resources
// implementation lands. The definitions are weak, so the real ones win as
// soon as they are linked in; delete this file then.

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/Resources.h"

namespace lp {

namespace {
std::string& DataPath() {
    static std::string path = "/tmp/lanternpop-test-net";
    return path;
}
}  // namespace

__attribute__((weak)) const std::string& Storage::PersistentDataPath() { return DataPath(); }

__attribute__((weak)) void Storage::SetPersistentDataPath(std::string dir) { DataPath() = std::move(dir); }

__attribute__((weak)) bool Storage::ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

__attribute__((weak)) bool Storage::WriteFileAtomic(const std::string& path, std::string_view data) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream outFile(tmp, std::ios::binary | std::ios::trunc);
        if (!outFile.write(data.data(), static_cast<std::streamsize>(data.size()))) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace lp
