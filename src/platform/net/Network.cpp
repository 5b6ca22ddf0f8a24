/*
 * Answers from a forced value if one is set, otherwise by looking for an interface that is up, is
 * not loopback and has an IPv4 or IPv6 address. No traffic is sent, so true does not prove that
 * the internet answers.
 */
#include "platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace lp {

namespace {
// -1: no override, 0: forced false, 1: forced true.
std::atomic<int> g_override{-1};
}  // namespace

bool Network::IsReachable() {
    if (int o = g_override.load(); o >= 0) return o == 1;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // Interfaces without an address are listed with a null ifa_addr.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        found = true;
    }
    freeifaddrs(list);
    return found;
}

void Network::SetReachableOverride(std::optional<bool> value) { g_override.store(value ? (*value ? 1 : 0) : -1); }

}  // namespace lp
