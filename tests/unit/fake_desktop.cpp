/*
 * Plays the desktop for the tests, with timers, files, INI data, hotkeys and windows held in plain
 * containers. A test presets state and failure switches, lets the program call in, then reads the
 * records and the log, whose wording and order tests compare. Time moves only in Advance, which
 * raises ticks through raiseEvent; SendToWindow and PressHotkey also call back into the program
 * before they return. Hooks that are not set are skipped.
 */
#include "fake_desktop.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/numtext.h"

// Holds a zero byte in fourth place, so code that takes it as a C string sees three bytes.
const char* const kFakeSkinKitImage = "MZ\x90\x00-fake-skin-kit-image";
const char* const kFakeSkin = "fake-skin-bytes";

namespace {

// Upper-case digits without leading zeros: 16 becomes 0x10. Tests compare log entries as text, so
// this form must not change.
std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

// The profile functions compare section and key names without regard to
// ASCII letter case.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Unsigned, so that bytes above 127 compare as positive values. Only A to Z are folded: X1
    // equals x1.
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

// Strips spaces and tabs only. A string of nothing but blanks gives an empty one, because the
// second loop stops where the first ended.
std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

std::string DirOf(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Starts from the program's own Layout, written straight into the maps so that the log begins
// empty. The main window is entered by hand, as NameOf also treats it apart from the layout.
FakeDesktop::FakeDesktop() {
  texts[U::MainWindow] = "";
  for (const UnitDef& u : Layout()) {
    texts[u.id] = u.text;
    checked[u.id] = u.checked;
    if (u.kind == UnitKind::ComboBox) comboSelection[u.id] = -1;
  }
  // Joined from two pieces: the first four bytes by count, which takes in the zero byte, then the
  // rest as a C string.
  carried["SKINKIT"] = std::string(kFakeSkinKitImage, 4) + (kFakeSkinKitImage + 4);
  carried["SKIN"] = kFakeSkin;
}

// Matches the start of an entry only, so a longer call name that begins the same way is returned
// too.
std::vector<std::string> FakeDesktop::LogOf(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& e : log)
    if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
  return out;
}

std::string FakeDesktop::NameOf(U unit) { return unit == U::MainWindow ? "MainWindow" : UnitOf(unit).name; }

std::string FakeDesktop::EventName(Ev event) {
  // Indexed by the value of the event, so the order must follow the enumerators of Ev.
  static const char* const names[] = {"Created",       "Destroying",  "Clicked",        "Tick",
                                      "ContentChanged", "SelectionMade", "SpinPressed", "LeftButtonDown",
                                      "DoubleClicked", "Feedback"};
  return names[static_cast<int>(event)];
}

// A unit's window handle is 0x10000 plus its number. Handles outside the units' range give no
// value, and callers then treat the window as unknown.
std::optional<U> FakeDesktop::UnitAt(Handle window) {
  Handle order = window - 0x10000;
  if (order < 0 || order > kUnitCount) return std::nullopt;
  return static_cast<U>(order);
}

// --- units ---

bool FakeDesktop::CreateMainWindow() {
  Note("CreateMainWindow");
  windowCreated = canCreateWindow;
  return canCreateWindow;
}

void FakeDesktop::ShowMainWindow() {
  Note("ShowMainWindow");
  windowShown = true;
}

// Without a hook the loop ends at once; a test's hook acts out what happens while the window is
// open.
void FakeDesktop::RunMessageLoop() {
  Note("RunMessageLoop");
  if (messageLoop) messageLoop();
}

void FakeDesktop::SetUnitText(U unit, const std::string& text) {
  Note("SetText " + NameOf(unit) + "=" + text);
  texts[unit] = text;
}

// Stores the text just as SetUnitText does, but under another log entry, so tests can tell which
// way the program took.
void FakeDesktop::ReplaceEditText(U unit, const std::string& text) {
  Note("ReplaceText " + NameOf(unit) + "=" + text);
  texts[unit] = text;
}

int FakeDesktop::ComboSelection(U combo) {
  auto it = comboSelection.find(combo);
  return it == comboSelection.end() ? -1 : it->second;
}

// --- timers ---

void FakeDesktop::StartTimer(U timer, int32_t ms) {
  Note("StartTimer " + NameOf(timer) + " " + std::to_string(ms));
  // Logged before the throw, so the failing call can still be seen in the log.
  if (ms <= 0) throw std::logic_error("StartTimer needs a positive interval");
  // Starting a running timer replaces its entry: the countdown begins again from now and its old
  // progress is lost. The rising start number settles ties between timers due together.
  timers[timer] = Timer{ms, now + ms, timerStarts_++};
}

void FakeDesktop::StopTimer(U timer) {
  Note("StopTimer " + NameOf(timer));
  timers.erase(timer);
}

// Raises the ticks due up to and including the end time, earliest first. With a 3000 ms timer
// started at 0, Advance(7000) ticks at 3000 and 6000, leaves the clock at 7000 and the next tick
// at 9000.
void FakeDesktop::Advance(int64_t ms) {
  // Orders by due time first. On a tie, timer 5 goes first or last if the test asks for it;
  // otherwise the timer started earlier wins.
  const auto before = [this](const auto& a, const auto& b) {
    if (a.second.due != b.second.due) return a.second.due < b.second.due;
    const bool a5 = a.first == U::Timer5, b5 = b.first == U::Timer5;
    if (tieBreak != TieBreak::ArmedFirst && a5 != b5) return a5 == (tieBreak == TieBreak::Timer5First);
    return a.second.started < b.second.started;
  };
  const int64_t end = now + ms;
  for (;;) {
    // Searched again after every tick, because the handler may have started, stopped or restarted
    // timers.
    auto next = timers.end();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
      if (it->second.due > end) continue;
      if (next == timers.end() || before(*it, *next)) next = it;
    }
    if (next == timers.end()) break;
    // Unit, clock and next due time are settled before the handler runs. It may stop this timer,
    // which erases the entry that next points to, and a timer it starts must count from this tick.
    const U unit = next->first;
    now = next->second.due;
    next->second.due += next->second.interval;
    if (raiseEvent) raiseEvent(unit, Ev::Tick, {});
  }
  now = end;
}

