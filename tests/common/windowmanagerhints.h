#ifndef WINDOWMANAGERHINTS_H
#define WINDOWMANAGERHINTS_H

#include <QStringList>
#include <QVector>

// What a window manager was told about a window, and what it allows, read
// through xprop; only meaningful under withwindowmanager.sh.
namespace WindowManagerHints {

// Whether the tests run with a window manager on the X11 platform.
bool managed();

// The atoms of the window's _NET_WM_ALLOWED_ACTIONS (set by the manager
// once it maps the window); empty while it has none.
QStringList allowedActions(quintptr window);

// The five numbers of the window's _MOTIF_WM_HINTS; empty while it has none.
QVector<quint32> motifHints(quintptr window);

// The window the manager holds active (the root's _NET_ACTIVE_WINDOW): the
// one its key bindings act on; 0 while there is none.
quintptr activeWindow();

// Asks the manager to activate the window, as a taskbar does.
bool activate(quintptr window);

} // namespace WindowManagerHints

#endif // WINDOWMANAGERHINTS_H
