#include "items/RightPeople.h"

RightPeople::RightPeople() : StatuePeople({"r", 9051, 1132}) {}
