#pragma once

// The same two operations as ISerializationData under a second name.
class ISerializationBase {
public:
    virtual ~ISerializationBase() = default;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
};
