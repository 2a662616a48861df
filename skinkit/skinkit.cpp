// SkinH_EL.dll: paints the caption bar, frame and caption buttons of the
// calling thread's top-level windows in the colours of a skin file.
//
// Only the non-client area is painted; sizes, client rectangles, hit-testing
// and child controls are left exactly as the system has them, so the buttons
// are drawn where DefWindowProc places their hit areas.
#include <windows.h>
#include <windowsx.h>

#include "skin_format.h"

#ifndef WM_NCMOUSELEAVE
#define WM_NCMOUSELEAVE 0x02A2
#endif
#ifndef TME_NONCLIENT
#define TME_NONCLIENT 0x00000010
#endif

namespace {

// Sent by the themed DefWindowProc to draw caption and frame itself.
constexpr UINT kThemedDrawCaption = 0x00AE;
constexpr UINT kThemedDrawFrame = 0x00AF;

// Ties a window to its WindowState. Subclass also takes its presence as the sign that a window is
// already attached.
const wchar_t kStateProp[] = L"SkinKit.WindowState";

// One per attached window, allocated by Subclass and reachable through both the window property
// and the g_windows list. It is freed on WM_NCDESTROY or by DetachAll, and has to leave both
// places when that happens.
struct WindowState {
  HWND hwnd;
  // The procedure that was in place before ours. Forward calls it and Restore puts it back.
  WNDPROC previous;
  // Selects the W or A functions for this window. Setting, reading and calling the procedure must
  // use the same kind, or message text would be converted wrongly.
  bool unicode;
  bool active;
  WPARAM hot;       // hit code of the button under the pointer, 0 for none
  WPARAM pressed;   // hit code of the button held down, 0 for none
  bool inside;      // pointer still over the held button
  WindowState* next;
};

// Only meaningful while g_haveSkin is true. All attached windows share it, so a new skin changes
// them all.
skin::Skin g_skin;
bool g_haveSkin = false;
HHOOK g_hook = nullptr;
WindowState* g_windows = nullptr;

LRESULT CALLBACK SkinnedWindowProc(HWND, UINT, WPARAM, LPARAM);

COLORREF Color(skin::Key key) { return COLORREF(g_skin.color[key]); }

// Right and bottom are exclusive, and an empty or inverted rectangle draws nothing, so callers can
// pass computed edges unchecked. The stock DC brush spares creating and deleting a brush for every
// row.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  RECT r = {left, top, right, bottom};
  SetDCBrushColor(dc, color);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Fill(HDC dc, const RECT& r, COLORREF color) { Fill(dc, r.left, r.top, r.right, r.bottom, color); }

// Moves each channel num/den of the way from a to b: from 100 to 200 at 3 of 10 gives 130. A den
// of 0, which a gradient of one row produces, returns a instead of dividing by zero.
COLORREF Mix(COLORREF a, COLORREF b, int num, int den) {
  if (den <= 0) return a;
  auto ch = [&](int shift) {
    const int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return (x + (y - x) * num / den) & 0xFF;
  };
  return RGB(ch(0), ch(8), ch(16));
}

bool ClassIs(HWND h, const wchar_t* name) {
  wchar_t cls[64];
  if (!GetClassNameW(h, cls, 64)) return false;
  return lstrcmpiW(cls, name) == 0;
}

// Windows this kit draws, judged from their style at the moment of drawing.
bool Skinnable(HWND h) {
  const DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  const DWORD ex = DWORD(GetWindowLongW(h, GWL_EXSTYLE));
  // WS_CAPTION consists of two bits, one of which is WS_BORDER. Both must be set, or a window with
  // just a border would pass.
  if ((style & WS_CAPTION) != WS_CAPTION || (style & WS_CHILD)) return false;
  // Scroll bars, menu bars and these frames would need painting we don't do.
  if (style & (WS_VSCROLL | WS_HSCROLL)) return false;
  if (ex & (WS_EX_TOOLWINDOW | WS_EX_MDICHILD | WS_EX_CONTEXTHELP | WS_EX_LAYOUTRTL)) return false;
  return GetMenu(h) == nullptr;
}

bool CloseDisabled(HWND h) {
  if (GetClassLongW(h, GCL_STYLE) & CS_NOCLOSE) return true;
  HMENU menu = GetSystemMenu(h, FALSE);
  if (!menu) return false;
  const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  // GetMenuState gives -1 for an item that is not there, so a window whose close command was
  // deleted counts as disabled too.
  return state == UINT(-1) || (state & (MF_GRAYED | MF_DISABLED));
}

bool IsCaptionButton(WPARAM hit) { return hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON; }

// Decides both how a button looks and whether it reacts, so Paint and the mouse handling cannot
// disagree.
bool ButtonWorks(HWND h, WPARAM hit) {
  const DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  if (!(style & WS_SYSMENU)) return false;
  switch (hit) {
    case HTCLOSE: return !CloseDisabled(h);
    case HTMINBUTTON: return (style & WS_MINIMIZEBOX) != 0;
    case HTMAXBUTTON: return (style & WS_MAXIMIZEBOX) != 0;
  }
  return false;
}

// Tries the window's own icons, then the class's, then the stock one. A window with a dialog frame
// and no icon gets null, and its title then starts further left. The handle is borrowed and must
// not be destroyed.
HICON CaptionIcon(HWND h) {
  HICON icon = reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICON));
  if (!icon && !(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME)) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  return icon;
}

