/*
 * Hands out the package id, the version string and a device id made of 32 lowercase hex
 * characters. The device id is worked out on the first request and then served from g_cached: an
 * HMAC of the machine id when a file yields one, otherwise a random id kept in the data folder.
 * One mutex covers the cache and the path override; ReadMachineId reads that path without locking,
 * so it relies on its caller holding the lock.
 */
#include "platform/AppInfo.h"

#include <nettle/hmac.h>
#include <sys/random.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace lp {

namespace {

constexpr const char* kPackageId = "com.lanternpop.game";
constexpr size_t kIdChars = 32;

std::mutex g_mutex;
std::string g_machineIdPath;  // empty: the system files
// Empty means not worked out yet, so clearing it forces a new derivation.
std::string g_cached;

// Writes two digits per byte, high half first: 0x3f becomes "3f", so 16 bytes fill the 32
// characters of an id.
std::string Hex(const uint8_t* bytes, size_t n) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}

// Uppercase digits are rejected because Hex writes only lowercase.
bool IsDeviceId(const std::string& s) {
    if (s.size() != kIdChars) return false;
    for (unsigned char c : s)
        if (!std::isxdigit(c) || std::isupper(c)) return false;
    return true;
}

std::string Trimmed(const std::string& s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The machine id, or empty when none can be read.
std::string ReadMachineId() {
    const std::vector<std::string> paths = g_machineIdPath.empty()
        ? std::vector<std::string>{"/etc/machine-id", "/var/lib/dbus/machine-id"}
        : std::vector<std::string>{g_machineIdPath};
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that opens but holds only whitespace counts as missing, and the next path is
        // tried.
        if (std::string id = Trimmed(text); !id.empty()) return id;
    }
    return {};
}

// Keyed with the package id so the value is ours alone: other apps on the
// same machine derive unrelated ids, and the machine id cannot be recovered.
std::string DeriveFromMachineId(const std::string& machineId) {
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, std::char_traits<char>::length(kPackageId),
                        reinterpret_cast<const uint8_t*>(kPackageId));
    hmac_sha256_update(&ctx, machineId.size(), reinterpret_cast<const uint8_t*>(machineId.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    hmac_sha256_digest(&ctx, sizeof digest, digest);
    // The 32-byte digest gives 64 hex digits; keeping the first 32, or 128 bits, matches the
    // length of a random id.
    return Hex(digest, sizeof digest).substr(0, kIdChars);
}

std::string RandomId() {
    uint8_t bytes[kIdChars / 2];
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may return fewer bytes than asked, hence the loop; an error ends it early, and
        // the fallback below then refills the whole buffer.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < sizeof bytes) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<uint8_t>(rd());
    }
    return Hex(bytes, sizeof bytes);
}

// Without a machine id, a random id kept in the data folder stands in for it.
std::string StoredRandomId() {
    const std::string path = Storage::PersistentDataPath() + "/device-id";
    std::string text;
    if (Storage::ReadFile(path, text)) {
        if (std::string id = Trimmed(text); IsDeviceId(id)) return id;
        Log::Warning("device id file '" + path + "' is not a valid id; replacing it");
    }
    std::string id = RandomId();
    if (!Storage::WriteFileAtomic(path, id))
        Log::Warning("could not save the device id to '" + path + "'; it will change next run");
    return id;
}

}  // namespace

std::string AppInfo::PackageId() { return kPackageId; }

std::string AppInfo::Version() { return LP_VERSION; }

std::string AppInfo::DeviceUniqueId() {
    // Held through the file reads and the derivation, so concurrent first callers cannot create
    // two different random ids.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_cached.empty()) {
        const std::string machineId = ReadMachineId();
        g_cached = machineId.empty() ? StoredRandomId() : DeriveFromMachineId(machineId);
    }
    return g_cached;
}

void AppInfo::SetMachineIdPathForTests(std::string path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_machineIdPath = std::move(path);
    g_cached.clear();
}

}  // namespace lp
