// The five lock hotkeys come in two sets, Ctrl+1..5 and Alt+1..5; the set
// in force is told only by the hotkey hint label's caption.
#pragma once
#include <array>
#include <string>

#include "core/units.h"

class App;

enum class LockSet { Ctrl, Alt };

extern const char* const kCtrlLockCaption;
extern const char* const kAltLockCaption;

// The modifier code of a set: 1 Ctrl, 4 Alt.
int LockModifierCode(LockSet set);
// The tip that names group g's lock hotkey (g 1..5).
std::string LockTip(LockSet set, int group);
// The ten coordinate boxes in the order they get their tips: group by
// group, X before Y except in groups 4 and 5.
extern const std::array<std::pair<int, U>, 10> kLockTipBoxes;
