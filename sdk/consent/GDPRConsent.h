#pragma once
// The consent answer handed to the start-up object's callbacks.

struct GDPRConsent {
    bool IsGdprApplicable = false;
    bool ExplicitConsentGivenForAds = false;
    bool ExplicitConsentGivenForAnalytics = false;
    bool IsEmbargoedCountry = false;
};
