// An in-memory Desktop for the native tests: unit state from the layout,
// timers on a simulated clock, hotkeys, an INI store that answers like the
// Windows profile functions for what the program uses, files, libraries,
// message boxes and tooltips. Every call with an effect is written to `log`
// so that tests can check the order of operations.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/desktop.h"
#include "core/ui.h"

// ExitProcessNow cannot return; the fake ends the test's call chain instead.
struct ProcessExit {
  int code;
};

class FakeDesktop : public Desktop {
 public:
  FakeDesktop();

  // --- wiring: what the platform hands back to the program ---
  // Timer ticks and Feedback on a label reach the program through this.
  std::function<void(U, Ev, const EventArgs&)> raiseEvent;
  // WM_HOTKEY arriving at the owner window.
  std::function<void(Handle owner, int32_t id)> hotkeyMessage;
  // Runs inside RunMessageLoop (e.g. to close the window).
  std::function<void()> messageLoop;

  std::vector<std::string> log;
  void Note(const std::string& entry) { log.push_back(entry); }
  // The log entries that start with `prefix`, in order.
  std::vector<std::string> LogOf(const std::string& prefix) const;

  static std::string NameOf(U unit);
  static std::string EventName(Ev event);
  static Handle HandleOf(U unit) { return 0x10000 + OrderOf(unit); }
  static std::optional<U> UnitAt(Handle window);

  // --- units ---
  bool canCreateWindow = true;
  bool windowCreated = false, windowShown = false;
  std::map<U, std::string> texts;
  std::map<U, bool> checked;
  std::map<U, int> comboSelection;

  // --- timers on the simulated clock ---
  int64_t now = 0;
  struct Timer {
    int32_t interval;
    int64_t due;
    uint64_t started;  // breaks ties between timers due at the same moment
  };
  std::map<U, Timer> timers;
  // Which of the ticks due at one moment comes first. Windows chooses, so
  // tests can hold group 5's timer to either side of the others.
  enum class TieBreak {
    ArmedFirst,   // the timer armed earlier
    Timer5First,  // Timer5 before the others, which keep ArmedFirst
    Timer5Last,
  };
  TieBreak tieBreak = TieBreak::ArmedFirst;
  // Moves the clock on by ms, firing every due tick in time order.
  void Advance(int64_t ms);
  bool Running(U timer) const { return timers.count(timer) != 0; }

  // --- cursor and mouse ---
  int32_t cursorX = 0, cursorY = 0;
  int cursorQueries = 0;
  // Positions the pointer takes at the next queries, one per query, before
  // the answer: a pointer that moves between two readings.
  std::vector<std::pair<int32_t, int32_t>> cursorPath;
  struct MouseEvent {
    uint32_t flags;
    int32_t dx, dy;
  };
  std::vector<MouseEvent> mouseEvents;

  // --- hotkeys ---
  struct HotkeyReg {
    Handle owner;
    int32_t id;
    uint32_t mods, vk;
  };
  std::vector<HotkeyReg> hotkeys;                    // this program's, in registration order
  std::set<std::pair<uint32_t, uint32_t>> heldElsewhere;  // (mods, vk) another program holds
  void OccupyElsewhere(uint32_t mods, uint32_t vk) { heldElsewhere.insert({mods, vk}); }
  // A key press: when this program holds the key, WM_HOTKEY goes to its owner.
  bool PressHotkey(uint32_t mods, uint32_t vk);
  const HotkeyReg* FindHotkey(int32_t id) const;

  // --- messages sent to windows ---
  struct Sent {
    Handle window;
    uint32_t msg;
    std::intptr_t wparam, lparam;
  };
  std::vector<Sent> sent;

