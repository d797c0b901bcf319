// Record files dropped onto the main window are opened, each as with File > Open.
#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class TRecMgrMain;

// The local files a drag carries (empty when it carries none).
QStringList DroppedFiles(const QMimeData* aData);

class TFileDrop : public QObject {
    Q_OBJECT
public:
    explicit TFileDrop(TRecMgrMain& aMain);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TRecMgrMain& FMain;
};

// Lets the main window (its frame and the windows in it) take dropped files.
TFileDrop* InstallFileDrop(TRecMgrMain& aMain);
