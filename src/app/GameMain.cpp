// The game's start-up, shared by the game binary and the bot tool.

#include "app/GameMain.h"

#include <cstdio>

#include "art/AppIcon.h"
#include "art/Sounds.h"
#include "bot/BotPlayer.h"
#include "audio/AudioClipManager.h"
#include "persistence/ProgressTransfer.h"
#include "persistence/WinAward.h"
#include "platform/App.h"
#include "platform/MemoryTrim.h"
#include "promo/NuvoLib.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSettingsView.h"

int GameMain(int argc, const char* const* argv) {
    // Pictures and sounds are large blocks made and dropped with each scene.
    lp::KeepLargeBlocksApart();
    lp::AppOptions opts;
    if (auto status = lp::ParseCommandLine(argc, argv, opts)) return *status;
    // The bot plays without the tutorial steps, and its --record is its own script.
    lp::AppOptions run = opts;
    if (opts.bot) {
        run.noTutorials = opts.noTutorials = true;
        run.recordFile.clear();
    }
    lp::ApplyOptions(run);
    // What a stopped win left pending is paid before anything reads the coins.
    WinAward::SettleOnStart();
    if (opts.bot) bot::Install(opts);
    // Sounds are synthesized on worker threads while the splash shows, and
    // not at all in runs that cannot be heard.
    if (opts.headless)
        Sounds::SetSilent(true);
    else
        Sounds::Prepare();
    if (!opts.exportProgressFile.empty()) return ProgressTransfer::RunExportCommand(opts.exportProgressFile);
    if (!opts.importProgressFile.empty()) return ProgressTransfer::RunImportCommand(opts.importProgressFile);
    lp::SetWindowIconSource(&AppIcon::Draw);
    RegisterGameScenes();
    GameSettingsView::Install();
    AudioClipManager::UseForButtonPresses();
    std::string error;
    std::string start = StartSceneFor(opts, error);
    if (start.empty()) {
        std::fprintf(stderr, "lanternpop: %s\n", error.c_str());
        return 2;
    }
    NuvoLib::Get().Configure(opts.configServer);
    NuvoLib::Get().Start();
    return lp::RunApp(run, start);
}
