// Hotkey dispatch, key choice and the lock set. Their behaviour lands in
// the changes that build them; until then the events arrive here and do
// nothing.
#include "app/app.h"
#include "app/handlers.h"

void ElapsedLabel_Feedback(App&, const EventArgs&) {}
void StartHotkeyCombo_SelectionMade(App&, const EventArgs&) {}
void StopHotkeyCombo_SelectionMade(App&, const EventArgs&) {}
void HotkeyHintLabel_LeftButtonDown(App&, const EventArgs&) {}
