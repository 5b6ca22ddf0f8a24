// The configuration requests against the local configuration server: what
// a good server changes, and that a bad one changes nothing while the frames
// keep coming.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConfigServer.h"
#include "common/TempDir.h"
#include "platform/EnginePrefs.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Json.h"
#include "platform/OpenURL.h"
#include "promo/NuvoLib.h"
#include "promo/RemoteUrl.h"

namespace lp::test {
namespace {

// Sends real requests from NuvoLib to a ConfigServer and compares what NuvoLib holds afterwards,
// what was logged and what the server recorded. A test starts a server, optionally with a named
// fault, and Fetch points the settings at it, starts the requests and runs frames until none is
// left. NuvoLib, the engine and the storage path are shared by the whole process, so SetUp and
// TearDown reset them around each test. The last two tests start the game as its own process
// instead and read the state it dumps.
class RemoteServer : public ::testing::Test {
protected:
    void SetUp() override {
        // An assertion failing in SetUp keeps the test body from running, so nothing is stored
        // without a directory.
        ASSERT_FALSE(dir_.path().empty());
        Storage::SetPersistentDataPath(dir_.path());
        Engine::Get().Shutdown();
        NuvoLib::Get().Reset();
        // The id and the version name are fixed because the first test compares the request lines
        // word for word.
        NuvoLib::Get().appId = NuvoLib::Get().APPID_ANDROID;
        NuvoLib::Get().VERSION_NAME = "0.1.0";
    }
    void TearDown() override {
        // NuvoLib is reset before the web service and the engine are shut down, and the
        // preferences are closed before their directory path is withdrawn.
        NuvoLib::Get().Reset();
        WebService::Shutdown();
        Engine::Get().Shutdown();
        EnginePrefs::Close();
        Storage::SetPersistentDataPath("");
    }

    /// Points the requests at the server with short bounds and runs them to the end.
    FrameRun Fetch(const ConfigServer& server, float seconds = 10.0f) {
        NuvoLib& n = NuvoLib::Get();
        n.settings.UseServer(server.base());
        // Set after UseServer and before RequestAll, so that the requests start with this bound.
        n.settings.seconds = seconds;
        n.RequestAll();
        // The caller has to look at the returned run: its finished flag tells whether the count of
        // running requests really came down to 0.
        return RunFramesUntil([&] { return n.RunningRequests() == 0; });
    }

