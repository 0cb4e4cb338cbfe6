/* A native Wayland window for end-to-end tests that tells where it was
 * clicked: it asks to be fullscreen, fills itself with one colour and prints
 * "press X Y" (its own coordinates, which a fullscreen window shares with its
 * output) for every press of the left button, "focus" when it gets the
 * keyboard, then flushes. It prints "shown" once its first picture is up.
 *
 *   click_target APP_ID RRGGBB
 */
#define _GNU_SOURCE

#include "xdg-shell-client-protocol.h"

#include <errno.h>
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

struct Target {
    struct wl_display* display;
    struct wl_compositor* compositor;
    struct wl_shm* shm;
    struct xdg_wm_base* wm_base;
    struct wl_seat* seat;
    struct wl_pointer* pointer;
    struct wl_keyboard* keyboard;
    struct wl_surface* surface;
    struct xdg_surface* xdg_surface;
    struct xdg_toplevel* toplevel;
    struct wl_buffer* buffer;
    int width, height;
    int buffer_width, buffer_height;
    uint32_t color;
    double x, y;
    int shown;
};

static void wm_ping(void* data, struct xdg_wm_base* wm_base, uint32_t serial) {
    (void)data;
    xdg_wm_base_pong(wm_base, serial);
}
static const struct xdg_wm_base_listener wm_base_listener = {wm_ping};

static void pointer_enter(void* data, struct wl_pointer* p, uint32_t serial, struct wl_surface* s,
                          wl_fixed_t x, wl_fixed_t y) {
    struct Target* t = data;
    (void)p;
    (void)serial;
    (void)s;
    t->x = wl_fixed_to_double(x);
    t->y = wl_fixed_to_double(y);
}
static void pointer_leave(void* data, struct wl_pointer* p, uint32_t serial, struct wl_surface* s) {
    (void)data;
    (void)p;
    (void)serial;
    (void)s;
}
static void pointer_motion(void* data, struct wl_pointer* p, uint32_t time, wl_fixed_t x,
                           wl_fixed_t y) {
    struct Target* t = data;
    (void)p;
    (void)time;
    t->x = wl_fixed_to_double(x);
    t->y = wl_fixed_to_double(y);
}
static void pointer_button(void* data, struct wl_pointer* p, uint32_t serial, uint32_t time,
                           uint32_t button, uint32_t state) {
    struct Target* t = data;
    (void)p;
    (void)serial;
    (void)time;
    if (button == BTN_LEFT && state == WL_POINTER_BUTTON_STATE_PRESSED) {
        printf("press %d %d\n", (int)(t->x + 0.5), (int)(t->y + 0.5));
        fflush(stdout);
    }
}
static void pointer_axis(void* data, struct wl_pointer* p, uint32_t time, uint32_t axis,
                         wl_fixed_t value) {
    (void)data;
    (void)p;
    (void)time;
    (void)axis;
    (void)value;
}
static void pointer_frame(void* data, struct wl_pointer* p) {
    (void)data;
    (void)p;
}
static void pointer_axis_source(void* data, struct wl_pointer* p, uint32_t source) {
    (void)data;
    (void)p;
    (void)source;
}
static void pointer_axis_stop(void* data, struct wl_pointer* p, uint32_t time, uint32_t axis) {
    (void)data;
    (void)p;
    (void)time;
    (void)axis;
}
static void pointer_axis_discrete(void* data, struct wl_pointer* p, uint32_t axis,
                                  int32_t discrete) {
    (void)data;
    (void)p;
    (void)axis;
    (void)discrete;
}
static const struct wl_pointer_listener pointer_listener = {
    pointer_enter, pointer_leave,       pointer_motion,    pointer_button,        pointer_axis,
    pointer_frame, pointer_axis_source, pointer_axis_stop, pointer_axis_discrete, NULL};

static void keyboard_keymap(void* data, struct wl_keyboard* k, uint32_t format, int32_t fd,
                            uint32_t size) {
    (void)data;
    (void)k;
    (void)format;
    (void)size;
    close(fd);
}
static void keyboard_enter(void* data, struct wl_keyboard* k, uint32_t serial, struct wl_surface* s,
                           struct wl_array* keys) {
    (void)data;
    (void)k;
    (void)serial;
    (void)s;
    (void)keys;
    printf("focus\n");
    fflush(stdout);
}
static void keyboard_leave(void* data, struct wl_keyboard* k, uint32_t serial,
                           struct wl_surface* s) {
    (void)data;
    (void)k;
    (void)serial;
    (void)s;
}
static void keyboard_key(void* data, struct wl_keyboard* k, uint32_t serial, uint32_t time,
                         uint32_t key, uint32_t state) {
    (void)data;
    (void)k;
    (void)serial;
    (void)time;
    (void)key;
    (void)state;
}
static void keyboard_modifiers(void* data, struct wl_keyboard* k, uint32_t serial, uint32_t d,
                               uint32_t l, uint32_t lo, uint32_t g) {
    (void)data;
    (void)k;
    (void)serial;
    (void)d;
    (void)l;
    (void)lo;
    (void)g;
}
static void keyboard_repeat(void* data, struct wl_keyboard* k, int32_t rate, int32_t delay) {
    (void)data;
    (void)k;
    (void)rate;
    (void)delay;
}
static const struct wl_keyboard_listener keyboard_listener = {keyboard_keymap,    keyboard_enter,
                                                              keyboard_leave,     keyboard_key,
                                                              keyboard_modifiers, keyboard_repeat};

