// Start-up and shutdown of the program.
#pragma once
#include <string>

class App;
struct EventArgs;

// From the window's creation to the end of the message loop; 0 at the
// normal end (a fatal error ends the process with -1 instead).
int ProgramEntry(App& app);
void InitProgramGlobals(App& app);
void FreeProgramGlobals(App& app);

void MainWindow_Created(App& app, const EventArgs&);
void MainWindow_Destroying(App& app, const EventArgs&);

// The temporary-files directory with a trailing backslash; "" when none.
std::string SpecialTempDir(App& app);
