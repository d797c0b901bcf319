/*
 * Captures, saves, reads and restores the workspace. CaptureWorkspace walks the open documents and
 * their views into plain structs. WriteWorkspace and ReadWorkspace turn these into numbered keys
 * of the "Workspace" settings section, one comma-separated text per view, joined by ';'.
 * RestoreWorkspace opens each file through the main window, sets channel visibility before showing
 * views, restores each view's window and trend state, then closes views it did not keep.
 */
#include "uWorkspace.h"

#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "frmRecMgrMain.h"
#include "recdata/uRecFile.h"
#include "units/uAppUtils.h"
#include "units/uIniFile.h"
#include "views/frmTrendView.h"
#include "views/uMeasureCursors.h"
#include "views/uRangeBar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

namespace {

const QString kSection = QStringLiteral("Workspace");
// The view kinds captured for each document, and those closed after a restore when not kept.
constexpr TChildViewKind kKinds[] = {cvkTrend, cvkGrid, cvkPolar, cvkChBar};
// Files in one workspace, and the settings a bad entry could otherwise make us read.
constexpr int kMaxDocs = 64;

// Key("File", 3) gives "File3"; entries are numbered from 1.
QString Key(const char* aName, int i) {
    return QString::fromLatin1(aName) + QString::number(i);
}

// Eleven fields: kind, x, y, width, height, maximized, Lo and Hi with three decimals, cursor row,
// A, B. The two-string arg fills %7 and %8 in one call, and this order is the one ParseView reads
// back.
QString ViewText(const TWorkspaceView& v) {
    const QRect& g = v.Geometry;
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11")
        .arg(int(v.Kind))
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(v.Maximized ? 1 : 0)
        .arg(QString::number(v.Lo, 'f', 3), QString::number(v.Hi, 'f', 3))
        .arg(v.CursorRow)
        .arg(v.RowA)
        .arg(v.RowB);
}

// Each field must read as a finite number and the kind must lie in cvkTrend..cvkChBar, or the
// whole view is dropped; numbers are truncated to int.
bool ParseView(const QString& aText, TWorkspaceView& v) {
    const QStringList f = aText.split(QLatin1Char(','));
    if (f.size() != 11)
        return false;
    bool ok = true;
    std::vector<double> n;
    for (const QString& s : f) {
        bool one = false;
        n.push_back(s.trimmed().toDouble(&one));
        ok = ok && one && std::isfinite(n.back());
    }
    if (!ok || n[0] < int(cvkTrend) || n[0] > int(cvkChBar))
        return false;
    v.Kind = TChildViewKind(int(n[0]));
    v.Geometry = QRect(int(n[1]), int(n[2]), int(n[3]), int(n[4]));
    v.Maximized = n[5] != 0;
    v.Lo = n[6];
    v.Hi = n[7];
    v.CursorRow = int(n[8]);
    v.RowA = int(n[9]);
    v.RowB = int(n[10]);
    return true;
}

QDateTime FromSecs(double aSecs) {
    // Seconds become rounded milliseconds: 1.2345 s gives 1235 ms, read as UTC.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(aSecs * 1000.0)), Qt::UTC);
}

void LogSkipped(const QString& aFile, const QString& aWhy) {
    WriteAppLog(0x0024, QStringLiteral("TRecMgrMain"), lkWarn,
                QStringLiteral("Workspace: ") + aFile + QStringLiteral(" skipped: ") + aWhy);
}

void RestoreTrend(TTrendView* aView, const TWorkspaceView& v) {
    // Lo = Hi means no time window was kept, so the view keeps its own.
    if (v.Hi > v.Lo)
        aView->SetTimeRange(FromSecs(v.Lo), FromSecs(v.Hi));
    const TRecFile* f = aView->RecDoc();
    // The cursor row must fall inside the file's rows; the measuring cursors are placed whenever
    // they are not negative.
    if (v.CursorRow >= 0 && f && v.CursorRow < f->RowCount())
        aView->SetRow(v.CursorRow);
    if (v.RowA >= 0)
        aView->Measure()->PlaceRow(mcA, v.RowA);
    if (v.RowB >= 0)
        aView->Measure()->PlaceRow(mcB, v.RowB);
}

} // namespace

TWorkspace CaptureWorkspace(TRecMgrMain& aMain) {
    (void)aMain;
    TWorkspace space;
    for (TRecDocMgr* doc : DocList()) {
        const TRecFile* f = doc->Data();
        // Only documents with data and a file name count; those with a device, or for which IsReal
        // holds, are left out.
        if (!f || doc->HasDevice() || doc->IsReal() || doc->DocFileName().isEmpty())
            continue;
        TWorkspaceDoc d;
        d.File = QFileInfo(doc->DocFileName()).absoluteFilePath();
        for (int c = 0; c < f->ColCount(); ++c) {
            const TRecChan* ch = f->GetRecChan(c);
            // Three channels with the middle one hidden give "101"; a missing channel counts as
            // hidden.
            d.Shown += ch && ch->Visible() ? QLatin1Char('1') : QLatin1Char('0');
        }
        for (TChildViewKind k : kKinds) {
            auto* view = dynamic_cast<TChildView*>(doc->View(k));
            if (!view)
                continue;
            TWorkspaceView v;
            v.Kind = k;
            if (QMdiSubWindow* sub = view->Frame()) {
                v.Maximized = sub->isMaximized();
                // A maximized window keeps its normal geometry, the size it returns to.
                v.Geometry = v.Maximized ? sub->normalGeometry() : sub->geometry();
            }
            // Other views keep the defaults: no time window and rows of -1.
            if (auto* trend = qobject_cast<TTrendView*>(view)) {
                v.Lo = trend->BarX()->PosLo();
                v.Hi = trend->BarX()->PosHi();
                v.CursorRow = trend->Row();
                v.RowA = trend->Measure()->Row(mcA);
                v.RowB = trend->Measure()->Row(mcB);
            }
            d.Views.push_back(v);
        }
        // A document without any view window is not kept.
        if (!d.Views.empty())
            space.push_back(d);
    }
    return space;
}

