// The app's identity and the device id derived from the machine id.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "common/TempDir.h"
#include "platform/AppInfo.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Resources.h"

namespace lp::test {
namespace {

// Checks how the app derives a device id from a machine id file, and the random id it keeps when
// that file gives nothing. The fixture redirects two process-wide paths, the machine id file and
// the persistent data folder, to temporary places. Tests set a machine id path, ask for the id,
// and check that it has 32 lowercase hex digits. The last test stands apart from the fixture and
// covers the override of the network check.
bool IsDeviceIdShape(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the redirect, so TearDown can give later tests the folder they would have
        // had.
        savedData_ = Storage::PersistentDataPath();
        Storage::SetPersistentDataPath(data_.path());
    }
    void TearDown() override {
        AppInfo::SetMachineIdPathForTests("");
        Storage::SetPersistentDataPath(savedData_);
    }
    // Setting the path also clears the cached id, so each call derives a new one even when the
    // file name was used before.
    std::string IdFor(const std::string& machineIdText, const std::string& name = "machine-id") {
        AppInfo::SetMachineIdPathForTests(ids_.Write(name, machineIdText));
        return AppInfo::DeviceUniqueId();
    }
    TempDir ids_;
    TempDir data_;
    std::string savedData_;
};

TEST_F(AppInfoTest, PackageIdAndVersion) {
    EXPECT_EQ(AppInfo::PackageId(), "com.lanternpop.game");
    const std::string version = AppInfo::Version();
    ASSERT_FALSE(version.empty());
    // Two dots mean three parts: "1.2.3" passes and "1.2" does not.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.front()))) << version;
}

TEST_F(AppInfoTest, DeviceIdIsAKeyedHashOfTheMachineId) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    // The newline is in the file but not in the hashed message, so the expected value also proves
    // that trimming comes first.
    const std::string id = IdFor(machineId + "\n");
    // Reference value from an independent HMAC-SHA256 (Python's hmac module),
    // key "com.lanternpop.game", message the machine id, first 32 hex digits.
    EXPECT_EQ(id, "5dbfff751e21c1d7aefd809babaed93a");
    EXPECT_EQ(id.find(machineId), std::string::npos);
    // Looks for the first eight digits alone, to catch an id that carries over only part of the
    // machine id.
    EXPECT_EQ(id.find(machineId.substr(0, 8)), std::string::npos);
}

TEST_F(AppInfoTest, DeviceIdIsStableAndIgnoresSurroundingWhitespace) {
    const std::string first = IdFor("4c4c4544004a3510804bb6c04f4e3232\n");
    EXPECT_TRUE(IsDeviceIdShape(first)) << first;
    EXPECT_EQ(AppInfo::DeviceUniqueId(), first);
    EXPECT_EQ(IdFor("4c4c4544004a3510804bb6c04f4e3232", "no-newline"), first);
    EXPECT_EQ(IdFor("  4c4c4544004a3510804bb6c04f4e3232 \r\n", "padded"), first);
}

TEST_F(AppInfoTest, DifferentMachinesGetDifferentIds) {
    const std::string a = IdFor("4c4c4544004a3510804bb6c04f4e3232\n", "a");
    // Differs from the other machine id in its last digit only, 2 against 3.
    const std::string b = IdFor("4c4c4544004a3510804bb6c04f4e3233\n", "b");
    EXPECT_TRUE(IsDeviceIdShape(a));
    EXPECT_TRUE(IsDeviceIdShape(b));
    EXPECT_NE(a, b);
}

TEST_F(AppInfoTest, DeviceIdIsNeverLogged) {
    LogCapture log;
    // Quiet mode does not hide messages from LogCapture; the damaged id test below finds its
    // warning the same way.
    Log::SetQuiet(true);
    const std::string fromMachine = IdFor("4c4c4544004a3510804bb6c04f4e3232\n");
    AppInfo::SetMachineIdPathForTests((ids_ / "missing"));
    const std::string fromFallback = AppInfo::DeviceUniqueId();
    Log::SetQuiet(false);
    EXPECT_FALSE(log.Contains(fromMachine));
    EXPECT_FALSE(log.Contains(fromFallback));
    EXPECT_FALSE(log.Contains("4c4c4544004a3510804bb6c04f4e3232"));
}

TEST_F(AppInfoTest, WithoutAMachineIdARandomIdIsKeptInTheDataFolder) {
    for (const char* missing : {"", " \n"}) {
        SCOPED_TRACE(std::string("machine id file: '") + missing + "'");
        // Without this the second round would read back the id stored by the first and never
        // create its own.
        std::remove((data_ / "device-id").c_str());
        const std::string first = IdFor(missing, "empty");
        EXPECT_TRUE(IsDeviceIdShape(first)) << first;
        EXPECT_EQ(data_.Read("device-id"), first);
        // A later run (cache cleared) reads the same id back.
        AppInfo::SetMachineIdPathForTests((ids_ / "does-not-exist"));
        EXPECT_EQ(AppInfo::DeviceUniqueId(), first);
    }
}

TEST_F(AppInfoTest, DamagedStoredIdIsReplacedWithAValidOne) {
    // Nine characters with spaces, so it fails the shape check. The replacement must also be
    // written back, or the id would change with each run.
    data_.Write("device-id", "not an id");
    AppInfo::SetMachineIdPathForTests((ids_ / "does-not-exist"));
    LogCapture log;
    Log::SetQuiet(true);
    const std::string id = AppInfo::DeviceUniqueId();
    Log::SetQuiet(false);
    EXPECT_TRUE(IsDeviceIdShape(id)) << id;
    EXPECT_EQ(data_.Read("device-id"), id);
    EXPECT_TRUE(log.Contains("not a valid id")) << log.Text();
}

TEST(NetworkTest, OverrideForcesTheAnswerAndClearingItRestoresTheRealCheck) {
    const bool real = Network::IsReachable();
    // The opposite answer is forced first, because forcing the real one would pass even if the
    // override did nothing.
    Network::SetReachableOverride(!real);
    EXPECT_EQ(Network::IsReachable(), !real);
    Network::SetReachableOverride(real);
    EXPECT_EQ(Network::IsReachable(), real);
    Network::SetReachableOverride(std::nullopt);
    EXPECT_EQ(Network::IsReachable(), real);
}

}  // namespace
}  // namespace lp::test