// Non-client layout in window coordinates, taken from the window's actual
// client rectangle and the standard caption metrics.
struct Layout {
  int width, height;
  RECT client;
  RECT caption;  // caption band inside the frame; its last row separates it from the client
  bool sysmenu, minmax;
  RECT close, max, min;
  RECT icon;
  HICON iconHandle;
  RECT text;
};

// On false the layout may be only partly filled and must not be used; Paint then draws nothing.
bool Measure(HWND h, Layout* o) {
  RECT wr, cr;
  POINT origin = {0, 0};
  if (!GetWindowRect(h, &wr) || !GetClientRect(h, &cr) || !ClientToScreen(h, &origin)) return false;
  o->width = wr.right - wr.left;
  o->height = wr.bottom - wr.top;
  // Subtracting the window's screen position gives window coordinates: a client origin at (103,
  // 106) in a window at (100, 80) becomes (3, 26).
  o->client = {origin.x - wr.left, origin.y - wr.top, origin.x - wr.left + cr.right, origin.y - wr.top + cr.bottom};

  const DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  const DWORD ex = DWORD(GetWindowLongW(h, GWL_EXSTYLE));
  // A client or static edge lies between frame and client area. It is taken off the measured
  // margins so that it does not count as frame thickness.
  const int edge = ((ex & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0) +
                   ((ex & WS_EX_STATICEDGE) ? GetSystemMetrics(SM_CXBORDER) : 0);
  const int left = o->client.left - edge;
  const int right = o->width - o->client.right - edge;
  const int bottom = o->height - o->client.bottom - edge;
  const int top = bottom;  // the frame is equally thick all round
  o->caption = {left, top, o->width - right, o->client.top - edge};
  if (left < 0 || right < 0 || bottom < 0 || o->caption.bottom - o->caption.top < 6 ||
      o->caption.right - o->caption.left < 8)
    return false;

  const int bandHeight = o->caption.bottom - o->caption.top;
  const int buttonWidth = GetSystemMetrics(SM_CXSIZE) - 2;
  int buttonHeight = GetSystemMetrics(SM_CYSIZE) - 4;
  // Keeps the buttons inside the band. The smallest band accepted above has 6 rows, for which this
  // limit is 1.
  if (buttonHeight > bandHeight - 5) buttonHeight = bandHeight - 5;
  const int buttonTop = o->caption.top + 2;
  o->sysmenu = (style & WS_SYSMENU) != 0;
  // One of the two boxes is enough to reserve both slots.
  o->minmax = o->sysmenu && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  // The buttons are placed from the right. With the caption ending at 430 and buttons 16 wide,
  // close spans 412 to 428, maximise 394 to 410 and minimise 378 to 394. Maximise and minimise
  // touch, while close stands 2 pixels apart.
  o->close = {o->caption.right - 2 - buttonWidth, buttonTop, o->caption.right - 2, buttonTop + buttonHeight};
  o->max = {o->close.left - 2 - buttonWidth, buttonTop, o->close.left - 2, buttonTop + buttonHeight};
  o->min = {o->max.left - buttonWidth, buttonTop, o->max.left, buttonTop + buttonHeight};

  o->iconHandle = o->sysmenu ? CaptionIcon(h) : nullptr;
  const int iconW = GetSystemMetrics(SM_CXSMICON), iconH = GetSystemMetrics(SM_CYSMICON);
  const int iconTop = o->caption.top + (bandHeight - iconH) / 2;
  o->icon = {o->caption.left + 2, iconTop, o->caption.left + 2 + iconW, iconTop + iconH};

  o->text = o->caption;
  // Keeps the title off the separator row at the bottom of the caption.
  o->text.bottom -= 1;
  o->text.left = (o->iconHandle ? o->icon.right + 2 : o->caption.left) + 2;
  // The title ends before the leftmost button that is drawn, or at the caption's edge if there are
  // none.
  o->text.right = (o->minmax ? o->min.left : o->sysmenu ? o->close.left : o->caption.right) - 2;
  return true;
}

enum class Glyph { Close, Minimize, Maximize, Restore };

void DrawGlyph(HDC dc, const RECT& r, Glyph glyph, COLORREF color, bool pushed) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  int g = (w < h ? w : h) - 6;
  if (g < 4) return;
  // Rounded down to an even size: a 16 by 13 button gives 13 - 6 = 7, then 6.
  g &= ~1;
  const int x = r.left + (w - g) / 2 + (pushed ? 1 : 0);
  const int y = r.top + (h - g) / 2 + (pushed ? 1 : 0);
  switch (glyph) {
    case Glyph::Close:
      // Draws both diagonals row by row, 2 pixels wide and clamped to the square. With g = 8, row
      // 0 fills columns 0-1 and 6-7, while row 7 fills only columns 7 and 0.
      for (int i = 0; i < g; ++i) {
        Fill(dc, x + i, y + i, (x + i + 2 < x + g) ? x + i + 2 : x + g, y + i + 1, color);
        Fill(dc, (x + g - 2 - i > x) ? x + g - 2 - i : x, y + i, x + g - i, y + i + 1, color);
      }
      break;
    case Glyph::Minimize:
      Fill(dc, x, y + g - 2, x + g, y + g, color);
      break;
    case Glyph::Maximize:
      Fill(dc, x, y, x + g, y + 2, color);
      Fill(dc, x, y, x + 1, y + g, color);
      Fill(dc, x + g - 1, y, x + g, y + g, color);
      Fill(dc, x, y + g - 1, x + g, y + g, color);
      break;
    case Glyph::Restore: {
      // Two overlapping squares, each three quarters of the glyph. With g = 8 they measure 6; the
      // back one sits 2 to the right, the front one 2 down. The back one gets only its top and
      // right edges.
      const int s = g * 3 / 4;
      const int bx = x + g - s, fy = y + g - s;
      Fill(dc, bx, y, bx + s, y + 2, color);
      Fill(dc, bx + s - 1, y, bx + s, y + s, color);
      Fill(dc, x, fy, x + s, fy + 2, color);
      Fill(dc, x, fy, x + 1, fy + s, color);
      Fill(dc, x + s - 1, fy, x + s, fy + s, color);
      Fill(dc, x, fy + s - 1, x + s, fy + s, color);
      break;
    }
  }
}

