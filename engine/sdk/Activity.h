#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The platform's current activity, whose methods Android plug-ins add and the game calls by name
// (the advertising plug-in's "show", ...). A method runs with no arguments and answers a text. Only
// the methods registered here can be called: an unknown name is refused with an error line, so a
// name that reaches the bridge from anywhere cannot call anything else. On the desktop the current
// activity is a local one, on which the local advertising plug-in (AdPlugin) registers its methods.
class Activity {
public:
    static Activity& Current();

    void RegisterMethod(std::string name, std::function<std::string()> method);
    // The method's answer; "" with an error line when no method has that name.
    std::string Call(std::string_view name);

private:
    std::map<std::string, std::function<std::string()>, std::less<>> methods_;
};

}  // namespace engine
