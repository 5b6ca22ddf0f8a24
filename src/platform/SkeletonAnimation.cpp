/*
 * Advances a clock per track and reports through callbacks when the named animation on it ends and
 * which time to pose it at. SetAnimation fills a track and Update adds the scaled frame time,
 * fires OnComplete for each end newly reached, then onPose. A generation number on each track
 * shows Update whether a callback replaced or cleared the animation it was handling. The query
 * methods go through Get, which treats an unused track as absent.
 */
#include "platform/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"

namespace lp {

namespace {
// Frame times summed in floats fall a hair short of round numbers.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("skeleton on '" + this->name() + "': track " + std::to_string(track) + " is out of range 0.." +
                   std::to_string(kMaxTracks - 1));
        return;
    }
    if (name.empty()) {
        Log::Error("skeleton on '" + this->name() + "': empty animation name on track " + std::to_string(track));
        return;
    }
    // Grows only as far as the highest track used; tracks skipped over have an empty name and so
    // count as unused.
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    // The generation is new even when the name is the same, so a restart from inside OnComplete is
    // noticed by Update.
    tracks_[static_cast<size_t>(track)] = Track{name, loop, 0, 0, nextGeneration_++};
}

void SkeletonAnimation::ClearTrack(int track) {
    // An emptied track has generation 0, which SetAnimation never hands out, so Update notices a
    // clear as well.
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)] = Track{};
}

void SkeletonAnimation::SetDuration(const std::string& name, float seconds) {
    // Written this way to refuse NaN too. Stored lengths are therefore above 0, which the division
    // in Update and the fmod in AnimationTime depend on.
    if (!(seconds > 0)) {
        Log::Error("skeleton on '" + this->name() + "': animation '" + name + "' needs a positive length, got " +
                   std::to_string(seconds));
        return;
    }
    durations_[name] = seconds;
}

float SkeletonAnimation::Duration(const std::string& name) const {
    auto it = durations_.find(name);
    return it == durations_.end() ? 1.0f : it->second;
}

const SkeletonAnimation::Track* SkeletonAnimation::Get(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.name.empty() ? nullptr : &t;
}

const std::string& SkeletonAnimation::AnimationName(int track) const {
    static const std::string none;
    const Track* t = Get(track);
    return t ? t->name : none;
}

bool SkeletonAnimation::Loop(int track) const {
    const Track* t = Get(track);
    return t && t->loop;
}

float SkeletonAnimation::TrackTime(int track) const {
    const Track* t = Get(track);
    return t ? t->time : 0.0f;
}

float SkeletonAnimation::AnimationTime(int track) const {
    const Track* t = Get(track);
    if (!t) return 0;
    float d = Duration(t->name);
    // With a length of 1 and a time of 2.5, a loop gives 0.5 and a one-shot gives 1.
    return t->loop ? std::fmod(t->time, d) : std::min(t->time, d);
}

bool SkeletonAnimation::IsComplete(int track) const {
    const Track* t = Get(track);
    // Uses the same slack as Update, so both agree on the frame at which the end is reached.
    return t && !t->loop && t->time + kTimeSlack >= Duration(t->name);
}

void SkeletonAnimation::Update() {
    const float dt = Time::deltaTime() * (timeScale > 0 ? timeScale : 0.0f);
    // Indexed access throughout, because OnComplete may call SetAnimation, which can resize
    // tracks_ and move its elements.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].name.empty()) continue;
        tracks_[i].time += dt;
        const uint64_t gen = tracks_[i].generation;
        const float d = Duration(tracks_[i].name);
        // Ends reached so far; one-shot animations end once.
        const float t = tracks_[i].time + kTimeSlack;
        // A loop of length 0.5 at time 1.6 has reached 3 ends; if 1 was reported before, two
        // callbacks follow. The cap keeps the conversion to int in range.
        int due = tracks_[i].loop ? static_cast<int>(std::min(t / d, 1e6f)) : (t >= d ? 1 : 0);
        // A very long frame reports only the most recent loops.
        if (due - tracks_[i].completions > 100) tracks_[i].completions = due - 100;
        while (tracks_[i].completions < due) {
            ++tracks_[i].completions;
            if (OnComplete) {
                // A copy, since the callback may overwrite the track that holds the name.
                const std::string name = tracks_[i].name;
                OnComplete(static_cast<int>(i), name);
            }
            // The callback may have set a new animation (or cleared the track).
            if (i >= tracks_.size() || tracks_[i].generation != gen) break;
        }
        // An animation set by the callback gets its first pose on the next Update.
        if (i < tracks_.size() && tracks_[i].generation == gen && onPose)
            onPose(tracks_[i].name, AnimationTime(static_cast<int>(i)));
    }
}

}  // namespace lp
