// Linked into every executable of the sanitizer build only. The graphics driver is loaded at run
// time and unloaded when the window closes, so by the time LeakSanitizer looks at the end of the
// program, what the driver still held shows up as leaks of an unknown module that no suppression
// can name. Keeping every loaded library to the end lets LeakSanitizer see what they hold, and
// name them in a report.
extern "C" int dlclose(void*) { return 0; }
