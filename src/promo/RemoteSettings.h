#pragma once
// Where the configuration documents come from and how much the game lets
// them cost. The four addresses are empty unless "settings.json" in the data
// folder names them (or --config-server gives one base for all four); with
// none set the game never touches the network.
//
// settings.json (every key optional):
//   {"config": {"fullScreenUrl": "...", "moreAppUrl": "...",
//               "rateUrl": "...", "freeCoinUrl": "...",
//               "documentBytes": N, "pictureBytes": N, "seconds": S}}

#include <cstddef>
#include <string>

#include "platform/WebRequest.h"

struct RemoteSettings {
    std::string fullScreenUrl, moreAppUrl, rateUrl, freeCoinUrl;
    /// Largest document and picture accepted, in bytes.
    size_t documentBytes = 256 * 1024;
    size_t pictureBytes = 2 * 1024 * 1024;
    /// Longest any one transfer may take, seconds.
    float seconds = 8;

    /// True when at least one address is set.
    bool AnyAddress() const;
    /// Sets the four addresses to base + "/fullscreen", "/moreapp",
    /// "/rateurl" and "/freecoin" (a trailing "/" of base is dropped).
    void UseServer(std::string base);

    /// Bounds for a document or a picture transfer.
    lp::WebLimits DocumentLimits() const;
    lp::WebLimits PictureLimits() const;

    /// Reads "settings.json" in the data folder; a missing file gives the
    /// defaults, a malformed or badly typed one is logged naming the key and
    /// the rest of it still applies.
    static RemoteSettings Load();
};
