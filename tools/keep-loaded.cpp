// Preloaded into every program of the sanitized test run (test-sanitized.sh):
// dlclose() leaves the library loaded. LeakSanitizer looks for leaks at the
// exit, and a library unloaded before then has taken its globals and its name
// with it: a block that only those globals held is reported as a leak from
// "<unknown module>", which no suppression can name and nobody can trace
// (Mesa's DRI driver, which EGL loads and unloads for Qt's Wayland platform,
// leaves one such block). Kept loaded, a library's globals still hold its
// blocks, and the stack of a real leak names its library, ours as any other.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept
{
    return 0;
}
