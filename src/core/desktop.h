// The one narrow interface between the program's logic and the outside:
// the unit operations of the main window and the OS services the handlers
// call. The Win32 build implements it with real windows; the unit tests
// with a fake that has a simulated clock.
#pragma once
#include <cstdint>
#include <string>

#include "units.h"

using Handle = std::intptr_t;

struct FontRequest {
  std::string face;
  int points = 0;
  bool bold = false, italic = false, underline = false, strikeOut = false;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // --- the main window and its units (no events are raised by these) ---
  virtual bool CreateMainWindow() = 0;  // all units, hidden, timers stopped
  virtual void ShowMainWindow() = 0;
  virtual void RunMessageLoop() = 0;    // until the main window is gone
  virtual Handle UnitHandle(U unit) = 0;
  // Text of an edit box or combo box, caption of a label, button or the window.
  virtual std::string UnitText(U unit) = 0;
  virtual void SetUnitText(U unit, const std::string& text) = 0;
  // Replaces an edit box's text, the caret at the start of the old selection.
  virtual void ReplaceEditText(U unit, const std::string& text) = 0;
  virtual bool UnitChecked(U unit) = 0;
  virtual int ComboSelection(U combo) = 0;
  // Restarts the countdown from now; ms > 0.
  virtual void StartTimer(U timer, int32_t ms) = 0;
  virtual void StopTimer(U timer) = 0;
  // A synchronous window message to a unit (hotkey delivery uses it).
  virtual std::intptr_t SendToWindow(Handle window, uint32_t msg, std::intptr_t wparam,
                                     std::intptr_t lparam) = 0;

  // --- cursor and mouse ---
  virtual void CursorPos(int32_t& x, int32_t& y) = 0;
  virtual void MoveCursor(int32_t x, int32_t y) = 0;
  virtual void SendMouseEvent(uint32_t flags, int32_t dx, int32_t dy) = 0;

  // --- hotkeys (flags are the platform's MOD_ bits) ---
  virtual bool RegisterHotkey(Handle owner, int32_t id, uint32_t modFlags, uint32_t vk) = 0;
  virtual bool UnregisterHotkey(Handle owner, int32_t id) = 0;

  // --- files and settings ---
  // The profile functions on GBK bytes; the read uses a buffer of `bufferSize`
  // characters and gives at most `bufferSize` - 1 of them.
  virtual std::string ReadProfileString(const std::string& path, const std::string& section,
                                        const std::string& key, const std::string& def,
                                        int bufferSize) = 0;
  virtual bool WriteProfileString(const std::string& path, const std::string& section,
                                  const std::string& key, const std::string& value) = 0;
  virtual bool SetFileAttrs(const std::string& path, uint32_t attrs) = 0;
  virtual std::string TempDirectory() = 0;     // as the platform gives it; "" when none
  virtual std::string ProgramDirectory() = 0;  // with a trailing backslash
  virtual bool WriteWholeFile(const std::string& path, const std::string& bytes) = 0;
  // The constant data the program carries ("SKINKIT", "SKIN").
  virtual std::string CarriedData(const std::string& name) = 0;

  // --- the skin kit's library ---
  // Full path of the file the platform's standard search finds; "" when none.
  virtual std::string SearchLibrary(const std::string& fileName) = 0;
  // Loads the library at `path` only if its bytes equal `expected`, with the
  // file held against writers from the comparison until it is loaded.
  virtual Handle LoadLibraryIfIdentical(const std::string& path, const std::string& expected) = 0;
  virtual std::uintptr_t LibraryEntry(Handle library, const std::string& name) = 0;
  virtual void FreeLibraryHandle(Handle library) = 0;
  // Calls a stdcall entry of six 32-bit arguments (skin, length, "", 0, 0, 0);
  // false when the stack was not where it was before the call.
  virtual bool CallSkinEntry(std::uintptr_t entry, const std::string& skin) = 0;
  virtual void ApplyXpLook(int style) = 0;

  // --- message boxes and the end of the process ---
  virtual void ShowMessageBox(const std::string& text, const std::string& title, uint32_t style) = 0;
  [[noreturn]] virtual void ExitProcessNow(int code) = 0;

  // --- tooltips: one shared tooltip control ---
  virtual Handle CreateTooltipWindow(bool balloon) = 0;
  virtual void AddTool(Handle tooltip, Handle tool, const std::string& text, bool centred) = 0;
  virtual void SetMaxTipWidth(Handle tooltip, int32_t width) = 0;
  // A font of the given character height; lives to the end of the run.
  virtual Handle MakeFont(const FontRequest& font, int32_t heightPixels) = 0;
  virtual void SetFontOf(Handle window, Handle font) = 0;  // WM_SETFONT, repainting
  virtual void SetTooltipColor(Handle tooltip, int32_t colorRef) = 0;
  virtual int32_t VerticalDpi(Handle window) = 0;
  virtual int32_t SystemInfoTextColor() = 0;  // COLORREF

  // --- web links ---
  virtual bool ShellOpen(const std::string& address) = 0;
  virtual std::string HtmOpenCommand() = 0;  // the registered command line, "" when none
  virtual bool StartCommandLine(const std::string& commandLine) = 0;
};

// Platform constants the logic passes through the interface.
namespace win {
constexpr uint32_t kModAlt = 0x0001, kModControl = 0x0002, kModShift = 0x0004;
constexpr uint32_t kMouseLeftDown = 0x0002, kMouseLeftUp = 0x0004;
constexpr uint32_t kMouseRightDown = 0x0008, kMouseRightUp = 0x0010;
constexpr uint32_t kMbOk = 0, kMbIconError = 0x10, kMbTaskModal = 0x2000;
constexpr int32_t kColorInfoText = 23;
}  // namespace win
