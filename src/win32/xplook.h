// Our own flat "XP" look for the standard controls: after a control paints
// itself, its 3D frame is redrawn as a thin line in the scheme's colour.
#pragma once
#include <windows.h>

// Switches on the self-painted look for the standard controls of the calling
// thread, those that exist and those created later. Styles 1, 2, 3 are colour
// schemes; 1 is blue with control frames in RGB(123,158,189). Other styles do
// nothing.
void ApplyXpLook(int style);

// True while a look is on, giving its frame colour; for frames the program
// draws itself. `out` may be null.
bool XpLookFrameColor(COLORREF* out);
