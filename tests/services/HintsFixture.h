#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TempDir.h"
#include "tests/TestContentOptions.h"
#include "tests/services/HintsFixtureComponents.h"

namespace hintstest {

// The hints and widgets fixture (tests/services/content/) on a play session: launched from the boot
// scene into the fixture chapter, tapped through the pointer path on frames of 1/60 s.
class HintsFixture : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        RegisterHintsFixtureComponents();
        return TestContentOptions(data.path(), "services/content");
    }

    void SetUp() override {
        ASSERT_TRUE(session.launched()) << session.launchError();
        session.StepFrames(3);
        ASSERT_NE(engine::GameObject::Find("Room"), nullptr) << "the fixture chapter did not load";
    }

    // Any object of the fixture, active or not.
    static engine::GameObject& Object(const std::string& name) {
        if (engine::GameObject* found = engine::GameObject::Find(name)) return *found;
        for (const char* root : {"ScenesGlobalManager", "Photo"})
            if (engine::GameObject* top = engine::GameObject::Find(root))
                for (engine::Transform* t : top->GetComponentsInChildren<engine::Transform>(true))
                    if (t->gameObject().name() == name) return t->gameObject();
        throw std::runtime_error("no object " + name);
    }
    template <class T>
    static T& Get(const std::string& name) {
        T* component = Object(name).GetComponent<T>();
        if (!component) throw std::runtime_error(name + " has no such component");
        return *component;
    }
    static bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }

    void Tap(const std::string& name) {
        session.input().TapObject(name);
        session.StepFrames(1);
    }
    bool Logged(const std::string& part) { return session.log().Contains(part); }
    // Log lines holding `part`, over every launch of the session.
    int CountLogged(const std::string& part) {
        int count = 0;
        for (const LogRecorder::Line& line : session.log().lines()) count += line.text.find(part) != std::string::npos;
        return count;
    }

    TempDir data{"hints"};
    PlaySession session{Options(data)};
};

}  // namespace hintstest
