/*
 * Turns the command line into an AppOptions, configures the platform from it, and drives the frame
 * loop until something ends the run. ParseCommandLine only fills the caller's struct; ApplyOptions
 * copies it into a file-wide g_options, which CurrentOptions and the recording header read later,
 * so it has to run before RunApp. RunApp checks its inputs, sets up video and audio, loads the
 * start scene and then repeats events, frame driver, input script, engine frame and pacing. The
 * recording and the state dump are written after the loop but before the engine shuts down.
 */
#include "platform/App.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/AudioSystem.h"
#include "platform/CalmPacing.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputRecorder.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/StateDump.h"
#include "platform/Time.h"
#include "platform/VideoFactory.h"
#include "platform/WebRequest.h"

namespace lp {
namespace {

// Written only by ApplyOptions, which also fills in the seed when the command line gave none.
AppOptions g_options;
// Set by the signal handler and consumed by the main loop with exchange. The handler does nothing
// but raise the flag, because building a dump and writing a file are not allowed inside a signal
// handler.
std::atomic<bool> g_dumpRequested{false};
extern "C" void RequestDump(int) { g_dumpRequested = true; }
std::function<std::shared_ptr<Texture>(int)> g_iconSource;
// Empty means no driver; RunApp tests it before each call, and a new driver replaces the old one.
std::function<void(int64_t)> g_frameDriver;

// Accepts a number only if it takes up the whole text: "12x" fails because parsing stops at the x,
// and empty or out-of-range text fails too. A leading plus is refused, and so is a minus when T is
// unsigned. out may already hold 12 after "12x" has failed, so callers parse into a local and copy
// it on success.
template <class T>
bool ParseInt(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

const char* UsageText() {
    return "usage: lanternpop [--headless] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "                  [--window WxH] [--level N | --endless | --scene NAME]\n"
           "                  [--frames N] [--input FILE] [--record FILE] [--dump-state FILE]\n"
           "                  [--screenshot FILE@FRAME] [--config-server URL] [--no-tutorials]\n"
           "                  [--bot [--bot-skill easy|standard|strong] [--bot-result FILE]]\n"
           "                  [--version] [--help]\n"
           "       lanternpop [--data-dir DIR] --export-progress FILE | --import-progress FILE\n";
}

// Works in one pass and writes each option into o as it is met, so o is partly filled when an
// error is returned. Checks that involve several options wait until the loop is over, which makes
// the order of arguments irrelevant to them.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& o) {
    auto fail = [](const std::string& msg) -> std::optional<int> {
        std::fprintf(stderr, "lanternpop: %s (see --help)\n", msg.c_str());
        return 2;
    };
    // Counts appearances rather than distinct options, so "--level 3 --level 4" also reaches 2 and
    // is refused below.
    int starts = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // The next argument, unless it is missing or is itself an option.
        auto value = [&](std::string_view& v) {
            // Moving i forward here is what keeps the main loop from reading the value as an
            // option. Only a double dash marks an option: in "--level -5" the -5 is taken as the
            // value and then refused by the range check.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-tutorials") {
            o.noTutorials = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--endless") {
            o.endless = true;
            ++starts;
        } else if (a == "--seed" || a == "--data-dir" || a == "--assets" || a == "--window" || a == "--level" ||
                   a == "--scene" || a == "--frames" || a == "--input" || a == "--dump-state" ||
                   a == "--screenshot" || a == "--export-progress" || a == "--import-progress" ||
                   a == "--config-server" || a == "--record" || a == "--bot-skill" || a == "--bot-result") {
            if (!value(v)) return fail(std::string(a) + " needs a value");
            if (a == "--seed") {
                uint64_t s = 0;
                if (!ParseInt(v, s)) return fail("--seed expects a non-negative integer, got \"" + std::string(v) + "\"");
                o.seed = s;
            } else if (a == "--data-dir") {
                o.dataDir = v;
            } else if (a == "--assets") {
                o.assetsDir = v;
            } else if (a == "--window") {
                // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves
                // "960x2" for the height, which ParseInt refuses. The npos test must stay first,
                // since the substr calls rely on a valid position.
                size_t x = v.find('x');
                int w = 0, h = 0;
                if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                    w < 64 || h < 64 || w > 8192 || h > 8192)
                    return fail("--window expects WxH between 64 and 8192, got \"" + std::string(v) + "\"");
                o.windowWidth = w;
                o.windowHeight = h;
            } else if (a == "--level") {
                int n = 0;
                if (!ParseInt(v, n) || n < 1) return fail("--level expects a level number, got \"" + std::string(v) + "\"");
                o.level = n;
                ++starts;
            } else if (a == "--scene") {
                o.scene = v;
                ++starts;
            } else if (a == "--frames") {
                int64_t n = 0;
                if (!ParseInt(v, n) || n < 1) return fail("--frames expects a positive integer, got \"" + std::string(v) + "\"");
                o.frames = n;
            } else if (a == "--input") {
                o.inputFile = v;
            } else if (a == "--config-server") {
                if (!(v.starts_with("http://") || v.starts_with("https://")) || v.size() <= 8)
                    return fail("--config-server expects an http:// or https:// address, got \"" + std::string(v) + "\"");
                o.configServer = v;
            } else if (a == "--dump-state") {
                o.dumpStateFile = v;
            } else if (a == "--record") {
                o.recordFile = v;
            } else if (a == "--bot-skill") {
                if (v != "easy" && v != "standard" && v != "strong")
                    return fail("--bot-skill expects easy, standard or strong, got \"" + std::string(v) + "\"");
                o.botSkill = v;
            } else if (a == "--bot-result") {
                o.botResultFile = v;
            } else if (a == "--export-progress") {
                o.exportProgressFile = v;
            } else if (a == "--import-progress") {
                o.importProgressFile = v;
            } else {
                size_t at = v.rfind('@');
                int64_t f = -1;
                if (at == std::string_view::npos || at == 0 || !ParseInt(v.substr(at + 1), f) || f < 1)
                    return fail("--screenshot expects FILE@FRAME, got \"" + std::string(v) + "\"");
                o.screenshotFile = v.substr(0, at);
                o.screenshotFrame = f;
            }
        } else {
            return fail("unknown option \"" + std::string(a) + "\"");
        }
    }
    // Handled after the loop but before the combination checks: --help with both --level and
    // --endless still prints the usage, while an unknown option next to it has already failed.
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("lanternpop %s\n", LP_VERSION);
        return 0;
    }
    if (starts > 1) return fail("--level, --endless and --scene exclude each other");
    // Together with the check above, requiring --level also rules out --bot with --endless or
    // --scene.
    if (o.bot && !o.level) return fail("--bot plays a puzzle level: give --level N");
    if (!o.bot && (!o.botSkill.empty() || !o.botResultFile.empty()))
        return fail("--bot-skill and --bot-result go with --bot");
    // An equal frame is fine, because RunApp takes the screenshot before it tests the frame limit:
    // with --frames 100, frame 100 works and 101 is refused.
    if (!o.screenshotFile.empty() && o.frames && o.screenshotFrame > *o.frames)
        return fail("--screenshot frame " + std::to_string(o.screenshotFrame) + " comes after the last frame (--frames " +
                    std::to_string(*o.frames) + "); nothing would be written");
    if (!o.exportProgressFile.empty() && !o.importProgressFile.empty())
        return fail("--export-progress and --import-progress exclude each other");
    return std::nullopt;
}

