#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

// Send-message-by-name: outside code (an SDK's callback) names an object and a method, and the
// method runs on every component of that object whose type offers it. The methods are those that
// component types registered by name at start-up; a name nobody registered is refused with an error
// line and never looked up in a component's code, so a caller outside the game cannot reach anything
// the game did not offer.
class Messages {
public:
    // Registering a method of a type again replaces the earlier registration.
    template <class T>
    static void Register(std::string method, std::function<void(T&)> call) {
        Add(
            std::move(method), std::type_index(typeid(T)),
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
            [call = std::move(call)](Component& component) { call(static_cast<T&>(component)); });
    }

    static bool IsRegistered(std::string_view method);
    // Calls `method` on the active object named `objectName` (GameObject::Find). False, with an
    // error line, when the method is not registered, no such object is active or no component of it
    // takes the method.
    static bool Send(std::string_view objectName, std::string_view method);

private:
    static void Add(std::string method, std::type_index type, std::function<bool(const Component&)> accepts,
                    std::function<void(Component&)> call);
};

}  // namespace engine
