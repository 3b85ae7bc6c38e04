#pragma once

#include <string>
#include <vector>

// A component that names rows of the game's tables (an item, a dialogue line, a hint) lists them,
// so the content checker can find an id that no table holds before a player meets it. It lists
// what its settings name and what its code uses, as the object was built: no hook has run.
class IContentIds {
public:
    enum class Table { Item, Dialogue, Hint };

    struct Use {
        Table table;
        int id;
        // What the id is for, for the checker's message ("the item kept between chapters").
        std::string what;
    };

    virtual ~IContentIds() = default;
    virtual std::vector<Use> ContentIds() const = 0;
};
