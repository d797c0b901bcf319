/*
 * Opens record files as documents of the program and wires the file, print, copy, history, merge
 * and acquisition commands into the main window. OpenRecordDocument reuses the document that
 * already holds a file. Otherwise it screens the file with RecordFileProblem, builds a TRecDocMgr
 * and loads its file info. On any failure it logs, shows a message and keeps no document. A new
 * document is made active and shown in the first view kind the window can show. FileSave writes
 * through CopyRecordFile, which copies to a ".part" file first and replaces the target only after
 * that copy succeeds.
 */
#include "uDocOpen.h"

#include "comm/frmHisData.h"
#include "comm/uZybDevice.h"
#include "devices/frmComSet.h"
#include "devices/uDevTree.h"
#include "docs/uRecDocMgr.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecTypes.h"
#include "tools/frmMergeFile.h"
#include "uRecView.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The view windows a document is shown in first, in order of preference: the trend
// view, and while the program has none, the data list.
TDocView* ShowFirstView(TRecMgrMain& aMain, TRecDocMgr* aDoc) {
    // Trend, then grid, then polar: the first kind for which ShowView returns a view wins, and
    // nullptr means none of the three could be shown.
    for (TChildViewKind k : {cvkTrend, cvkGrid, cvkPolar})
        if (TDocView* v = aMain.ShowView(aDoc, k))
            return v;
    return nullptr;
}

// Prefers an open trend view, then whatever GetView gives for the trend kind, then any open grid,
// polar or channel-bar view; without a view in a frame, the document can only be made active.
void BringForward(TRecMgrMain& aMain, TRecDocMgr* aDoc) {
    TDocView* v = aDoc->View(cvkTrend);
    if (!v)
        v = aDoc->GetView(cvkTrend);
    if (!v)
        for (TChildViewKind k : {cvkGrid, cvkPolar, cvkChBar})
            if ((v = aDoc->View(k)))
                break;
    auto* view = dynamic_cast<TChildView*>(v);
    if (!view || !view->Frame()) {
        aMain.SetActiveDoc(aDoc);
        return;
    }
    // showNormal restores a minimized frame, which a plain show would leave minimized.
    if (view->Frame()->isMinimized())
        view->Frame()->showNormal();
    else
        view->Frame()->show();
    aMain.MdiArea()->setActiveSubWindow(view->Frame());
}

// Null when no sub-window is active or its widget is not a TChildView, so print, preview and copy
// then do nothing.
TChildView* ActiveChildView(const TRecMgrMain& aMain) {
    QMdiSubWindow* sub = aMain.MdiArea()->activeSubWindow();
    return sub ? qobject_cast<TChildView*>(sub->widget()) : nullptr;
}

TZybDevice* CurrentZyb(const TRecMgrMain& aMain) {
    return dynamic_cast<TZybDevice*>(aMain.CurrentDevice());
}

// Acts only when the current device is a TZybDevice with a live document (RealDoc); otherwise the
// command does nothing.
void FileNew(TRecMgrMain& aMain) {
    TZybDevice* dev = CurrentZyb(aMain);
    if (!dev || !dev->RealDoc())
        return;
    aMain.SetActiveDoc(dev->RealDoc());
    aMain.ShowView(dev->RealDoc(), cvkTrend);
}

// The device must allow saving; an empty name from the dialog means it was cancelled.
void FileSave(TRecMgrMain& aMain) {
    TZybDevice* dev = CurrentZyb(aMain);
    if (!dev || !dev->RealDoc() || !dev->CanSave())
        return;
    const QString name = aMain.SaveFileDialog(
        QCoreApplication::translate("TRecMgrMain", "Record files (*.NHD)|*.NHD"));
    if (name.isEmpty())
        return;
    try {
        // CopyRecordFile may change the extension to ".NHD"; the name it returns is not used here.
        CopyRecordFile(dev->RealDoc()->Data()->FileName(), name);
    } catch (const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        WriteAppLog(0x0014, QStringLiteral("TRecMgrMain"), lkError, reason);
        AppMessageBox(QCoreApplication::translate("TRecMgrMain", "Cannot save the file %1:\n%2")
                          .arg(name, reason),
                      mbOK | mbIconError);
        return;
    }
    // Marked saved only after the copy succeeded, so a failed save leaves the device unsaved.
    dev->SetSaved(true);
}

// The history window on the recorder of single-device mode, unless it is acquiring.
void FileHis(TRecMgrMain& aMain) {
    TZybDevice* dev = CurrentZyb(aMain);
    if (!dev || dev->Active())
        return;
    auto* dlg = new THisData(&aMain);
    dlg->SetDevice(dev);
    aMain.ShowModalDialog(dlg);
}

// A file cut short (a copy broken off, a recorder switched off while writing) opens
// with the rows it holds; the user hears once that the rest is missing.
void ReportShortFile(const TRecFile& aFile) {
    // Example: a header naming 3600 rows in a file holding 1200 gives "holds 1200 of the 3600
    // rows"; when the header names no more rows than the file holds, nothing is said.
    const int64_t named = aFile.HeaderRowCount();
    const int held = aFile.RowCount();
    if (named <= held)
        return;
    AppMessageBox(QCoreApplication::translate(
                      "TRecMgrMain", "The file %1 holds %2 of the %3 rows its header names; "
                                     "opened what is there.")
                      .arg(QDir::toNativeSeparators(aFile.FileName()))
                      .arg(held)
                      .arg(named),
                  mbOK | mbIconWarning);
}

} // namespace

