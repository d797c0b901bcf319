/*
 * Lets the main window's frame and its MDI viewport accept dragged local files, and opens each one
 * through the main window's OpenRecordFile. One TFileDrop, a child of the main window, filters the
 * drag and drop events of both widgets. DroppedFiles decides acceptance, so drags carrying no
 * existing local file pass on to normal handling. Opening is deferred to the event loop until
 * after the drop has finished.
 */
#include "uFileDrop.h"

#include "frmRecMgrMain.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

// Remote URLs, folders and paths that do not exist are left out; a drag of one file and one folder
// yields one name.
QStringList DroppedFiles(const QMimeData* aData) {
    QStringList files;
    if (!aData || !aData->hasUrls())
        return files;
    for (const QUrl& url : aData->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files << url.toLocalFile();
    return files;
}

TFileDrop::TFileDrop(TRecMgrMain& aMain) : QObject(&aMain), FMain(aMain) {}

bool TFileDrop::eventFilter(QObject* aWatched, QEvent* aEvent) {
    switch (aEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto* e = static_cast<QDragMoveEvent*>(aEvent);
        if (DroppedFiles(e->mimeData()).isEmpty())
            return false;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(aEvent);
        const QStringList files = DroppedFiles(e->mimeData());
        if (files.isEmpty())
            return false;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        // Opened once the drop is over: the source of the drag is not kept waiting by
        // a message about a file that cannot be opened.
        QTimer::singleShot(0, &FMain, [main = &FMain, files] {
            for (const QString& f : files)
                main->OpenRecordFile(f);
        });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(aWatched, aEvent);
}

TFileDrop* InstallFileDrop(TRecMgrMain& aMain) {
    auto* drop = new TFileDrop(aMain);
    // Drops go to the widget under the cursor, so both the frame and the MDI area's viewport need
    // the flag and the filter.
    for (QWidget* w : {static_cast<QWidget*>(&aMain), aMain.MdiArea()->viewport()}) {
        w->setAcceptDrops(true);
        w->installEventFilter(drop);
    }
    return drop;
}