std::intptr_t FakeDesktop::SendToWindow(Handle window, uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
  Note("SendToWindow " + Hex(msg));
  // Recorded before the event is raised, so messages the handler sends come after this one.
  sent.push_back({window, msg, wparam, lparam});
  // A label handed the hotkey message raises Feedback with its two values.
  std::optional<U> unit = UnitAt(window);
  if (unit && msg == 0x8075 && raiseEvent)
    raiseEvent(*unit, Ev::Feedback, {static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)});
  return 0;
}

// --- cursor and mouse ---

void FakeDesktop::CursorPos(int32_t& x, int32_t& y) {
  ++cursorQueries;
  // Each query uses up one point of the path. When the path is empty, the last point stays, or
  // wherever MoveCursor has since put the pointer.
  if (!cursorPath.empty()) {
    cursorX = cursorPath.front().first;
    cursorY = cursorPath.front().second;
    cursorPath.erase(cursorPath.begin());
  }
  x = cursorX;
  y = cursorY;
}

void FakeDesktop::MoveCursor(int32_t x, int32_t y) {
  Note("MoveCursor " + std::to_string(x) + "," + std::to_string(y));
  cursorX = x;
  cursorY = y;
}

// Only records the event; the point passed along does not move the pointer.
void FakeDesktop::SendMouseEvent(uint32_t flags, int32_t dx, int32_t dy) {
  Note("MouseEvent " + Hex(flags));
  mouseEvents.push_back({flags, dx, dy});
}

// --- hotkeys ---

bool FakeDesktop::RegisterHotkey(Handle owner, int32_t id, uint32_t modFlags, uint32_t vk) {
  bool taken = heldElsewhere.count({modFlags, vk}) != 0;
  // A key combination can be held once, whatever the owner or id, here or in heldElsewhere. A
  // refused call leaves the list as it was.
  for (const HotkeyReg& r : hotkeys) taken = taken || (r.mods == modFlags && r.vk == vk);
  Note("RegisterHotkey " + std::to_string(id) + " mod=" + Hex(modFlags) + " vk=" + std::to_string(vk) +
       (taken ? " failed" : " ok"));
  if (taken) return false;
  hotkeys.push_back({owner, id, modFlags, vk});
  return true;
}

bool FakeDesktop::UnregisterHotkey(Handle owner, int32_t id) {
  Note("UnregisterHotkey " + std::to_string(id));
  auto it = std::find_if(hotkeys.begin(), hotkeys.end(),
                         [&](const HotkeyReg& r) { return r.owner == owner && r.id == id; });
  if (it == hotkeys.end()) return false;
  hotkeys.erase(it);
  return true;
}

bool FakeDesktop::PressHotkey(uint32_t mods, uint32_t vk) {
  for (const HotkeyReg& r : hotkeys) {
    if (r.mods == mods && r.vk == vk) {
      // Must return right after the call: the handler may register or unregister hotkeys, which
      // would upset the loop. One match is enough, since RegisterHotkey accepts no combination
      // twice.
      if (hotkeyMessage) hotkeyMessage(r.owner, r.id);
      return true;
    }
  }
  return false;
}

