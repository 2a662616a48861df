// The Desktop on real Win32 windows and services.
#pragma once
#include <windows.h>

#include <string>
#include <unordered_map>

#include "core/desktop.h"

// A forward declaration is enough, as the class only stores and returns a pointer.
class App;

// Handles travel through the interface as plain Handle numbers and are cast to Win32 types only
// inside the methods, so callers need no Windows types for them. Nothing here releases windows,
// fonts or libraries on destruction: there is no destructor, and the members are plain handles.
class WinDesktop final : public Desktop {
 public:
  explicit WinDesktop(HINSTANCE instance) : instance_(instance) {}
  // The pointer is only borrowed. Until this has been called app() returns null, so call it before
  // any window procedure relies on app().
  void SetApp(App* app) { app_ = app; }

  bool CreateMainWindow() override;
  void ShowMainWindow() override;
  void RunMessageLoop() override;
  Handle UnitHandle(U unit) override;
  std::string UnitText(U unit) override;
  void SetUnitText(U unit, const std::string& text) override;
  void ReplaceEditText(U unit, const std::string& text) override;
  bool UnitChecked(U unit) override;
  int ComboSelection(U combo) override;
  void StartTimer(U timer, int32_t ms) override;
  void StopTimer(U timer) override;
  std::intptr_t SendToWindow(Handle window, uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) override;

  void CursorPos(int32_t& x, int32_t& y) override;
  void MoveCursor(int32_t x, int32_t y) override;
  void SendMouseEvent(uint32_t flags, int32_t dx, int32_t dy) override;
  bool RegisterHotkey(Handle owner, int32_t id, uint32_t modFlags, uint32_t vk) override;
  bool UnregisterHotkey(Handle owner, int32_t id) override;

  std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                                const std::string& def, int bufferSize) override;
  bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& value) override;
  bool SetFileAttrs(const std::string& path, uint32_t attrs) override;
  std::string TempDirectory() override;
  std::string ProgramDirectory() override;
  bool WriteWholeFile(const std::string& path, const std::string& bytes) override;
  std::string CarriedData(const std::string& name) override;

  std::string SearchLibrary(const std::string& fileName) override;
  // Returns 0 unless the file's bytes equal expected. A non-zero handle is the caller's to release
  // with FreeLibraryHandle.
  Handle LoadLibraryIfIdentical(const std::string& path, const std::string& expected) override;
  std::uintptr_t LibraryEntry(Handle library, const std::string& name) override;
  void FreeLibraryHandle(Handle library) override;
  bool CallSkinEntry(std::uintptr_t entry, const std::string& skin) override;
  void ApplyXpLook(int style) override;

  void ShowMessageBox(const std::string& text, const std::string& title, uint32_t style) override;
  // The compiler may drop code that follows a call, so an override must not return.
  [[noreturn]] void ExitProcessNow(int code) override;

  Handle CreateTooltipWindow(bool balloon) override;
  void AddTool(Handle tooltip, Handle tool, const std::string& text, bool centred) override;
  void SetMaxTipWidth(Handle tooltip, int32_t width) override;
  Handle MakeFont(const FontRequest& font, int32_t heightPixels) override;
  void SetFontOf(Handle window, Handle font) override;
  void SetTooltipColor(Handle tooltip, int32_t colorRef) override;
  int32_t VerticalDpi(Handle window) override;
  int32_t SystemInfoTextColor() override;

  bool ShellOpen(const std::string& address) override;
  std::string HtmOpenCommand() override;
  bool StartCommandLine(const std::string& commandLine) override;

  // Used by the window procedures.
  App* app() const { return app_; }
  HWND main() const { return main_; }
  U UnitOfWindow(HWND window) const;  // the unit a window is or belongs to; MainWindow when none
  // A counter and not a flag, so suppressions can nest: after two increments and one decrement it
  // is still true.
  bool suppressingChange() const { return suppressChange_ > 0; }

 private:
  // Also the module CarriedData searches for resources, so it must be the one that contains them.
  HINSTANCE instance_;
  App* app_ = nullptr;
  HWND main_ = nullptr;
  // One slot more than kUnitCount, so kUnitCount itself is a valid index. All slots start as null.
  HWND units_[kUnitCount + 1]{};
  // Looks up a unit by its window, the opposite direction to units_. Reading with [] would insert
  // a missing window, so use find.
  std::unordered_map<HWND, U> byWindow_;
  int suppressChange_ = 0;
  std::string skin_;  // the kit may keep pointing into it for the whole run

  // The struct keyword introduces UnitDef right here; a reference doesn't need its definition.
  HWND CreateUnit(const struct UnitDef& def);
};
