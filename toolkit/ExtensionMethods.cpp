/*
 * Converts text to numbers and colours, edits single transform components, and builds routines
 * that act after or over a time. Number and colour conversions leave the parsing to toolkit and
 * turn a failed parse into an exception that quotes the input. The per-axis setters all go through
 * one read-modify-write template, with x, y and z as axis 0, 1 and 2. Timed helpers that act on an
 * object reach it through an ObjectRef after waiting.
 */
#include "toolkit/ExtensionMethods.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "toolkit/HtmlColor.h"
#include "toolkit/OverTime.h"
#include "toolkit/TextFormat.h"
#include "toolkit/UnicodeNumeric.h"
#include "toolkit/Utf8.h"

namespace ExtensionMethods {

int32_t ToInt(char32_t c, std::string_view crashInfo) {
    auto value = toolkit::UnicodeNumericValue(c);
    if (!value)
        throw std::invalid_argument("Invalid conversion: char ('" + toolkit::ToUtf8(c) +
                                    "') to int (" + std::string(crashInfo) + ")");
    // The largest numeric values (a trillion) do not fit: saturate rather than wrap.
    if (*value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(*value);
}

int32_t ToInt(std::string_view s, std::string_view crashInfo) {
    auto value = toolkit::ParseInt(s);
    if (!value)
        throw std::invalid_argument("Invalid conversion: string (\"" + std::string(s) +
                                    "\") to int (" + std::string(crashInfo) + ")");
    return *value;
}

float ToFloat(std::string_view s, std::string_view crashInfo) {
    if (s.empty()) return 0;
    auto value = toolkit::ParseFloat(s, false);
    if (!value)
        throw std::invalid_argument("Invalid conversion: string (\"" + std::string(s) +
                                    "\") to float (" + std::string(crashInfo) + ")");
    return *value;
}

engine::Color ToColor(std::string_view s) {
    // The text is tried as given first, so a colour name or a value that already has its hash
    // matches here; "FF8800" succeeds only on the second try.
    if (auto c = toolkit::ParseHtmlColor(s)) return *c;
    std::string withHash(1, '#');
    withHash.append(s);
    if (auto c = toolkit::ParseHtmlColor(withHash)) return *c;
    throw std::invalid_argument("Invalid conversion: string (\"" + std::string(s) + "\") to color");
}

std::vector<std::string> TrimSplit(std::string_view s, char32_t separator) {
    std::string sep = toolkit::ToUtf8(separator);
    std::string_view rest = toolkit::Trim(s);
    std::vector<std::string> out;
    // With a comma, " a, ,b " is trimmed to "a, ,b" and yields "a", "" and "b". After the last
    // separator find returns npos, substr takes the whole rest, and the loop must stop before it
    // advances.
    while (true) {
        size_t at = rest.find(sep);
        out.emplace_back(toolkit::Trim(rest.substr(0, at)));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + sep.size());
    }
    return out;
}

std::string UppercaseFirstLetter(std::string_view s) {
    if (s.empty()) return std::string(s);
    size_t next = 0;
    // Decoding moves next past the first character, which may span several bytes, so the rest can
    // be appended unchanged from there.
    char32_t first = toolkit::DecodeUtf8(s, next);
    std::string out = toolkit::ToUtf8(toolkit::ToUpper(first));
    out.append(s.substr(next));
    return out;
}

int32_t ToPowerOf(int32_t input, int32_t power) {
    // Unsigned arithmetic wraps the way a 32-bit integer does, without undefined behaviour.
    uint32_t result = 1;
    // 3 to the power 4 goes 1, 3, 9, 27, 81; 2 to the power 32 wraps to 0. The time taken grows
    // linearly with power.
    for (int32_t i = 0; i < power; ++i)
        result *= static_cast<uint32_t>(input);
    return static_cast<int32_t>(result);
}

bool Approximately(float a, float b) {
    // The bound is relative: near 1000 it is about 0.001, so 1000 and 1000.0005 match. The tiny
    // floor keeps it above zero when both values are 0, since the strict comparison below would
    // otherwise reject them as unequal.
    float bound = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                           std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < bound;
}

bool IsBetween(float value, float min, float max) {
    bool aboveMin = value >= min || Approximately(value, min);
    bool belowMax = value <= max || Approximately(value, max);
    return aboveMin && belowMax;
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

engine::Vec3 ToVector3(engine::Color color) {
    return {color.r, color.g, color.b};
}

float DistanceTo(engine::Color color, engine::Color otherColor) {
    return engine::Vec3::Distance(ToVector3(color), ToVector3(otherColor));
}

namespace {
// get returns a copy, so the change takes effect only through set(p), which also writes back the
// other two components as read. From x = 2, v = 3 gives 5 with add and 3 without. An axis other
// than 0 or 1 means z.
template <class Get, class Set> void SetAxis(Get get, Set set, int axis, float v, bool add) {
    engine::Vec3 p = get();
    float* c = axis == 0 ? &p.x : axis == 1 ? &p.y : &p.z;
    *c = add ? *c + v : v;
    set(p);
}
void Scale(engine::Transform& t, int axis, float v) {
    SetAxis([&] { return t.LocalScale(); }, [&](engine::Vec3 p) { t.SetLocalScale(p); }, axis, v,
            false);
}
void World(engine::Transform& t, int axis, float v, bool add) {
    SetAxis([&] { return t.Position(); }, [&](engine::Vec3 p) { t.SetPosition(p); }, axis, v, add);
}
void Local(engine::Transform& t, int axis, float v) {
    SetAxis([&] { return t.LocalPosition(); }, [&](engine::Vec3 p) { t.SetLocalPosition(p); }, axis,
            v, false);
}
} // namespace

void SetLocalScaleX(engine::Transform& t, float v) {
    Scale(t, 0, v);
}
void SetLocalScaleY(engine::Transform& t, float v) {
    Scale(t, 1, v);
}
void SetLocalScaleZ(engine::Transform& t, float v) {
    Scale(t, 2, v);
}
void SetPositionX(engine::Transform& t, float v) {
    World(t, 0, v, false);
}
void SetPositionY(engine::Transform& t, float v) {
    World(t, 1, v, false);
}
void SetPositionZ(engine::Transform& t, float v) {
    World(t, 2, v, false);
}
void SetLocalPositionX(engine::Transform& t, float v) {
    Local(t, 0, v);
}
void SetLocalPositionY(engine::Transform& t, float v) {
    Local(t, 1, v);
}
void SetLocalPositionZ(engine::Transform& t, float v) {
    Local(t, 2, v);
}
void AddPositionX(engine::Transform& t, float v) {
    World(t, 0, v, true);
}
void AddPositionY(engine::Transform& t, float v) {
    World(t, 1, v, true);
}
void AddPositionZ(engine::Transform& t, float v) {
    World(t, 2, v, true);
}

void SetLayer(engine::SceneObject& go, std::string_view layer) {
    int index = engine::Layers::NameToLayer(layer);
    // Leaves before go.SetLayer, so a negative index never reaches the object.
    if (index < 0) {
        engine::EngineLog::Warning("SetLayer: no layer named '" + std::string(layer) + "' for '" +
                                   go.Name() + "'");
        return;
    }
    go.SetLayer(index);
}

engine::Vec3 Size(engine::Component& component) {
    return Size(component.Owner());
}

engine::Routine SetActiveWithTimer(engine::SceneObject& go, bool isActive, float time) {
    engine::ObjectRef<engine::SceneObject> target(go);
    co_await engine::WaitRealSeconds{time};
    // The wait may outlast the object, so it is looked up through target here and not through go.
    if (auto* obj = target.Get()) obj->SetActive(isActive);
}

engine::Routine executeWithTimer(std::function<void()> action, float time) {
    co_await engine::WaitSeconds{time};
    // Called unconditionally, so action must be set: an empty std::function throws
    // std::bad_function_call.
    action();
}

namespace {
// Accessor handed to toolkit::OverTime. Get and Set dereference obj unchecked, so they may be
// called only while Alive returns true.
struct ScaleAccess {
    engine::ObjectRef<engine::SceneObject> obj;
    bool Alive() const { return bool(obj); }
    engine::Vec3 Get() const { return obj->GetTransform().LocalScale(); }
    void Set(engine::Vec3 v) const { obj->GetTransform().SetLocalScale(v); }
};
} // namespace

// Not a coroutine itself: the accessor is built during this call and refers to the owning object,
// so the transform reference is not kept.
engine::Routine scaleOverTimeRoutine(engine::Transform& transform, engine::Vec3 targetScale,
                                     float time, std::function<void()> onComplete) {
    return toolkit::OverTime(ScaleAccess{&transform.Owner()}, &engine::Vec3::Lerp, targetScale,
                             time, std::move(onComplete));
}

} // namespace ExtensionMethods

namespace TransformExtentions {
// Both values are local, so a child lands on its parent's origin, not on the world's.
void ResetTransform(engine::Transform& t) {
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({0, 0, 0});
}
void ResetTransform(engine::SceneObject& g) {
    ResetTransform(g.GetTransform());
}
} // namespace TransformExtentions