void DrawButton(HDC dc, const RECT& r, WPARAM hit, const WindowState* s, bool works, bool zoomed) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  // A held button looks pressed only while the pointer is over it.
  const bool pushed = works && s->pressed == hit && s->inside;
  // A held button that the pointer has left falls back to the hot face. While one button is held,
  // the others do not light up.
  const bool hot = works && !pushed && (s->pressed == hit || (s->pressed == 0 && s->hot == hit));
  const bool close = hit == HTCLOSE;
  skin::Key face = close ? skin::CloseFace : skin::ButtonFace;
  if (pushed) face = close ? skin::CloseFacePressed : skin::ButtonFacePressed;
  else if (hot) face = close ? skin::CloseFaceHot : skin::ButtonFaceHot;
  Fill(dc, r, Color(face));
  if (g_skin.has[skin::ButtonBorder]) {
    const COLORREF b = Color(skin::ButtonBorder);
    Fill(dc, r.left, r.top, r.right, r.top + 1, b);
    Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, b);
    Fill(dc, r.left, r.top, r.left + 1, r.bottom, b);
    Fill(dc, r.right - 1, r.top, r.right, r.bottom, b);
  }
  // A disabled button keeps its normal face; only the glyph changes colour.
  const COLORREF ink = !works ? Color(skin::ButtonGlyphDisabled) : Color(close ? skin::CloseGlyph : skin::ButtonGlyph);
  const Glyph glyph = close ? Glyph::Close
                      : hit == HTMINBUTTON ? Glyph::Minimize
                      : zoomed ? Glyph::Restore : Glyph::Maximize;
  DrawGlyph(dc, r, glyph, ink, pushed);
}

