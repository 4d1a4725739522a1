/*
 * Answers calls made by class and method name from a table that Define fills. CallStatic passes
 * each call to Resolve, which finds the class, then the overload whose parameter types match the
 * arguments exactly, then any failure set for it, and runs the method's body only when all of that
 * succeeds. The result is logged either way if there is a log, and errors travel as text in the
 * result.
 */
#include "engine/services/NativeClasses.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EnumName.h"

namespace engine {
namespace {

// Exact match without conversion: an int64_t 1 fits neither Bool nor Double, and a monostate
// argument fits no parameter type.
bool Matches(NativeType type, const NativeValue& value) {
    switch (type) {
    case NativeType::Bool:
        return std::holds_alternative<bool>(value);
    case NativeType::Int:
        return std::holds_alternative<int64_t>(value);
    case NativeType::Double:
        return std::holds_alternative<double>(value);
    case NativeType::String:
        return std::holds_alternative<std::string>(value);
    }
    return false;
}

// The cases follow the order of the alternatives in NativeValue, with monostate (index 0) falling
// to the default; reordering the variant would mislabel arguments in error texts.
const char* ValueTypeName(const NativeValue& value) {
    switch (value.index()) {
    case 1:
        return "bool";
    case 2:
        return "int";
    case 3:
        return "double";
    case 4:
        return "string";
    default:
        return "null";
    }
}

// Shows the types the caller passed, not those defined: a bool and an int64_t give
// "Class.method(bool, int)".
std::string Signature(std::string_view className, std::string_view method,
                      const std::vector<NativeValue>& args) {
    std::string out = std::string(className) + "." + std::string(method) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += ValueTypeName(args[i]);
    }
    return out + ")";
}

Json ArgsJson(const std::vector<NativeValue>& args) {
    // Starting from an explicit array makes a call without arguments come out as [] rather than
    // null.
    Json out = Json::array();
    for (const auto& a : args)
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    out.push_back(nullptr);
                else
                    out.push_back(v);
            },
            a);
    return out;
}

} // namespace

const char* NativeTypeName(NativeType type) {
    static const char* const names[] = {"bool", "int", "double", "string"};
    return EnumName(type, names, "");
}

NativeClasses::NativeClasses(std::shared_ptr<ServiceLog> log) : _log(std::move(log)) {}
NativeClasses::~NativeClasses() = default;

NativeClasses* NativeClasses::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<NativeClasses>();
}

void NativeClasses::Define(std::string className, std::string method,
                           std::vector<NativeType> params, NativeBody body) {
    // Creates the class on its first definition; since a method is then always stored, a class in
    // the map has at least one.
    auto& methods = _classes[std::move(className)];
    // Replacing an equal signature leaves at most one overload that can fit a given call, so the
    // order of the list never decides which one runs.
    auto same = std::find_if(methods.begin(), methods.end(), [&](const Method& m) {
        return m.name == method && m.params == params;
    });
    if (same != methods.end())
        same->body = std::move(body);
    else
        methods.push_back({std::move(method), std::move(params), std::move(body)});
}

bool NativeClasses::HasClass(std::string_view className) const {
    return _classes.find(className) != _classes.end();
}

void NativeClasses::SetFailing(std::string_view className, std::string_view method,
                               std::string error) {
    // An empty method yields the key "class.", which Resolve tries after "class.method". Nothing
    // checks here that the class or method exists.
    _failures[std::string(className) + "." + std::string(method)] = std::move(error);
}

NativeResult NativeClasses::Resolve(std::string_view className, std::string_view method,
                                    const std::vector<NativeValue>& args) {
    auto cls = _classes.find(className);
    if (cls == _classes.end()) return {"class not found: " + std::string(className), {}};
    const Method* found = nullptr;
    for (const Method& m : cls->second) {
        // Comparing the counts first keeps m.params[i] below in range.
        if (m.name != method || m.params.size() != args.size()) continue;
        bool fits = true;
        for (size_t i = 0; i < args.size() && fits; ++i)
            fits = Matches(m.params[i], args[i]);
        if (fits) {
            found = &m;
            break;
        }
    }
    if (!found) return {"no static method " + Signature(className, method, args), {}};
    // The method's own failure wins over the class-wide one. Both are looked up only after an
    // overload was found, so an unknown method still reports that it is unknown.
    for (const std::string& key :
         {std::string(className) + "." + std::string(method), std::string(className) + "."}) {
        // An empty error would read as success in NativeResult, so a failure set without text gets
        // a default one.
        if (auto f = _failures.find(key); f != _failures.end())
            return {f->second.empty() ? std::string("call failed") : f->second, {}};
    }
    NativeResult out;
    if (found->body) out.value = found->body(args);
    return out;
}

NativeResult NativeClasses::CallStatic(std::string_view className, std::string_view method,
                                       const std::vector<NativeValue>& args) {
    // The body runs inside Resolve, before the row is appended, so calls it makes itself are
    // logged ahead of this one.
    NativeResult result = Resolve(className, method, args);
    if (_log) _log->AppendNative(className, method, ArgsJson(args), result.error);
    return result;
}

void DefineApplicationNativeClasses(NativeClasses& classes) {
    // Defined without bodies: a matching call succeeds, returns monostate and leaves only its log
    // row.
    const std::string bridge = "com.vex.utils.prefs.SmaatoPrefsBridge";
    classes.Define(bridge, "setGDPRApplies", {NativeType::Bool});
    classes.Define(bridge, "setGDPRConsent", {NativeType::Bool});
    classes.Define("com.vex.utils.initializers.smaato.SmaatoInitializer", "Init", {});
}

} // namespace engine