// A headless run without --seed uses seed 0, so such runs start from the same random state; a
// windowed one takes the clock. Empty folder options leave the platform's own paths untouched.
void ApplyOptions(const AppOptions& opts) {
    g_options = opts;
    Application::setHeadless(opts.headless);
    // The seed in use is kept in the options, so a recording can name it.
    g_options.seed = opts.seed ? *opts.seed
                     : opts.headless
                         ? 0
                         : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The assignment above gives the seed a value in all three cases, so it can be dereferenced
    // here.
    Random::InitState(*g_options.seed);
    if (!opts.dataDir.empty()) Storage::SetPersistentDataPath(opts.dataDir);
    if (!opts.assetsDir.empty()) Resources::SetRoot(opts.assetsDir);
    Screen::SetSize(opts.windowWidth, opts.windowHeight);
}

const AppOptions& CurrentOptions() { return g_options; }

void SetFrameDriver(std::function<void(int64_t)> driver) { g_frameDriver = std::move(driver); }

void SetWindowIconSource(std::function<std::shared_ptr<Texture>(int)> source) { g_iconSource = std::move(source); }

std::shared_ptr<Texture> WindowIcon(int size) { return g_iconSource ? g_iconSource(size) : nullptr; }

// How to replay a recording: the options that shape the run, and its length.
static std::string ReplayHeader(const AppOptions& opts, int64_t frames) {
    // LP_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
    // The seed comes from g_options because opts.seed may be empty when the clock chose it. Seed
    // 7, level 3 and 600 frames in a 540x960 window give "--seed 7 --window 540x960 --level 3
    // --frames 600".
    std::string h = "Lantern Pop " LP_VERSION " input recording. Replay from the same data folder state with:\n";
    h += "lanternpop --headless --seed " + std::to_string(g_options.seed.value_or(0)) + " --window " +
         std::to_string(opts.windowWidth) + "x" + std::to_string(opts.windowHeight);
    if (opts.level) h += " --level " + std::to_string(*opts.level);
    if (opts.endless) h += " --endless";
    if (opts.noTutorials) h += " --no-tutorials";
    if (!opts.scene.empty()) h += " --scene " + opts.scene;
    h += " --frames " + std::to_string(frames) + " --input THIS_FILE";
    return h;
}

