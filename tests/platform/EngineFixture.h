#pragma once
// Shared fixture: a clean engine per test, frames of exactly 1/60 s.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { lp::Engine::Get().Shutdown(); }
    void TearDown() override { lp::Engine::Get().Shutdown(); }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }
};
