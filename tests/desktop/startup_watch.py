"""Watches the X display's root window for startup notification messages (_NET_STARTUP_INFO),
the way a desktop's launch feedback does."""
import ctypes
import time


class _ClientData(ctypes.Union):
    """The data of a client message: 20 bytes, aligned as the longs it can also hold."""
    _fields_ = [("b", ctypes.c_char * 20), ("l", ctypes.c_long * 5)]


class _XClientMessage(ctypes.Structure):
    """Xlib's XClientMessageEvent, padded to the size of an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", _ClientData), ("pad", ctypes.c_long * 12)]


class StartupMessages:
    """The startup notification messages sent to the root window since it was made, each as its
    text ("remove: ID=..."): a message longer than one X event comes in pieces of 20 bytes, the
    first of type _NET_STARTUP_INFO_BEGIN, and ends at its first zero byte."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x11 = x11
        self._display = x11.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("no X display to watch")
        self._begin = x11.XInternAtom(self._display, b"_NET_STARTUP_INFO_BEGIN", 0)
        self._more = x11.XInternAtom(self._display, b"_NET_STARTUP_INFO", 0)
        # Startup messages go to the root window with the property-change mask.
        x11.XSelectInput(self._display, x11.XDefaultRootWindow(self._display), 1 << 22)
        x11.XSync(self._display, 0)
        self._pieces = {}
        self.messages = []

    def read(self):
        """Takes in what has arrived; returns every message so far."""
        event = _XClientMessage()
        while self._x11.XPending(self._display):
            self._x11.XNextEvent(self._display, ctypes.byref(event))
            if event.type != 33 or event.format != 8 or event.message_type not in (self._begin, self._more):
                continue
            if event.message_type == self._begin:
                self._pieces[event.window] = b""
            elif event.window not in self._pieces:
                continue
            text = self._pieces[event.window] + ctypes.string_at(ctypes.addressof(event.data), 20)
            if b"\0" in text:
                self.messages.append(text.split(b"\0")[0].decode("utf-8", "replace"))
                del self._pieces[event.window]
            else:
                self._pieces[event.window] = text
        return self.messages

    def wait_for(self, predicate, timeout):
        """The first message for which predicate holds, or None when none came within timeout
        seconds."""
        deadline = time.monotonic() + timeout
        while True:
            for message in self.read():
                if predicate(message):
                    return message
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.05)
