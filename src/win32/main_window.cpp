// The main window and its units on real Win32 controls. Thin: every rule
// that can be decided without the OS lives in core; this file turns
// messages into unit events and unit operations into messages.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <map>

#include "app/app.h"
#include "app/weblink.h"
#include "core/units.h"
#include "win32/text.h"
#include "win32/win_desktop.h"
#include "win32/xplook.h"

namespace {

constexpr wchar_t kMainClass[] = L"AutoClickerMain";
constexpr wchar_t kLabelClass[] = L"AutoClickerLabel";
constexpr wchar_t kLinkClass[] = L"AutoClickerLink";
constexpr wchar_t kFrameClass[] = L"AutoClickerFrame";
constexpr UINT kSelectionMadeMessage = WM_APP + 1;  // wParam: the combo's order number
// Added to a box's order number to make the control id of its arrows: box 7 has arrows 107. It
// must stay at or above kUnitCount (77), or arrows and units would share ids.
constexpr int kSpinIdOffset = 100;

// Window procedures are plain functions, so they find the desktop here. CreateMainWindow sets it
// before creating a window, because messages already arrive during creation.
WinDesktop* g_desktop = nullptr;
// The procedure IntegerEditProc passes messages on to. One variable serves all interval boxes as
// long as they are of the EDIT class, since each replacement then returns the same procedure.
WNDPROC g_editProc = nullptr;

// The unit table keeps red in the high byte, a COLORREF in the low one: 0xFF8000 becomes 0x0080FF.
COLORREF ToColorRef(int32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// What a custom-drawn unit needs at paint time.
struct UnitData {
  // Points at the definition handed to CreateUnit, which must therefore outlive the window.
  const UnitDef* def = nullptr;
  HFONT font = nullptr;
  bool hover = false;
  bool visited = false;
};

// Null until CreateUnit has stored the data, which happens after CreateWindowExW returns. Messages
// sent during creation see that null, hence the checks in the window procedures.
UnitData* DataOf(HWND w) { return reinterpret_cast<UnitData*>(GetWindowLongPtrW(w, GWLP_USERDATA)); }

HFONT FontFor(const FontSpec& want) {
  HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (want.height <= 0) return gui;
  // A font without a face of its own takes the GUI font's face, which is
  // sure to have the program's Chinese glyphs.
  LOGFONTW lf{};
  GetObjectW(gui, sizeof lf, &lf);
  std::wstring face = want.face[0] ? Wide(want.face) : std::wstring(lf.lfFaceName);
  // A negative height asks for the character height without internal leading, as FontSpec defines
  // it; a positive one would mean the whole cell.
  return CreateFontW(-want.height, 0, 0, 0, want.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// One brush per background colour, kept for the whole run.
HBRUSH BrushOf(int32_t rgb) {
  static std::map<int32_t, HBRUSH> brushes;
  // The first lookup of a colour inserts a null handle, which the next line fills. The system does
  // not free a brush returned for a WM_CTLCOLOR message, so making a new one each time would use
  // up handles.
  HBRUSH& b = brushes[rgb];
  if (!b) b = CreateSolidBrush(ToColorRef(rgb));
  return b;
}

// The sum of 1 for Ctrl, 2 for Shift and 4 for Alt, so Ctrl+Shift gives 3. A negative GetKeyState
// means the key is down.
int32_t KeyState() {
  return (GetKeyState(VK_CONTROL) < 0 ? 1 : 0) | (GetKeyState(VK_SHIFT) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

void Raise(U unit, Ev event, const EventArgs& args = {}) {
  // Events that arrive before the desktop has an App are dropped.
  if (g_desktop && g_desktop->app()) g_desktop->app()->ui.Raise(unit, event, args);
}

std::wstring WindowText(HWND w) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  // The length call may report more than is really there, so the text is cut to the count actually
  // copied, which also drops the terminating zero.
  text.resize(static_cast<size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
  return text;
}

void PaintText(HWND w, const UnitData& data, COLORREF color, UINT format, const std::wstring& text) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT r;
  GetClientRect(w, &r);
  // The whole client area is filled here because the callers answer WM_ERASEBKGND with 1. Without
  // this fill the old text would show through the transparent new one.
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, data.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
  SelectObject(dc, old);
  EndPaint(w, &ps);
}

// Self-drawn units show a new text at once.
LRESULT SetTextAndRepaint(HWND w, WPARAM wp, LPARAM lp) {
  // The default procedure stores the text first; the repaint then reads it back through
  // WindowText.
  LRESULT r = DefWindowProcW(w, WM_SETTEXT, wp, lp);
  InvalidateRect(w, nullptr, TRUE);
  return r;
}

LRESULT CALLBACK LabelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  UnitData* data = DataOf(w);
  switch (m) {
    case WM_PAINT: {
      if (!data) break;
      const UnitDef& def = *data->def;
      COLORREF color = def.textColor == kNoColor ? RGB(0, 0, 0) : ToColorRef(def.textColor);
      UINT format = def.wrap ? (DT_WORDBREAK | DT_TOP)
                             : (DT_SINGLELINE | DT_VCENTER);
      format |= def.align == Align::Center ? DT_CENTER : DT_LEFT;
      PaintText(w, *data, color, format, WindowText(w));
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT:
      return SetTextAndRepaint(w, wp, lp);
    case WM_SETCURSOR:
      if (data && data->def->handCursor) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        // TRUE ends the cursor handling; the default procedure would put the class arrow back.
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
      if (data) Raise(data->def->id, Ev::LeftButtonDown, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp), KeyState()});
      return 0;
    // Replaces the second WM_LBUTTONDOWN of a quick pair, so a double click raises LeftButtonDown
    // once and DoubleClicked once.
    case WM_LBUTTONDBLCLK:
      if (data) Raise(data->def->id, Ev::DoubleClicked, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp), KeyState()});
      return 0;
    case 0x8075:  // a hotkey press handed on by the hotkey service
      // wp is the hotkey id and arrives as args.a, which ElapsedLabel_Feedback compares with the
      // stored ids.
      if (data) Raise(data->def->id, Ev::Feedback, {static_cast<int32_t>(wp), static_cast<int32_t>(lp)});
      return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

LRESULT CALLBACK LinkProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  UnitData* data = DataOf(w);
  switch (m) {
    case WM_PAINT: {
      if (!data) break;
      const UnitDef& def = *data->def;
      int32_t rgb = LinkTextColor(def, data->hover, data->visited);
      PaintText(w, *data, ToColorRef(rgb), DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                Wide(LinkShownText(def.id, Gbk(WindowText(w)))));
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT:
      return SetTextAndRepaint(w, wp, lp);
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    case WM_MOUSEMOVE:
      // The hover test lets just the first move start the poll; restarting the timer on later
      // moves would keep putting off its tick.
      if (data && !data->hover) {
        data->hover = true;
        // Polled rather than tracked: a leave notice can be lost when pointer
        // moves arrive late, and the link would stay lit.
        SetTimer(w, 1, 50, nullptr);
        InvalidateRect(w, nullptr, FALSE);
      }
      return 0;
    case WM_TIMER: {
      POINT p;
      GetCursorPos(&p);
      // While the pointer is still over the link the timer keeps running and asks again 50 ms
      // later.
      if (data && WindowFromPoint(p) != w) {
        data->hover = false;
        KillTimer(w, 1);
        InvalidateRect(w, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (data) {
        Raise(data->def->id, Ev::LeftButtonDown, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp), KeyState()});
        // The event is raised before the page is opened. A failed opening leaves visited as it
        // was, and once set it stays set for the run.
        if (OpenWebAddress(*g_desktop, LinkAddress(data->def->id))) data->visited = true;
        InvalidateRect(w, nullptr, FALSE);
      }
      return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

LRESULT HandleChildMessage(HWND w, UINT m, WPARAM wp, LPARAM lp, bool& handled);

// Group boxes are the parents of the units inside them, so those units' notifications and colour
// requests arrive here and not at MainProc. Both procedures pass them to HandleChildMessage.
LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      RECT r;
      GetClientRect(w, &r);
      // Where a captionless group box draws its top line.
      HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      TEXTMETRICW tm;
      GetTextMetricsW(dc, &tm);
      SelectObject(dc, old);
      // Moves the top line down to about the middle of a caption's height: a tmHeight of 12 gives
      // 12 / 2 - 1 = 5 pixels.
      r.top += tm.tmHeight / 2 - 1;
      COLORREF look;
      if (XpLookFrameColor(&look)) {
        HBRUSH b = CreateSolidBrush(look);
        FrameRect(dc, &r, b);
        DeleteObject(b);
      } else {
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
      }
      EndPaint(w, &ps);
      return 0;
    }
    case WM_NCHITTEST:
      return HTCLIENT;
  }
  bool handled = false;
  LRESULT r = HandleChildMessage(w, m, wp, lp, handled);
  return handled ? r : DefWindowProcW(w, m, wp, lp);
}

// Interval boxes take only control characters, "-" and digits as typed.
LRESULT CALLBACK IntegerEditProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // Control characters have to pass because Backspace and Ctrl+V also arrive as WM_CHAR. Pasted
  // text is not filtered here; NormalizeInteger deals with it when the box loses the focus.
  if (m == WM_CHAR && !Ui::IntegerInputAccepts(static_cast<uint32_t>(wp))) return 0;
  return CallWindowProcW(g_editProc, w, m, wp, lp);
}

// Notifications and colours of the units, whichever container they lie in.
LRESULT HandleChildMessage(HWND, UINT m, WPARAM wp, LPARAM lp, bool& handled) {
  // The return value counts only when handled is true; otherwise the caller gives the message to
  // DefWindowProcW.
  handled = false;
  if (!g_desktop) return 0;
  switch (m) {
    case WM_COMMAND: {
      HWND child = reinterpret_cast<HWND>(lp);
      // Menu and accelerator commands carry no control window.
      if (!child) return 0;
      U unit = g_desktop->UnitOfWindow(child);
      if (unit == U::MainWindow) return 0;
      const UnitDef& def = UnitOf(unit);
      WORD code = HIWORD(wp);
      handled = true;
      if (def.kind == UnitKind::EditBox) {
        // SetWindowTextW sends EN_CHANGE before it returns. While SetUnitText is at work that
        // notification is skipped, as Ui raises the event itself and handlers would otherwise run
        // twice.
        if (code == EN_CHANGE && !g_desktop->suppressingChange()) Raise(unit, Ev::ContentChanged);
        if (code == EN_KILLFOCUS && def.integerInput) g_desktop->app()->ui.IntegerBoxLostFocus(unit);
      } else if (def.kind == UnitKind::ComboBox) {
        // The choice is final only after the combo box has shown it.
        if (code == CBN_SELENDOK) PostMessageW(g_desktop->main(), kSelectionMadeMessage, OrderOf(unit), 0);
      } else if (code == BN_CLICKED) {
        Raise(unit, Ev::Clicked);
      }
      return 0;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr->code == UDN_DELTAPOS && hdr->idFrom > kSpinIdOffset) {
        auto* ud = reinterpret_cast<NMUPDOWN*>(lp);
        g_desktop->app()->ui.SpinDelta(static_cast<U>(hdr->idFrom - kSpinIdOffset), ud->iDelta);
        handled = true;
        // A nonzero answer to UDN_DELTAPOS refuses the move, so the control's own position stays
        // put and the SpinPressed handler decides what happens to the box.
        return 1;  // the arrows change nothing by themselves
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      U unit = g_desktop->UnitOfWindow(reinterpret_cast<HWND>(lp));
      if (unit == U::MainWindow) return 0;
      const UnitDef& def = UnitOf(unit);
      HDC dc = reinterpret_cast<HDC>(wp);
      handled = true;
      if (def.textColor != kNoColor) SetTextColor(dc, ToColorRef(def.textColor));
      if (def.backColor != kNoColor) {
        // Both colours are needed: SetBkColor fills behind the characters, the returned brush the
        // rest of the control.
        SetBkColor(dc, ToColorRef(def.backColor));
        return reinterpret_cast<LRESULT>(BrushOf(def.backColor));
      }
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  return 0;
}

LRESULT CALLBACK MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  static HWND savedFocus = nullptr;
  switch (m) {
    case WM_TIMER:
      // The timer id is the unit's order number, as StartTimer set it.
      Raise(static_cast<U>(wp), Ev::Tick);
      return 0;
    case WM_HOTKEY:
      if (g_desktop && g_desktop->app())
        g_desktop->app()->OnHotkeyMessage(reinterpret_cast<Handle>(w), static_cast<int32_t>(wp));
      break;
    case kSelectionMadeMessage:
      Raise(static_cast<U>(wp), Ev::SelectionMade);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        // Remembers the focused control when the window goes inactive. On return the focus goes
        // back there, and the early return keeps DefWindowProcW from moving it to the main window
        // itself.
        savedFocus = GetFocus();
      } else if (savedFocus && IsWindow(savedFocus)) {
        SetFocus(savedFocus);
        return 0;
      }
      break;
    case WM_DESTROY:
      // WM_DESTROY reaches a parent before its children are destroyed, so a handler can still read
      // the units' texts here.
      Raise(U::MainWindow, Ev::Destroying);
      PostQuitMessage(0);
      return 0;
  }
  bool handled = false;
  LRESULT r = HandleChildMessage(w, m, wp, lp, handled);
  return handled ? r : DefWindowProcW(w, m, wp, lp);
}

void RegisterClasses(HINSTANCE inst) {
  WNDCLASSW wc{};
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour used as a class brush has to be given as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);

  wc.lpfnWndProc = MainProc;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kMainClass;
  RegisterClassW(&wc);
  wc.hIcon = nullptr;

  wc.style = CS_DBLCLKS;  // a second press within the double-click time is a double click
  wc.lpfnWndProc = LabelProc;
  wc.lpszClassName = kLabelClass;
  RegisterClassW(&wc);

  // wc is reused from class to class, so the double-click style must be taken off again. A second
  // quick press on a link is then another plain WM_LBUTTONDOWN.
  wc.style = 0;
  wc.lpfnWndProc = LinkProc;
  wc.lpszClassName = kLinkClass;
  RegisterClassW(&wc);

  wc.lpfnWndProc = FrameProc;
  wc.lpszClassName = kFrameClass;
  RegisterClassW(&wc);
}

// SetFocus alone does not select the text, so the Tab handling in RunMessageLoop calls this after
// moving the focus.
void SelectAllOnFocus(HWND w, U unit) {
  UnitKind kind = UnitOf(unit).kind;
  if (kind == UnitKind::EditBox) SendMessageW(w, EM_SETSEL, 0, -1);
  if (kind == UnitKind::ComboBox) SendMessageW(w, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

}  // namespace

U WinDesktop::UnitOfWindow(HWND window) const {
  // Climbs the parents until a known window turns up, so the inner edit field of a combo box
  // counts as the combo box. Arrows are not in the map and resolve to their group box, or to
  // MainWindow when they have none.
  for (HWND w = window; w && w != main_; w = GetParent(w)) {
    auto it = byWindow_.find(w);
    if (it != byWindow_.end()) return it->second;
  }
  return U::MainWindow;
}

HWND WinDesktop::CreateUnit(const UnitDef& def) {
  // A group box must already be in units_ when its contents are created, or they would get a null
  // parent.
  HWND parent = def.container == U::MainWindow ? main_ : units_[OrderOf(def.container)];
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (def.tabStop ? WS_TABSTOP : 0);
  DWORD ex = 0;
  const wchar_t* cls = nullptr;
  int height = def.height;
  switch (def.kind) {
    case UnitKind::EditBox:
      cls = L"EDIT";
      style |= ES_AUTOHSCROLL | (def.align == Align::Center ? ES_CENTER : ES_LEFT);
      if (def.clientEdge) ex |= WS_EX_CLIENTEDGE;
      break;
    case UnitKind::Label:
      cls = kLabelClass;
      break;
    case UnitKind::HyperLinker:
      cls = kLinkClass;
      break;
    case UnitKind::GroupBox:
      cls = kFrameClass;
      style |= WS_CLIPCHILDREN;
      break;
    case UnitKind::Button:
      cls = L"BUTTON";
      style |= BS_PUSHBUTTON | BS_CENTER | BS_VCENTER;
      break;
    case UnitKind::CheckBox:
      cls = L"BUTTON";
      style |= BS_AUTOCHECKBOX | BS_MULTILINE | BS_LEFT | BS_VCENTER;
      break;
    case UnitKind::RadioBox:
      cls = L"BUTTON";
      style |= BS_AUTORADIOBUTTON | BS_LEFT | BS_VCENTER;
      break;
    case UnitKind::ComboBox:
      cls = L"COMBOBOX";
      style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
      height = kComboDropHeight;
      break;
    case UnitKind::Timer:
    case UnitKind::Window:
      return nullptr;
  }
  // A combo box gets its text further down, after its list has been filled.
  std::wstring text = def.kind == UnitKind::ComboBox ? L"" : Wide(def.text);
  HWND w = CreateWindowExW(ex, cls, text.c_str(), style, def.left, def.top, def.width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(OrderOf(def.id))), instance_, nullptr);
  if (!w) return nullptr;
  auto* data = new UnitData{&def, FontFor(def.font)};  // lives as long as the window: the whole run
  SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
  SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(data->font), FALSE);
  // Edit boxes take texts of any length, not only the default 30,000 characters.
  if (def.kind == UnitKind::EditBox) SendMessageW(w, EM_SETLIMITTEXT, 0, 0);

