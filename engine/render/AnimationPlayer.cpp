/*
 * Samples keyframe tracks at a running clock and writes the results to the object's transform and
 * renderers. Play sorts the tracks, rewinds and applies the first pose; Update then advances the
 * clock, wraps or stops it, and calls Sample. The search in a track relies on time order, so keys
 * changed after Play must stay sorted.
 */
#include "engine/render/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderInternal.h"

namespace engine {
namespace {

Vec3 Blend(Vec3 a, Vec3 b, float t) {
    return Vec3::LerpUnclamped(a, b, t);
}
Color Blend(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

// Needs at least one key, which Sample checks. The two early returns ensure that the search finds
// a key with another before it. With keys at 1 and 3, time 1.5 blends by 0.5 / 2 = 0.25.
template <class T> T SampleTrack(const std::vector<AnimationKey<T>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey<T>& k) { return t < k.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? Blend(a.value, b.value, (time - a.time) / span) : b.value;
}

template <class T> float LastTime(const std::vector<AnimationKey<T>>& keys) {
    float t = 0;
    for (const auto& k : keys)
        t = std::max(t, k.time);
    return t;
}

// Stable, so two keys at the same time keep their given order and make a jump: the later one
// applies from that time on.
template <class T> void SortTrack(std::vector<AnimationKey<T>>& keys) {
    std::stable_sort(
        keys.begin(), keys.end(),
        [](const AnimationKey<T>& a, const AnimationKey<T>& b) { return a.time < b.time; });
}

} // namespace

float AnimationClip::Length() const {
    return std::max({LastTime(position), LastTime(rotation), LastTime(scale), LastTime(color)});
}

void AnimationPlayer::Play() {
    SortTrack(clip.position);
    SortTrack(clip.rotation);
    SortTrack(clip.scale);
    SortTrack(clip.color);
    _time = 0;
    _playing = true;
    Sample(0);
}

void AnimationPlayer::Sample(float time) {
    Transform& t = GetTransform();
    if (!clip.position.empty()) t.SetLocalPosition(SampleTrack(clip.position, time));
    if (!clip.rotation.empty()) t.SetLocalEulerAngles(SampleTrack(clip.rotation, time));
    if (!clip.scale.empty()) t.SetLocalScale(SampleTrack(clip.scale, time));
    if (!clip.color.empty()) {
        Color c = SampleTrack(clip.color, time);
        for (auto& comp : Owner().Components())
            render_internal::SetRendererColor(*comp, c);
    }
}

void AnimationPlayer::Update() {
    if (!_playing) return;
    float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    _time += dt * speed;
    float length = clip.Length();
    if (clip.loop && length > 0) {
        // With a length of 2, a time of 2.5 wraps to 0.5. Under negative speed fmod keeps the
        // sign, so -0.25 is lifted to 1.75.
        _time = std::fmod(_time, length);
        if (_time < 0) _time += length;
    } else if (_time >= length) {
        // Landing exactly on the end makes the Sample below show the last keys before playback
        // stops. A looping clip of zero length also ends here.
        _time = length;
        _playing = false;
    }
    Sample(_time);
}

} // namespace engine
