#pragma once
// The whole game run from a command line: options, scenes, the main loop.
// Returns the process exit status.

int GameMain(int argc, const char* const* argv);
