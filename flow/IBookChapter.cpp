/*
 * Asks the running chapter manager for the book interface by dynamic_cast; having no manager at
 * all ends in the same error and null.
 */
#include "flow/IBookChapter.h"

#include <string>

#include "engine/core/Log.h"
#include "flow/SceneManagerBase.h"

IBookChapter* IBookChapter::Current(const char* caller) {
    auto* chapter = dynamic_cast<IBookChapter*>(SceneManagerBase::TryInstance());
    if (!chapter)
        engine::Log::Error(std::string(caller) + ": the running chapter manager does not listen for the book");
    return chapter;
}
