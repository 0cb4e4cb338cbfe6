#pragma once
// sd-bus's header: libsystemd and libelogind install it under systemd/;
// basu's pkg-config names the folder its own copy is in.

#if __has_include(<systemd/sd-bus.h>)
#include <systemd/sd-bus.h>
#else
#include <sd-bus.h>
#endif
