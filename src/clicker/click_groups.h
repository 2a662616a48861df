// The five click groups: the units each one is made of.
#pragma once
#include <array>

#include "core/units.h"

struct ClickGroupUnits {
  U x, y, interval, leftRadio, timer, clearLabel;
};

// Element g-1 is click group g. In groups 4 and 5 the X box is the upper one.
constexpr std::array<ClickGroupUnits, 5> kClickGroups{{
    {U::Group1XEdit, U::Group1YEdit, U::Group1IntervalEdit, U::Group1LeftRadio, U::Timer1, U::Group1ClearLabel},
    {U::Group2XEdit, U::Group2YEdit, U::Group2IntervalEdit, U::Group2LeftRadio, U::Timer2, U::Group2ClearLabel},
    {U::Group3XEdit, U::Group3YEdit, U::Group3IntervalEdit, U::Group3LeftRadio, U::Timer3, U::Group3ClearLabel},
    {U::Group4XEdit, U::Group4YEdit, U::Group4IntervalEdit, U::Group4LeftRadio, U::Timer4, U::Group4ClearLabel},
    {U::Group5XEdit, U::Group5YEdit, U::Group5IntervalEdit, U::Group5LeftRadio, U::Timer5, U::Group5ClearLabel},
}};
