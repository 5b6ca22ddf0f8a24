#pragma once
// The scenes of the build and the choice of the first one from the command line.

#include <string>

#include "platform/App.h"

/// Registers every scene of the game with its build index.
void RegisterGameScenes();
/// The scene a run starts in, from --level / --endless / --scene (or the splash).
/// Returns an empty name and sets error for options that name nothing playable.
std::string StartSceneFor(const lp::AppOptions& opts, std::string& error);