  // --- files and the INI store ---
  struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // raw values, as written
  };
  std::map<std::string, std::vector<IniSection>> ini;  // path -> sections in first-written order
  std::map<std::string, std::string> files;            // other files: path -> bytes
  std::map<std::string, uint32_t> attributes;
  std::set<std::string> lockedFiles;   // in use: cannot be written
  std::set<std::string> missingDirs;   // with a trailing backslash
  // Puts an item into a file directly, as an editor would.
  void PresetIni(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& rawValue);
  // The file as the profile functions would leave it on disk.
  std::string IniBytes(const std::string& path) const;
  bool FileExists(const std::string& path) const { return ini.count(path) || files.count(path); }
  uint32_t Attributes(const std::string& path) const;

  std::string tempDir = "C:\\Temp\\";
  std::string programDir = "C:\\Prog\\";
  std::map<std::string, std::string> carried;

  // --- libraries ---
  std::map<std::string, std::string> searchResults;  // file name -> full path
  std::set<std::string> libraryEntries{"SkinH_AttachRes"};  // entries every library has
  bool stackOk = true;
  std::map<Handle, std::string> loadedLibraries;  // handle -> path
  std::vector<std::uintptr_t> entriesGiven;  // what LibraryEntry answered
  std::vector<std::pair<std::uintptr_t, std::string>> skinCalls;
  std::vector<Handle> freedLibraries;
  int xpLookStyle = 0;

  // --- message boxes ---
  struct Box {
    std::string text, title;
    uint32_t style;
  };
  std::vector<Box> boxes;

  // --- tooltips ---
  int tooltipWindowsCreated = 0;
  bool tooltipBalloon = false;
  struct Tool {
    Handle tooltip, tool;
    std::string text;
    bool centred;
  };
  std::vector<Tool> tools;
  struct Font {
    FontRequest request;
    int32_t height;
    Handle handle;
  };
  std::vector<Font> fonts;
  std::vector<std::pair<Handle, Handle>> windowFonts;    // (window, font)
  std::vector<std::pair<Handle, int32_t>> tooltipColors;  // (tooltip, COLORREF)
  std::vector<int32_t> maxTipWidths;
  std::vector<Handle> dpiAsked;
  int32_t dpi = 96;
  int32_t infoTextColor = 0x00123456;

  // --- web ---
  bool shellOpenOk = true;
  std::string htmCommand;
  bool startCommandOk = true;
  std::vector<std::string> opened, startedCommands;

  // --- Desktop ---
  bool CreateMainWindow() override;
  void ShowMainWindow() override;
  void RunMessageLoop() override;
  Handle UnitHandle(U unit) override { return HandleOf(unit); }
  std::string UnitText(U unit) override { return texts[unit]; }
  void SetUnitText(U unit, const std::string& text) override;
  void ReplaceEditText(U unit, const std::string& text) override;
  bool UnitChecked(U unit) override { return checked[unit]; }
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
  std::string ProgramDirectory() override { return programDir; }
  bool WriteWholeFile(const std::string& path, const std::string& bytes) override;
  std::string CarriedData(const std::string& name) override;

  std::string SearchLibrary(const std::string& fileName) override;
  Handle LoadLibraryIfIdentical(const std::string& path, const std::string& expected) override;
  std::uintptr_t LibraryEntry(Handle library, const std::string& name) override;
  void FreeLibraryHandle(Handle library) override;
  bool CallSkinEntry(std::uintptr_t entry, const std::string& skin) override;
  void ApplyXpLook(int style) override;

  void ShowMessageBox(const std::string& text, const std::string& title, uint32_t style) override;
  [[noreturn]] void ExitProcessNow(int code) override;

  Handle CreateTooltipWindow(bool balloon) override;
  void AddTool(Handle tooltip, Handle tool, const std::string& text, bool centred) override;
  void SetMaxTipWidth(Handle tooltip, int32_t width) override;
  Handle MakeFont(const FontRequest& font, int32_t heightPixels) override;
  void SetFontOf(Handle window, Handle font) override;
  void SetTooltipColor(Handle tooltip, int32_t colorRef) override;
  int32_t VerticalDpi(Handle window) override;
  int32_t SystemInfoTextColor() override { return infoTextColor; }

  bool ShellOpen(const std::string& address) override;
  std::string HtmOpenCommand() override { return htmCommand; }
  bool StartCommandLine(const std::string& commandLine) override;

 private:
  bool Writable(const std::string& path) const;
  uint64_t timerStarts_ = 0;
  Handle nextLibrary_ = 0x50000;
  Handle nextFont_ = 0x70000;
};

// The carried images the fake holds by default.
extern const char* const kFakeSkinKitImage;
extern const char* const kFakeSkin;
