// SPDX-License-Identifier: GPL-3.0-or-later
#include "XDisplay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <xcb/xcb.h>

namespace quorvex::test {

namespace {

// Plays the user's keyboard and mouse through XTest and reads back the windows' order, owners,
// focus and frames. All of it runs on one X connection, opened on first use and separate from the
// one Qt uses. The server keeps no order between the two connections, so input functions first
// push out the program's own requests with syncProgram(), then send their events. All but
// sendKeys() end with settle(), which lets the program react before the caller checks anything.
Display* display()
{
    static Display* const opened = [] {
        Display* d = XOpenDisplay(nullptr);
        if (!d)
            throw std::runtime_error("no X display: the desktop tests need DISPLAY");
        return d;
    }();
    return opened;
}

// The short modifier names are matched in any case, but other names must be spelled as X spells
// them: "Down" is found, "down" throws. "alt+F4" therefore becomes Alt_L and F4.
KeySym keySym(const QString& name)
{
    static const std::pair<const char*, const char*> Modifiers[]
        = {{"ctrl", "Control_L"}, {"alt", "Alt_L"}, {"shift", "Shift_L"}};
    for (const auto& [alias, sym] : Modifiers)
        if (name.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return XStringToKeysym(sym);
    const KeySym sym = XStringToKeysym(name.toLatin1().constData());
    if (sym == NoSymbol)
        throw std::invalid_argument("unknown key name: " + name.toStdString());
    return sym;
}

// What the program still has to ask of the server (an activation Qt defers to the turn after
// a window is mapped, a raise waiting in the connection's buffer) reaches the server before
// what the display sends next, as it does for a user who acts once the window has settled.
void syncProgram()
{
    QCoreApplication::processEvents();
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        // Waiting for a reply forces a round trip: by then the server has handled every earlier
        // request on Qt's connection. The answer itself is not needed, but xcb leaves it to the
        // caller to free.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

// Sends a physical key, not a character: "a" and "A" share one key, so a capital needs Shift held
// around it.
void sendKey(KeySym sym, bool press)
{
    const KeyCode code = XKeysymToKeycode(display(), sym);
    if (code == 0)
        throw std::invalid_argument("the display has no key for a key name");
    XTestFakeKeyEvent(display(), code, press ? True : False, CurrentTime);
}

// Gives an empty result if the property is missing or has another type. The length is counted in
// 32-bit units, so at most 65536 x 4 = 262144 bytes are read from the server. Where a long has 8
// bytes, three 32-bit items fill 24 bytes here, not 12.
std::vector<unsigned char> property(Window window, const char* name, Atom type)
{
    const Atom atom = XInternAtom(display(), name, False);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display(), window, atom, 0, 1 << 16, False, type, &actualType, &format,
            &count, &after, &data)
            == Success
        && data) {
        // 32-bit items come as longs from Xlib.
        const std::size_t size = format == 32 ? count * sizeof(long) : count * (format / 8);
        bytes.assign(data, data + size);
        XFree(data);
    }
    return bytes;
}

// Meant for 32-bit properties, which Xlib hands over as longs; bytes left over that do not fill a
// whole long are dropped.
std::vector<long> longs(Window window, const char* name, Atom type)
{
    const std::vector<unsigned char> bytes = property(window, name, type);
    std::vector<long> values(bytes.size() / sizeof(long));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(long));
    return values;
}

Window xWindow(const QWidget* widget)
{
    return Window(widget->window()->winId());
}

} // namespace

void settle()
{
    // Returns once the server has processed everything sent on this connection, fake input
    // included. Only then is it worth letting Qt read its events.
    XSync(display(), False);
    // The program reads the X server on its own connection: give it a few turns.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(20);
    }
}

void sendKeys(const QString& chord)
{
    // All names are looked up before the first press, so an unknown one throws while no key is
    // held down.
    std::vector<KeySym> keys;
    for (const QString& part : chord.split(QLatin1Char('+')))
        keys.push_back(keySym(part));
    syncProgram();
    for (KeySym key : keys)
        sendKey(key, true);
    // Released in reverse order, so that a modifier outlasts its key: "alt+Down" goes Alt down,
    // Down down, Down up, Alt up.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        sendKey(*key, false);
    // Nothing after this waits for the server, so without the flush the events could stay in the
    // connection's buffer.
    XFlush(display());
}

void pressKeys(const QString& chord)
{
    sendKeys(chord);
    settle();
}

