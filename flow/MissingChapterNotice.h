#pragma once

#include <string>

namespace engine {
class Text;
}

// What the screen shows when a chapter's content is not in the build: a full-screen panel over
// the chapter, naming it, under the shared interface so that the way back to the title stays in
// reach, in the scene of that chapter (the next scene load takes it away). The reason also goes to the log as an error.
// The game stays running: the player can quit, and the save already names the chapter, so a build that has it resumes
// there.
class MissingChapterNotice {
public:
    // `chapter` is the content number (0 the guide chapter, 1 chapter 1 ...). The text shown is
    // returned.
    static engine::Text& Show(int chapter);
    static std::string Message(int chapter);
};
