#pragma once
// The app's identity: package id, version and a device id of its own.

#include <string>

namespace lp {

namespace AppInfo {
/// The package identifier, "com.lanternpop.game".
std::string PackageId();
/// The build's version string, e.g. "0.1.0".
std::string Version();
/// A stable identifier of this device for this app: 32 lowercase hex
/// characters derived from the machine id (/etc/machine-id, else
/// /var/lib/dbus/machine-id) with a keyed hash, so it cannot be traced back
/// to the machine id or matched across apps. Without a machine id, a random
/// id kept in the persistent data folder's "device-id" file. Never logged.
/// Computed once and cached; thread-safe.
std::string DeviceUniqueId();
/// Reads the machine id from this file only (no fallback path) and clears
/// the cached id; an empty path restores the system files. For tests.
void SetMachineIdPathForTests(std::string path);
}  // namespace AppInfo

}  // namespace lp
