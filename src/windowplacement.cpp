/*
 * Places top-level windows on the available area of the primary screen. place sizes and moves a
 * window so that its frame fits the area, and it estimates the margins when the window manager has
 * not framed the window yet. placeWhenFramed defers this until the window is exposed: a
 * FramedPlacer filters the native window's events, runs placeNow queued, and deletes itself once
 * real margins exist.
 */
#include "windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace WindowPlacement {

QPoint centred(const QSize &screen, const QSize &window)
{
    // Both halves round the same way; a screen 1920 wide and a window 801 wide give 959 - 400 =
    // 559.
    return QPoint((screen.width() - 1) / 2 - (window.width() - 1) / 2,
                  (screen.height() - 1) / 2 - (window.height() - 1) / 2);
}

QRect fitted(const QRect &frame, const QRect &area)
{
    const QSize size = frame.size().boundedTo(area.size());
    // The upper bound uses the size already clipped to the area, so it never falls below
    // area.left(); for an area 0..1000, a frame at 900 with width 300 lands at x 700.
    const int x = qBound(area.left(), frame.left(), area.left() + area.width() - size.width());
    const int y = qBound(area.top(), frame.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void place(QWidget *window, const QPoint &wanted)
{
    // Style sheets, fonts and pending layout changes (widgets hidden before
    // the first show) first, so that the minimum size is the one shown.
    window->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout *layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                   window->geometry().top() - window->frameGeometry().top(),
                   window->frameGeometry().right() - window->geometry().right(),
                   window->frameGeometry().bottom() - window->geometry().bottom());
    // Empty margins mean there is no frame yet, so the style's title bar height is taken as the
    // top margin, keeping room for it on the first placement.
    if (frame.isNull())
        frame.setTop(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the area to fit into is the window's own rectangle at wanted.
    const QRect area = screen ? screen->availableGeometry() : QRect(wanted, window->size());
    const QRect outer = fitted(QRect(wanted, window->size().grownBy(frame)), area);
    // The client size is the fitted frame minus the margins, but never below the minimum size,
    // which wins over the fit.
    window->resize(outer.size().shrunkBy(frame).expandedTo(window->minimumSize()));
    // A top-level window's position is that of its frame.
    window->move(outer.topLeft());
}

namespace {
QMargins frameMargins(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Waits on the window's native events: the first exposure comes after the
// window manager has reparented it into its frame.
class FramedPlacer : public QObject
{
public:
    FramedPlacer(QWidget *window, Framed how)
        : QObject(window)
        , window(window)
        , how(how)
    {
        setObjectName(QStringLiteral("framedPlacer"));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Move) {
            if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed())
                // After the window's own handling of the event.
                QMetaObject::invokeMethod(this, &FramedPlacer::placeNow, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

    void placeNow()
    {
        // done stops queued calls that were still pending after the placer finished.
        if (done || !window->isVisible())
            return;
        const bool framed = !frameMargins(window).isNull();
        // When the placement is not centred, the frame stays where it is and only the real margins
        // are applied.
        QPoint wanted = window->frameGeometry().topLeft();
        if (how == Framed::Centred) {
            const QScreen *screen = QGuiApplication::primaryScreen();
            if (screen)
                wanted = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->frameGeometry().size(),
                                             screen->availableGeometry())
                             .topLeft();
        }
        place(window, wanted);
        // Without a window manager the margins stay empty: the next move
        // (a manager starting late) tries again.
        if (framed) {
            done = true;
            deleteLater();
        }
    }

private:
    QWidget *window;
    Framed how;
    bool done = false;
};
} // namespace

void placeWhenFramed(QWidget *window, Framed how)
{
    // A placer left by an earlier call is found by its object name and deleted, so only one filter
    // acts on the window.
    delete window->findChild<QObject *>(QStringLiteral("framedPlacer"), Qt::FindDirectChildrenOnly);
    // winId makes the native window exist, so windowHandle is not null when the filter is
    // installed on it.
    window->winId();
    auto *placer = new FramedPlacer(window, how);
    window->windowHandle()->installEventFilter(placer);
    // A window that is already exposed gets no first Expose, so the placement is queued here.
    if (window->isVisible() && window->windowHandle()->isExposed())
        QMetaObject::invokeMethod(placer, &FramedPlacer::placeNow, Qt::QueuedConnection);
}

} // namespace WindowPlacement
