#pragma once
// A sound player on a scene object: one main clip (Play/Pause/UnPause/Stop,
// optionally looping, e.g. music) plus any number of overlapping one-shots
// (effects). Everything it plays stops when its object is deactivated or
// destroyed, or the component is disabled.

#include <vector>

#include "platform/AudioBackend.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace lp {

class AudioSource : public Component {
public:
    /// The main clip, played by Play. Changing it does not affect a sound
    /// already playing until the next Play.
    AudioClipPtr clip;
    /// Kept for the game's settings; playback always runs at the clip's rate.
    float pitch = 1;
    /// Whether Play repeats the main clip until stopped (read at Play).
    bool loop = false;
    /// Play the main clip each time the source becomes active and enabled.
    bool playOnAwake = true;

    /// Volume 0..1 of everything this source plays (changes apply at once).
    float volume() const { return volume_; }
    /// Clamped to 0..1; not a number is refused with an error.
    void setVolume(float v);
    /// A muted source keeps playing, silently.
    bool mute() const { return mute_; }
    void setMute(bool m);

    /// Starts the main clip from its beginning (restarting it if it plays).
    /// After Pause, resumes instead, unless the clip was changed meanwhile.
    /// Needs an active object; does nothing without a clip.
    void Play();
    /// Holds the main clip and the one-shots where they are.
    void Pause();
    /// Continues what Pause held; nothing when not paused.
    void UnPause();
    /// Ends the main clip and every one-shot.
    void Stop();
    /// Plays clip once at volume × volumeScale, overlapping whatever this
    /// source already plays (on a paused source it waits for UnPause).
    /// Needs an active object; a missing clip or a
    /// negative or non-number scale is refused with an error.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    /// True while the main clip or a one-shot is sounding (false when paused).
    bool isPlaying() const;
    /// True between Pause and UnPause/Play/Stop.
    bool isPaused() const { return paused_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    bool CanPlay(const char* what) const;
    float Effective(float scale) const;
    void ApplyVolume();
    void Prune() const;

    VoiceId main_ = 0;
    AudioClipPtr mainClip_;
    mutable std::vector<OneShot> oneShots_;
    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
};

}  // namespace lp
