#include "filedelegate.h"

#include "iconcache.h"
#include "itemroles.h"
#include "storebase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
const QColor captionColor(QStringLiteral("#FFFFFF"));
const QColor bandColor(QStringLiteral("#E9E9E9"));
const QColor outlineColor(QStringLiteral("#F7921E"));
const int thumbnailWidth = 145;
const int thumbnailHeight = 82;
const int removeBoxSize = 20;
// Room kept free after every row text, so that neighbours never touch.
const int columnGap = 6;
// The selected-files bar: its text's top, below the bar's top edge.
const int barTextTop = 3;

// A place in an item, laid out left to right, mirrored in a right-to-left
// view as Qt mirrors its own item views.
QRect placed(const QStyleOptionViewItem &option, const QRect &rect)
{
    return QStyle::visualRect(option.direction, option.rect, rect);
}

// The remove box of a selected-files bar, edges included.
QRect removeBox(const QStyleOptionViewItem &option)
{
    return placed(option, QRect(option.rect.x(), option.rect.y(), removeBoxSize, removeBoxSize));
}

// A file-type icon set on the plain picture background of an "Other" tile.
QPixmap onBackground(const QPixmap &thumbnail)
{
    const QIcon icon(QStringLiteral(":/res/plain_image.png"));
    const QList<QSize> sizes = icon.availableSizes();
    // Without the picture there is nothing to set the icon on.
    if (sizes.isEmpty())
        return thumbnail;
    QPixmap background = icon.pixmap(sizes.last());
    QPixmap front = thumbnail;
    // Placed by pixel sizes.
    background.setDevicePixelRatio(1);
    front.setDevicePixelRatio(1);
    QImage image(background.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, background);
    painter.drawPixmap(background.width() / 2 - front.width() / 2,
                       background.height() / 2 - front.height() / 2, front);
    painter.end();
    return QPixmap::fromImage(image);
}
} // namespace

FileDelegate::FileDelegate(int mode)
    : QAbstractItemDelegate(nullptr)
    , mode(mode)
{
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    textOption.setWrapMode(QTextOption::WordWrap);
}

void FileDelegate::setCategory(int category)
{
    rowsCategory = category;
}

QString FileDelegate::validityBulletPath(int validity)
{
    switch (validity) {
    case 1:
        return QStringLiteral(":/res/bullet_ball_green.png");
    case 2:
        return QStringLiteral(":/res/bullet_ball_red.png");
    default:
        return QStringLiteral(":/res/bullet_ball_yellow.png");
    }
}

QSize FileDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    switch (mode) {
    case RowsMode:
        return QSize(1000, 30);
    case SelectedMode:
        // Taller than 20 where the list's font needs it, so descenders show.
        return QSize(400, qMax(20, QFontMetrics(option.font).height() + barTextTop + 1));
    default:
        return QSize(100, 100);
    }
}

void FileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    if (mode == SelectedMode)
        paintSelected(painter, option, index);
    else
        paintFile(painter, option, index);
}

bool FileDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::KeyPress) {
        // Space on the current item is a press on its box; every other key
        // is the view's (moving, Return, search).
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        if (!key->isAutoRepeat())
            toggle(model, index);
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return true;
    if (mode == SelectedMode) {
        const QPoint at = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        if (removeBox(option).contains(at))
            emit removeSelectedItem(index.data(Qt::DisplayRole).toString());
        return true;
    }
    toggle(model, index);
    return true;
}

void FileDelegate::toggle(QAbstractItemModel *model, const QModelIndex &index)
{
    if (mode == SelectedMode) {
        emit removeSelectedItem(index.data(Qt::DisplayRole).toString());
        return;
    }
    const QString path = index.data(FilePathRole).toString();
    // The empty cells of the last tiles row are items too; they hold no file.
    if (path.isEmpty())
        return;
    const bool checked = !index.data(Qt::UserRole).toBool();
    if (model)
        model->setData(index, checked, Qt::UserRole);
    emit checkedItem(path, index.data(FileTypeRole).toString(), checked);
}

bool FileDelegate::hasFocusMark(const QStyleOptionViewItem &option)
{
    if (!(option.state & QStyle::State_HasFocus))
        return false;
    // The current item of a view the user has left is not marked.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    return !view || view->hasFocus() || view->viewport()->hasFocus();
}

void FileDelegate::focusMark(QPainter *painter, const QRect &rect) const
{
    // White under black dashes, seen on the white caption, the grey band
    // and the pictures alike.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::white, 1));
    painter->drawRect(rect);
    QPen dashes(Qt::black, 1, Qt::DashLine);
    dashes.setDashPattern({2, 2});
    painter->setPen(dashes);
    painter->drawRect(rect);
    painter->restore();
}

void FileDelegate::paintSelected(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QRect &rect = option.rect;
    const QString name = QFileInfo(index.data(Qt::DisplayRole).toString()).fileName();
    const int x = rect.x();
    const int y = rect.y();
    fill(painter, placed(option, QRect(x, y, rect.width(), qMax(20, rect.height()))), bandColor);
    outline(painter, placed(option, QRect(x, y, rect.width() - 1, rect.height() - 1)), outlineColor, 1);
    painter->setPen(pen(Qt::black, 1));

    QStyleOptionButton button;
    button.text = QStringLiteral("X");
    button.rect = removeBox(option);
    button.direction = option.direction;
    QStyle *style = QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, nullptr);
    style->drawControl(QStyle::CE_PushButtonLabel, &button, painter, nullptr);

    const int left = removeBoxSize + 5;
    text(painter, placed(option, QRect(x + left, y + barTextTop, rect.width() - left - columnGap,
                                       qMax(rect.height() - barTextTop, painter->fontMetrics().height()))),
         name, option.direction);
    if (hasFocusMark(option))
        focusMark(painter, QRect(x + 2, y + 2, rect.width() - 5, rect.height() - 5));
}

