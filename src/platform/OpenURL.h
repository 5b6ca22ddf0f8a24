#pragma once
// Opening an address in the browser or the app store, without a shell.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

namespace Platform {
/// Hands the address to the desktop's opener (xdg-open) as one argument.
/// Only http://, https:// and market:// addresses without control characters
/// are accepted; anything else is refused with a logged warning. Returns
/// true when the opener was started (not when a page actually showed).
/// Does not wait for the opener to finish.
bool OpenURL(std::string_view url);

/// Starts a program with the given argv (argv[0] is the program, found on PATH)
/// and reports whether it could be started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
/// Replaces how OpenURL starts the opener; an empty function restores the
/// default (fork and exec, no shell). For tests.
void SetLauncher(Launcher launcher);
}  // namespace Platform

}  // namespace lp