void WriteWorkspace(TIniFile& aIni, const TWorkspace& aSpace) {
    // The section is erased first, so keys of a longer earlier workspace do not remain.
    aIni.EraseSection(kSection);
    if (aSpace.empty())
        return;
    const int n = std::min<int>(int(aSpace.size()), kMaxDocs);
    aIni.WriteInteger(kSection, QStringLiteral("Count"), n);
    for (int i = 0; i < n; ++i) {
        const TWorkspaceDoc& d = aSpace[size_t(i)];
        aIni.WriteString(kSection, Key("File", i + 1), d.File);
        aIni.WriteString(kSection, Key("Shown", i + 1), d.Shown);
        QStringList views;
        for (const TWorkspaceView& v : d.Views)
            views << ViewText(v);
        aIni.WriteString(kSection, Key("Views", i + 1), views.join(QLatin1Char(';')));
    }
}

TWorkspace ReadWorkspace(const TIniFile& aIni) {
    TWorkspace space;
    // Clamped to 0..kMaxDocs, so a bad Count cannot make this read more keys.
    const int n = std::clamp(aIni.ReadInteger(kSection, QStringLiteral("Count"), 0), 0, kMaxDocs);
    for (int i = 1; i <= n; ++i) {
        TWorkspaceDoc d;
        d.File = aIni.ReadString(kSection, Key("File", i), QString()).trimmed();
        d.Shown = aIni.ReadString(kSection, Key("Shown", i), QString());
        const QStringList views = aIni.ReadString(kSection, Key("Views", i), QString())
                                      .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& text : views) {
            TWorkspaceView v;
            if (ParseView(text, v))
                d.Views.push_back(v);
        }
        // Entries without a file name or without any readable view are left out.
        if (!d.File.isEmpty() && !d.Views.empty())
            space.push_back(d);
    }
    return space;
}

int RestoreWorkspace(TRecMgrMain& aMain, const TWorkspace& aSpace) {
    int restored = 0;
    for (const TWorkspaceDoc& d : aSpace) {
        if (!QFileInfo(d.File).isFile()) {
            LogSkipped(d.File, QStringLiteral("the file is gone"));
            continue;
        }
        aMain.OpenRecordFile(d.File);
        // The document is looked up by file name after opening; finding none, or one without data,
        // means it could not be opened.
        TRecDocMgr* doc = FindDocument(d.File);
        if (!doc || !doc->Data()) {
            LogSkipped(d.File, QStringLiteral("the file cannot be opened"));
            continue;
        }
        // The views build their curves from the channels' display flags.
        for (int c = 0; c < doc->Data()->ColCount() && c < d.Shown.size(); ++c)
            if (TRecChan* ch = doc->Data()->GetRecChan(c))
                ch->SetVisible(d.Shown[c] == QLatin1Char('1'));
        std::vector<TChildViewKind> kept;
        for (const TWorkspaceView& v : d.Views) {
            // Kinds that the main window does not show are skipped.
            auto* view = dynamic_cast<TChildView*>(aMain.ShowView(doc, v.Kind));
            if (!view)
                continue;
            kept.push_back(v.Kind);
            if (auto* trend = qobject_cast<TTrendView*>(view))
                RestoreTrend(trend, v);
            QMdiSubWindow* sub = view->Frame();
            // showNormal comes first so that a maximized window takes the saved geometry;
            // maximized views and invalid rectangles keep what showing gave them.
            if (sub && !v.Maximized && v.Geometry.isValid()) {
                sub->showNormal();
                sub->setGeometry(v.Geometry);
            }
        }
        // With no view shown, the document stays open but is not counted, and its views are left
        // as they are.
        if (kept.empty())
            continue;
        // Opening the file shows its first view; it goes again when it was not kept.
        for (TChildViewKind k : kKinds)
            if (std::find(kept.begin(), kept.end(), k) == kept.end())
                if (auto* view = dynamic_cast<TChildView*>(doc->View(k)); view && view->Frame())
                    view->Frame()->close();
        ++restored;
    }
    return restored;
}

void SaveWorkspace(TRecMgrMain& aMain) {
    WriteWorkspace(AppIni(), CaptureWorkspace(aMain));
}

void OfferWorkspace(TRecMgrMain& aMain) {
    const TWorkspace space = ReadWorkspace(AppIni());
    if (space.empty())
        return;
    QStringList names;
    for (const TWorkspaceDoc& d : space)
        names << QFileInfo(d.File).fileName();
    const QString question =
        QCoreApplication::translate("TRecMgrMain", "Open the files of the last session again?\n%1")
            .arg(names.join(QStringLiteral(", ")));
    if (AppMessageBox(question, mbYesNo | mbIconQuestion) == idYes)
        RestoreWorkspace(aMain, space);
}
