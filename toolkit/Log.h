#pragma once
// Coloured diagnostic lines in the engine log, in the console's rich-text form:
//   <color=#FFEB04>.123: LevelGenerator/Build</color>
// (the milliseconds of the local time, then the text).
#include <ranges>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "toolkit/TextFormat.h"

namespace Orra::Ember {

// The caller's place. Compilers whose library has no std::source_location (clang 14 with this
// standard library, used for fuzzing) get the function's plain name.
#if defined(__cpp_lib_source_location)
using CallerLocation = std::source_location;
#else
struct CallerLocation {
    static constexpr CallerLocation current(const char* function = __builtin_FUNCTION()) {
        return CallerLocation{function};
    }
    constexpr const char* function_name() const { return _function; }
    const char* _function = "";
};
#endif

class Log {
  public:
    static constexpr engine::Color levelGeneratorLogColor{1.f, 0.921568632f, 0.0156862754f, 1.f};
    static constexpr engine::Color gameManagerLogColor{0.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color uiManagerLogColor{0.f, 1.f, 0.f, 1.f};
    static constexpr engine::Color otherClassLogColor{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color debugLogColor{0.6f, 0.6f, 1.f, 1.f};

    // Logs "Class/Method" of the caller, coloured by the class name: "level" yellow, "game"
    // cyan, "ui" green, others white ("null" as the class of a free function). The class is
    // the scope right before the function's name.
    static void MethodLog(CallerLocation caller = CallerLocation::current());
    // A text message, or the elements of a list joined with ", ", in the debug colour as a
    // warning; anything else logs an empty text.
    template <class T> static void EditorLog(const T& message) { Warn(Text(message)); }
    // The message unchanged in the engine log.
    template <class T> static void AndroidLog(const T& message) { Plain(Text(message)); }
    template <class T> static void IOSLog(const T& message) { Plain(Text(message)); }

    // The pieces, for callers that build their own lines.
    static std::string Line(engine::Color color, std::string_view text);
    static std::string TimePrefix();
    static engine::Color ClassColor(std::string_view className);
    // "Class" and "Method" from a function signature as the compiler spells it.
    static void SplitFunctionName(std::string_view signature, std::string& className,
                                  std::string& methodName);

  private:
    static void Warn(const std::string& text);
    static void Plain(const std::string& text);

    template <class T> static std::string Element(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(v));
        else if constexpr (std::is_arithmetic_v<T>)
            return toolkit::InvariantText(v);
        else
            return std::string();
    }
    template <class T> static std::string Text(const T& message) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(message));
        } else if constexpr (std::ranges::range<T>) {
            std::string out;
            bool first = true;
            for (const auto& e : message) {
                if (!first) out += ", ";
                first = false;
                out += Element(e);
            }
            return out;
        } else {
            return std::string();
        }
    }
};

} // namespace Orra::Ember
