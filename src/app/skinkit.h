// The skin kit: the carried library is written next to config.ini and
// loaded from there; the carried skin is handed to it in memory.
#pragma once
#include <string>

class App;

extern const char* const kSkinKitFile;   // "SkinH_EL.dll"
extern const char* const kSkinKitEntry;  // "SkinH_AttachRes"

// Writes the library out (its result is not looked at).
void WriteSkinKit(App& app);
// Loads the library on first use and calls its entry once with the skin.
// A library that cannot be loaded, lacks the entry or unbalances the stack
// ends the program with the fatal error box.
void AttachSkin(App& app);
