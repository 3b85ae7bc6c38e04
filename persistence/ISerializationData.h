#pragma once

// A component that keeps its own save record: LoadData reads it through SaveSystem::LoadFromJSON
// and applies it (a fresh default record when none is stored); SaveData copies the component's state
// into the record and writes it through SaveSystem::SaveByJSON with the index flag set.
class ISerializationData {
public:
    virtual ~ISerializationData() = default;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
};
