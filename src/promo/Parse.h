#pragma once
// Readers of the four configuration documents. Each document is read member
// by member: a member that is missing or of the wrong form is skipped from
// that point on and reading goes on with the next member, so one bad section
// never costs the good ones. A sub-object holding "ErrorCode" is ignored.
// None of them throws; what went wrong is reported in the error text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/RemoteRecords.h"

namespace lp {
class JsonValue;
}

class Parse {
public:
    /// The lists of the main document that grow with every answer.
    struct FullScreenLists {
        std::vector<SmartMoreApp>* smartMoreApps = nullptr;
        std::vector<AdShow>* lstBanner = nullptr;
        std::vector<AdShow>* lstFullScreen = nullptr;
    };

    /// The main document. An empty body, or one that is not a JSON object,
    /// yields no record (and error says why for the latter).
    std::optional<DataInfo> GetFullScreen(std::string_view text, const FullScreenLists& lists,
                                          std::string* error = nullptr) const;
    /// The more-apps document: an array of objects of texts. No list for an
    /// empty body or anything else (a malformed entry abandons the whole list).
    std::optional<std::vector<MoreVo>> GetMoreApp(std::string_view text, std::string* error = nullptr) const;
    /// The rating document: its text "url", or empty when the object has
    /// none. No value at all for an empty body or one that is not an object.
    std::optional<std::string> GetRateUrl(std::string_view text, std::string* error = nullptr) const;
    /// The free-coin document: writes the reward amounts into rewards (the
    /// failures of the social-network members are appended to debug) and
    /// returns the install-to-earn list when the document has a well-formed
    /// one. A malformed list abandons it whole; rewards read so far stay.
    std::optional<std::vector<InstallItem>> GetInstallApp(std::string_view text, RewardInfo& rewards,
                                                          std::string& debug) const;
    /// One install offer from its object; nullopt (with error) when one of
    /// its five members is missing or of the wrong form.
    std::optional<InstallItem> GetInstallItem(const lp::JsonValue& item, int id, std::string* error = nullptr) const;

    /// Reads text as a decimal 32-bit integer (spaces around allowed, a
    /// leading sign allowed). False when it is not one.
    static bool DecimalInt32(std::string_view text, int32_t& out);
};
