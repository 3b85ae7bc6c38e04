#include "engine/core/PrefsStore.h"

namespace engine {

PrefsStore::PrefsStore(std::string) {}
PrefsStore::~PrefsStore() = default;

}  // namespace engine
