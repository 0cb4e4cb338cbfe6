/* exported init */
// The headless test session's shell answers Eval and takes screenshots for
// any caller: the tests drive input, read the panel and look at the screen
// through them. Never installed outside the tests.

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
