/* Part of panel_wine_bench.sh: starts a program and times, from the start, the moment its
 * top-level X window of a given title and size is mapped and the moment the window first shows
 * more than one colour (the first paint: an unpainted window is of one colour). Prints
 * "PID MAP_MS PAINT_MS START_S" and leaves the program running; START_S is the start on the
 * clock of Wine's +timestamp debug lines (CLOCK_MONOTONIC_RAW, seconds), so that a traced
 * run's lines can be placed on the same time line.
 *   x_window_watch TITLE_PREFIX WIDTH HEIGHT TIMEOUT_S PROGRAM [ARGS...]
 * Built by the benchmark with the host's compiler (it is no part of the product). */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC_RAW, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int Silent(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static int Titled(Display* d, Window w, const char* prefix) {
    XTextProperty name;
    if (!XGetWMName(d, w, &name) || !name.value) return 0;
    const int match = strncmp((const char*)name.value, prefix, strlen(prefix)) == 0;
    XFree(name.value);
    return match;
}

/* The viewable window of that title and size among the root's children and theirs. */
static Window Find(Display* d, Window root, const char* prefix, int w, int h, int depth) {
    Window r, parent, *children = NULL, found = 0;
    unsigned n = 0;
    if (!XQueryTree(d, root, &r, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width == w && a.height == h && Titled(d, children[i], prefix)) found = children[i];
        if (!found && depth > 0) found = Find(d, children[i], prefix, w, h, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

static int Painted(Display* d, Window win, int w, int h) {
    XImage* image = XGetImage(d, win, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int varied = 0;
    for (int y = 0; y < h && !varied; y += 3)
        for (int x = 0; x < w && !varied; x += 3)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: x_window_watch TITLE WIDTH HEIGHT TIMEOUT_S PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* prefix = argv[1];
    const int w = atoi(argv[2]), h = atoi(argv[3]);
    const double timeout = atof(argv[4]) * 1000.0;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    XSetErrorHandler(Silent);
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    double mapped = -1, painted = -1;
    Window win = 0;
    while (Now() - start < timeout && painted < 0) {
        if (!win) {
            win = Find(d, DefaultRootWindow(d), prefix, w, h, 1);
            if (win) mapped = Now() - start;
        }
        if (win && Painted(d, win, w, h)) painted = Now() - start;
        usleep(win ? 4000 : 2000);
    }
    printf("%d %.1f %.1f %.3f\n", (int)pid, mapped, painted, start / 1000.0);
    return mapped < 0 ? 1 : 0;
}
