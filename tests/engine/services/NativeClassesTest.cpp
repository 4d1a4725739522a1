/*
 * Exercises a registry of static methods that are looked up by class name, method name and
 * parameter types, along with the log that its calls leave behind. The fixture gives each test a
 * new log and registry and fills in the application's definitions. Tests then go through
 * CallStatic and compare the returned error or value with the rows read back from the NativeCalls
 * table. Rows are matched to calls by index, so adding or moving a call in a test shifts the
 * indices checked after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/NativeClasses.h"

using namespace engine;

namespace {

constexpr const char* kBridge = "com.vex.utils.prefs.SmaatoPrefsBridge";
constexpr const char* kInit = "com.vex.utils.initializers.smaato.SmaatoInitializer";

struct NativeFixture : ::testing::Test {
    std::shared_ptr<ServiceLog> log = ServiceLog::Open("");
    // Must stay below log: members are initialised in declaration order, and this one is built
    // from log.
    NativeClasses classes{log};
    NativeFixture() { DefineApplicationNativeClasses(classes); }
};

TEST_F(NativeFixture, OnlyDefinedClassesMethodsAndParameterTypesAnswer) {
    struct Case {
        std::string className, method;
        std::vector<NativeValue> args;
        // Serves as both the expected error and the expected outcome column; empty means the call
        // succeeds.
        std::string error;
    };
    // Refusals name the argument types rather than the values, so int64_t(1) gives "(int)" and an
    // empty list gives "()". An int is not accepted where a bool was defined.
    const std::vector<Case> cases = {
        {kBridge, "setGDPRApplies", {true}, ""},
        {kBridge, "setGDPRConsent", {false}, ""},
        {kInit, "Init", {}, ""},
        {"com.vex.Missing", "Init", {}, "class not found: com.vex.Missing"},
        {kBridge,
         "setConsent",
         {true},
         "no static method " + std::string(kBridge) + ".setConsent(bool)"},
        {kBridge,
         "setGDPRApplies",
         {int64_t(1)},
         "no static method " + std::string(kBridge) + ".setGDPRApplies(int)"},
        {kBridge,
         "setGDPRApplies",
         {},
         "no static method " + std::string(kBridge) + ".setGDPRApplies()"},
        {kInit,
         "Init",
         {std::string("x")},
         "no static method " + std::string(kInit) + ".Init(string)"},
    };
    for (const Case& c : cases) {
        const NativeResult r = classes.CallStatic(c.className, c.method, c.args);
        EXPECT_EQ(r.error, c.error) << c.className << "." << c.method;
        EXPECT_EQ(r.Ok(), c.error.empty());
    }
    const auto rows = log->Rows(ServiceTable::NativeCalls);
    // Asserted, not just expected, because the loop below indexes rows by the number of cases.
    ASSERT_EQ(rows.size(), cases.size()); // refused calls are recorded too
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i].call, cases[i].className + "." + cases[i].method);
        EXPECT_EQ(rows[i].outcome, cases[i].error);
    }
    EXPECT_EQ(rows[0].args, "[true]");
    EXPECT_EQ(rows[2].args, "[]");
}

TEST_F(NativeFixture, AMethodOrAWholeClassCanBeToldToFail) {
    classes.SetFailing(kBridge, "setGDPRConsent", "bridge unavailable");
    EXPECT_TRUE(classes.CallStatic(kBridge, "setGDPRApplies", {true}));
    EXPECT_EQ(classes.CallStatic(kBridge, "setGDPRConsent", {true}).error, "bridge unavailable");
    // An empty method name makes the whole class fail, and an empty text falls back to "call
    // failed".
    classes.SetFailing(kInit, "", "");
    EXPECT_EQ(classes.CallStatic(kInit, "Init").error, "call failed");
    // A call that does not resolve says so even while its class fails.
    EXPECT_EQ(classes.CallStatic(kInit, "Start").error,
              "no static method " + std::string(kInit) + ".Start()");
    classes.ClearFailures();
    EXPECT_TRUE(classes.CallStatic(kBridge, "setGDPRConsent", {true}));
    EXPECT_TRUE(classes.CallStatic(kInit, "Init"));
    const auto rows = log->Rows(ServiceTable::NativeCalls);
    // Six calls were made; SetFailing and ClearFailures add no rows. Row 1 is the failed
    // setGDPRConsent and row 5 the last Init.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].outcome, "bridge unavailable");
    EXPECT_EQ(rows[5].outcome, "");
}

TEST_F(NativeFixture, ADefinedBodyAnswersWithItsValueAndOverloadsAreTold) {
    // The same class and method are defined twice with different parameter types. The second
    // definition does not replace the first; the argument's type picks the body.
    classes.Define("com.example.Echo", "twice", {NativeType::Int},
                   [](const auto& args) { return NativeValue(std::get<int64_t>(args[0]) * 2); });
    classes.Define("com.example.Echo", "twice", {NativeType::String}, [](const auto& args) {
        return NativeValue(std::get<std::string>(args[0]) + std::get<std::string>(args[0]));
    });
    EXPECT_TRUE(classes.HasClass("com.example.Echo"));
    EXPECT_EQ(std::get<int64_t>(classes.CallStatic("com.example.Echo", "twice", {21}).value), 42);
    EXPECT_EQ(std::get<std::string>(
                  classes.CallStatic("com.example.Echo", "twice", {std::string("ab")}).value),
              "abab");
    // A double matches neither overload, as 2.0 is not narrowed to an int.
    EXPECT_FALSE(classes.CallStatic("com.example.Echo", "twice", {2.0}));
    EXPECT_EQ(log->Rows(ServiceTable::NativeCalls)[1].args, R"(["ab"])");
}

} // namespace
