#pragma once
// A look over the whole registry that readers create objects from by name (RegisterClass in
// Persistent.h): for walks that must meet every class a program makes known.

#include <vector>

#include "platform/classes/Persistent.h"

// Every class registered now, in the order of their names.
std::vector<TClass> RegisteredClasses();
