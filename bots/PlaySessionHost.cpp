#include "bots/PlaySessionHost.h"

#include "engine/headless/HeadlessRuntime.h"

namespace {

// The simulated clock and nothing drawn: the screen is described by the session as text.
class HeadlessHost : public PlaySessionHost {
public:
    explicit HeadlessHost(engine::RuntimeOptions options) : runtime_(std::move(options)) {}

    engine::Runtime& runtime() override { return runtime_.runtime(); }
    void Frame(double deltaTime) override { runtime_.Step(deltaTime); }
    bool closed() const override { return false; }
    std::string SaveScreen(const std::string&) override { return {}; }

private:
    engine::HeadlessRuntime runtime_;
};

}  // namespace

std::unique_ptr<PlaySessionHost> PlaySessionHost::MakeHeadless(engine::RuntimeOptions options) {
    return std::make_unique<HeadlessHost>(std::move(options));
}