void typeText(const QString& text)
{
    syncProgram();
    for (const QChar c : text) {
        // X names the blank "space", while a letter or digit is its own name. Other signs have
        // names too, so a full stop passed as "." would throw.
        const QString name = c == QLatin1Char(' ') ? QStringLiteral("space") : QString(c);
        const bool upper = c.isUpper();
        if (upper)
            sendKey(keySym(QStringLiteral("shift")), true);
        sendKey(keySym(name.toLower()), true);
        sendKey(keySym(name.toLower()), false);
        if (upper)
            sendKey(keySym(QStringLiteral("shift")), false);
    }
    settle();
}

void clickAt(const QPoint& global)
{
    // Qt works in device-independent pixels; the display in physical ones.
    const qreal scale = qGuiApp->devicePixelRatio();
    syncProgram();
    // The pointer moves first because a button event carries no position. At a scale of 1.5 the
    // point (100, 40) becomes (150, 60); screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(
        display(), -1, int(global.x() * scale), int(global.y() * scale), CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    settle();
}

void clickOn(const QWidget* widget)
{
    clickAt(widget->mapToGlobal(widget->rect().center()));
}

void clickUncovered(const QWidget* widget)
{
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Tries points 8 pixels apart, row by row, starting 4 pixels inside the corner, and clicks the
    // first free one. Other windows count with their frames, so a title bar covers too.
    for (int y = area.top() + 4; y < area.bottom(); y += 8)
        for (int x = area.left() + 4; x < area.right(); x += 8) {
            bool covered = false;
            for (const QWidget* other : QApplication::topLevelWidgets())
                if (other != widget->window() && other->isVisible()
                    && other->frameGeometry().contains(x, y))
                    covered = true;
            if (!covered) {
                clickAt({x, y});
                return;
            }
        }
    throw std::runtime_error("the widget is covered everywhere");
}

std::vector<unsigned long> stackingOrder()
{
    const std::vector<long> windows
        = longs(DefaultRootWindow(display()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return {windows.begin(), windows.end()};
}

// Positions count from the bottom, so with main window, form and lookup at 0, 1 and 2 the lookup
// is above the form. A window missing from the list gets -1 and makes the result false, whichever
// of the two it is.
bool isAbove(const QWidget* upper, const QWidget* lower)
{
    const std::vector<unsigned long> order = stackingOrder();
    const auto position = [&](const QWidget* widget) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == xWindow(widget))
                return int(i);
        return -1;
    };
    const int up = position(upper);
    const int down = position(lower);
    return up >= 0 && down >= 0 && up > down;
}

unsigned long transientFor(const QWidget* window)
{
    Window owner = 0;
    return XGetTransientForHint(display(), xWindow(window), &owner) ? owner : 0;
}

unsigned long focusWindow()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display(), &focus, &revert);
    return focus;
}

bool hasXFocus(const QWidget* window)
{
    // The focus may rest on a child of the client window (Qt's focus proxy).
    Window focus = focusWindow();
    const Window client = xWindow(window);
    // Climbs from the focused window through its parents until it meets the client window. The
    // values 0 and PointerRoot stand for no particular window, so there is nothing to climb from.
    while (focus && focus != PointerRoot) {
        if (focus == client)
            return true;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display(), focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        // A child of the root is the outermost window, usually the window manager's frame, so the
        // focus lies in some other window.
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}

QRect frameOnScreen(const QWidget* window)
{
    const Window client = xWindow(window);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display(), client, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // Under a window manager the client usually sits inside a frame window, so its own x and y are
    // relative to that; this gives its place on the screen.
    XTranslateCoordinates(display(), client, DefaultRootWindow(display()), 0, 0, &x, &y, &child);
    const std::vector<long> extents = longs(client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // The extents come as left, right, top, bottom. A 400 x 300 client at (105, 130) with extents
    // 5, 5, 30, 5 gives a frame of 410 x 335 at (100, 100). Without four values the client area
    // alone is returned.
    const long left = extents.size() == 4 ? extents[0] : 0;
    const long right = extents.size() == 4 ? extents[1] : 0;
    const long top = extents.size() == 4 ? extents[2] : 0;
    const long bottom = extents.size() == 4 ? extents[3] : 0;
    return QRect(int(x - left), int(y - top), int(attributes.width + left + right),
        int(attributes.height + top + bottom));
}

// In physical pixels like frameOnScreen(), so the two can be compared at any scale.
QRect screenRect()
{
    return QRect(0, 0, DisplayWidth(display(), DefaultScreen(display())),
        DisplayHeight(display(), DefaultScreen(display())));
}

} // namespace quorvex::test
