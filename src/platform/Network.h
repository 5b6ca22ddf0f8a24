#pragma once
// Whether the machine can reach a network at all (not whether a given server answers).

#include <optional>

namespace lp {

namespace Network {
/// True when a non-loopback interface is up and has an IPv4 or IPv6
/// address. Cheap enough to call per scene change; any thread.
bool IsReachable();
/// Forces IsReachable() to answer the given value; nullopt restores the real check. For tests.
void SetReachableOverride(std::optional<bool> value);
}  // namespace Network

}  // namespace lp