void FileDelegate::paintFile(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect &rect = option.rect;
    const QString path = index.data(FilePathRole).toString();
    // Inside the ticked outline, so that both show.
    const bool marked = hasFocusMark(option);
    const QRect markRect = mode == TilesMode ? rect.adjusted(4, 4, -5, -5) : rect.adjusted(2, 2, -3, -3);
    if (path.isEmpty()) {
        // An empty cell can be the current one too: the user sees where it is.
        if (marked)
            focusMark(painter, markRect);
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    QPixmap thumbnail = index.data(ThumbnailRole).value<QPixmap>();
    const QString type = index.data(FileTypeRole).toString();
    const int validity = index.data(ValidityRole).toInt();
    const bool ticked = index.data(Qt::UserRole).toBool();

    if (mode == TilesMode) {
        if (type == QLatin1String("Other"))
            thumbnail = onBackground(thumbnail);
        if (!thumbnail.isNull()) {
            const QPixmap scaled = thumbnail.scaled(thumbnailWidth, thumbnailHeight, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation);
            painter->drawPixmap(placed(option, QRect(x + 8 + (thumbnailWidth - scaled.width()) / 2, y + 8,
                                                     scaled.width(), scaled.height())),
                                scaled);
        }
        fill(painter, placed(option, QRect(x + 8, y + 91, w - 15, 30)), captionColor);
        const QPixmap bullet = IconCache::instance()->pixmapFromResource(validityBulletPath(validity));
        const qreal ratio = bullet.devicePixelRatio();
        painter->drawPixmap(
            placed(option, QRect(x + 8, y + 90, int(bullet.width() / ratio), int(bullet.height() / ratio))), bullet);
    } else {
        fill(painter, QRect(x, y, w, 30), captionColor);
    }

    const QPixmap tick(ticked ? QStringLiteral(":/res/checked.png") : QStringLiteral(":/res/unchecked.png"));
    if (ticked) {
        if (mode == TilesMode) {
            outline(painter, placed(option, QRect(x + 1, y + 1, w - 2, h - 2)), outlineColor, 2);
        } else {
            fill(painter, QRect(x, y, w, 30), bandColor);
            outline(painter, placed(option, QRect(x, y, w - 1, h - 1)), outlineColor, 1);
        }
    }
    // At its pixel size, whatever its device pixel ratio.
    if (mode == TilesMode)
        painter->drawPixmap(placed(option, QRect(x + 150 - tick.width(), y + 93, tick.width(), tick.height())), tick);
    else
        painter->drawPixmap(placed(option, QRect(x + 10, y + 3, tick.width(), tick.height())), tick);

    painter->setFont(font);
    painter->setPen(pen(Qt::black, 1));
    if (mode == TilesMode)
        // Up to the tick box.
        text(painter, placed(option, QRect(x + 38, y + 100, 150 - tick.width() - 38 - columnGap, h - 16)), type,
             option.direction);
    else
        paintRowTexts(painter, option, index, path);
    if (marked)
        focusMark(painter, markRect);
}

void FileDelegate::paintRowTexts(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                 const QString &path) const
{
    const QRect &rect = option.rect;
    const int x = rect.x();
    const int top = rect.y() + 7;
    // Tall enough for the font's descenders, so that "_" and "g" are not cut.
    const int height = qMax(rect.height() - 16, QFontMetrics(font).height() + 1);
    auto column = [&](int left, int width, const QString &value) {
        text(painter, placed(option, QRect(x + left, top, width - columnGap, height)), value, option.direction);
    };
    // The size column is wide enough for "1024.0M" and more.
    column(50, 180, QFileInfo(path).fileName());
    column(230, 70, index.data(SizeRole).toString());
    switch (rowsCategory) {
    case AllCategory:
        column(300, 150, index.data(DateRole).toString());
        column(450, 550, StoreBase().shownFolder(path));
        break;
    case PhotoCategory:
        column(300, 85, index.data(DimensionsRole).toString());
        column(385, 130, index.data(CameraRole).toString());
        column(515, 135, index.data(LocationRole).toString());
        column(650, 350, StoreBase().shownFolder(path));
        break;
    case VideoCategory:
        column(300, 150, index.data(DateRole).toString());
        column(450, 100, index.data(DimensionsRole).toString());
        column(650, 350, StoreBase().shownFolder(path));
        break;
    default:
        break;
    }
}

QPen FileDelegate::pen(const QColor &color, int width) const
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void FileDelegate::fill(QPainter *painter, const QRect &rect, const QColor &color) const
{
    QPainterPath path;
    path.addRect(rect);
    painter->fillPath(path, QBrush(color));
}

void FileDelegate::outline(QPainter *painter, const QRect &rect, const QColor &color, int width) const
{
    painter->setPen(pen(color, width));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.x(), rect.y(), rect.width(), rect.height());
}

void FileDelegate::text(QPainter *painter, const QRect &rect, const QString &value,
                        Qt::LayoutDirection direction) const
{
    if (rect.width() <= 0)
        return;
    QTextOption option = textOption;
    option.setWrapMode(QTextOption::NoWrap);
    // Every text here is data (a name, a path, a size, a date, a camera):
    // left to right with its "…" at its right end, set at the right of its
    // box in a right-to-left view.
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight | Qt::AlignAbsolute
                                                     : Qt::AlignLeft | Qt::AlignAbsolute);
    const QString shown = painter->fontMetrics().elidedText(value, Qt::ElideRight, rect.width());
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->drawText(QRectF(rect), shown, option);
    painter->restore();
}
