#pragma once
// Checks for every address that comes from a configuration document before
// the game uses it, and the opener the promotion surfaces go through.

#include <string>
#include <string_view>

namespace RemoteUrl {

/// Why an address may not be opened in the browser or store, or empty when
/// it may: only http, https and the store's own scheme, a host (or store
/// path) after the scheme, and nothing but printable ASCII with none of the
/// characters a shell or a command line would give a meaning (quotes,
/// backslash, $ ` ; | < > and spaces).
std::string CheckLink(std::string_view url);
/// Why a picture address may not be downloaded, or empty when it may: the
/// link rules, but http and https only.
std::string CheckPicture(std::string_view url);
/// True when the address's last "." is followed by exactly three
/// characters (png, jpg and the like); only such pictures are downloaded.
bool HasThreeLetterExtension(std::string_view url);

/// Opens a link from the configuration after CheckLink; a refused one is
/// logged with what (the surface that asked) and never reaches the opener.
/// Returns whether the opener was started.
bool Open(std::string_view url, std::string_view what);

/// The address shown in log lines: cut at the query and at 120 characters,
/// control characters replaced.
std::string ForLog(std::string_view url);

}  // namespace RemoteUrl
