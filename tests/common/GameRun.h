#pragma once
// One headless run of the game binary in a test folder: the level documents
// in DIR/assets, progress in DIR/data, the input script, the state dump.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/TempDir.h"
#include "platform/Json.h"

namespace lp::test {

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

/// Runs LP_BINARY --headless with options for frames frames, playing script;
/// log gets its standard error. Expects exit status 0 and returns the dump.
inline JsonValue RunGame(const TempDir& dir, const std::string& options, const std::string& script, int frames,
                         std::string& log) {
    dir.Write("input.txt", script);
    std::string cmd = Quoted(LP_BINARY) + " --headless " + options + " --frames " + std::to_string(frames);
    cmd += " --assets " + Quoted(dir / "assets") + " --data-dir " + Quoted(dir / "data");
    cmd += " --input " + Quoted(dir / "input.txt") + " --dump-state " + Quoted(dir / "state.json");
    cmd += " >/dev/null 2>" + Quoted(dir / "err");
    const int status = std::system(cmd.c_str());
    log = dir.Read("err");
    EXPECT_EQ(status, 0) << log;
    JsonValue dump;
    std::string error;
    EXPECT_TRUE(Json::Parse(dir.Read("state.json"), dump, error)) << error;
    return dump;
}

}  // namespace lp::test