// The pointer leads into the hotkeys list, so it is good only until the next registration or
// removal.
const FakeDesktop::HotkeyReg* FakeDesktop::FindHotkey(int32_t id) const {
  for (const HotkeyReg& r : hotkeys)
    if (r.id == id) return &r;
  return nullptr;
}

// --- files and the INI store ---

bool FakeDesktop::Writable(const std::string& path) const {
  if (path.empty() || missingDirs.count(DirOf(path)) || lockedFiles.count(path)) return false;
  // The lowest attribute bit blocks writing: 0x21 is refused, 0x20 is not. A path without
  // attributes counts as 0, so a new file can be created.
  return (Attributes(path) & 0x01) == 0;
}

uint32_t FakeDesktop::Attributes(const std::string& path) const {
  auto it = attributes.find(path);
  return it == attributes.end() ? 0 : it->second;
}

// Neither logs nor checks Writable, so a test can fill a file that the program itself could not
// write. WriteProfileString comes here after its own check.
void FakeDesktop::PresetIni(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& rawValue) {
  std::vector<IniSection>& sections = ini[path];
  if (!attributes.count(path)) attributes[path] = 0x20;
  auto s = std::find_if(sections.begin(), sections.end(), [&](const IniSection& x) { return SameName(x.name, section); });
  if (s == sections.end()) {
    sections.push_back({section, {}});
    // Adding a section may move the whole list, so the position is taken afresh.
    s = sections.end() - 1;
  }
  // An existing key keeps its place and spelling; only the value changes. Writing X1 over x1
  // leaves x1.
  auto k = std::find_if(s->entries.begin(), s->entries.end(), [&](const auto& e) { return SameName(e.first, key); });
  if (k == s->entries.end())
    s->entries.push_back({key, rawValue});
  else
    k->second = rawValue;
}

std::string FakeDesktop::IniBytes(const std::string& path) const {
  std::string out;
  auto f = ini.find(path);
  if (f == ini.end()) return out;
  for (const IniSection& s : f->second) {
    out += "[" + s.name + "]\r\n";
    for (const auto& [key, value] : s.entries) out += key + "=" + value + "\r\n";
  }
  return out;
}

std::string FakeDesktop::ReadProfileString(const std::string& path, const std::string& section,
                                           const std::string& key, const std::string& def, int bufferSize) {
  Note("ReadProfile " + path + " [" + section + "] " + key);
  // Stands if the file, section or key is not found. A key that exists with an empty value gives
  // an empty string, not the default.
  std::string value = def;
  auto f = ini.find(path);
  if (f != ini.end()) {
    for (const IniSection& s : f->second) {
      if (!SameName(s.name, section)) continue;
      for (const auto& [k, v] : s.entries)
        if (SameName(k, key)) value = TrimBlanks(v);
    }
  }
  if (bufferSize <= 0) return std::string();
  // The platform's buffer counts characters, not bytes.
  size_t end = 0;
  // One place is kept for the terminator, and a two-byte GBK character counts as one. With a size
  // of 3, a two-byte character followed by ab returns that character and a, three bytes in all.
  for (int chars = 0; chars < bufferSize - 1 && end < value.size(); ++chars)
    end += IsGbkLeadByte(value[end]) && end + 1 < value.size() ? 2 : 1;
  return value.substr(0, end);
}

bool FakeDesktop::WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                                     const std::string& value) {
  const bool ok = Writable(path);
  Note("WriteProfile " + path + " [" + section + "] " + key + "=" + value + (ok ? "" : " failed"));
  if (ok) PresetIni(path, section, key, value);
  return ok;
}

bool FakeDesktop::SetFileAttrs(const std::string& path, uint32_t attrs) {
  Note("SetFileAttrs " + path + " " + Hex(attrs));
  if (!FileExists(path)) return false;
  // Replaces the whole set rather than adding to it, so 0x20 on a file that had 0x21 makes it
  // writable again.
  attributes[path] = attrs;
  return true;
}

std::string FakeDesktop::TempDirectory() {
  Note("TempDirectory");
  return tempDir;
}

bool FakeDesktop::WriteWholeFile(const std::string& path, const std::string& bytes) {
  const bool ok = Writable(path);
  Note("WriteWholeFile " + path + (ok ? "" : " failed"));
  if (!ok) return false;
  files[path] = bytes;
  // Only a path without attributes gets 0x20; overwriting leaves the ones already set.
  if (!attributes.count(path)) attributes[path] = 0x20;
  return true;
}

