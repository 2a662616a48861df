#include <windows.h>
#include <commctrl.h>

#include "app/app.h"
#include "app/startup.h"
#include "win32/win_desktop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The toolkit's own start-up: common controls, and the program's own
  // directory as the current directory.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  wchar_t path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  for (DWORD i = n; i > 0; --i) {
    if (path[i - 1] == L'\\') {
      path[i - 1] = 0;
      SetCurrentDirectoryW(path);
      break;
    }
  }
  WinDesktop desktop(instance);
  App app(desktop);
  desktop.SetApp(&app);
  return ProgramEntry(app);
}
