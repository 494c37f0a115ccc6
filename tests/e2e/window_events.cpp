// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
//
// window_events: the top-level windows of the display as they map, unmap and go, one line an
// event, stamped with the wall clock (ms since the epoch, the clock `date +%s%N` reads) when the
// server's event arrives:
//   ready
//   1765739895123 map 0x400007 SPLASH Нумира
//   1765739898101 unmap 0x400007 SPLASH Нумира
//   1765739898102 destroy 0x400007 SPLASH Нумира
// The type is the first name in _NET_WM_WINDOW_TYPE without its prefix, "-" when there is none;
// the name is _NET_WM_NAME, "-" when there is none. A window's type and name are read when it
// maps and kept, so that a window already gone by the time its unmap is read is still named.
// "ready" comes once the root's substructure is watched: nothing mapped after it is missed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

struct Described {
    std::string type = "-";
    std::string name = "-";
};

long long nowMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// A window gone before its properties are read is no error here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// The property as bytes, or nothing when the window or the property is not there.
std::string property(Display* display, Window window, Atom name, Atom type, int* count = nullptr) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &actualFormat,
                           &items, &after, &data) != Success ||
        data == nullptr)
        return {};
    std::string bytes;
    if (actualFormat == 8)
        bytes.assign(reinterpret_cast<const char*>(data), items);
    else if (actualFormat == 32 && items > 0)  // atoms come as longs
        bytes.assign(reinterpret_cast<const char*>(data), sizeof(long));
    if (count)
        *count = static_cast<int>(items);
    XFree(data);
    return bytes;
}

Described describe(Display* display, Window window) {
    Described described;
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    int count = 0;
    const std::string type = property(display, window, typeAtom, XA_ATOM, &count);
    if (count > 0) {
        long first = 0;
        type.copy(reinterpret_cast<char*>(&first), sizeof first);
        if (char* atomName = XGetAtomName(display, static_cast<Atom>(first))) {
            std::string full = atomName;
            XFree(atomName);
            const std::string prefix = "_NET_WM_WINDOW_TYPE_";
            described.type = full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
        }
    }
    const std::string name = property(display, window, nameAtom, utf8);
    if (!name.empty())
        described.name = name;
    return described;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_events: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("ready\n");

    std::map<Window, Described> known;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        const long long at = nowMs();
        // A client's own copy of its unmap, sent to the root as the window manager's notice:
        // the server's event is the one that counts.
        if (event.xany.send_event)
            continue;
        const char* what = nullptr;
        Window window = None;
        switch (event.type) {
            case MapNotify:
                what = "map";
                window = event.xmap.window;
                known[window] = describe(display, window);
                break;
            case UnmapNotify:
                what = "unmap";
                window = event.xunmap.window;
                break;
            case DestroyNotify:
                what = "destroy";
                window = event.xdestroywindow.window;
                break;
            default:
                continue;
        }
        const auto found = known.find(window);
        // Never mapped (Qt's hidden helper windows): nothing a user saw.
        if (found == known.end())
            continue;
        std::printf("%lld %s 0x%lx %s %s\n", at, what, window, found->second.type.c_str(),
                    found->second.name.c_str());
        if (event.type == DestroyNotify)
            known.erase(found);
    }
}
