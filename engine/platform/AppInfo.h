#pragma once
// Application and device information. Values come from the build and the machine; every one
// can be set, so tests and flags can stand in for a phone (notched screen, offline, another
// language). Opening an address never goes through a shell.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

enum class PlatformKind : int32_t { Desktop = 0, Android = 1, IPhone = 2, Web = 3 };
enum class Reachability : int32_t { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

const char* PlatformName(PlatformKind kind);
const char* ReachabilityName(Reachability reachability);

// (identifier, tracking enabled, error text; empty when there was none)
using AdvertisingIdCallback =
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

class AppInfo {
  public:
    // Preference keys under which the stable identifiers are kept.
    static constexpr const char* kAdvertisingIdKey = "engine.advertising_id";
    static constexpr const char* kDeviceIdKey = "engine.device_id";

    static std::string Version(); // the project version
    static void SetVersion(std::string version);
    static std::string Identifier(); // the package identifier
    static void SetIdentifier(std::string identifier);
    static std::string ProductName();
    static void SetProductName(std::string name);
    static PlatformKind Platform();
    static void SetPlatform(PlatformKind kind);

    // Reachable over the local network unless set otherwise.
    static Reachability InternetReachability();
    static void SetReachability(Reachability reachability);
    // True: not reachable; false: back to the local network.
    static void SetOffline(bool offline);

    // English name of the language of LC_ALL / LC_MESSAGES / LANG ("English", "German"...);
    // "Unknown" for a language we have no name for.
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string language);
    // Upper-case country of the same locale ("US" for en_US.UTF-8); empty when none is given.
    static std::string SystemCountry();
    static void SetSystemCountry(std::string country);

    static std::string OperatingSystem();
    static void SetOperatingSystem(std::string text);
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);
    // A stable random identifier of this installation (kept in the preference store).
    static std::string DeviceUniqueIdentifier();
    static int SystemMemoryMB(); // 0 when unknown
    static void SetSystemMemoryMB(int megabytes);
    static float BatteryLevel(); // 0..1, or -1 when the machine has no battery we can read
    static void SetBatteryLevel(float level);
    static std::string ProcessorType();
    static void SetProcessorType(std::string text);
    // Set by the renderer once it knows its device.
    static std::string GraphicsDeviceName();
    static std::string GraphicsDeviceVendor();
    static std::string GraphicsDeviceVersion();
    static std::string GraphicsDeviceType();
    static void SetGraphicsDevice(std::string name, std::string vendor, std::string version,
                                  std::string type);

    // Screen in pixels; the safe area follows the whole screen until one is set.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static float ScreenDpi();
    static void SetScreenDpi(float dpi);
    static Rect SafeArea(); // x, y from the bottom-left corner, in pixels
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();

    // Answers at the end of the current frame (never inside the call) with the stable
    // identifier of this installation. Needs a running engine.
    static void RequestAdvertisingIdentifier(AdvertisingIdCallback callback);
    static bool LimitTracking();
    static void SetLimitTracking(bool limit);

    // http, https, mailto and market (the store's "market://details?id=<identifier>") only.
    static bool IsOpenableURL(std::string_view url);
    // Hands the address to xdg-open in a window; headless (and without an engine) it is only
    // recorded and logged. False when refused or when the opener could not be started.
    static bool OpenURL(std::string_view url);
    static const std::string& LastOpenedURL();

    // Every setting back to what the build and the machine say (tests).
    static void Reset();

  private:
    friend class AppInfoSystem;
    static std::string StableIdentifier(const char* key, std::string& runCopy);
    static void ReapOpeners();
};

// Delivers advertising identifier answers at the end of the frame. Part of the standard
// engine; without it a request is refused with a logged error.
class AppInfoSystem : public EngineSystem {
  public:
    void Enqueue(AdvertisingIdCallback callback) { _pending.push_back(std::move(callback)); }
    size_t PendingRequests() const { return _pending.size(); }
    SystemPhase Phase() const override { return SystemPhase::Services; }
    void OnEndOfFrame() override;
    void OnShutdown() override { _pending.clear(); }

  private:
    std::vector<AdvertisingIdCallback> _pending;
};

} // namespace engine