void DrawCaptionText(HWND h, HDC dc, const RECT& r, COLORREF color) {
  wchar_t text[512];
  const int n = GetWindowTextW(h, text, 512);
  if (n <= 0 || r.right <= r.left) return;
  NONCLIENTMETRICSW m;
  m.cbSize = sizeof m;
  BOOL ok = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
  if (!ok) {  // systems before the padded-border field
    m.cbSize = sizeof m - sizeof(int);
    ok = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0);
  }
  HFONT font = ok ? CreateFontIndirectW(&m.lfCaptionFont) : nullptr;
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  RECT box = r;
  DrawTextW(dc, text, n, &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The font has to be out of the DC before it is deleted. With the stock font, font is null and
  // nothing is deleted.
  SelectObject(dc, old);
  if (font) DeleteObject(font);
}

// Draws the whole non-client area straight into the window's DC, so it can be called outside
// WM_NCPAINT as well. It reads active, hot, pressed and inside from s, which callers must update
// first. Hidden and minimised windows are skipped.
void Paint(WindowState* s) {
  HWND h = s->hwnd;
  if (!g_haveSkin || !IsWindowVisible(h) || IsIconic(h)) return;
  Layout l;
  if (!Measure(h, &l)) return;
  HDC wdc = GetWindowDC(h);
  if (!wdc) return;

  const COLORREF frame = Color(s->active ? skin::FrameActive : skin::FrameInactive);
  const bool outline = g_skin.has[skin::FrameOutline];
  const COLORREF outer = outline ? Color(skin::FrameOutline) : frame;

  // Everything above the client area goes through one bitmap so the caption
  // does not flicker when it is repainted on activation or a new title.
  const int band = l.client.top;
  HDC dc = CreateCompatibleDC(wdc);
  HBITMAP bmp = dc ? CreateCompatibleBitmap(wdc, l.width, band) : nullptr;
  // If the bitmap cannot be had, the caption band is skipped but the sides and bottom are still
  // drawn.
  if (dc && bmp) {
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    Fill(dc, 0, 0, l.width, band, frame);
    Fill(dc, 0, 0, l.width, 1, outer);
    Fill(dc, 0, 0, 1, band, outer);
    Fill(dc, l.width - 1, 0, l.width, band, outer);

    const COLORREF top = Color(s->active ? skin::CaptionActiveTop : skin::CaptionInactiveTop);
    const COLORREF bottom = Color(s->active ? skin::CaptionActiveBottom : skin::CaptionInactiveBottom);
    // The last caption row keeps the frame colour as a separator. With 20 rows, i runs from 0 to
    // 19 over a divisor of 19, so the first row has exactly the top colour and the last exactly
    // the bottom one.
    const int rows = l.caption.bottom - 1 - l.caption.top;
    for (int i = 0; i < rows; ++i)
      Fill(dc, l.caption.left, l.caption.top + i, l.caption.right, l.caption.top + i + 1, Mix(top, bottom, i, rows - 1));
    if (g_skin.has[skin::HighlightLine])
      Fill(dc, l.caption.left, l.caption.top, l.caption.right, l.caption.top + 1, Color(skin::HighlightLine));

    if (l.iconHandle)
      DrawIconEx(dc, l.icon.left, l.icon.top, l.iconHandle, l.icon.right - l.icon.left, l.icon.bottom - l.icon.top, 0,
                 nullptr, DI_NORMAL);
    DrawCaptionText(h, dc, l.text, Color(s->active ? skin::CaptionTextActive : skin::CaptionTextInactive));
    if (l.sysmenu) {
      const bool zoomed = IsZoomed(h) != FALSE;
      DrawButton(dc, l.close, HTCLOSE, s, ButtonWorks(h, HTCLOSE), zoomed);
      if (l.minmax) {
        DrawButton(dc, l.max, HTMAXBUTTON, s, ButtonWorks(h, HTMAXBUTTON), zoomed);
        DrawButton(dc, l.min, HTMINBUTTON, s, ButtonWorks(h, HTMINBUTTON), zoomed);
      }
    }
    BitBlt(wdc, 0, 0, l.width, band, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBmp);
  }
  if (bmp) DeleteObject(bmp);
  if (dc) DeleteDC(dc);

  // The three strips and the band above surround the client rectangle without touching it. A
  // client edge, if present, is painted over in the frame colour.
  Fill(wdc, 0, band, l.client.left, l.height, frame);
  Fill(wdc, l.client.right, band, l.width, l.height, frame);
  Fill(wdc, l.client.left, l.client.bottom, l.client.right, l.height, frame);
  // The outline comes after the strips because it replaces their outermost pixels.
  Fill(wdc, 0, band, 1, l.height, outer);
  Fill(wdc, l.width - 1, band, l.width, l.height, outer);
  Fill(wdc, 0, l.height - 1, l.width, l.height, outer);
  ReleaseDC(h, wdc);
}