std::string FakeDesktop::CarriedData(const std::string& name) {
  auto it = carried.find(name);
  return it == carried.end() ? std::string() : it->second;
}

// --- libraries ---

std::string FakeDesktop::SearchLibrary(const std::string& fileName) {
  auto it = searchResults.find(fileName);
  return it == searchResults.end() ? std::string() : it->second;
}

Handle FakeDesktop::LoadLibraryIfIdentical(const std::string& path, const std::string& expected) {
  auto f = files.find(path);
  // The file must match byte for byte; a file that is not there is refused like one that differs,
  // with handle 0.
  const bool same = f != files.end() && f->second == expected;
  Note("LoadLibraryIfIdentical " + path + (same ? " loaded" : " refused"));
  if (!same) return 0;
  Handle h = ++nextLibrary_;
  loadedLibraries[h] = path;
  return h;
}

std::uintptr_t FakeDesktop::LibraryEntry(Handle library, const std::string& name) {
  Note("LibraryEntry " + name);
  std::uintptr_t entry = 0;
  // A made-up nonzero value that depends on the library alone: handle 5 gives 81 for any known
  // name. A freed library or an unknown name gives 0.
  if (loadedLibraries.count(library) && libraryEntries.count(name)) entry = static_cast<std::uintptr_t>(library) * 16 + 1;
  entriesGiven.push_back(entry);
  return entry;
}

void FakeDesktop::FreeLibraryHandle(Handle library) {
  auto it = loadedLibraries.find(library);
  Note("FreeLibrary " + (it == loadedLibraries.end() ? std::string("?") : it->second));
  // Unknown handles are recorded too, so freeing a library twice shows in the list.
  freedLibraries.push_back(library);
  if (it != loadedLibraries.end()) loadedLibraries.erase(it);
}

bool FakeDesktop::CallSkinEntry(std::uintptr_t entry, const std::string& skin) {
  Note("CallSkinEntry");
  skinCalls.push_back({entry, skin});
  return stackOk;
}

void FakeDesktop::ApplyXpLook(int style) {
  Note("ApplyXpLook " + std::to_string(style));
  xpLookStyle = style;
}

// --- message boxes ---

void FakeDesktop::ShowMessageBox(const std::string& text, const std::string& title, uint32_t style) {
  Note("MessageBox");
  boxes.push_back({text, title, style});
}

void FakeDesktop::ExitProcessNow(int code) {
  Note("ExitProcess " + std::to_string(code));
  // Throws instead of ending the test run. The program's code after the call is still not reached,
  // and the test can catch the exit code.
  throw ProcessExit{code};
}

// --- tooltips ---

Handle FakeDesktop::CreateTooltipWindow(bool balloon) {
  Note("CreateTooltipWindow");
  ++tooltipWindowsCreated;
  tooltipBalloon = balloon;
  return 0x90000 + tooltipWindowsCreated;
}

void FakeDesktop::AddTool(Handle tooltip, Handle tool, const std::string& text, bool centred) {
  std::optional<U> unit = UnitAt(tool);
  Note("AddTool " + (unit ? NameOf(*unit) : std::to_string(tool)) + " " + text);
  tools.push_back({tooltip, tool, text, centred});
}

void FakeDesktop::SetMaxTipWidth(Handle, int32_t width) {
  Note("SetMaxTipWidth");
  maxTipWidths.push_back(width);
}

Handle FakeDesktop::MakeFont(const FontRequest& font, int32_t heightPixels) {
  Note("MakeFont " + font.face + " " + std::to_string(heightPixels));
  Handle h = ++nextFont_;
  fonts.push_back({font, heightPixels, h});
  return h;
}

void FakeDesktop::SetFontOf(Handle window, Handle font) {
  Note("SetFontOf");
  windowFonts.push_back({window, font});
}

void FakeDesktop::SetTooltipColor(Handle tooltip, int32_t colorRef) {
  Note("SetTooltipColor " + Hex(static_cast<uint32_t>(colorRef)));
  tooltipColors.push_back({tooltip, colorRef});
}

int32_t FakeDesktop::VerticalDpi(Handle window) {
  dpiAsked.push_back(window);
  return dpi;
}

// --- web ---

bool FakeDesktop::ShellOpen(const std::string& address) {
  Note("ShellOpen " + address);
  // The attempt is logged either way, but only a successful one counts as opened.
  if (shellOpenOk) opened.push_back(address);
  return shellOpenOk;
}

bool FakeDesktop::StartCommandLine(const std::string& commandLine) {
  Note("StartCommandLine " + commandLine);
  if (startCommandOk) startedCommands.push_back(commandLine);
  return startCommandOk;
}
