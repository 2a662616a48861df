#include "win32/xplook.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace {

// Frame colours of the three schemes: blue, olive, silver.
constexpr COLORREF kFrameColors[] = {RGB(123, 158, 189), RGB(147, 160, 112), RGB(165, 172, 178)};
constexpr int kSchemeCount = 3;

int g_scheme = 0;  // 1..3 while a look is on
HHOOK g_hook = nullptr;
HBRUSH g_frameBrushes[kSchemeCount] = {};
HPEN g_framePens[kSchemeCount] = {};

constexpr UINT_PTR kSubclassId = 0x58504C4B;
// Marks a window that has the look already (64-bit MinGW has no import of
// GetWindowSubclass to ask comctl32 with).
const wchar_t kLookProp[] = L"AutoClicker.XpLook";

enum Kind : DWORD_PTR { kEdit = 1, kButton = 2, kCombo = 3 };
constexpr DWORD_PTR kKindMask = 0xFF;
// An edit made with WS_BORDER but no client edge gives up the style and
// draws the line inside its client area instead.
constexpr DWORD_PTR kMadeWithBorder = 0x100;

HBRUSH FrameBrush() {
  HBRUSH& b = g_frameBrushes[g_scheme - 1];
  if (!b) b = CreateSolidBrush(kFrameColors[g_scheme - 1]);
  return b;
}

HPEN FramePen() {
  HPEN& p = g_framePens[g_scheme - 1];
  if (!p) p = CreatePen(PS_SOLID, 1, kFrameColors[g_scheme - 1]);
  return p;
}

// Confines the drawing that follows to what the control has just repainted.
void Confine(HDC hdc, HRGN clip) {
  if (clip) ExtSelectClipRgn(hdc, clip, RGN_AND);
}

