// Every handler bound to a unit event of the main window.
#pragma once

#include "app/startup.h"
#include "settings/settings.h"

class App;
struct EventArgs;

// Start, stop and elapsed time.
void StartButton_Clicked(App& app, const EventArgs&);
void StopButton_Clicked(App& app, const EventArgs&);
void ElapsedTimer_Tick(App& app, const EventArgs&);
// The click engine.
void Timer1_Tick(App& app, const EventArgs&);
void Timer2_Tick(App& app, const EventArgs&);
void Timer3_Tick(App& app, const EventArgs&);
void Timer4_Tick(App& app, const EventArgs&);
void Timer5_Tick(App& app, const EventArgs&);
// Hotkeys: dispatch (id, 0), key choice, lock set (x, y, key state).
void ElapsedLabel_Feedback(App& app, const EventArgs&);
void StartHotkeyCombo_SelectionMade(App& app, const EventArgs&);
void StopHotkeyCombo_SelectionMade(App& app, const EventArgs&);
void HotkeyHintLabel_LeftButtonDown(App& app, const EventArgs&);
// Follow-mouse mode.
void FollowMouseCheck_Clicked(App& app, const EventArgs&);
void Group1XEdit_ContentChanged(App& app, const EventArgs&);
void Group1YEdit_ContentChanged(App& app, const EventArgs&);
// Click-group editing: the step (+1/-1), the clear labels (x, y, key state).
void Group1IntervalEdit_SpinPressed(App& app, const EventArgs&);
void Group2IntervalEdit_SpinPressed(App& app, const EventArgs&);
void Group3IntervalEdit_SpinPressed(App& app, const EventArgs&);
void Group4IntervalEdit_SpinPressed(App& app, const EventArgs&);
void Group5IntervalEdit_SpinPressed(App& app, const EventArgs&);
void Group1ClearLabel_LeftButtonDown(App& app, const EventArgs&);
void Group2ClearLabel_LeftButtonDown(App& app, const EventArgs&);
void Group3ClearLabel_LeftButtonDown(App& app, const EventArgs&);
void Group4ClearLabel_LeftButtonDown(App& app, const EventArgs&);
void Group5ClearLabel_LeftButtonDown(App& app, const EventArgs&);
