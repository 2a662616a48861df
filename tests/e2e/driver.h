// Drives the real AutoClicker.exe from a second process: starts it with a
// private temp directory, finds its units by control id, sends real input
// and reads back texts, focus, geometry and config.ini.
#pragma once
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Path of the program under test: "--exe=PATH" on the command line, else the
// environment variable AUTOCLICKER_EXE.
std::wstring ProgramPath();

std::string ToGbk(const std::wstring& text);
bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix);
// The current environment with TMP and TEMP pointing at `dir`.
std::vector<wchar_t> EnvironmentWithTemp(const std::wstring& dir);
// Removes a directory with all it holds.
void RemoveTree(const std::wstring& dir);
// Whole content of a file, or nothing when it can't be read.
std::optional<std::string> ReadFileBytes(const std::wstring& path);
// SendMessage that gives up on a hung window (result -1 then).
LRESULT SendPlain(HWND wnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
// A window's text as GBK bytes, read from outside its process.
std::string WindowTextGbk(HWND wnd);
// A click-group section of config.ini: the given items in their order.
std::string GroupsIni(std::initializer_list<std::pair<const char*, std::string>> items);
// A new empty directory under the driver's temp directory.
std::wstring FreshTempDir();
std::wstring FromGbk(const std::string& text);

// Rectangle as left, top, width, height.
struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

// Control id of the up-down arrows that belong to interval box `boxId`.
constexpr int SpinIdOf(int boxId) { return 100 + boxId; }

// One run of the program. The destructor kills it if it is still alive and
// removes its temp directory.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Writes `configIni` (raw bytes) into the temp directory before the
  // program starts, when given.
  void SeedConfig(const std::string& configIni);
  // Starts the program and waits until its main window is visible and the
  // program idles. Returns an empty text on success, else what went wrong.
  std::string Start();

  HWND Main() const { return main_; }
  DWORD ProcessId() const { return pi_.dwProcessId; }
  const std::wstring& TempDir() const { return tempDir_; }

  // Unit by control id (searching the whole window tree), or null; 0 is the
  // main window.
  HWND Unit(int id) const;
  // All child windows of the main window with this control id.
  std::vector<HWND> UnitsWithId(int id) const;

  // Caption or text of a window / unit as GBK bytes.
  std::string Text(HWND wnd) const;
  std::string Text(int id) const { return Text(Unit(id)); }
  std::string Caption() const { return Text(main_); }
  // Writes a text from outside, as WM_SETTEXT does.
  void SetText(int id, const std::string& gbk) const;
  std::wstring ClassOf(HWND wnd) const;
  // BM_GETCHECK of a check box or radio button.
  int CheckState(int id) const;

  // Combo box list.
  int ComboCount(int id) const;
  int ComboSelection(int id) const;
  std::string ComboItemText(int id, int index) const;
  LRESULT ComboItemData(int id, int index) const;

  // Outer rectangle of the main window on the screen.
  Box WindowRect() const;
  // Outer rectangle of a window relative to the client area of `relativeTo`
  // (null: the main window).
  Box RectIn(HWND wnd, HWND relativeTo = nullptr) const;
  Box RectIn(int id, HWND relativeTo = nullptr) const { return RectIn(Unit(id), relativeTo); }
  // Screen position of a point given in the main window's client area.
  POINT ClientToScreenPoint(int x, int y) const;

  // Brings the main window to the foreground so that it receives input.
  bool Activate() const;
  // Real mouse click (left button) at the centre of a unit, or at a point
  // of the main window's client area.
  bool Click(int id) const;
  bool ClickAt(int clientX, int clientY) const;
  // Real mouse click at a point of a unit's own client area.
  bool ClickIn(int id, int x, int y) const;
  // Opens a combo box's list with a real click on its arrow and waits until
  // the combo box reports it dropped down.
  bool DropComboList(int id) const;
  // Moves the real pointer to a screen position (input only, no click).
  bool MoveMouseTo(int screenX, int screenY) const;
  // Types characters as Unicode keyboard input; '\b' is sent as Backspace.
  bool Type(const std::wstring& text) const;
  // Presses and releases one virtual key, optionally with modifiers held,
  // e.g. Press(VK_TAB, {VK_SHIFT}). Also serves hotkeys: Press('1', {VK_CONTROL}).
  bool Press(WORD vk, std::initializer_list<WORD> modifiers = {}) const;

  // The window holding the keyboard focus in the program's GUI thread, and
  // the unit it belongs to: the control id, 0 for the main window itself,
  // -1 when nothing of the program has the focus. A combo box's inner edit
  // counts as the combo box.
  HWND FocusWindow() const;
  int FocusedId() const;
  // Waits until the focused unit differs from `from`; returns the new one
  // (or `from` on timeout).
  int WaitFocusChange(int from, DWORD timeoutMs = 2000) const;
  // Waits until the focused unit is `id`.
  bool WaitFocus(int id, DWORD timeoutMs = 2000) const;
  // Waits until a unit's text equals `expected`; returns the last text seen.
  std::string WaitText(int id, const std::string& expected, DWORD timeoutMs = 2000) const;

  // Closes the window with WM_CLOSE.
  void Close() const;
  // Waits for the process to end; its exit code, or nothing on timeout.
  std::optional<DWORD> WaitExit(DWORD timeoutMs = 5000) const;
  bool Running() const;

  // config.ini in the program's temp directory.
  std::wstring ConfigPath() const;
  std::optional<std::string> ReadConfig() const;
  // config.ini once it holds `expected` (or what it holds after the wait),
  // read when the program has also finished the handler that wrote it.
  std::optional<std::string> WaitConfig(const std::string& expected, DWORD timeoutMs = 3000) const;
  DWORD ConfigAttributes() const;

  // Pixels (0x00RRGGBB) of a rectangle of the screen, row by row.
  std::vector<uint32_t> Capture(const Box& screenBox) const;

 private:
  std::wstring tempDir_;
  PROCESS_INFORMATION pi_{};
  HWND main_ = nullptr;
  DWORD guiThread_ = 0;
};

// Starts the program or ends the test with what went wrong.
#define ASSERT_STARTED(app)                   \
  do {                                        \
    std::string error_ = (app).Start();       \
    ASSERT_EQ(error_, "") << "program start"; \
  } while (0)

// Sleeps in small steps until `done` holds or the time is up.
template <class F>
bool WaitFor(F done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return done();
    Sleep(10);
  }
}

}  // namespace e2e