void FrameInColor(HDC hdc, const RECT& r, COLORREF color) {
  SetDCBrushColor(hdc, color);
  FrameRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The brush the parent gives the control's background, asked the way the
// control itself asks, so a ring painted with it blends in.
HBRUSH BackgroundBrush(HWND hwnd, HDC hdc, UINT ctlColorMsg) {
  HWND parent = GetParent(hwnd);
  if (!parent) parent = hwnd;
  int saved = SaveDC(hdc);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(parent, ctlColorMsg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  if (!brush)
    brush = reinterpret_cast<HBRUSH>(
        DefWindowProcW(parent, ctlColorMsg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  RestoreDC(hdc, saved);
  return brush;
}

LONG Style(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE); }

// ---- edit boxes ----

HBRUSH EditBackground(HWND hwnd, HDC hdc) {
  bool grey = (Style(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
  return BackgroundBrush(hwnd, hdc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
}

// The outer line of the border in the frame colour, the rest of the border
// (the sunken edge) in the box's background. `screenClip` is the part of
// the frame being repainted, in screen coordinates, or null for all of it.
void PaintEditBorder(HWND hwnd, HRGN screenClip) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  int thickness = std::min(client.x - wr.left, client.y - wr.top);
  if (thickness <= 0) return;
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  if (screenClip) {
    OffsetRgn(screenClip, -wr.left, -wr.top);
    ExtSelectClipRgn(hdc, screenClip, RGN_AND);
  }
  RECT r{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  FrameRect(hdc, &r, FrameBrush());
  if (thickness > 1) {
    HBRUSH bg = EditBackground(hwnd, hdc);
    for (int i = 1; i < thickness && bg; ++i) {
      InflateRect(&r, -1, -1);
      FrameRect(hdc, &r, bg);
    }
  }
  ReleaseDC(hwnd, hdc);
}

void PaintEditClientLine(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  FrameRect(hdc, &r, FrameBrush());
  ReleaseDC(hwnd, hdc);
}

LRESULT EditMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR ref) {
  if (msg == WM_NCPAINT) {
    // wParam is 1 for the whole frame, else a region the sender owns.
    HRGN part = nullptr;
    if (wp != 1 && wp) {
      part = CreateRectRgn(0, 0, 0, 0);
      if (CombineRgn(part, reinterpret_cast<HRGN>(wp), nullptr, RGN_COPY) == ERROR) {
        DeleteObject(part);
        part = nullptr;
      }
    }
    LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
    PaintEditBorder(hwnd, part);
    if (part) DeleteObject(part);
    return result;
  }
  LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
  if (msg == WM_PAINT && (ref & kMadeWithBorder)) {
    bool hasFrame = (Style(hwnd) & WS_BORDER) || (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    if (!hasFrame) PaintEditClientLine(hwnd);
  }
  return result;
}

// ---- buttons ----

enum class ButtonLook { None, Push, Check, Radio, Group };

ButtonLook LookOf(HWND hwnd) {
  LONG style = Style(hwnd);
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return ButtonLook::Push;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return (style & BS_PUSHLIKE) ? ButtonLook::Push : ButtonLook::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return (style & BS_PUSHLIKE) ? ButtonLook::Push : ButtonLook::Radio;
    case BS_GROUPBOX:
      return ButtonLook::Group;
    default:  // owner-drawn and the like paint their own frames
      return ButtonLook::None;
  }
}

// Where the button draws its 13x13 (at 96 dpi) box.
RECT MarkBox(HWND hwnd, HDC hdc) {
  LONG style = Style(hwnd);
  RECT c;
  GetClientRect(hwnd, &c);
  int size = 12 * GetDeviceCaps(hdc, LOGPIXELSX) / 96 + 1;
  RECT b = c;
  if ((style & BS_LEFTTEXT) || (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_RIGHT))
    b.left = c.right - size;
  b.right = b.left + size;
  int delta = (c.bottom - c.top) - size;
  switch (style & BS_VCENTER) {
    case BS_TOP:
      b.top = delta > 0 ? c.top : c.top - (-delta / 2 + 1);
      break;
    case BS_BOTTOM:
      b.top = (delta > 0 ? c.bottom : c.bottom + (-delta / 2 + 1)) - size;
      break;
    default:
      if (delta > 0)
        b.top = c.bottom - (delta / 2 + 1) - size;
      else if (delta < 0)
        b.top = c.top - (-delta / 2 + 1);
      break;
  }
  b.bottom = b.top + size;
  return b;
}

// The box's own fill, taken from the screen so a pushed or disabled box
// keeps its grey.
COLORREF MarkBoxFill(HWND hwnd, HDC hdc, int x, int y) {
  COLORREF c = GetPixel(hdc, x, y);
  if (c != CLR_INVALID) return c;
  bool grey = !IsWindowEnabled(hwnd) ||
              (SendMessageW(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
  return GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW);
}

// Platforms draw the radio circle a pixel smaller than the box, placed
// differently; its extent is read back from the middle row and column of
// the box, where the circle is widest. The box's corner lies outside it.
RECT PaintedCircle(HDC hdc, const RECT& box) {
  COLORREF bg = GetPixel(hdc, box.left, box.top);
  if (bg == CLR_INVALID) return box;
  int midX = box.left + (box.right - box.left) / 2, midY = box.top + (box.bottom - box.top) / 2;
  RECT r{box.right, box.bottom, box.left, box.top};
  for (int x = box.left; x < box.right; ++x) {
    COLORREF c = GetPixel(hdc, x, midY);
    if (c != bg && c != CLR_INVALID) r.left = std::min<LONG>(r.left, x), r.right = std::max<LONG>(r.right, x + 1);
  }
  for (int y = box.top; y < box.bottom; ++y) {
    COLORREF c = GetPixel(hdc, midX, y);
    if (c != bg && c != CLR_INVALID) r.top = std::min<LONG>(r.top, y), r.bottom = std::max<LONG>(r.bottom, y + 1);
  }
  if (r.right - r.left < 8 || r.bottom - r.top < 8) return box;
  return r;
}

// Only the outline of the box is redrawn: the tick or dot inside stays as
// the button drew it.
void PaintMarkOutline(HWND hwnd, HDC hdc, HRGN clip, bool radio) {
  RECT b = MarkBox(hwnd, hdc);
  int saved = SaveDC(hdc);
  if (radio) {
    b = PaintedCircle(hdc, b);
    COLORREF fill = MarkBoxFill(hwnd, hdc, (b.left + b.right) / 2, b.top + 2);
    Confine(hdc, clip);
    // The disc is refilled but for its middle, where the dot lies.
    ExcludeClipRect(hdc, b.left + 3, b.top + 3, b.right - 3, b.bottom - 3);
    SelectObject(hdc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(hdc, fill);
    SelectObject(hdc, FramePen());
    Ellipse(hdc, b.left, b.top, b.right, b.bottom);
  } else {
    COLORREF fill = MarkBoxFill(hwnd, hdc, b.left + 2, b.top + 2);
    Confine(hdc, clip);
    FrameRect(hdc, &b, FrameBrush());
    InflateRect(&b, -1, -1);
    FrameInColor(hdc, b, fill);
  }
  RestoreDC(hdc, saved);
}

void PaintPushFrame(HWND hwnd, HDC hdc, HRGN clip) {
  RECT c;
  GetClientRect(hwnd, &c);
  int saved = SaveDC(hdc);
  Confine(hdc, clip);
  FrameRect(hdc, &c, FrameBrush());
  RestoreDC(hdc, saved);
}

// The etched frame becomes one line in the frame colour; the caption's gap
// in the top line is kept.
void PaintGroupFrame(HWND hwnd, HDC hdc, HRGN clip) {
  LONG style = Style(hwnd);
  RECT c;
  GetClientRect(hwnd, &c);
  int saved = SaveDC(hdc);
  Confine(hdc, clip);
  if (auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0))) SelectObject(hdc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(hdc, &tm);
  RECT frame = c;
  frame.top += tm.tmHeight / 2 - 1;

  int length = GetWindowTextLengthW(hwnd);
  if (length > 0) {
    std::wstring text(length + 1, L'\0');
    length = GetWindowTextW(hwnd, text.data(), length + 1);
    RECT area = c;
    InflateRect(&area, -7, 1);
    RECT m = area;
    UINT format = DT_CALCRECT | ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextW(hdc, text.c_str(), length, &m, format);
    // The caption sits a pixel inside the area, with a pixel of gap on
    // either side.
    int width = std::min(m.right - m.left, area.right - area.left - 2);
    int left = area.left + 1;
    if ((style & BS_CENTER) == BS_CENTER)
      left = area.left + (area.right - area.left - width) / 2;
    else if ((style & BS_CENTER) == BS_RIGHT)
      left = area.right - 1 - width;
    ExcludeClipRect(hdc, left - 1, area.top, left + width + 1, area.top + (m.bottom - m.top) + 1);
  }

  FrameRect(hdc, &frame, FrameBrush());
  InflateRect(&frame, -1, -1);
  if (HBRUSH bg = BackgroundBrush(hwnd, hdc, WM_CTLCOLORSTATIC)) FrameRect(hdc, &frame, bg);
  RestoreDC(hdc, saved);
}

void PaintButtonLook(HWND hwnd, HDC hdc, HRGN clip, ButtonLook look) {
  switch (look) {
    case ButtonLook::Push: PaintPushFrame(hwnd, hdc, clip); break;
    case ButtonLook::Check: PaintMarkOutline(hwnd, hdc, clip, false); break;
    case ButtonLook::Radio: PaintMarkOutline(hwnd, hdc, clip, true); break;
    case ButtonLook::Group: PaintGroupFrame(hwnd, hdc, clip); break;
    case ButtonLook::None: break;
  }
}

// Messages after which a button may have redrawn itself outside WM_PAINT.
bool ButtonRedrawsOn(HWND hwnd, UINT msg) {
  switch (msg) {
    case BM_SETSTATE: case BM_SETCHECK: case BM_SETSTYLE: case BM_CLICK:
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE: case WM_SETTEXT:
    case WM_UPDATEUISTATE: case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYUP: case WM_MOUSELEAVE:
      return true;
    case WM_MOUSEMOVE:
      return GetCapture() == hwnd;
    default:
      return false;
  }
}

template <class Overlay>
void OverlayNow(HWND hwnd, Overlay overlay, HRGN clip = nullptr) {
  if (!IsWindowVisible(hwnd)) return;
  if (HDC hdc = GetDC(hwnd)) {
    overlay(hdc, clip);
    ReleaseDC(hwnd, hdc);
  }
}

// The control paints as it always does (other subclasses in the chain may
// ignore a DC handed in); the look is drawn over it afterwards, within the
// region it repainted, or on the DC it was given.
template <class Overlay>
LRESULT PaintThrough(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Overlay overlay) {
  if (wp || msg != WM_PAINT) {
    LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
    if (wp) overlay(reinterpret_cast<HDC>(wp), nullptr);
    return r;
  }
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  int region = GetUpdateRgn(hwnd, update, FALSE);
  LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
  if (region != NULLREGION && region != ERROR) OverlayNow(hwnd, overlay, update);
  DeleteObject(update);
  return r;
}

LRESULT ButtonMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ButtonLook look = LookOf(hwnd);
  if (look == ButtonLook::None) return DefSubclassProc(hwnd, msg, wp, lp);
  auto overlay = [&](HDC hdc, HRGN clip) { PaintButtonLook(hwnd, hdc, clip, LookOf(hwnd)); };
  if (msg == WM_PAINT || msg == WM_PRINTCLIENT) return PaintThrough(hwnd, msg, wp, lp, overlay);
  LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
  if (look != ButtonLook::Group && ButtonRedrawsOn(hwnd, msg)) OverlayNow(hwnd, overlay);
  return r;
}

// ---- combo boxes ----

// The combo's window is the closed box; its list drops outside it.
void PaintComboFrame(HWND hwnd, HDC hdc, HRGN clip) {
  if ((Style(hwnd) & 3) == CBS_SIMPLE) return;
  RECT c;
  GetClientRect(hwnd, &c);
  int saved = SaveDC(hdc);
  Confine(hdc, clip);
  FrameRect(hdc, &c, FrameBrush());
  InflateRect(&c, -1, -1);
  UINT ctl = IsWindowEnabled(hwnd) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  if (HBRUSH bg = BackgroundBrush(hwnd, hdc, ctl)) FrameRect(hdc, &c, bg);
  RestoreDC(hdc, saved);
}

LRESULT ComboMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto overlay = [&](HDC hdc, HRGN clip) { PaintComboFrame(hwnd, hdc, clip); };
  if (msg == WM_PAINT || msg == WM_PRINTCLIENT) return PaintThrough(hwnd, msg, wp, lp, overlay);
  LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE: case CB_SHOWDROPDOWN:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_CAPTURECHANGED:
      OverlayNow(hwnd, overlay);
      break;
  }
  return r;
}

LRESULT CALLBACK LookProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, LookProc, kSubclassId);
    RemovePropW(hwnd, kLookProp);
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  switch (ref & kKindMask) {
    case kEdit: return EditMessage(hwnd, msg, wp, lp, ref);
    case kButton: return ButtonMessage(hwnd, msg, wp, lp);
    case kCombo: return ComboMessage(hwnd, msg, wp, lp);
    default: return DefSubclassProc(hwnd, msg, wp, lp);
  }
}

void Attach(HWND hwnd, LONG createStyle) {
  wchar_t cls[16];
  if (!GetClassNameW(hwnd, cls, 16)) return;
  DWORD_PTR kind;
  if (!lstrcmpiW(cls, L"Edit")) kind = kEdit;
  else if (!lstrcmpiW(cls, L"Button")) kind = kButton;
  else if (!lstrcmpiW(cls, L"ComboBox")) kind = kCombo;
  else return;
  if (GetPropW(hwnd, kLookProp)) return;
  if (kind == kEdit && (createStyle & WS_BORDER)) kind |= kMadeWithBorder;
  if (SetWindowSubclass(hwnd, LookProc, kSubclassId, kind)) SetPropW(hwnd, kLookProp, reinterpret_cast<HANDLE>(1));
}

// Subclassed as soon as the window exists, before its first message, so
// even the first paint has the look.
LRESULT CALLBACK CreationHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && g_scheme) {
    auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lp);
    Attach(reinterpret_cast<HWND>(wp), cbt->lpcs ? cbt->lpcs->style : 0);
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

BOOL CALLBACK AttachDescendant(HWND hwnd, LPARAM) {
  Attach(hwnd, Style(hwnd));
  return TRUE;
}

BOOL CALLBACK AttachTopLevel(HWND hwnd, LPARAM) {
  Attach(hwnd, Style(hwnd));
  EnumChildWindows(hwnd, AttachDescendant, 0);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

}  // namespace

void ApplyXpLook(int style) {
  if (style < 1 || style > kSchemeCount) return;
  g_scheme = style;
  if (!g_hook) g_hook = SetWindowsHookExW(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
  EnumThreadWindows(GetCurrentThreadId(), AttachTopLevel, 0);
}

bool XpLookFrameColor(COLORREF* out) {
  if (!g_scheme) return false;
  if (out) *out = kFrameColors[g_scheme - 1];
  return true;
}