// The saved procedure may be a handle standing for a procedure of the other character set, so it
// must go through CallWindowProc and not be called directly.
LRESULT Forward(WindowState* s, UINT msg, WPARAM w, LPARAM l) {
  return s->unicode ? CallWindowProcW(s->previous, s->hwnd, msg, w, l)
                    : CallWindowProcA(s->previous, s->hwnd, msg, w, l);
}

// While the mouse is captured, coordinates are relative to the client area and negative over the
// caption. The signed macros are needed for that: a low word of 0xFFF6 is -10, not 65526.
POINT ScreenPointOfClientLParam(HWND h, LPARAM l) {
  POINT pt = {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ClientToScreen(h, &pt);
  return pt;
}

// Uses the system's hit-testing, which also gives the codes in WM_NCLBUTTONDOWN, so press and
// release are judged by the same areas.
bool Over(HWND h, POINT screen, WPARAM hit) {
  return WPARAM(DefWindowProcW(h, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y))) == hit;
}

// May destroy the window: the caller must not touch its state afterwards.
void Press(HWND h, WPARAM hit, POINT screen) {
  WPARAM command = SC_CLOSE;
  if (hit == HTMINBUTTON) command = SC_MINIMIZE;
  else if (hit == HTMAXBUTTON) command = IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE;
  // Goes through WM_SYSCOMMAND like a standard button, so the window can still handle or refuse
  // the command itself.
  SendMessageW(h, WM_SYSCOMMAND, command, MAKELPARAM(screen.x, screen.y));
}

