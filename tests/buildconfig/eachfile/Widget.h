/*
 * Holds a name in a plain aggregate, so braces alone build one.
 */
#pragma once

#include <string>

struct Widget
{
    std::string name;
};
