#pragma once

#include <string>
#include <vector>

#include "check/GameContentCheck.h"

// The objects that a content folder's play scripts (every ".play" file in it) name must be in its
// content: a name or path of a tap, a drag, or an active, visible or hittable condition that matches
// no object of any scene or template (by the scripted player's rule: the object's name, or the end
// of its path) is reported at the script's line, so a renamed object or a misspelt name is found
// before the script is played. A script that does not parse is reported too. The names the
// inventory bar gives what it makes at run time count as held: a slot ("UIItem-" and an item id)
// and the picture dragged out of it (the item id alone). A script that starts in a scene
// (start-in) must name one of the build settings.
class ScriptNameCheck {
public:
    explicit ScriptNameCheck(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}

    GameContentCheck::Result operator()(const std::vector<GameContentCheck::CheckedObject>& objects) const;

private:
    std::string contentRoot_;
};
