// Loaded only into the private GNOME Shell the desktop tests start: it opens the shell's Eval
// method, through which the tests read where the compositor put each window, the work area, the
// stacking order and the launches still under way.
/* exported init */
class Extension {
    enable() {
        global.context.unsafe_mode = true;
    }

    disable() {
        global.context.unsafe_mode = false;
    }
}

function init() {
    return new Extension();
}
