// The window: opened at the largest whole scale of 640 x 480 that fits the
// desktop's work area, resizable, and answered at every poll. Any key but
// a lone modifier, and a close request, end the run; what resizes or
// uncovers it asks for a full redraw.
#include "../backend.h"
#include "../presentation.h"
#include "../screen.h"
#include "../win32/win32.h"
#include "internal.h"

#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr wchar_t class_name[] = L"gravdemo";
constexpr int icon_id = 1; // the program's icon, in its resources

HWND window;
bool hit;
bool closing; // the program itself is destroying the window

LRESULT CALLBACK on_message(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    switch (m) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
        if (!modifier(static_cast<WORD>(wp)))
            hit = true;
        return 0;
    case WM_SYSKEYUP: case WM_SYSCHAR:
        return 0; // no menu to enter with Alt
    case WM_CLOSE:
        hit = true;
        return 0;
    case WM_DESTROY:
        if (!closing)
            hit = true;
        return 0;
    case WM_ERASEBKGND:
        return 1; // the drawing covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
        ask_full_redraw();
        return 0;
    }
    case WM_SIZE:
        ask_full_redraw();
        return 0;
    default:
        return DefWindowProcW(w, m, wp, lp);
    }
}

// Wine's version, or null on Windows itself.
const char* wine_version()
{
    using version = const char* (*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto get = ntdll ? reinterpret_cast<version>(reinterpret_cast<void (*)()>(
                                 GetProcAddress(ntdll, "wine_get_version")))
                           : nullptr;
    return get ? get() : nullptr;
}

// Wine makes no window, and sets no error, when it has no display driver:
// it reached no X server.
void no_reason(char* text, std::size_t size)
{
    const char* wine = wine_version();
    const char* display = std::getenv("DISPLAY");
    if (wine)
        std::snprintf(text, size, "Wine %s could load no display driver (DISPLAY%s%s)", wine,
                      display ? "=" : " unset", display ? display : "");
    else
        std::snprintf(text, size, "Windows gave no reason");
}

// Windows' own words for its last error, on one line.
void fail(const char* what)
{
    const DWORD code = GetLastError();
    char text[256] = "";
    if (code == 0 || !FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, code, 0, text, sizeof text, nullptr))
        no_reason(text, sizeof text);
    for (std::size_t n = std::strlen(text); n > 0 && std::strchr(". \r\n", text[n - 1]); --n)
        text[n - 1] = '\0';
    // With no error set, "error 0" would say nothing.
    char reason[300];
    if (code == 0)
        std::snprintf(reason, sizeof reason, "%s", text);
    else
        std::snprintf(reason, sizeof reason, "%s (error %lu)", text, code);
    set_failure(what, reason);
}

bool register_class(HINSTANCE self)
{
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.style = CS_OWNDC;
    c.lpfnWndProc = on_message;
    c.hInstance = self;
    c.hIcon = LoadIconW(self, MAKEINTRESOURCEW(icon_id));
    c.hIconSm = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(icon_id), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    c.lpszClassName = class_name;
    return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The outer size of a window whose inside is 640 x 480 at this scale.
SIZE outer(int scale, DWORD style)
{
    RECT r{0, 0, width * scale, height * scale};
    AdjustWindowRect(&r, style, FALSE);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

HWND gdi_window()
{
    return window;
}

int open_window()
{
    const HINSTANCE self = GetModuleHandleW(nullptr);
    if (!register_class(self)) {
        fail("Window class");
        return no_window;
    }
    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    RECT area;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    int scale = 1;
    while (outer(scale + 1, style).cx <= aw && outer(scale + 1, style).cy <= ah)
        ++scale;
    const SIZE s = outer(scale, style);
    hit = false;
    closing = false;
    window = CreateWindowExW(0, class_name, L"gravdemo", style,
                             area.left + (aw > s.cx ? (aw - s.cx) / 2 : 0),
                             area.top + (ah > s.cy ? (ah - s.cy) / 2 : 0), s.cx, s.cy, nullptr,
                             nullptr, self, nullptr);
    if (!window) {
        fail("Window");
        return no_window;
    }
    if (!open_surface()) {
        fail("Window surface");
        closing = true;
        DestroyWindow(window);
        window = nullptr;
        return no_surface;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    // The wait sleeps to the millisecond, not to the scheduler's 15.6.
    timeBeginPeriod(1);
    return opened;
}

void close_window()
{
    if (!window)
        return;
    timeEndPeriod(1);
    close_surface();
    closing = true;
    DestroyWindow(window);
    window = nullptr;
}

bool window_hit()
{
    if (!window)
        return false;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&m);
    return hit;
}

} // namespace platform
