/*
 * Sets the EWMH skip-taskbar state on an X11 window each time it is shown. While the window is
 * unmapped, it appends the atom to the window's own _NET_WM_STATE property. While the window is
 * mapped, it sends the window manager a client message asking for the state instead. Without an
 * X11 connection or the needed atoms it does nothing.
 */
#include "platform/taskbarskip.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name), nullptr);
    // A failed request gives XCB_ATOM_NONE, which apply() takes as a reason to stop.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

constexpr uint32_t kNetWmStateAdd = 1;
constexpr uint32_t kSourceApplication = 1;

} // namespace

TaskbarSkip::TaskbarSkip(QWidget *window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
    if (window_->isVisible())
        apply();
}

bool TaskbarSkip::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window maps.
    if (watched == window_ && event->type() == QEvent::Show)
        apply();
    // Returns the base result, so the show event continues on to the window.
    return QObject::eventFilter(watched, event);
}

void TaskbarSkip::apply()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window_->winId());

    // Unmapped, the state list is the window's own: Qt keeps atoms it does not manage.
    xcb_get_property_reply_t *current =
        xcb_get_property_reply(connection, xcb_get_property(connection, false, id, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    bool present = false;
    if (current && current->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(current));
        for (int i = 0; i < xcb_get_property_value_length(current) / 4; ++i)
            present = present || atoms[i] == skip;
    }
    free(current);
    if (!present)
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);

    // Mapped, only the window manager changes it, when asked.
    if (window_->isVisible()) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = state;
        // The EWMH layout is the action, then the first property, an empty second property (zero),
        // and the source indication.
        message.data.data32[0] = kNetWmStateAdd;
        message.data.data32[1] = skip;
        message.data.data32[3] = kSourceApplication;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }
    // Sends the queued requests now instead of waiting for Qt's next flush.
    xcb_flush(connection);
}
