#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// An asset loaded asynchronously from a bundle; `asset()` is set when the request is done (null
// when the bundle has no such asset, or none of the asked type).
class AssetRequest : public AsyncOperation {
public:
    Object* asset() const { return asset_.get(); }
    void Finish(Object* asset) {
        asset_ = asset;
        Complete();
    }

private:
    Ref<Object> asset_;
};

}  // namespace engine
