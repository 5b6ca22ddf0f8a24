#pragma once
// Shared by the audio tests: a clean engine and a fresh silent backend per
// test, and clips of a given length.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/GameObject.h"
#include "platform/NullAudioBackend.h"

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lp::AudioSystem::Shutdown();
        lp::AudioSystem::Init(true);
    }
    void TearDown() override {
        lp::Engine::Get().Shutdown();
        lp::AudioSystem::Shutdown();
    }
    /// A mono clip of exactly this many seconds at 44100 Hz.
    static lp::AudioClipPtr Clip(const std::string& name, double seconds) {
        return lp::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f), 1);
    }
    static lp::AudioSource* Source(const std::string& name = "speaker", lp::Transform* parent = nullptr) {
        return lp::GameObject::Create(name, parent)->AddComponent<lp::AudioSource>();
    }
    static lp::NullAudioBackend& Null() { return dynamic_cast<lp::NullAudioBackend&>(lp::AudioSystem::Backend()); }
    static int Voices() { return lp::AudioSystem::Backend().ActiveVoices(); }
};
