/*
 * Relays the consent flags to a static native class in order, stopping at the first error and
 * returning its text; the consent call is skipped when GDPR does not apply.
 */
#include "sdk/bootstrap/PrefsBridge.h"

#include "engine/services/NativeClasses.h"

std::string PrefsBridge::SetSmaatoConsent(bool gdprApplies, bool consent) {
    engine::NativeClasses* native = engine::NativeClasses::Current();
    if (!native) return "no native classes in this engine";
    engine::NativeResult r =
        native->CallStatic(kSmaatoBridgeClass, "setGDPRApplies", {gdprApplies});
    if (!r) return r.error;
    if (!gdprApplies) return {};
    r = native->CallStatic(kSmaatoBridgeClass, "setGDPRConsent", {consent});
    return r.error;
}