void Unlink(WindowState* s) {
  // p points at the link that leads to the current entry, so removing the head needs no special
  // case. The entry itself is not freed here.
  for (WindowState** p = &g_windows; *p; p = &(*p)->next)
    if (*p == s) {
      *p = s->next;
      return;
    }
}

LONG_PTR CurrentProc(const WindowState* s) {
  return s->unicode ? GetWindowLongPtrW(s->hwnd, GWLP_WNDPROC) : GetWindowLongPtrA(s->hwnd, GWLP_WNDPROC);
}

void Restore(WindowState* s) {
  if (CurrentProc(s) != reinterpret_cast<LONG_PTR>(&SkinnedWindowProc)) return;  // someone subclassed on top
  if (s->unicode) SetWindowLongPtrW(s->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->previous));
  else SetWindowLongPtrA(s->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->previous));
}

// Handles the messages that draw the caption or work its buttons. A case that breaks out goes on
// to the previous procedure; one that returns has either kept the message from it or already
// forwarded it.
LRESULT CALLBACK SkinnedWindowProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  WindowState* s = static_cast<WindowState*>(GetPropW(h, kStateProp));
  if (!s) return DefWindowProcW(h, msg, w, l);

  // The last message a window gets. The state is freed here, yet the previous procedure must still
  // see the message, so a copy on the stack carries the handle and the procedure past HeapFree.
  if (msg == WM_NCDESTROY) {
    Unlink(s);
    RemovePropW(h, kStateProp);
    Restore(s);
    WindowState copy = *s;
    HeapFree(GetProcessHeap(), 0, s);
    return Forward(&copy, msg, w, l);
  }
  // Checked for each message because the style can change after attaching. A window that gains a
  // menu or scroll bar goes back to the system's drawing.
  if (!g_haveSkin || !Skinnable(h)) return Forward(s, msg, w, l);

  switch (msg) {
    case WM_NCPAINT:
      if (IsIconic(h)) break;
      Paint(s);
      // Not forwarded, because the default handling would draw the standard frame.
      return 0;

    case WM_NCACTIVATE: {
      s->active = w != FALSE;
      // -1 keeps DefWindowProc from repainting the caption in its own colours.
      const LRESULT r = Forward(s, msg, w, LPARAM(-1));
      Paint(s);
      // The result of WM_NCACTIVATE can refuse a deactivation, so the previous procedure's answer
      // is passed on.
      return r;
    }

    case WM_SETTEXT:
    case WM_SETICON: {
      // DefWindowProc repaints the caption here without a WM_NCPAINT.
      const LRESULT r = Forward(s, msg, w, l);
      Paint(s);
      return r;
    }

    case kThemedDrawCaption:
    case kThemedDrawFrame:
      return 0;

    case WM_NCMOUSEMOVE: {
      const WPARAM hot = (IsCaptionButton(w) && ButtonWorks(h, w)) ? w : 0;
      // Mouse moves arrive in streams, so the caption is repainted only when the lit button
      // changes.
      if (hot != s->hot) {
        s->hot = hot;
        Paint(s);
      }
      if (hot) {
        // A leave request is used up once it has fired, so it is renewed on each move over a
        // working button. Without it, the button would stay lit after the pointer left the window.
        TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE | TME_NONCLIENT, h, 0};
        TrackMouseEvent(&t);
      }
      break;
    }

    case WM_NCMOUSELEAVE:
      if (s->hot) {
        s->hot = 0;
        Paint(s);
      }
      break;

    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      if (!IsCaptionButton(w)) break;
      // A press on a disabled button ends here and does not reach the default handling.
      if (!ButtonWorks(h, w)) return 0;
      const POINT pt = {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      // GetAsyncKeyState reports physical buttons. With the buttons swapped, the logical left
      // button is the physical right one.
      const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
      if (!(GetAsyncKeyState(button) & 0x8000)) {
        // Already released (or a synthesized message): a complete click.
        s->hot = 0;
        Press(h, w, pt);
        return 0;
      }
      s->pressed = w;
      s->inside = true;
      // With the capture set, further moves and the release arrive as client mouse messages even
      // from outside the window. That is why WM_MOUSEMOVE and WM_LBUTTONUP carry on the press
      // begun here.
      SetCapture(h);
      Paint(s);
      return 0;
    }

    case WM_MOUSEMOVE:
      if (s->pressed) {
        const bool inside = Over(h, ScreenPointOfClientLParam(h, l), s->pressed);
        if (inside != s->inside) {
          s->inside = inside;
          Paint(s);
        }
        return 0;
      }
      // The pointer has reached the client area, so no caption button can be lit any more.
      if (s->hot) {
        s->hot = 0;
        Paint(s);
      }
      break;

    case WM_LBUTTONUP:
      if (s->pressed) {
        const WPARAM hit = s->pressed;
        const POINT pt = ScreenPointOfClientLParam(h, l);
        const bool inside = Over(h, pt, hit);
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back to this
        // procedure. That case would otherwise take the release for a lost capture and repaint.
        s->pressed = 0;
        s->hot = inside ? hit : 0;
        ReleaseCapture();
        Paint(s);
        // Has to come last: closing may destroy the window and free s.
        if (inside) Press(h, hit, pt);
        return 0;
      }
      break;

    // The capture was taken away in the middle of a press, so the press is dropped without a
    // command.
    case WM_CAPTURECHANGED:
      if (s->pressed) {
        s->pressed = 0;
        Paint(s);
      }
      break;
  }
  return Forward(s, msg, w, l);
}

