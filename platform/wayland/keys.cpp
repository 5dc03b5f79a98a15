// The keyboard: a key pressed in the window ends the run, unless it is a
// modifier alone. Which keys are modifiers the compositor's keymap says
// (read with libxkbcommon): a virtual keyboard (wtype) or a remapped layout
// puts them on codes of its own. Without a keymap the evdev codes of the
// usual modifier keys stand in.
#include "internal.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

namespace platform::wayland {
namespace {

wl_keyboard* keyboard;
xkb_context* context;
xkb_keymap* keymap;
xkb_state* state;
bool hit;

bool modifier_sym(xkb_keysym_t k)
{
    return (k >= XKB_KEY_Shift_L && k <= XKB_KEY_Hyper_R) ||     // shift, control, locks, alt, super
           (k >= XKB_KEY_ISO_Lock && k <= XKB_KEY_ISO_Level5_Lock) || // AltGr and the level shifts
           k == XKB_KEY_Mode_switch || k == XKB_KEY_Num_Lock || k == XKB_KEY_Scroll_Lock;
}

bool modifier_code(std::uint32_t key)
{
    switch (key) {
    case KEY_LEFTSHIFT: case KEY_RIGHTSHIFT: case KEY_LEFTCTRL: case KEY_RIGHTCTRL:
    case KEY_LEFTALT: case KEY_RIGHTALT: case KEY_LEFTMETA: case KEY_RIGHTMETA:
    case KEY_CAPSLOCK: case KEY_NUMLOCK: case KEY_SCROLLLOCK:
        return true;
    default:
        return false;
    }
}

void forget_keymap()
{
    if (state)
        xkb_state_unref(state);
    if (keymap)
        xkb_keymap_unref(keymap);
    state = nullptr;
    keymap = nullptr;
}

void on_keymap(void*, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size)
{
    forget_keymap();
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && context && size > 0) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            keymap = xkb_keymap_new_from_buffer(context, static_cast<const char*>(text), size - 1,
                                                XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            munmap(text, size);
        }
        if (keymap)
            state = xkb_state_new(keymap);
    }
    close(fd);
}

void on_enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*)
{
}

void on_leave(void*, wl_keyboard*, std::uint32_t, wl_surface*)
{
}

// Evdev codes are the keymap's less 8.
void on_key(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t pressed)
{
    if (pressed != WL_KEYBOARD_KEY_STATE_PRESSED)
        return;
    const bool modifier = state ? modifier_sym(xkb_state_key_get_one_sym(state, key + 8))
                                : modifier_code(key);
    if (!modifier)
        hit = true;
}

void on_modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                  std::uint32_t locked, std::uint32_t group)
{
    if (state)
        xkb_state_update_mask(state, depressed, latched, locked, 0, 0, group);
}

void on_repeat(void*, wl_keyboard*, std::int32_t, std::int32_t)
{
}
const wl_keyboard_listener keyboard_listener{on_keymap, on_enter, on_leave, on_key, on_modifiers, on_repeat};

void capabilities(void*, wl_seat* s, std::uint32_t caps)
{
    const bool has = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (has && !keyboard) {
        keyboard = wl_seat_get_keyboard(s);
        wl_keyboard_add_listener(keyboard, &keyboard_listener, nullptr);
    } else if (!has && keyboard) {
        drop(keyboard, wl_keyboard_release);
    }
}

void name(void*, wl_seat*, const char*)
{
}
const wl_seat_listener seat_listener{capabilities, name};

} // namespace

void watch_keys()
{
    hit = false;
    if (!seat())
        return;
    context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    wl_seat_add_listener(seat(), &seat_listener, nullptr);
}

void drop_keys()
{
    drop(keyboard, wl_keyboard_release);
    forget_keymap();
    if (context)
        xkb_context_unref(context);
    context = nullptr;
}

bool key_hit()
{
    return hit;
}

} // namespace platform::wayland
