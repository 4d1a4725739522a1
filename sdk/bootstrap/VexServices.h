#pragma once
// Where the publisher's services live and the values the application sets for them, shipped
// as the resource "VexServices" (JSON, members named like the fields). Keys and tokens live
// there, never in code. One base address (`--publisher-services`) can replace the three
// service addresses, to run the game against a local stand-in of the services.
#include <string>

struct VexServices {
    std::string GameConfigBaseUrl;
    std::string ImpressionBaseUrl;
    std::string ConsentBaseUrl;
    std::string TrackerApiKey;
    std::string SupportAddress;
    std::string StoreAddress;

    // The shipped settings (every field empty when the resource is missing or unreadable,
    // logged), with the three addresses replaced by `baseOverride` when it is not empty.
    static VexServices Load(const std::string& baseOverride = {});
    // Reads the resource text; false (reason in `error`) when it is not a services record.
    static bool Parse(const std::string& text, VexServices& out, std::string* error = nullptr);

    // Hands the addresses and the tracker key to the SDK's clients for this run.
    void Apply() const;
    // The settings of this run (those last applied).
    static const VexServices& Current();
};
