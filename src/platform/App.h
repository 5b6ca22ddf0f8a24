#pragma once
// The command line and the main loop shared by the game and its tools.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lp {

class Texture;

struct AppOptions {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::string dataDir, assetsDir;
    int windowWidth = 540, windowHeight = 960;
    std::optional<int> level;
    bool endless = false;
    /// --no-tutorials: levels start without their tutorial steps (scripted runs of play).
    bool noTutorials = false;
    std::string scene;
    std::optional<int64_t> frames;
    std::string inputFile, dumpStateFile;
    std::string screenshotFile;
    int64_t screenshotFrame = -1;
    /// --config-server: base address of the remote configuration service.
    std::string configServer;
    bool help = false;
    bool version = false;
    std::string exportProgressFile, importProgressFile;
    std::string recordFile;
    /// --bot: the level is played by the game's own bot (see the bot's options).
    bool bot = false;
    /// --bot-skill NAME and --bot-result FILE (a JSON line describing the bot's game).
    std::string botSkill, botResultFile;
};

/// Parses argv. Returns nullopt when the program should go on; otherwise the
/// exit status (0 after --help, 2 after a one-line error on stderr).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& out);
const char* UsageText();

/// Applies the options that configure the platform (seed, folders, headless)
/// before scenes are registered and the loop runs.
void ApplyOptions(const AppOptions& opts);

/// Runs the game loop from startScene until --frames is reached, the window
/// closes or Application::Quit; writes --dump-state and --screenshot.
/// Returns the process exit status.
int RunApp(const AppOptions& opts, const std::string& startScene);

/// A function the loop calls at the start of every frame, before the input
/// script is fed (the bot decides there); one at a time, empty to remove.
void SetFrameDriver(std::function<void(int64_t frame)> driver);

/// The options of the running program (for scenes that read --level etc.).
const AppOptions& CurrentOptions();

/// Where the window gets its icon: a function drawing it at a pixel size.
/// Set before RunApp; without one the window keeps the system's icon.
void SetWindowIconSource(std::function<std::shared_ptr<Texture>(int size)> source);
/// The icon at a size, or nullptr without a source.
std::shared_ptr<Texture> WindowIcon(int size);

}  // namespace lp
