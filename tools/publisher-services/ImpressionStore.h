#pragma once
// The impression records the tracking route accepted, one row each, in a SQLite file of their own.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace pubsvc {

// The record's members, in the order a client writes them; each is a text column of the table.
inline constexpr std::array<const char*, 24> kImpressionFields = {
    "APIKey",   "EventType",        "BundleId",     "AppVersion",        "SDKVersion",
    "DeviceId", "UserAdvertiserId", "Platform",     "TrackerToken",      "TrackerName",
    "Network",  "Campaign",         "Adgroup",      "Creative",          "ClickLabel",
    "Adid",     "AdUnitFormat",     "ImpressionId", "Currency",          "PublisherRevenue",
    "Country",  "Precision",        "NetworkName",  "NetworkPlacementId"};

struct ImpressionRow {
    int64_t id = 0;
    std::string receivedAt; // UTC, e.g. 2026-01-31T12:00:00.250Z
    // In the order of kImpressionFields; empty optional for a member the body lacked.
    std::array<std::optional<std::string>, kImpressionFields.size()> fields;
    std::string body; // the request body exactly as received
};

class ImpressionStore {
  public:
    static constexpr const char* kFileName = "impressions.sqlite";

    ImpressionStore() = default;
    ~ImpressionStore();
    ImpressionStore(const ImpressionStore&) = delete;
    ImpressionStore& operator=(const ImpressionStore&) = delete;

    // Opens (creating folder, file and table as needed) `folder`/impressions.sqlite.
    bool Open(const std::string& folder, std::string* error);
    const std::string& Path() const { return _path; }

    // Checks that `body` is a flat JSON object of string members and stores it. False with
    // `badRequest` set when the body is not such a record; false without it when the store failed.
    bool Add(const std::string& body, int64_t& rowId, bool& badRequest, std::string& error);

    std::vector<ImpressionRow> Rows();

  private:
    std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::string _path;
};

} // namespace pubsvc
