#include "platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace lp {

namespace {
// -1: no override, 0: forced false, 1: forced true.
std::atomic<int> g_override{-1};
}  // namespace

namespace {
bool AskInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        found = true;
    }
    freeifaddrs(list);
    return found;
}

// Screens ask every second or so; the interfaces are read at most every two
// seconds (a netlink round trip and a few dozen allocations each time).
constexpr auto kAnswerLasts = std::chrono::seconds(2);
std::mutex g_answerMutex;
std::chrono::steady_clock::time_point g_answeredAt;
bool g_answered = false, g_answer = false;
}  // namespace

bool Network::IsReachable() {
    if (int o = g_override.load(); o >= 0) return o == 1;
    std::lock_guard lock(g_answerMutex);
    const auto now = std::chrono::steady_clock::now();
    if (!g_answered || now - g_answeredAt >= kAnswerLasts) {
        g_answer = AskInterfaces();
        g_answeredAt = now;
        g_answered = true;
    }
    return g_answer;
}

void Network::SetReachableOverride(std::optional<bool> value) { g_override.store(value ? (*value ? 1 : 0) : -1); }

}  // namespace lp
