#pragma once
// Stand-in for the classes of the application's native part that the game calls by class and
// method name. A class exists only when defined here, with its static methods and their
// parameter types; a call to an unknown class, an unknown method or a method with other
// parameter types fails with a clear error, as does a method told to fail, so the callers'
// failure paths really run. Every call, answered or not, is a row of table `native_calls` in
// the analytics file (ServiceLog.h), e.g.
//   sqlite3 prefs.analytics.sqlite3 "select class_name, method, args, outcome from native_calls"
// `args` is a JSON array of the arguments; `outcome` is empty or the error.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/ServiceLog.h"

namespace engine {

using NativeValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

enum class NativeType : int32_t { Bool = 0, Int = 1, Double = 2, String = 3 };
const char* NativeTypeName(NativeType type);

struct NativeResult {
    std::string error; // empty: the call went through
    NativeValue value; // what the method returned (monostate for none)
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

using NativeBody = std::function<NativeValue(const std::vector<NativeValue>& args)>;

class NativeClasses : public EngineSystem {
  public:
    // Rows go to `log`; null keeps no record.
    explicit NativeClasses(std::shared_ptr<ServiceLog> log);
    ~NativeClasses() override;

    // The stand-in of the current engine, or null.
    static NativeClasses* Current();

    // Defines a static method (overloads differ by parameter types); without a body it returns
    // nothing. A second definition with the same types replaces the first.
    void Define(std::string className, std::string method, std::vector<NativeType> params,
                NativeBody body = {});
    bool HasClass(std::string_view className) const;

    // Calls of `method` of `className` (empty method: every method of it) fail with `error`
    // until ClearFailures.
    void SetFailing(std::string_view className, std::string_view method, std::string error);
    void ClearFailures() { _failures.clear(); }

    NativeResult CallStatic(std::string_view className, std::string_view method,
                            const std::vector<NativeValue>& args = {});

  private:
    struct Method {
        std::string name;
        std::vector<NativeType> params;
        NativeBody body;
    };
    NativeResult Resolve(std::string_view className, std::string_view method,
                         const std::vector<NativeValue>& args);

    std::shared_ptr<ServiceLog> _log;
    std::map<std::string, std::vector<Method>, std::less<>> _classes;
    std::map<std::string, std::string, std::less<>> _failures; // "class.method" or "class."
};

// The classes the application's native part ships: the ad network's consent bridge
// (setGDPRApplies(bool), setGDPRConsent(bool)) and its initialiser (Init()).
void DefineApplicationNativeClasses(NativeClasses& classes);

} // namespace engine
