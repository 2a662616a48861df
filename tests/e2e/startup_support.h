// Driver helpers for start-up checks: runs of the program that the Program
// class cannot express (one that stops at an error box, two copies in one
// temp directory), hotkey probes, files, and reading the program's tooltip
// tools from outside.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"

namespace e2e {

// A fresh directory under the driver's temp directory, removed with all it
// holds when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// The program started with TMP and TEMP set to `tempDir` and nothing waited
// for. The destructor kills it if it still runs.
class RawRun {
 public:
  explicit RawRun(const std::wstring& tempDir);
  ~RawRun();
  RawRun(const RawRun&) = delete;
  RawRun& operator=(const RawRun&) = delete;

  // Empty when the process was created, else why not.
  const std::string& Error() const { return error_; }
  DWORD ProcessId() const { return pi_.dwProcessId; }
  bool Running() const;
  std::optional<DWORD> WaitExit(DWORD timeoutMs = 5000) const;

 private:
  PROCESS_INFORMATION pi_{};
  std::string error_;
};

// Visible top-level windows of a process, of one window class (compared
// without regard to letter case), in z-order.
std::vector<HWND> TopWindowsOf(DWORD pid, const std::wstring& cls);
// Also invisible ones.
std::vector<HWND> AllTopWindowsOf(DWORD pid, const std::wstring& cls);
// Waits for the first visible one.
HWND WaitTopWindow(DWORD pid, const std::wstring& cls, DWORD timeoutMs);

// The first window below `top` with this control id, or null.
HWND DescendantWithId(HWND top, int id);

// Every window below `top` with its control id.
std::map<HWND, int> ControlIdsBelow(HWND top);

// Tries to register the hotkey for the driver itself and releases it again
// at once: false while any program holds it.
bool HotkeyIsFree(UINT modifiers, UINT vk);

bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::wstring& path);
std::optional<FILETIME> LastWriteTime(const std::wstring& path);

// Whether this platform keeps writers out of a read-only file. Wine run by
// root does not: root may write any file, and Wine keeps the read-only
// attribute in the file's Unix mode.
bool ReadOnlyFilesRefuseWriters();

// The directory the driver itself was started from, with a trailing "\".
std::wstring DriverDirectory();

// One tool of a tooltip window in another process.
struct RemoteTool {
  UINT flags = 0;
  UINT_PTR id = 0;  // the tool window's handle
  std::wstring text;
};
// TTM_ENUMTOOLSW for every tool of `tooltip`, run inside the process that
// owns it; nothing if its memory can't be reached.
std::optional<std::vector<RemoteTool>> EnumRemoteTools(HWND tooltip);
// TTM_GETCURRENTTOOLW likewise; nothing when no tool is current.
std::optional<RemoteTool> CurrentRemoteTool(HWND tooltip);

// Screen centre of a window.
POINT CentreOf(HWND wnd);

}  // namespace e2e
