/*
 * Asks the running chapter manager for the statue interface by dynamic_cast, which turns a null
 * manager into null as well.
 */
#include "flow/IStatueChapter.h"

#include <string>

#include "engine/core/Log.h"
#include "flow/SceneManagerBase.h"

IStatueChapter* IStatueChapter::Current(const char* caller) {
    SceneManagerBase* manager = SceneManagerBase::TryInstance();
    auto* chapter = dynamic_cast<IStatueChapter*>(manager);
    if (!chapter) engine::Log::Error(std::string(caller) + ": the running chapter manager keeps no statue counters");
    return chapter;
}
