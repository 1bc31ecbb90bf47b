// Linked into every program of the sanitizer build: libraries opened at run time stay loaded to
// the end of the process. LeakSanitizer checks for leaks at exit and names the library of each
// leaked block's allocating code only while that library is loaded; a graphics driver that Qt's
// Wayland plug-in opens and closes again would otherwise leave its blocks nameless, beyond the
// reach of a suppression by library name. Every library opened by dlopen now stays, and its
// leaks are told by name like any other's.

// The program's own dlclose comes first in the lookup of every library that calls it.
extern "C" int dlclose(void * /*handle*/) { return 0; }