    TempDir dir_;
};

TEST_F(RemoteServer, GoodServerFillsTheConfigurationAndItsPictures) {
    ConfigServer server;
    // An empty base address means that the server did not start; going on would only produce
    // misleading failures.
    ASSERT_FALSE(server.base().empty()) << "config-server did not start: " << ConfigServerBinary();
    LogCapture log;
    // Generous bounds: a busy machine must not turn a good server into a slow one.
    const FrameRun run = Fetch(server);
    ASSERT_TRUE(run.finished) << log.Text();
    NuvoLib& n = NuvoLib::Get();
    EXPECT_EQ(n.RateCondition(), 2) << "the win streak before the rating prompt";
    EXPECT_EQ(n.rewardInfo.video_reward.coin, 30);
    EXPECT_EQ(n.rewardInfo.rate_reward.coin, 40);
    EXPECT_EQ(n.rewardInfo.fb_Share_reward.time, 3);
    EXPECT_EQ(n.RateURL, "https://apps.example.test/lantern-pop/rate");
    // The size is asserted and not just expected, since the next line indexes the list.
    ASSERT_EQ(n.MoreApp.size(), 5u);
    EXPECT_EQ(n.MoreApp[2].title, "River Run Adventure Deluxe");
    ASSERT_EQ(n.InstallApp.size(), 3u);
    EXPECT_EQ(n.IconInstallAppList.size(), 3u) << "one empty icon slot per offer";
    EXPECT_EQ(n.smartMoreApps.size(), 4u);
    ASSERT_EQ(n.lstBanner.size(), 2u);
    EXPECT_EQ(n.lstBanner[0].name, "admob");
    ASSERT_EQ(n.lstFullScreen.size(), 2u);
    EXPECT_EQ(n.lstFullScreen[0].name, "facebook");
    ASSERT_TRUE(n.FullSceenImage) << log.Text();
    EXPECT_EQ(n.FullSceenImage->width(), 480);
    EXPECT_EQ(n.FullSceenImage->height(), 800);
    ASSERT_TRUE(n.dataInfo.twiter_share.twitterImage);
    EXPECT_EQ(n.dataInfo.twiter_share.twitterImage->width(), 256) << "one of the two share pictures arrived";
    // The data directory is new, so there is no earlier time to send; the request line below
    // accordingly has nothing expected after "time=".
    EXPECT_TRUE(log.Contains("time sent = \"\"")) << log.Text();

    // Stops the server, so it has to come after the last fetch. The lines are what the server
    // received, independent of what the client logged.
    const std::vector<std::string> lines = server.StopAndReadLog();
    // True when any recorded line contains the text; a match on part of a line is enough.
    auto has = [&](const std::string& what) {
        for (const auto& l : lines)
            if (l.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("POST /fullscreen appId=com.lanternpop.game&uuid=&merchantId=1&versionCode=1&versionName=0.1.0"
                    "&screenWidth=540&screenHigh=960&time="));
    EXPECT_TRUE(has("POST /moreapp appId=com.lanternpop.game&screenWidth=540&screenHigh=960"));
    EXPECT_TRUE(has("POST /rateurl appId=com.lanternpop.game"));
    EXPECT_TRUE(has("POST /freecoin appId=com.lanternpop.game"));
    EXPECT_FALSE(has("app-4.jpeg")) << "four-letter extensions are not downloaded";
}

// The second run adds to both lists instead of replacing them: 4 + 4 smart entries and 3 + 3 icon
// slots.
TEST_F(RemoteServer, SmartEntriesAppendOnEveryRun) {
    ConfigServer server;
    ASSERT_FALSE(server.base().empty());
    ASSERT_TRUE(Fetch(server).finished);
    ASSERT_TRUE(Fetch(server).finished);
    EXPECT_EQ(NuvoLib::Get().smartMoreApps.size(), 8u);
    EXPECT_EQ(NuvoLib::Get().IconInstallAppList.size(), 6u);
}

// What a bad server must leave exactly as it was.
struct Snapshot {
    int rateCondition, videoCoin, rateCoin;
    std::string rateUrl, appUrl, levelImage;
    size_t moreApps, installs, icons, smart, banner;
    bool picture;
    // The values are matched to the fields by position, so a new field needs its value at the same
    // place here. The picture is recorded only as present or not.
    static Snapshot Take() {
        NuvoLib& n = NuvoLib::Get();
        return {n.RateCondition(),       n.rewardInfo.video_reward.coin, n.rewardInfo.rate_reward.coin,
                n.RateURL,               n.dataInfo.appUrl,              n.dataInfo.levelAds.image,
                n.MoreApp.size(),        n.InstallApp.size(),            n.IconInstallAppList.size(),
                n.smartMoreApps.size(),  n.lstBanner.size(),             n.FullSceenImage != nullptr};
    }
    // Compares all fields, so a field added to the struct is covered without further work.
    bool operator==(const Snapshot&) const = default;
};

TEST_F(RemoteServer, BadServersChangeNothingAndFramesKeepComing) {
    // Slow servers hold their transfers until the time bound; the others fail fast.
    const std::vector<std::pair<const char*, bool>> faults = {
        {"stall", true}, {"trickle", true}, {"oversized", false}, {"redirect-loop", false}, {"garbage", false}};
    // The flag marks the faults that hold a transfer until the time bound; only for those is the
    // number of frames checked.
    for (const auto& [fault, slow] : faults) {
        SCOPED_TRACE(fault);
        // Each fault starts from a reset NuvoLib, so nothing left by the previous round can hide a
        // change.
        NuvoLib::Get().Reset();
        ConfigServer server(fault);
        ASSERT_FALSE(server.base().empty());
        // Taken after the reset and before the first request, so any difference later comes from
        // the server's answers.
        const Snapshot before = Snapshot::Take();
        LogCapture log;
        // Quiet mode must not stop the capture, whose text is checked below. It is switched off
        // again right after the run.
        Log::SetQuiet(true);
        const int64_t firstFrame = Engine::Get().framesRun();
        // One second is the bound that ends the stalled transfers; the default of ten would make
        // the slow rounds that much longer.
        const FrameRun run = Fetch(server, 1.0f);
        Log::SetQuiet(false);
        EXPECT_TRUE(run.finished) << "every transfer is bounded in time";
        EXPECT_TRUE(Snapshot::Take() == before) << log.Text();
        // The frames went on while the transfers were under way: at 1 ms a
        // frame, a second of stalling is hundreds of frames (a blocking
        // transfer would be one long frame).
        if (slow) {
            // The limit is far below the hundreds of frames to be expected, so a slow machine
            // still passes while a blocking transfer would not.
            EXPECT_GT(Engine::Get().framesRun() - firstFrame, 20);
        }
        EXPECT_TRUE(log.Contains("not received") || log.Contains("ignored")) << log.Text();
        std::printf("[ fault %-13s ] %d frames while the requests ran, longest frame %.2f ms\n", fault, run.frames,
                    run.longestMs);
    }
}

// The expected 5, 25 and 50 are the starting values, different from the 2, 30 and 40 that the good
// server sends, so a value taken over by mistake would be seen.
TEST_F(RemoteServer, WrongTypesKeepTheDefaults) {
    ConfigServer server("wrong-types");
    ASSERT_FALSE(server.base().empty());
    LogCapture log;
    ASSERT_TRUE(Fetch(server).finished);
    NuvoLib& n = NuvoLib::Get();
    EXPECT_EQ(n.RateCondition(), 5);
    EXPECT_EQ(n.rewardInfo.video_reward.coin, 25) << "a number where text belongs leaves the reward";
    EXPECT_EQ(n.rewardInfo.rate_reward.coin, 50);
    EXPECT_TRUE(n.MoreApp.empty());
    EXPECT_TRUE(n.InstallApp.empty());
    EXPECT_EQ(n.RateURL, "");
    // The error of the main document has to name the member at fault.
    EXPECT_TRUE(log.Contains("appUrl")) << log.Text();
}

}  // namespace
}  // namespace lp::test

namespace lp::test {
namespace {

TEST_F(RemoteServer, FileAndShellLinksNeverReachTheOpener) {
    std::vector<std::vector<std::string>> launched;
    // Records the command instead of starting a program and reports success, so a link that got
    // through would show up in launched and nothing would open.
    Platform::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    ConfigServer server("bad-links");
    ASSERT_FALSE(server.base().empty());
    LogCapture log;
    ASSERT_TRUE(Fetch(server).finished);
    NuvoLib& n = NuvoLib::Get();
    EXPECT_FALSE(n.FullSceenImage) << "a file: picture address is never fetched";
    EXPECT_TRUE(log.Contains("file:///etc/hostname.png' refused")) << log.Text();

    // Collects the four single links first and then those of the three lists, so a link of any
    // kind gets tested.
    std::vector<std::string> links = {n.dataInfo.appUrl, n.dataInfo.levelAds.url, n.RateURL, n.rewardInfo.rate_reward.url};
    for (const auto& s : n.smartMoreApps) links.push_back(s.url);
    for (const auto& m : n.MoreApp) links.push_back(m.appUrl);
    for (const auto& i : n.InstallApp) links.push_back(i.installUrl);
    // Four single links, one smart entry, three more-app entries and two install offers make ten.
    // Without this count, a link lost on the way would pass as refused.
    ASSERT_EQ(links.size(), 4u + 1u + 3u + 2u) << "every link of the documents arrived";
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        // Each link has to cause its own refusal message, not profit from that of the link before.
        log.Clear();
        EXPECT_FALSE(RemoteUrl::Open(link, "test"));
        EXPECT_TRUE(log.Contains("refused to open")) << log.Text();
    }
    EXPECT_TRUE(launched.empty());
    // A sound link still goes through the same path.
    EXPECT_TRUE(RemoteUrl::Open("https://apps.example.test/star-garden?id=a&b=c", "test"));
    ASSERT_EQ(launched.size(), 1u);
    // The address arrives whole as the last argument, with its "&" and "?" untouched.
    EXPECT_EQ(launched[0].back(), "https://apps.example.test/star-garden?id=a&b=c");
    // The launcher refers to the local list launched, so it has to be removed before the test
    // returns.
    Platform::SetLauncher({});
}

TEST(RemoteGame, HomeSceneFetchesTheConfigurationOnceInTheBackground) {
    ConfigServer server;
    ASSERT_FALSE(server.base().empty());
    TempDir dir;
    // Runs the game with its own data directory, drops its standard output and keeps its error
    // output in a file, which is printed if the exit status is not 0.
    const std::string cmd = std::string(LP_BINARY) + " --headless --scene HomeScene --frames 20000 --config-server " +
                            server.base() + " --data-dir " + dir.path() + " --dump-state " + (dir / "state.json") +
                            " >/dev/null 2>" + (dir / "err");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.Read("err");
    JsonValue dump;
    std::string error;
    ASSERT_TRUE(Json::Parse(dir.Read("state.json"), dump, error)) << error;
    const JsonValue& r = dump["remote"];
    // Headless frames run flat out, so the pictures may still be on their way
    // at the end; the documents are small and long there.
    EXPECT_EQ(r["rateCondition"].AsInt(), 2);
    EXPECT_EQ(r["videoReward"].AsInt(), 30);
    EXPECT_EQ(r["moreApps"].AsInt(), 5);
    EXPECT_EQ(r["installOffers"].AsInt(), 3);
    int mains = 0;
    // Adds 1 for each line that begins with the request; rfind with position 0 compares only the
    // start of the line.
    for (const auto& line : server.StopAndReadLog()) mains += line.rfind("POST /fullscreen", 0) == 0;
    EXPECT_EQ(mains, 1) << "one main request per run";
}

// The same start without a server address: nothing may be running at the end, and the win streak
// stays at its default 5 rather than the 2 that the good server sends.
TEST(RemoteGame, WithoutAddressesNothingIsRequested) {
    TempDir dir;
    const std::string cmd = std::string(LP_BINARY) + " --headless --scene HomeScene --frames 30 --data-dir " +
                            dir.path() + " --dump-state " + (dir / "state.json") + " >/dev/null 2>" + (dir / "err");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.Read("err");
    JsonValue dump;
    std::string error;
    ASSERT_TRUE(Json::Parse(dir.Read("state.json"), dump, error)) << error;
    EXPECT_EQ(dump["remote"]["requestsRunning"].AsInt(-1), 0);
    EXPECT_EQ(dump["remote"]["rateCondition"].AsInt(), 5);
    // The error output must not mention the remote configuration at all: having no address is a
    // normal state and not worth a message.
    EXPECT_EQ(dir.Read("err").find("Remote configuration"), std::string::npos) << dir.Read("err");
}

}  // namespace
}  // namespace lp::test