static bool WriteScreenshot(const std::string& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string png, error;
    if (!Engine::Get().video().ReadPixels(rgba, w, h)) {
        Log::Error("screenshot: the frame could not be read");
        return false;
    }
    // A failed encode skips the write, so the target file is not touched in that case.
    if (!Image::EncodePNG(rgba, w, h, png, error) || !Storage::WriteFileAtomic(file, png)) {
        Log::Error("screenshot: cannot write " + file + (error.empty() ? "" : ": " + error));
        return false;
    }
    return true;
}

// The input script and the scene name are checked before any video exists, so a bad argument
// returns 2 with nothing to tear down. A video failure returns 1. Output files that cannot be
// written later set the status to 1 without cutting the run short.
int RunApp(const AppOptions& opts, const std::string& startScene) {
    Engine& engine = Engine::Get();
    std::string error;
    InputScript script;
    if (!opts.inputFile.empty() && !script.LoadFile(opts.inputFile, error)) {
        std::fprintf(stderr, "lanternpop: %s\n", error.c_str());
        return 2;
    }
    const SceneInfo* start = SceneManager::Find(startScene);
    if (!start) {
        std::fprintf(stderr, "lanternpop: no scene named \"%s\"\n", startScene.c_str());
        return 2;
    }

    // A headless run normally needs no picture, but a screenshot needs pixels to read back, so it
    // gets the offscreen backend.
    VideoMode mode = !opts.headless ? VideoMode::Window
                     : opts.screenshotFile.empty() ? VideoMode::Null
                                                   : VideoMode::Offscreen;
    auto video = CreateVideoBackend(mode, opts.windowWidth, opts.windowHeight, error);
    if (!video) {
        std::fprintf(stderr, "lanternpop: %s\n", error.c_str());
        return 1;
    }
    engine.SetVideo(std::move(video));
    AudioSystem::Init(opts.headless);

    engine.AddFrameService("web", [] { WebService::Poll(); });
    // Without a dump file the signal keeps its existing action, which by default ends the process.
    if (!opts.dumpStateFile.empty()) std::signal(SIGUSR1, RequestDump);
    SceneManager::LoadNow(*start);

    int status = 0;
    const bool realTime = engine.video().RealTime();
    // A recorded run steps time by whole frames, as a headless replay does,
    // so that the replay ends in the same state; the window still paces them.
    const bool recording = !opts.recordFile.empty();
    if (recording) InputRecorder::Start();
    using Clock = std::chrono::steady_clock;
    // last measures the time step, while next is the moment the coming frame is due.
    auto last = Clock::now();
    auto next = last;
    int64_t lastFrame = 0;
    // A calm screen is paced at the ambient rate (see CalmPacing); never
    // while a script or a recording counts frames, nor with LP_CALM=0.
    const char* calmWish = std::getenv("LP_CALM");
    const bool mayCalm = realTime && !recording && script.size() == 0 && !(calmWish && std::string_view(calmWish) == "0");
    CalmPacing pacing;
    bool woken = false;  // the last wait ended with an event
    double drawnBefore = 0;
    for (int64_t frame = 1;; ++frame) {
        // Leaving here happens before lastFrame is updated, so a recording's length counts only
        // frames that were run.
        if (!engine.video().PumpEvents()) break;
        lastFrame = frame;
        if (g_frameDriver) g_frameDriver(frame);
        script.Feed(frame);
        // Headless runs, recordings and the first frame advance by exactly 1/60 s. Otherwise the
        // measured time is used, capped at 0.1 s, so a two-second stall moves the game by only a
        // tenth of a second.
        float dt = 1.0f / 60.0f;
        const auto frameStart = Clock::now();
        if (realTime && frame > 1 && !recording) {
            dt = std::chrono::duration<float>(frameStart - last).count();
            dt = dt < 0 ? 0 : dt > 0.1f ? 0.1f : dt;
        }
        last = frameStart;
        engine.RunFrame(dt);
        // The default frame of -1 never matches, as frames count from 1. This has to follow
        // RunFrame, which produces the picture, and precede the exits below, or a screenshot of
        // the last frame would be lost.
        if (frame == opts.screenshotFrame && !WriteScreenshot(opts.screenshotFile)) status = 1;
        // An outside driver (the window tests) asks for the state mid-run with SIGUSR1.
        if (g_dumpRequested.exchange(false) && !opts.dumpStateFile.empty())
            Storage::WriteFileAtomic(opts.dumpStateFile, StateDump::Build());
        if (Application::quitRequested()) break;
        if (opts.frames && frame >= *opts.frames) break;
        if (realTime) {
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            const auto period = std::chrono::microseconds(1000000 / fps);
            auto wait = period;
            if (mayCalm) {
                // The pixel count is treated as a running total, so subtracting the previous
                // reading gives this frame's share. A backend without statistics counts as having
                // drawn nothing.
                const DrawStats* stats = engine.video().drawStats();
                const double drawn = stats ? stats->pixels : 0;
                const CalmPacing::Frame f{woken, Time::ambientStep(), drawn - drawnBefore, stats ? stats->outputPixels : 0};
                drawnBefore = drawn;
                // Taking the larger wait means calm pacing can only slow the loop, never speed up
                // a lower target rate.
                if (pacing.Next(f)) wait = std::max(wait, std::chrono::microseconds(1000000 / Time::kAmbientRate));
            }
            // Cleared only now, because the pacing above needs to know how the previous wait
            // ended.
            woken = false;
            // Counts from the previous due time instead of from now, so small delays do not add
            // up: a frame due at 100 ms that starts at 102 ms is still followed by one due at
            // about 116.7 ms.
            next += wait;
            // Sleep until the next frame is due. Input ends the sleep early so
            // it is answered at once, but frames still come at most twice a
            // period; a recording, whose frames are whole steps of time, keeps the pace.
            const auto earliest = frameStart + period / 2;
            // A wait that returns without an event goes round again until the due time has passed.
            for (auto now = Clock::now(); now < next; now = Clock::now()) {
                if (engine.video().WaitForEvent(std::chrono::duration<double>(next - now).count())) {
                    woken = true;
                    if (recording) {
                        std::this_thread::sleep_until(next);
                        break;
                    }
                    // At 60 fps, input 3 ms into the frame still waits until about 8.3 ms, while
                    // input at 12 ms is answered at once. next then moves to that moment, so later
                    // frames are timed from it.
                    std::this_thread::sleep_until(earliest);
                    next = std::max(Clock::now(), earliest);
                    break;
                }
            }
            // At 60 fps, being 10 ms late is still made up, but 20 ms is more than one period and
            // restarts the schedule.
            if (next < Clock::now() - period) next = Clock::now();  // far behind: do not rush to catch up
        }
    }
    if (recording) {
        InputRecorder::Stop();
        if (!Storage::WriteFileAtomic(opts.recordFile, InputRecorder::Text(ReplayHeader(opts, lastFrame)))) {
            Log::Error("cannot write the recording " + opts.recordFile);
            status = 1;
        }
    }
    // Built before the shutdown calls, while the engine is still up, and replaces any dump written
    // to the same file during the run.
    if (!opts.dumpStateFile.empty() && !Storage::WriteFileAtomic(opts.dumpStateFile, StateDump::Build())) {
        Log::Error("cannot write the state dump " + opts.dumpStateFile);
        status = 1;
    }
    AudioSystem::Shutdown();
    engine.Shutdown();
    WebService::Shutdown();
    return status;
}

}  // namespace lp
