/*
 * Turns a caller's signature or a message into a coloured line for the engine log. MethodLog
 * splits the signature into class and method, picks a colour from the class name and lets Line add
 * the tag and time. Warn uses the same Line with a fixed colour, while Plain passes its text on
 * without tag or time.
 */
#include "toolkit/Log.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Orra::Ember {
namespace {

// Expects 0 to 1, which gives the two hex digits the tag has room for: 0.5 becomes 127.5, is cut
// to 127 and prints as 7F.
int Byte(float component) {
    // Truncated in single precision, as the colour tags have always been written.
    return static_cast<int>(component * 255.f);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// Splits "a::b<c::d>::e" at the top-level "::".
std::vector<std::string_view> Scopes(std::string_view name) {
    std::vector<std::string_view> out;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if (c == '>' || c == ')' || c == ']')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // Only a "::" outside brackets splits, so "A<B::C>::D" gives "A<B::C>" and "D".
            out.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    // The rest is added even when empty, so the result has at least one element and callers may
    // use back().
    out.push_back(name.substr(start));
    return out;
}

} // namespace

std::string Log::TimePrefix() {
    auto now =
        engine::Engine::HasCurrent() ? engine::Time::Now() : std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // The second step keeps times before the epoch in range: -1 ms gives -1, then 999.
    long long frac = ((ms % 1000) + 1000) % 1000;
    char buf[8];
    std::snprintf(buf, sizeof buf, ".%03lld", frac);
    return buf;
}

std::string Log::Line(engine::Color color, std::string_view text) {
    char tag[24];
    std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X>", Byte(color.r), Byte(color.g),
                  Byte(color.b));
    return std::string(tag) + TimePrefix() + ": " + std::string(text) + "</color>";
}

// The first match wins, so the order counts: "GameLevel" takes the level colour. The match may be
// anywhere in the name, so "Builder" counts as "ui".
engine::Color Log::ClassColor(std::string_view className) {
    std::string lower = Lower(className);
    if (lower.find("level") != std::string::npos) return levelGeneratorLogColor;
    if (lower.find("game") != std::string::npos) return gameManagerLogColor;
    if (lower.find("ui") != std::string::npos) return uiManagerLogColor;
    return otherClassLogColor;
}

// "void ns::Foo<int>::Bar(int) const" is cut to "void ns::Foo<int>::Bar", then to
// "ns::Foo<int>::Bar", and yields class "Foo" and method "Bar".
void Log::SplitFunctionName(std::string_view signature, std::string& className,
                            std::string& methodName) {
    // A lambda or local scope belongs to the function that encloses it.
    std::string_view s = signature;
    // Keeps the closing parenthesis, so "void A::B()::<lambda()>" becomes "void A::B()" and the
    // step below can still find its parameter list.
    if (size_t lambda = s.find(")::"); lambda != std::string_view::npos)
        s = s.substr(0, lambda + 1);
    // Drop the parameter list: the last top-level "(...)" (keeping "operator()").
    int depth = 0;
    size_t params = std::string_view::npos;
    // Scanning from the end and counting depth finds the bracket that opens the whole list, even
    // when a parameter is itself a function pointer.
    for (size_t i = s.size(); i-- > 0;) {
        char c = s[i];
        if (c == ')') {
            ++depth;
        } else if (c == '(') {
            if (--depth == 0) {
                params = i;
                break;
            }
        }
    }
    // A plain function name has no parentheses and stays whole; with no scope before it, its class
    // becomes "null".
    if (params != std::string_view::npos) s = s.substr(0, params);
    // Drop the return type: the name is the last top-level word.
    depth = 0;
    size_t nameStart = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == ' ' && depth == 0)
            nameStart = i + 1;
    }
    auto scopes = Scopes(s.substr(nameStart));
    methodName = std::string(scopes.back());
    className = scopes.size() >= 2 ? std::string(scopes[scopes.size() - 2]) : "null";
    // A class template's arguments are not part of its name.
    if (size_t lt = className.find('<'); lt != std::string::npos) className.erase(lt);
}

void Log::MethodLog(CallerLocation caller) {
    std::string className, methodName;
    SplitFunctionName(caller.function_name(), className, methodName);
    engine::EngineLog::Info(Line(ClassColor(className), className + "/" + methodName));
}

void Log::Warn(const std::string& text) {
    engine::EngineLog::Warning(Line(debugLogColor, text));
}

void Log::Plain(const std::string& text) {
    engine::EngineLog::Info(text);
}

} // namespace Orra::Ember
