#pragma once
// --dump-state: a JSON object describing the live game, written at exit.
// The engine writes "scene" and "frame"; game code registers providers for
// its members. A provider returns false when its member is absent now
// (e.g. no board in this scene); it then must have written nothing.

#include <functional>
#include <string>

#include "platform/Json.h"

namespace lp {

namespace StateDump {
using Provider = std::function<bool(JsonWriter&)>;
/// Adds or replaces the provider of a member; members keep the order of first registration.
void Register(const std::string& key, Provider provider);
void Unregister(const std::string& key);
/// The whole state object as text.
std::string Build();
void Clear();
}  // namespace StateDump

}  // namespace lp
