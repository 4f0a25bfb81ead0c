#pragma once

#include <cstdint>
#include <xcb/xcb.h>

namespace dlazko {

// The X atom of this name, made if the server has none; XCB_ATOM_NONE when
// the server does not answer.
std::uint32_t atomNamed(xcb_connection_t* connection, const char* name);

}  // namespace dlazko
