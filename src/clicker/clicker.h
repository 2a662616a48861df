// Switching clicking on and off, and the clicks themselves.
#pragma once
#include <cstdint>

class App;

// Shared by the buttons and the hotkeys.
void StartSequence(App& app);
void StopSequence(App& app);

// Both coordinates of group g (1..5) read as numbers above zero.
bool ValidGroup(App& app, int group);
// Sets the five group timers from their interval boxes.
void RearmTimers(App& app);
// kind 0: left click, 2: right click. The pointer stays at (x, y).
void ClickMouseAt(App& app, int32_t x, int32_t y, int kind);
// The pointer's position; each is a query of its own.
int32_t MouseX(App& app);
int32_t MouseY(App& app);
// Switches groups 2 to 5 off: "-1" into their X and Y boxes.
void ResetGroups2To5(App& app);

extern const char* const kStartupCaption;  // "一组坐标中有一个负数该组即无效"
