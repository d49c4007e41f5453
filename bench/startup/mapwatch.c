/* mapwatch: starts a program and prints, in milliseconds, how long it took
 * until its first top-level window was mapped on the X display; then ends
 * the program. Event-driven (the root window's structure events), so the
 * figure has no polling step in it.
 *   mapwatch [--painted] <program> [arguments...]
 * With --painted a second figure follows on the same line: the time of the
 * last drawing into that window (X damage events) before 300 ms pass
 * without any, that is, when its first picture was complete.
 * Exit status 0 with the figures on standard output; 1 when the display
 * cannot be opened, the program cannot start, or it ends without a window. */

#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char* argv[]) {
    const int painted = argc > 1 && strcmp(argv[1], "--painted") == 0;
    if (painted) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: mapwatch [--painted] <program> [arguments...]\n");
        return 1;
    }
    /* A display server just started may refuse a connection or two. */
    Display* dpy = NULL;
    for (int tries = 0; !dpy && tries < 100; ++tries) {
        dpy = XOpenDisplay(NULL);
        if (!dpy) usleep(50000);
    }
    if (!dpy) {
        fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (painted && !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        fprintf(stderr, "mapwatch: the display has no damage extension\n");
        return 1;
    }
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = nowMs();
    pid_t child = fork();
    if (child < 0) {
        perror("mapwatch: fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[1], argv + 1);
        perror("mapwatch: exec");
        _exit(127);
    }

    int found = 0;
    double elapsed = 0;
    const int fd = ConnectionNumber(dpy);
    /* Two minutes at the most: a program that shows nothing is a failure. */
    while (!found && nowMs() - start < 120000) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            /* Pop-ups and tooltips bypass the window manager; a main
             * window does not. */
            if (ev.type == MapNotify && !ev.xmap.override_redirect) {
                elapsed = nowMs() - start;
                found = 1;
                if (painted) {
                    XDamageCreate(dpy, ev.xmap.window, XDamageReportRawRectangles);
                    XSync(dpy, False);
                }
                break;
            }
        }
        if (found) break;
        if (waitpid(child, NULL, WNOHANG) == child) {
            fprintf(stderr, "mapwatch: %s ended without a window\n", argv[1]);
            return 1;
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 50);
    }
    /* Drawing may have begun before the damage watch did: the picture is
     * complete at the last drawing seen, or at the map if none is. */
    double drawn = elapsed;
    for (double quietSince = nowMs(); found && painted && nowMs() - quietSince < 300;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == damageEvent + XDamageNotify) {
                quietSince = nowMs();
                drawn = quietSince - start;
            }
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 10);
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(dpy);
    if (!found) {
        fprintf(stderr, "mapwatch: %s showed no window\n", argv[1]);
        return 1;
    }
    if (painted)
        printf("%.1f %.1f\n", elapsed, drawn);
    else
        printf("%.1f\n", elapsed);
    return 0;
}
