#pragma once
// sd-bus's header (libsystemd and libelogind install it under systemd/;
// basu's pkg-config names the folder its own copy is in), and a message
// reference that ends with its owner.

#if __has_include(<systemd/sd-bus.h>)
#include <systemd/sd-bus.h>
#else
#include <sd-bus.h>
#endif

#include <memory>

namespace tikloom {

struct SdBusMessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using SdBusMessage = std::unique_ptr<sd_bus_message, SdBusMessageUnref>;

} // namespace tikloom
