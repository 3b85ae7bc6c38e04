/*
 * Forwards each preference call to the store of the current runtime and holds no state itself.
 */
#include "engine/core/Prefs.h"

#include "engine/core/PrefsStore.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Looked up on every call and not cached, so a reference never outlasts the runtime that owns the
// store.
PrefsStore& Store() { return Runtime::Current().prefs(); }

}  // namespace

// Stored types are not converted: a key holding the float 1.0 gives defaultValue here.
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
// Also false for a store in memory only, as it has no file.
bool Prefs::Save() { return Store().Save(); }

}  // namespace engine
