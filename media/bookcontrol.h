#pragma once

#include "engine/core/Component.h"

// Beside a page-turning book (BookView) on the same object: the page sound, and the news for
// chapter 1's manager that the book lies open at page 2.
class bookcontrol : public engine::Component {
public:
    static constexpr const char* kSound = "c_纸张翻页";
    static constexpr int kStoryPage = 2;

    void PlayAudio();
    // Tells the chapter (IBookChapter) when the book shows page 2; on any other page nothing happens.
    void openbook();
};
