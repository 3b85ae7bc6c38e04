#include <cstdlib>

#include "tests/TempDir.h"

namespace {

// A runtime made without a data folder uses the user's own data folder for the game. Tests must
// neither read the player's settings nor overwrite them, so the test program points
// XDG_DATA_HOME at a throwaway folder before any test runs.
struct UserDataIsolation {
    TempDir home{"xdg-data-home"};
    UserDataIsolation() { setenv("XDG_DATA_HOME", home.path().c_str(), 1); }
};

UserDataIsolation isolation;

}  // namespace
