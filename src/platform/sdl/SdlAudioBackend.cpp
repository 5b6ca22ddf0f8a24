#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace lp {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
// The mixer runs in the clips' own format (16-bit mono at their rate), so a
// clip plays straight from its samples; SDL turns the mix into whatever the
// device wants. Every sound of the game is mono, so nothing is lost.
constexpr int kMixChannels = 1;
// Sample frames the mixer makes at a time: each batch wakes the sound thread
// once (2048 at 44100 Hz: 21.5 times a second, 46 ms a batch).
constexpr int kMixFrames = 2048;

// 0.5 becomes 64 of MIX_MAX_VOLUME's 128; values outside 0 to 1 are clamped first.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Voices map onto mixer channels. A channel is taken by whichever voice
// started on it last; a voice whose channel has gone quiet or moved on to
// another voice has ended.
class SdlAudioBackend : public IAudioBackend {
public:
    ~SdlAudioBackend() override { Close(); }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        subsystem_ = true;
        if (Mix_OpenAudioDevice(AudioClip::kDefaultRate, AUDIO_S16SYS, kMixChannels, kMixFrames, nullptr, 0) != 0) {
            error = std::string("SDL_mixer: ") + Mix_GetError();
            Close();
            return false;
        }
        mixerOpen_ = true;
        if (!Mix_QuerySpec(&rate_, &format_, &channels_)) {
            error = std::string("SDL_mixer: ") + Mix_GetError();
            Close();
            return false;
        }
        channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
        return true;
    }

    const char* Name() const override { return "sdl"; }

    bool Play(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop, std::string& error) override {
        if (!clip) {
            error = "no clip";
            return false;
        }
        // An empty clip is over as soon as it starts.
        if (clip->frames() == 0) return true;
        Mix_Chunk* chunk = ChunkFor(clip, error);
        if (!chunk) return false;
        int ch = FreeChannel();
        if (ch < 0) {
            error = "all " + std::to_string(kMaxChannels) + " mixer channels are busy";
            return false;
        }
        // Set before starting, because the channel still has the volume of its previous voice.
        Mix_Volume(ch, MixVolume(volume));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            error = std::string("SDL_mixer: ") + Mix_GetError();
            return false;
        }
        // A started channel runs at once, so a voice begun during a global pause is paused here.
        // Its own flag stays false, which lets SetPausedAll(false) resume it.
        if (allPaused_) Mix_Pause(ch);
        channelVoice_[static_cast<size_t>(ch)] = voice;
        voices_[voice] = Voice{ch, false};
        return true;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (const Voice* v = Find(voice)) Mix_Volume(v->channel, MixVolume(volume));
    }

    void Pause(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            v->paused = true;
            Mix_Pause(v->channel);
        }
    }

    void Resume(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            v->paused = false;
            // During a global pause only the flag changes; the sound restarts when that pause is
            // lifted.
            if (!allPaused_) Mix_Resume(v->channel);
        }
    }

    void Stop(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            Mix_HaltChannel(v->channel);
            channelVoice_[static_cast<size_t>(v->channel)] = 0;
            voices_.erase(voice);
        }
    }

    void StopAll() override {
        if (mixerOpen_) Mix_HaltChannel(-1);
        std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
        voices_.clear();
    }

    VoiceState State(VoiceId voice) override {
        const Voice* v = Find(voice);
        if (!v) return VoiceState::Stopped;
        // A global pause does not show here: a voice that was not paused on its own reports
        // Playing.
        return v->paused ? VoiceState::Paused : VoiceState::Playing;
    }

    int ActiveVoices() override {
        Prune();
        return static_cast<int>(voices_.size());
    }

    void SetMasterVolume(float volume) override {
        master_ = volume;
        Mix_MasterVolume(MixVolume(volume));
    }
    float MasterVolume() const override { return master_; }

    void SetPausedAll(bool paused) override {
        allPaused_ = paused;
        // Dropping ended voices first keeps a stale entry from resuming a channel that now belongs
        // to another voice.
        Prune();
        for (auto& [id, v] : voices_) {
            if (paused)
                Mix_Pause(v.channel);
            else if (!v.paused)
                Mix_Resume(v.channel);
        }
    }

    void Advance(double) override {
        Prune();
        // Clips the game has let go of (only this cache still holds them):
        // free them once no channel still plays them.
        if (++frames_ % 60 != 0) return;
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.clip.use_count() == 1 && !ChunkInUse(it->second.chunk)) {
                Mix_FreeChunk(it->second.chunk);
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Voice {
        int channel;
        bool paused;
    };
    struct Cached {
        AudioClipPtr clip;       // held while the chunk may play from it
        std::vector<Uint8> pcm;  // a converted copy, for clips not in the mixer's format
        Mix_Chunk* chunk = nullptr;
    };

    // Channels are halted before the cache is cleared because they read from its buffers. The
    // flags let a second call skip the shutdown, as when the destructor runs after a failed Open.
    void Close() {
        if (mixerOpen_) {
            Mix_HaltChannel(-1);
            for (auto& [serial, c] : cache_) Mix_FreeChunk(c.chunk);
            cache_.clear();
            Mix_CloseAudio();
            mixerOpen_ = false;
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        voices_.clear();
    }

    Voice* Find(VoiceId voice) {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return nullptr;
        const int ch = it->second.channel;
        // Either a newer voice took the channel over or it has fallen silent. Paused channels
        // still count as playing, so a paused voice is kept.
        if (channelVoice_[static_cast<size_t>(ch)] != voice || !Mix_Playing(ch)) {
            voices_.erase(it);
            return nullptr;
        }
        return &it->second;
    }

    void Prune() {
        for (auto it = voices_.begin(); it != voices_.end();) {
            const int ch = it->second.channel;
            if (channelVoice_[static_cast<size_t>(ch)] != it->first || !Mix_Playing(ch))
                it = voices_.erase(it);
            else
                ++it;
        }
    }

    bool ChunkInUse(Mix_Chunk* chunk) const {
        // Mix_GetChunk can still return the last chunk of a finished channel, hence the
        // Mix_Playing test.
        for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
            if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == chunk) return true;
        return false;
    }

    // A quiet channel (paused ones count as busy), growing the pool when all
    // are taken.
    int FreeChannel() {
        for (;;) {
            for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
                if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
            const int have = static_cast<int>(channelVoice_.size());
            if (have >= kMaxChannels) return -1;
            // The pool doubles from 32 through 64 and 128 to 256, and the next pass finds one of
            // the new channels.
            const int want = std::min(have * 2, kMaxChannels);
            channelVoice_.resize(static_cast<size_t>(Mix_AllocateChannels(want)), 0);
            // Without growth, further passes could repeat forever.
            if (static_cast<int>(channelVoice_.size()) <= have) return -1;
        }
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, std::string& error) {
        auto it = cache_.find(clip->serial());
        if (it != cache_.end()) return it->second.chunk;
        const std::vector<int16_t>& src = clip->pcm();
        const size_t bytes = src.size() * sizeof(int16_t);
        Cached c;
        c.clip = clip;
        Uint8* data = nullptr;
        size_t length = bytes;
        if (format_ == AUDIO_S16SYS && channels_ == clip->channels() && rate_ == clip->frequency()) {
            // SDL_mixer only reads a chunk's samples.
            data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(src.data()));
        } else {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                                  format_, static_cast<Uint8>(channels_), rate_) < 0) {
                error = std::string("cannot convert the clip for the device: ") + SDL_GetError();
                return nullptr;
            }
            c.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(c.pcm.data(), src.data(), bytes);
            if (cvt.needed) {
                cvt.buf = c.pcm.data();
                cvt.len = static_cast<int>(bytes);
                if (SDL_ConvertAudio(&cvt) != 0) {
                    error = std::string("cannot convert the clip for the device: ") + SDL_GetError();
                    return nullptr;
                }
                c.pcm.resize(static_cast<size_t>(cvt.len_cvt));
            } else {
                c.pcm.resize(bytes);
            }
            c.pcm.shrink_to_fit();  // the room the conversion needed is not kept
            data = c.pcm.data();
            length = c.pcm.size();
        }
        c.chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(length));
        if (!c.chunk) {
            error = std::string("SDL_mixer: ") + Mix_GetError();
            return nullptr;
        }
        return cache_.emplace(clip->serial(), std::move(c)).first->second.chunk;
    }

    bool subsystem_ = false, mixerOpen_ = false, allPaused_ = false;
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    float master_ = 1;
    int64_t frames_ = 0;
    // Indexed by channel number; 0 stands for no owner.
    std::vector<VoiceId> channelVoice_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<uint64_t, Cached> cache_;
};

}  // namespace

std::unique_ptr<IAudioBackend> OpenSdlAudioBackend(std::string& error) {
    auto b = std::make_unique<SdlAudioBackend>();
    if (!b->Open(error)) return nullptr;
    return b;
}

}  // namespace lp