// Real Windows draws frames itself (DWM, visual styles) unless told not to;
// both libraries are optional, so they are looked up at run time.
void UseClassicFrame(HWND h) {
  using SetAttr = HRESULT(WINAPI*)(HWND, DWORD, const void*, DWORD);
  using SetTheme = HRESULT(WINAPI*)(HWND, const wchar_t*, const wchar_t*);
  static SetAttr setAttr = nullptr;
  static SetTheme setTheme = nullptr;
  static bool looked = false;
  if (!looked) {
    // Set before the lookup, so a library or function that is absent is not searched for again
    // with every window.
    looked = true;
    if (HMODULE dwm = LoadLibraryW(L"dwmapi.dll"))
      setAttr = reinterpret_cast<SetAttr>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
    if (HMODULE ux = LoadLibraryW(L"uxtheme.dll"))
      setTheme = reinterpret_cast<SetTheme>(reinterpret_cast<void*>(GetProcAddress(ux, "SetWindowTheme")));
  }
  if (setAttr) {
    const DWORD disabled = 1;                 // DWMNCRP_DISABLED
    setAttr(h, 2, &disabled, sizeof disabled);  // DWMWA_NCRENDERING_POLICY
  }
  if (setTheme) setTheme(h, L"", L"");
}

// The numbered names are classes of the system, such as #32768 for menus. The dialog class #32770
// is not among them, so message boxes can be skinned.
bool SystemWindowClass(HWND h) {
  return ClassIs(h, L"tooltips_class32") || ClassIs(h, L"#32768") || ClassIs(h, L"#32769") ||
         ClassIs(h, L"#32771") || ClassIs(h, L"#32772");
}