  if (def.kind == UnitKind::ComboBox) {
    // The list is unsorted, so row i holds item i. ChooseKey depends on this when it uses the
    // selected row as the index for ComboItemValue and ComboItemText.
    for (int i = 0; i < kComboItemCount; ++i) {
      LRESULT at = SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(ComboItemText(def.id, i)).c_str()));
      SendMessageW(w, CB_SETITEMDATA, at, ComboItemValue(def.id, i));
    }
    LRESULT row = SendMessageW(w, CB_GETITEMHEIGHT, 0, 0);
    if (row > 0) SendMessageW(w, CB_SETITEMHEIGHT, 0, row + 1);
    SetWindowTextW(w, Wide(def.text).c_str());
    // The dropped list is a top-level window of its own; keys that reach it
    // count as the combo box's.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(w, &info) && info.hwndList) byWindow_[info.hwndList] = def.id;
  }
  if (def.kind == UnitKind::RadioBox || def.kind == UnitKind::CheckBox)
    SendMessageW(w, BM_SETCHECK, def.checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (def.integerInput) {
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(IntegerEditProc)));
  }
  if (def.spin) {
    // The arrows are a sibling to the right of the box and are not tied to it as a buddy, so the
    // control writes no number into the box. Only the id links the two.
    HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ARROWKEYS,
                                def.left + def.width, def.top, kSpinWidth, def.height, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSpinIdOffset + OrderOf(def.id))),
                                instance_, nullptr);
    // Some up-down controls pick their own width on creation; ours is fixed.
    SetWindowPos(spin, nullptr, def.left + def.width, def.top, kSpinWidth, def.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(spin, UDM_SETRANGE32, kSpinMin, kSpinMax);
    // Starts at 50, and since each move is refused it remains there, leaving room for a step in
    // both directions. At an end of the range one arrow would have nowhere to go.
    SendMessageW(spin, UDM_SETPOS32, 0, (kSpinMin + kSpinMax) / 2);
    UDACCEL single{0, 1};  // one step per press or repeat, never more
    SendMessageW(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&single));
  }
  return w;
}

