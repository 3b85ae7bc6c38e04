#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"

// One large character portrait over the screen. Its object's child 0 is the view, shown only
// while a portrait is up; the portrait is the first image below child 1 of the view.
class ShowLiHui : public engine::Singleton<ShowLiHui> {
public:
    engine::Ref<engine::Image> dialogueImage_right;
    // Not used: the view has one portrait.
    engine::Ref<engine::Image> dialogueImage_left;

    void Start() override;

    // Shows the portrait `name`.
    void loadLiHui(std::string_view name);
    // Shows the portrait mirrored and growing to three times its size over 1 s.
    void EnlargeTheImage(std::string_view name);
    // Hides the view at once; the portrait shrinks back to its mirrored size over 0.1 s.
    void CloseImage();

private:
    engine::GameObject* View() const;
};