WindowState* Subclass(HWND h) {
  // Makes repeated attaching harmless. Subclassing twice would store our own procedure as the
  // previous one, and Forward would then call itself without end.
  if (WindowState* s = static_cast<WindowState*>(GetPropW(h, kStateProp))) return s;
  if (SystemWindowClass(h)) return nullptr;
  auto* s = static_cast<WindowState*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(WindowState)));
  if (!s) return nullptr;
  s->hwnd = h;
  s->unicode = IsWindowUnicode(h) != FALSE;
  s->active = GetActiveWindow() == h;
  // The property has to be in place before the procedure is swapped. SkinnedWindowProc looks its
  // state up there, and a message arriving without it would bypass the previous procedure.
  if (!SetPropW(h, kStateProp, s)) {
    HeapFree(GetProcessHeap(), 0, s);
    return nullptr;
  }
  const LONG_PTR proc = reinterpret_cast<LONG_PTR>(&SkinnedWindowProc);
  s->previous = reinterpret_cast<WNDPROC>(s->unicode ? SetWindowLongPtrW(h, GWLP_WNDPROC, proc)
                                                     : SetWindowLongPtrA(h, GWLP_WNDPROC, proc));
  if (!s->previous) {
    RemovePropW(h, kStateProp);
    HeapFree(GetProcessHeap(), 0, s);
    return nullptr;
  }
  // Linked only once nothing can fail any more, so the error paths above need not unlink.
  s->next = g_windows;
  g_windows = s;
  UseClassicFrame(h);
  return s;
}

// Also runs for windows attached earlier: Subclass returns their state and the repaint shows the
// new colours at once.
BOOL CALLBACK AttachExisting(HWND h, LPARAM) {
  if (Skinnable(h))
    if (WindowState* s = Subclass(h)) Paint(s);
  return TRUE;
}

// Called on the skinned thread while a window is being created, before it gets its first creation
// messages. It judges only the requested style; the remaining conditions of Skinnable are applied
// later, message by message.
LRESULT CALLBACK CreationHook(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND && g_haveSkin) {
    const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(l)->lpcs;
    const DWORD style = DWORD(cs->style);
    // Overlapped windows get a caption from the system even when not asked.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION || !(style & WS_POPUP);
    if (!(style & WS_CHILD) && caption && cs->hwndParent != HWND_MESSAGE) Subclass(reinterpret_cast<HWND>(w));
  }
  return CallNextHookEx(g_hook, code, w, l);
}

void DetachAll() {
  // The hook goes first, so that no window can be attached while the list is being emptied.
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  while (WindowState* s = g_windows) {
    g_windows = s->next;
    RemovePropW(s->hwnd, kStateProp);
    Restore(s);
    // Makes the window repaint its frame, now through its own procedure.
    RedrawWindow(s->hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    HeapFree(GetProcessHeap(), 0, s);
  }
  g_haveSkin = false;
}

}  // namespace

// The last four arguments only complete the caller's calling sequence. All
// six are pointer-wide, so the 64-bit build takes them as its caller passes.
extern "C" __declspec(dllexport) int __stdcall SkinH_AttachRes(const void* skinData, INT_PTR skinSize, const char*,
                                                               INT_PTR, INT_PTR, INT_PTR) {
  // The size is narrowed to 32 bits below. Without this test a 64-bit 0x100000010 would turn into
  // 16.
  if (skinSize < 0 || skinSize > 0x7FFFFFFF) return 0;
  skin::Skin parsed;
  if (!skin::Parse(skinData, static_cast<int32_t>(skinSize), &parsed)) return 0;
  // Reached only with an accepted file. A rejected one leaves the current skin, the hook and the
  // windows as they were.
  g_skin = parsed;
  // Set before the hook and the enumeration, since CreationHook and Paint do nothing without it.
  g_haveSkin = true;
  // Set once; later calls only exchange the colours. It covers the calling thread alone, so this
  // function has to be called on the thread that owns the windows.
  if (!g_hook) g_hook = SetWindowsHookExW(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
  EnumThreadWindows(GetCurrentThreadId(), AttachExisting, 0);
  return 1;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  // At process exit the windows are gone; on FreeLibrary they may not be.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) DetachAll();
  return TRUE;
}
