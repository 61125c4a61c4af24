#ifndef WINDOWPLACEMENT_H
#define WINDOWPLACEMENT_H

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window goes on screen: wherever it is wanted, but never larger than
// the screen's free area and never with its frame (title bar, menus) off it.
namespace WindowPlacement {

// Each coordinate half the screen's extent minus half the window's extent,
// an extent being the size minus one and each half rounded toward zero.
QPoint centred(const QSize &screen, const QSize &window);

// The frame rectangle shrunk to fit the area and moved inside it.
QRect fitted(const QRect &frame, const QRect &area);

// Moves and resizes a top-level window so that its frame, placed at the
// wanted top-left, lies in the available geometry of the primary screen.
// Before a window manager has framed it, a title bar is allowed for.
void place(QWidget *window, const QPoint &wanted);

// Places a shown window once more when the window manager has framed it
// (its frame margins are known only then): centred in the free area, or
// kept where it is, with the whole frame inside that area either way.
enum class Framed { Centred, Kept };
void placeWhenFramed(QWidget *window, Framed how);

} // namespace WindowPlacement

#endif // WINDOWPLACEMENT_H
