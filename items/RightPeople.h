#pragma once

#include "items/StatuePeople.h"

// The right statue of chapter 1's statue conversation.
class RightPeople : public StatuePeople {
public:
    RightPeople();
};
