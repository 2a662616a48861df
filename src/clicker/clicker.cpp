// Start, stop, elapsed time, the click engine and follow-mouse mode. Their
// behaviour lands in the changes that build them; until then the events
// arrive here and do nothing.
#include "app/app.h"
#include "app/handlers.h"

void StartButton_Clicked(App&, const EventArgs&) {}
void StopButton_Clicked(App&, const EventArgs&) {}
void ElapsedTimer_Tick(App&, const EventArgs&) {}
void Timer1_Tick(App&, const EventArgs&) {}
void Timer2_Tick(App&, const EventArgs&) {}
void Timer3_Tick(App&, const EventArgs&) {}
void Timer4_Tick(App&, const EventArgs&) {}
void Timer5_Tick(App&, const EventArgs&) {}
void FollowMouseCheck_Clicked(App&, const EventArgs&) {}
void Group1XEdit_ContentChanged(App&, const EventArgs&) {}
void Group1YEdit_ContentChanged(App&, const EventArgs&) {}
