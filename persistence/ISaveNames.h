#pragma once

#include <string>
#include <vector>

// A component that keeps save records says under which save names, as it builds them, so the
// content checker can find two objects of a chapter that would overwrite each other's record. A
// component with its own record (ISerializationData) that does not say is taken to save under its
// object's name.
class ISaveNames {
public:
    virtual ~ISaveNames() = default;
    virtual std::vector<std::string> SaveNames() const = 0;
    // Names that carry no chapter's name are the same in every chapter: they must be unique across
    // the whole game, not only within their chapter.
    virtual bool SaveNamesAreGameWide() const { return false; }
};
