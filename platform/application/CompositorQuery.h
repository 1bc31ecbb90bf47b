#pragma once

#include "platform/window/CompositorRoom.h"

#include <optional>

// Asks the Wayland compositor Qt would connect to (WAYLAND_DISPLAY, else "wayland-0"), on a
// connection of its own before Qt starts, what room it gives windows: each output's current mode,
// scale and name, and the bounds it sets for a new window (xdg-shell's configure_bounds). For the
// bounds it makes a toplevel that is never given a buffer, so never shown, reads the compositor's
// first configure and destroys it. Empty when the compositor cannot be asked: none answers, or the
// connection is a socket handed over in WAYLAND_SOCKET, which only Qt may take.
namespace platform {

std::optional<CompositorAnswer> askCompositorForRoom();

} // namespace platform
