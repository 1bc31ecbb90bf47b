#pragma once

class QWidget;

// For start-up measurements only: when the environment variable PLATFORM_FIRST_FRAME_PROBE is
// set, the first time anything in the main window has been painted and flushed to the screen,
// the probe writes the monotonic clock ("first-frame <nanoseconds>") to standard error and ends
// the program. Otherwise it does nothing at all.
namespace platform {

void installFirstFrameProbe(QWidget &mainWindow);

} // namespace platform
