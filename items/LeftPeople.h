#pragma once

#include "items/StatuePeople.h"

// The left statue of chapter 1's statue conversation.
class LeftPeople : public StatuePeople {
public:
    LeftPeople();
};
