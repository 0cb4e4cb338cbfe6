/*
 * Looks an atom up by name with a blocking round trip to the server, creating the atom if the
 * server lacks it.
 */
#include "clock/platform/window/named_atom.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace tikloom {

uint32_t NamedAtom(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // The reply is allocated by xcb, so the caller must free it.
    std::free(reply);
    return atom;
}

} // namespace tikloom
