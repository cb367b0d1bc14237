/*
 * Lets a path box take a file dropped onto it. The filter is parented to the box, so it is deleted
 * with the box. It accepts a drag only when the drag's first URL is a local file. On a drop it
 * replaces the box's text with that file's path, which fires the box's textChanged. Other events,
 * and drags without such a file, go on to the box untouched.
 */
#include "ui/file_drop.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace didirade {

namespace {

// The first local file of a drop, or nothing.
QString droppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    return urls.isEmpty() || !urls.first().isLocalFile() ? QString() : urls.first().toLocalFile();
}

} // namespace

FileDropFilter::FileDropFilter(QLineEdit *box)
    : QObject(box)
    , m_box(box)
{
    box->setAcceptDrops(true);
    box->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this one cast serves both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = droppedFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        // The whole box takes the name, as a browse button would give it.
        m_box->setText(QDir::toNativeSeparators(file));
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

} // namespace didirade