bool WinDesktop::CreateMainWindow() {
  g_desktop = this;
  RegisterClasses(instance_);
  // Centred on the full display, not the work area.
  int x = (GetSystemMetrics(SM_CXSCREEN) - kMainWindowWidth) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - kMainWindowHeight) / 2;
  main_ = CreateWindowExW(0, kMainClass, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                          x, y, kMainWindowWidth, kMainWindowHeight, nullptr, nullptr, instance_, nullptr);
  if (!main_) return false;
  SendMessageW(main_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // Slot 0 is the main window, so UnitHandle and UnitText work for U::MainWindow as well.
  units_[0] = main_;
  // Containers first, so that their units have a parent.
  for (int pass = 0; pass < 2; ++pass) {
    for (const UnitDef& def : Layout()) {
      // Pass 0 lets through just the group boxes, pass 1 everything else.
      if ((def.kind == UnitKind::GroupBox) != (pass == 0)) continue;
      if (def.kind == UnitKind::Timer) continue;
      HWND w = CreateUnit(def);
      if (!w) return false;
      units_[OrderOf(def.id)] = w;
      byWindow_[w] = def.id;
    }
  }
  // Within a container a smaller order number lies above a larger one.
  for (const UnitDef& def : Layout()) {
    HWND w = units_[OrderOf(def.id)];
    if (!w) continue;
    // Each unit is pushed to the bottom in ascending order, so the first one ends on top: after 1,
    // 2, 3 the stack from the top is 1, 2, 3. A box's arrows follow directly beneath it.
    SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (def.spin) {
      HWND parent = GetParent(w);
      HWND spin = GetDlgItem(parent, kSpinIdOffset + OrderOf(def.id));
      SetWindowPos(spin, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  return true;
}

void WinDesktop::ShowMainWindow() {
  ShowWindow(main_, SW_SHOWNORMAL);
  UpdateWindow(main_);
  SetForegroundWindow(main_);
  SetFocus(units_[OrderOf(NextTabStop(U::MainWindow, false))]);
}

void WinDesktop::RunMessageLoop() {
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN &&
        (msg.hwnd == main_ || IsChild(main_, msg.hwnd) || byWindow_.count(msg.hwnd))) {
      // Tab together with Ctrl or Alt is left to the focused control.
      if (msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        U from = UnitOfWindow(msg.hwnd);
        U to = NextTabStop(from, GetKeyState(VK_SHIFT) < 0);
        HWND target = units_[OrderOf(to)];
        SetFocus(target);
        SelectAllOnFocus(target, to);
        // Skipping TranslateMessage keeps a tab character from reaching the box that has just
        // received the focus; IntegerInputAccepts would let it in.
        continue;
      }
      if (msg.wParam == VK_ESCAPE) {
        // Also with a key list dropped down: the list closes unchosen, then
        // the window.
        U from = UnitOfWindow(msg.hwnd);
        if (from != U::MainWindow && UnitOf(from).kind == UnitKind::ComboBox)
          SendMessageW(units_[OrderOf(from)], CB_SHOWDROPDOWN, FALSE, 0);
        SendMessageW(main_, WM_CLOSE, 0, 0);
        continue;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

Handle WinDesktop::UnitHandle(U unit) { return reinterpret_cast<Handle>(units_[OrderOf(unit)]); }

std::string WinDesktop::UnitText(U unit) { return Gbk(WindowText(units_[OrderOf(unit)])); }

void WinDesktop::SetUnitText(U unit, const std::string& text) {
  // The write's ContentChanged is raised by core, exactly once.
  ++suppressChange_;
  SetWindowTextW(units_[OrderOf(unit)], Wide(text).c_str());
  --suppressChange_;
}

void WinDesktop::ReplaceEditText(U unit, const std::string& text) {
  HWND w = units_[OrderOf(unit)];
  DWORD start = 0;
  // Replacing the text sends the caret to the start, so its position is saved and put back. The
  // edit control limits it to the end when the new text is shorter.
  SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  SetUnitText(unit, text);
  SendMessageW(w, EM_SETSEL, start, start);
}

bool WinDesktop::UnitChecked(U unit) {
  return SendMessageW(units_[OrderOf(unit)], BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int WinDesktop::ComboSelection(U combo) {
  // With nothing selected this is CB_ERR, -1, for which ComboItemValue gives -1 and ComboItemText
  // "".
  return static_cast<int>(SendMessageW(units_[OrderOf(combo)], CB_GETCURSEL, 0, 0));
}

// Setting a timer that is already running restarts its countdown, which is why
// Ui::SetTimerInterval holds back equal values.
void WinDesktop::StartTimer(U timer, int32_t ms) { SetTimer(main_, OrderOf(timer), static_cast<UINT>(ms), nullptr); }

void WinDesktop::StopTimer(U timer) { KillTimer(main_, OrderOf(timer)); }

std::intptr_t WinDesktop::SendToWindow(Handle window, uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
  // Waits until the target has dealt with the message, so a hotkey's handler has finished by the
  // time OwnerHotkeyMessage returns.
  return SendMessageW(reinterpret_cast<HWND>(window), msg, static_cast<WPARAM>(wparam), lparam);
}
