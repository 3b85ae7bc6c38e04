#pragma once

#include <string>

namespace engine {

// The key-value preferences store, kept in a file in the persistent data directory.
class PrefsStore {
public:
    explicit PrefsStore(std::string persistentDataPath);
    ~PrefsStore();
};

}  // namespace engine
