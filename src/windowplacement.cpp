#include "windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace WindowPlacement {

QPoint centred(const QSize &screen, const QSize &window)
{
    return QPoint((screen.width() - 1) / 2 - (window.width() - 1) / 2,
                  (screen.height() - 1) / 2 - (window.height() - 1) / 2);
}

QRect fitted(const QRect &frame, const QRect &area)
{
    const QSize size = frame.size().boundedTo(area.size());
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
    if (frame.isNull())
        frame.setTop(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(wanted, window->size());
    const QRect outer = fitted(QRect(wanted, window->size().grownBy(frame)), area);
    window->resize(outer.size().shrunkBy(frame).expandedTo(window->minimumSize()));
    // A top-level window's position is that of its frame.
    window->move(outer.topLeft());
}

} // namespace WindowPlacement
