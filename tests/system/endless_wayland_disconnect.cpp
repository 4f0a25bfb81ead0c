// Preloaded into the game, this stands in for a Wayland client library
// whose shutdown never ends (Qt 6.4's can deadlock there): closing the
// connection to the compositor blocks for good.
#include <unistd.h>

struct wl_display;

extern "C" void wl_display_disconnect(wl_display*)
{
    for (;;)
        pause();
}