static void seat_capabilities(void* data, struct wl_seat* seat, uint32_t caps) {
    struct Target* t = data;
    if ((caps & WL_SEAT_CAPABILITY_POINTER) && t->pointer == NULL) {
        t->pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(t->pointer, &pointer_listener, t);
    }
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && t->keyboard == NULL) {
        t->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(t->keyboard, &keyboard_listener, t);
    }
}
static void seat_name(void* data, struct wl_seat* seat, const char* name) {
    (void)data;
    (void)seat;
    (void)name;
}
static const struct wl_seat_listener seat_listener = {seat_capabilities, seat_name};

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    struct Target* t = data;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        t->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        t->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
        t->wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
        xdg_wm_base_add_listener(t->wm_base, &wm_base_listener, t);
    } else if (strcmp(interface, wl_seat_interface.name) == 0 && t->seat == NULL) {
        t->seat = wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5);
        wl_seat_add_listener(t->seat, &seat_listener, t);
    }
}
static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

/* One buffer of the configured size, filled with the colour. */
static struct wl_buffer* make_buffer(struct Target* t, int width, int height) {
    const int stride = width * 4;
    const size_t size = (size_t)stride * (size_t)height;
    const int fd = memfd_create("click-target", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)size) != 0)
        return NULL;
    uint32_t* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return NULL;
    }
    for (size_t i = 0; i < size / 4; ++i)
        pixels[i] = 0xFF000000u | t->color;
    munmap(pixels, size);
    struct wl_shm_pool* pool = wl_shm_create_pool(t->shm, fd, (int32_t)size);
    struct wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

static void surface_configure(void* data, struct xdg_surface* xdg_surface, uint32_t serial) {
    struct Target* t = data;
    xdg_surface_ack_configure(xdg_surface, serial);
    const int width = t->width > 0 ? t->width : 640;
    const int height = t->height > 0 ? t->height : 480;
    if (t->buffer == NULL || width != t->buffer_width || height != t->buffer_height) {
        if (t->buffer != NULL)
            wl_buffer_destroy(t->buffer);
        t->buffer = make_buffer(t, width, height);
        t->buffer_width = width;
        t->buffer_height = height;
    }
    wl_surface_attach(t->surface, t->buffer, 0, 0);
    wl_surface_damage(t->surface, 0, 0, width, height);
    wl_surface_commit(t->surface);
    if (!t->shown) {
        t->shown = 1;
        printf("shown\n");
        fflush(stdout);
    }
}
static const struct xdg_surface_listener surface_listener = {surface_configure};

static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t width,
                               int32_t height, struct wl_array* states) {
    struct Target* t = data;
    (void)toplevel;
    (void)states;
    t->width = width;
    t->height = height;
}
static void toplevel_close(void* data, struct xdg_toplevel* toplevel) {
    (void)data;
    (void)toplevel;
    exit(0);
}
/* Bound at version 1: the later events are never sent. */
static const struct xdg_toplevel_listener toplevel_listener = {toplevel_configure, toplevel_close,
                                                               NULL, NULL};

int main(int argc, char** argv) {
    struct Target t = {0};
    if (argc != 3) {
        fprintf(stderr, "usage: click_target APP_ID RRGGBB\n");
        return 2;
    }
    t.color = (uint32_t)strtoul(argv[2], NULL, 16) & 0xFFFFFFu;
    t.display = wl_display_connect(NULL);
    if (t.display == NULL) {
        fprintf(stderr, "click_target: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(t.display);
    wl_registry_add_listener(registry, &registry_listener, &t);
    wl_display_roundtrip(t.display);
    if (t.compositor == NULL || t.shm == NULL || t.wm_base == NULL) {
        fprintf(stderr, "click_target: the compositor lacks a global this needs\n");
        return 1;
    }
    t.surface = wl_compositor_create_surface(t.compositor);
    t.xdg_surface = xdg_wm_base_get_xdg_surface(t.wm_base, t.surface);
    xdg_surface_add_listener(t.xdg_surface, &surface_listener, &t);
    t.toplevel = xdg_surface_get_toplevel(t.xdg_surface);
    xdg_toplevel_add_listener(t.toplevel, &toplevel_listener, &t);
    xdg_toplevel_set_app_id(t.toplevel, argv[1]);
    xdg_toplevel_set_title(t.toplevel, argv[1]);
    xdg_toplevel_set_fullscreen(t.toplevel, NULL);
    wl_surface_commit(t.surface);
    while (wl_display_dispatch(t.display) != -1) {
    }
    return 0;
}
