"""Closing a top-level window as a window manager's close button does.

The smoke run has no window manager, so nothing draws a close button; the
program must still get the same request: a WM_DELETE_WINDOW client message,
which Qt turns into a close event.
"""

from Xlib import X, display
from Xlib.protocol import event


def _title(d, window):
    for atom in ("_NET_WM_NAME", "WM_NAME"):
        try:
            prop = window.get_full_property(d.intern_atom(atom), X.AnyPropertyType)
        except Exception:
            continue
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
    return ""


def close_window(title):
    """Sends WM_DELETE_WINDOW to each mapped top-level window titled `title`.

    Returns how many windows were asked to close."""
    d = display.Display()
    try:
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        asked = 0
        for window in d.screen().root.query_tree().children:
            attributes = window.get_attributes()
            if attributes.map_state != X.IsViewable or _title(d, window) != title:
                continue
            message = event.ClientMessage(window=window, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(message, event_mask=X.NoEventMask)
            asked += 1
        d.flush()
        return asked
    finally:
        d.close()
