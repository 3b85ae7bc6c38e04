#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A text file shipped with the game (the static JSON tables).
class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), text_(std::move(text)) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
