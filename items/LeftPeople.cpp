#include "items/LeftPeople.h"

LeftPeople::LeftPeople() : StatuePeople({"l", 9054, 1129}) {}
