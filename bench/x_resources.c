/* Part of panel_wine_bench.sh: loads an X resource database into the display (the root window's
 * RESOURCE_MANAGER property), as a desktop session does at login (xrdb), or removes it.
 *   x_resources "NAME:\tVALUE\n..."   |   x_resources --remove
 * Without one, libX11's XGetDefault reads ~/.Xdefaults and ~/.Xdefaults-HOST again on every
 * call; Wine's X11 driver calls it whenever a font is selected into a DC. Built by the
 * benchmark with the host's compiler (it is no part of the product). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    if (strcmp(argv[1], "--remove") == 0) {
        XDeleteProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER);
    } else {
        XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8,
                        PropModeReplace, (const unsigned char*)argv[1], (int)strlen(argv[1]));
    }
    XCloseDisplay(d);
    return 0;
}