// Only the file system is asked: existence, being a regular file, and size. Any size from 1 to
// kRecMinFileSize-1 bytes is too short for the headers. An empty result does not prove the
// contents valid; the headers are still read when the document is built.
QString RecordFileProblem(const QString& aFileName) {
    const QFileInfo info(aFileName);
    if (!info.exists())
        return QCoreApplication::translate("TRecMgrMain", "The file does not exist.");
    if (!info.isFile())
        return QCoreApplication::translate("TRecMgrMain", "It is not a file.");
    const qint64 size = info.size();
    // An empty file is a recording that never began: there is nothing to show.
    if (size == 0)
        return QCoreApplication::translate("TRecMgrMain", "The file holds no recording.");
    if (size < kRecMinFileSize)
        return QCoreApplication::translate(
            "TRecMgrMain", "It is not a record file: it is shorter than the record file headers.");
    return QString();
}

TOpenResult OpenRecordDocument(const QString& aFileName) {
    TRecMgrMain* main = MainForm();
    // An open document is brought forward and returned with the flag true, and no second document
    // is made. Without a main window, documents are still opened but nothing is shown.
    if (TRecDocMgr* open = FindDocument(aFileName)) {
        if (main)
            BringForward(*main, open);
        return TOpenResult{open, true};
    }
    std::unique_ptr<TRecDocMgr> doc;
    QString reason = RecordFileProblem(aFileName);
    if (reason.isEmpty()) {
        try {
            doc = std::make_unique<TRecDocMgr>(aFileName);
            // A file whose headers yield no columns is refused like an empty one.
            doc->Data()->LoadFileInfo(true);
            if (doc->Data()->ColCount() <= 0) {
                reason = QCoreApplication::translate("TRecMgrMain", "The file holds no recording.");
                doc.reset();
            }
        } catch (const std::exception& e) {
            reason = QString::fromUtf8(e.what());
            // Leaves no half-made document in the list.
            doc.reset();
        }
    }
    // All failure paths meet here: an untranslated log line, a message with native separators, and
    // an empty result.
    if (!reason.isEmpty()) {
        WriteAppLog(0x0013, QStringLiteral("TRecMgrMain"), lkError,
                    QStringLiteral("Cannot open ") + aFileName + QStringLiteral(": ") + reason);
        AppMessageBox(
            QCoreApplication::translate("TRecMgrMain", "Cannot open the record file %1:\n%2")
                .arg(QDir::toNativeSeparators(aFileName), reason),
            mbOK | mbIconError);
        return TOpenResult{};
    }
    // The document is released from the unique_ptr so it outlives this function.
    TRecDocMgr* result = doc.release();
    if (main) {
        main->SetActiveDoc(result);
        ShowFirstView(*main, result);
    }
    // The warning about a short file comes after its views are shown.
    ReportShortFile(*result->Data());
    return TOpenResult{result, false};
}

QString CopyRecordFile(const QString& aSource, const QString& aTarget) {
    const QFileInfo info(aTarget);
    // Example: "rec/day1.csv" becomes "rec/day1.NHD", and "a.b.txt" becomes "a.b.NHD", since
    // completeBaseName keeps every dot but the last.
    const QString target =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".NHD");
    // Checked before anything is removed, so saving a file onto itself cannot delete it.
    if (QFileInfo(target) == QFileInfo(aSource))
        throw EZybError(
            QCoreApplication::translate("TRecMgrMain", "A file cannot be saved over itself."));
    // The old file stays until the new one is complete.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a ".part" left by an earlier broken copy would make the
    // copy fail.
    QFile::remove(part);
    QFile src(aSource);
    if (!src.copy(part))
        throw EZybError(src.errorString());
    if (QFile::exists(target) && !QFile::remove(target)) {
        // Each failure removes the ".part" file, so no partial copy is left beside the target.
        QFile::remove(part);
        throw EZybError(
            QCoreApplication::translate("TRecMgrMain", "The existing file cannot be replaced."));
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw EZybError(QCoreApplication::translate("TRecMgrMain", "The file cannot be written."));
    }
    return target;
}

// Each handler captures the window by pointer.
void InstallShellWork(TRecMgrMain& aMain) {
    TRecMgrMain* main = &aMain;
    aMain.SetDocOpener(&OpenRecordDocument);
    aMain.SetCommandHandler(cmFileNew, [main] { FileNew(*main); });
    aMain.SetCommandHandler(cmFileSave, [main] { FileSave(*main); });
    aMain.SetCommandHandler(cmOnlineStart, [main] { main->OnlineStart(); });
    aMain.SetCommandHandler(cmOnlineStop, [main] { main->OnlineStop(); });
    aMain.SetCommandHandler(cmFileClose, [main] {
        if (QMdiSubWindow* sub = main->MdiArea()->activeSubWindow())
            sub->close();
    });
    aMain.SetCommandHandler(cmFilePrint, [main] {
        if (TChildView* v = ActiveChildView(*main))
            v->Print(false);
    });
    aMain.SetCommandHandler(cmFilePreview, [main] {
        if (TChildView* v = ActiveChildView(*main))
            v->Print(true);
    });
    aMain.SetCommandHandler(cmEditCopy, [main] {
        if (TChildView* v = ActiveChildView(*main))
            v->Copy();
    });
    aMain.SetCommandHandler(cmFileHis, [main] { FileHis(*main); });
    aMain.SetCommandHandler(cmFileMerge, [main] {
        main->ShowModalDialog(new TMergeFile(main, MergeReferenceFile(main->ActiveDoc())));
    });
    aMain.SetCommandHandler(cmToolComSet, [main] { main->ShowModalDialog(new TComSet(main)); });
}
