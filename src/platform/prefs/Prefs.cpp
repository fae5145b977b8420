/*
 * Forwards each static preference call to the store of the current runtime's PrefsSystem, keeping
 * no values or state of its own.
 */
#include "platform/prefs/Prefs.h"

#include <cassert>

#include "platform/Runtime.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsSystem.h"

namespace engine {

// Looks the system up on every call instead of caching it, so the reference belongs to the runtime
// current at that moment. A runtime without a PrefsSystem stops at the assert in builds that keep
// asserts.
static PrefsSystem& CurrentSystem() {
    auto* system = Runtime::Current().Get<PrefsSystem>();
    assert(system && "the runtime has no preferences store");
    return *system;
}

PrefsStore& Prefs::Store() { return CurrentSystem().store(); }

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
// Goes to the system and not to the store as the other calls do.
void Prefs::Save() { CurrentSystem().Save(); }

}  // namespace engine
