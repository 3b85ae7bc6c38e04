#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The backend's tests need no display and no sound card: SDL's dummy video and audio drivers and
// its software renderer, unless whoever runs them chose others (SDL_VIDEODRIVER=offscreen ...).
// Set before any test starts SDL, so the test programs run the same by hand as under CTest.
class SdlTestDrivers : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }
};

[[maybe_unused]] ::testing::Environment* const kDrivers = ::testing::AddGlobalTestEnvironment(new SdlTestDrivers);

}  // namespace
