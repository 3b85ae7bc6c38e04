/*
 * Keeps a stack of open panels, each paired with the action that closes it, in statics that every
 * call reaches through Open(). Open() empties the stack when the runtime's serial has changed,
 * then drops entries whose panel is no longer usable, so the callers see only usable panels of the
 * current run.
 */
#include "util/BackKeyPanels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace {

struct Entry {
    engine::Ref<engine::Component> panel;
    std::function<void()> close;
};

// The open panels of the running runtime, the topmost last; dead panels are dropped as they are met.
std::vector<Entry>& Open() {
    static uint64_t serial = 0;
    static std::vector<Entry> open;
    const uint64_t current = engine::Runtime::Current().serial();
    if (serial != current) {
        serial = current;
        open.clear();
    }
    std::erase_if(open, [](const Entry& entry) { return !engine::IsUsable(entry.panel); });
    return open;
}

}  // namespace

void BackKeyPanels::Opened(engine::Component& panel, std::function<void()> close) {
    // Dropping an earlier entry keeps at most one per panel: with A, B open, opening A again
    // leaves B, A.
    Closed(panel);
    Open().push_back({&panel, std::move(close)});
}

void BackKeyPanels::Closed(const engine::Component& panel) {
    std::erase_if(Open(), [&](const Entry& entry) { return entry.panel.get() == &panel; });
}

bool BackKeyPanels::IsOpen(const engine::Component& panel) {
    const std::vector<Entry>& open = Open();
    return std::any_of(open.begin(), open.end(), [&](const Entry& entry) { return entry.panel.get() == &panel; });
}

bool BackKeyPanels::CloseTopmost() {
    std::vector<Entry>& open = Open();
    if (open.empty()) return false;
    // The action is moved out and its entry popped before the call, since it may call Closed() or
    // Opened() and change the vector.
    const std::function<void()> close = std::move(open.back().close);
    open.pop_back();
    if (close) close();
    return true;
}
