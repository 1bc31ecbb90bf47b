/*
 * Speaks Wayland just long enough to collect facts into a Query on the stack. The first round trip
 * delivers the globals, and globalAnnounced binds the ones needed; the second delivers the events
 * of the outputs; readBounds then waits for a configure. The listeners run on the calling thread,
 * inside wl_display_roundtrip, and write through the pointer they were registered with. At the end
 * each mode is turned to match its output's transform, and the protocol objects are destroyed
 * before the connection closes.
 */
#include "platform/application/CompositorQuery.h"

#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>

namespace platform {
namespace {

struct Output {
    wl_output *proxy = nullptr;
    std::uint32_t version = 0;
    CompositorOutput facts;
    // Applied only once the events are in, so geometry and mode may arrive in either order.
    std::int32_t transform = WL_OUTPUT_TRANSFORM_NORMAL;
};

struct Query {
    wl_compositor *compositor = nullptr;
    xdg_wm_base *windowManager = nullptr;
    std::list<Output> outputs; // the listeners hold their addresses
    QSize bounds;
    bool configured = false;
};

// The output's events. Only the current mode counts; the transform turns it.
void outputGeometry(void *data, wl_output *, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, const char *, const char *, std::int32_t transform)
{
    static_cast<Output *>(data)->transform = transform;
}

void outputMode(void *data, wl_output *, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<Output *>(data)->facts.mode = QSize(width, height);
}

// Empty, yet needed: libwayland aborts the program when an event meets a null handler.
void outputDone(void *, wl_output *) {}

void outputScale(void *data, wl_output *, std::int32_t factor)
{
    static_cast<Output *>(data)->facts.scale = std::max(1, factor);
}

void outputName(void *data, wl_output *, const char *name)
{
    static_cast<Output *>(data)->facts.name = QString::fromUtf8(name);
}

void outputDescription(void *, wl_output *, const char *) {}

const wl_output_listener outputListener{outputGeometry, outputMode, outputDone,
                                        outputScale,    outputName, outputDescription};

void ping(void *, xdg_wm_base *windowManager, std::uint32_t serial)
{
    xdg_wm_base_pong(windowManager, serial);
}

const xdg_wm_base_listener windowManagerListener{ping};

void surfaceConfigure(void *data, xdg_surface *, std::uint32_t)
{
    // The compositor sends this after the toplevel's own events, so the bounds are stored by now.
    // The serial needs no acknowledgement, as no commit follows.
    static_cast<Query *>(data)->configured = true;
}

const xdg_surface_listener surfaceListener{surfaceConfigure};

void toplevelConfigure(void *, xdg_toplevel *, std::int32_t, std::int32_t, wl_array *) {}

void toplevelClose(void *, xdg_toplevel *) {}

void toplevelBounds(void *data, xdg_toplevel *, std::int32_t width, std::int32_t height)
{
    // Zero by zero means the compositor does not know the bounds; the size then stays invalid, as
    // QSize starts.
    if (width > 0 && height > 0)
        static_cast<Query *>(data)->bounds = QSize(width, height);
}

void toplevelCapabilities(void *, xdg_toplevel *, wl_array *) {}

const xdg_toplevel_listener toplevelListener{toplevelConfigure, toplevelClose, toplevelBounds,
                                             toplevelCapabilities};

void globalAnnounced(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
                     std::uint32_t version)
{
    auto *query = static_cast<Query *>(data);
    if (std::strcmp(interface, wl_output_interface.name) == 0) {
        // Version 4 names the output as Qt names its screen.
        Output &output = query->outputs.emplace_back();
        // Binding above the announced version is a protocol error: 2 stays 2, and such an output
        // never sends its name.
        output.version = std::min<std::uint32_t>(version, 4);
        output.proxy = static_cast<wl_output *>(
            wl_registry_bind(registry, name, &wl_output_interface, output.version));
        wl_output_add_listener(output.proxy, &outputListener, &output);
    } else if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !query->compositor) {
        query->compositor = static_cast<wl_compositor *>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && version >= 4
               && !query->windowManager) {
        // The bounds came with version 4; an older window manager sends none.
        query->windowManager =
            static_cast<xdg_wm_base *>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 4));
        xdg_wm_base_add_listener(query->windowManager, &windowManagerListener, query);
    }
}

void globalRemoved(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener registryListener{globalAnnounced, globalRemoved};

// Makes a toplevel with no buffer and waits for the compositor's first configure, which carries
// the bounds; the toplevel is destroyed before anything could show it.
bool readBounds(wl_display *display, Query &query)
{
    wl_surface *surface = wl_compositor_create_surface(query.compositor);
    xdg_surface *shellSurface = xdg_wm_base_get_xdg_surface(query.windowManager, surface);
    xdg_surface_add_listener(shellSurface, &surfaceListener, &query);
    xdg_toplevel *toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, &query);
    // Committing without a buffer asks for the first configure; without it none would come and the
    // loop below would run out.
    wl_surface_commit(surface);
    bool answered = true;
    // The first configure answers the first commit; two round trips leave room for a compositor
    // that sends it a moment later.
    for (int trip = 0; trip < 2 && answered && !query.configured; ++trip)
        answered = wl_display_roundtrip(display) >= 0;
    // The role goes before its xdg_surface, and that before the wl_surface; another order is a
    // protocol error.
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(shellSurface);
    wl_surface_destroy(surface);
    return answered;
}

} // namespace

std::optional<CompositorAnswer> askCompositorForRoom()
{
    // wl_display_connect would take the socket and clear the variable, so Qt would no longer find
    // it.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt;
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    Query query;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &query);
    // The globals, then the outputs' first events.
    bool answered = wl_display_roundtrip(display) >= 0 && wl_display_roundtrip(display) >= 0;
    // Lacking either global is no failure: the outputs are still reported, with invalid bounds.
    if (answered && query.compositor && query.windowManager)
        answered = readBounds(display, query);
    CompositorAnswer answer;
    // Odd transforms are the turns by 90 and 270 degrees, flipped or not: with transform 1, a mode
    // of 1920x1080 is reported as 1080x1920.
    for (Output &output : query.outputs) {
        // Turned a quarter, the output's pixels run the other way.
        if (output.transform % 2 != 0)
            output.facts.mode.transpose();
        answer.outputs.append(output.facts);
        // The release request came with version 3; for an older output only the local proxy can
        // go.
        if (output.version >= WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release(output.proxy);
        else
            wl_output_destroy(output.proxy);
    }
    answer.bounds = query.bounds;
    if (query.windowManager)
        xdg_wm_base_destroy(query.windowManager);
    if (query.compositor)
        wl_compositor_destroy(query.compositor);
    wl_registry_destroy(registry);
    // Disconnecting does not flush, so this trip sends the destroy requests and waits until they
    // are handled.
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    // Tested only here, so a failed round trip still passes through the cleanup above.
    if (!answered)
        return std::nullopt;
    return answer;
}

} // namespace platform
