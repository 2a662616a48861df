// The fifteen click-group items of config.ini as the tests know them,
// written out apart from the program's own table so that a mix-up there
// shows.
#pragma once

#include "core/units.h"

struct Item {
  const char* key;
  U box;
  const char* def;
};
inline const Item kItems[] = {
    {"x1", U::Group1XEdit, "-1"},         {"y1", U::Group1YEdit, "-1"},         {"x2", U::Group2XEdit, "-1"},
    {"y2", U::Group2YEdit, "-1"},         {"x3", U::Group3XEdit, "-1"},         {"y3", U::Group3YEdit, "-1"},
    {"jg1", U::Group1IntervalEdit, "1"},  {"jg2", U::Group2IntervalEdit, "1"},  {"jg3", U::Group3IntervalEdit, "1"},
    {"jg4", U::Group4XEdit, "-1"},        {"jg5", U::Group4YEdit, "-1"},        {"jg6", U::Group4IntervalEdit, "1"},
    {"jg7", U::Group5XEdit, "-1"},        {"jg8", U::Group5YEdit, "-1"},        {"jg9", U::Group5IntervalEdit, "1"},
};
