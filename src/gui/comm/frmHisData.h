// The history window of single-device mode: lists the history files the recorder holds,
// lets the user choose files, the range to read of each and the names to save them
// under, and downloads the chosen ones one after the other into record files. While it
// is open it takes the recorder's progress notices and keeps its port open.
#pragma once

#include "comm/uZybHistory.h"
#include "docs/uAppHost.h"

#include <QDialog>
#include <vector>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TZybDevice;

class THisData : public QDialog, public TProgressSink {
    Q_OBJECT
public:
    explicit THisData(QWidget* parent = nullptr);
    // Gives the recorder its previous receiver of notices back, leaves history mode and
    // closes the port.
    ~THisData() override;

    // Binds the window to the recorder: history mode, the window as its receiver of
    // notices, and its port opened. A port that cannot open is told in a message box
    // and in the hint line; "&Update" tries again.
    void SetDevice(TZybDevice* aDevice);
    TZybDevice* Device() const { return FDevice; }

    // TProgressSink: carried over to the main thread and handled there.
    void PostProgress(int aMsg, int aVal, const QString& aText) override;
    // A notice handled at once (main thread).
    void HandleProgress(int aMsg, int aVal, const QString& aText);

    // The buttons' work, callable without a click.
    void Update();
    void SelectAll();
    void Rename();
    void Download();
    // "&Close": during a download the user is asked whether to stop it.
    void CloseByButton();
    // Toggles the mark of entry aIndex.
    void ToggleChecked(int aIndex);
    // The folder downloads go to; stored in the settings.
    void SetSaveDir(const QString& aFolder);
    QString SaveDir() const;

    // The list as the window holds it (the recorder gets it when a download starts).
    const std::vector<TDevFileInfo>& Files() const { return FFiles; }
    bool Downloading() const { return FDownloading; }

    QTreeWidget* FileList() const { return lvFiles; }
    QLabel* HintLabel() const { return lHint; }
    QProgressBar* ProgressBar() const { return pbProgress; }
    QGroupBox* RangePanel() const { return gbRange; }
    QDateEdit* StartDate() const { return dtStartDate; }
    QTimeEdit* StartTime() const { return dtStartTime; }
    QDateEdit* EndDate() const { return dtEndDate; }
    QTimeEdit* EndTime() const { return dtEndTime; }
    QPushButton* ToBeginButton() const { return btnToBegin; }
    QPushButton* ToEndButton() const { return btnToEnd; }
    QLineEdit* SaveDirEdit() const { return edSaveDir; }
    QPushButton* UpdateButton() const { return btnUpdate; }
    QPushButton* SelectAllButton() const { return btnSelectAll; }
    QPushButton* RenameButton() const { return btnRename; }
    QPushButton* DownloadButton() const { return btnDownload; }
    QPushButton* CloseButton() const { return btnClose; }

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void RetranslateUi();
    void ShowFileList();
    void ShowLine(int aIndex);
    void DownloadNextFile();
    // The download is over (the recorder's end notice, or a stop before a file began).
    void DownloadEnded();
    // Stops the download that cannot go on for aReason: the reason in the hint line, in
    // the event view and in a message box; the recorder's download ends.
    void FailDownload(const QString& aReason);
    void SetButtons();
    int SelectedIndex() const;
    void SelectionChanged();
    void ShowRange();
    void RangeEdited(bool aStart);
    void BrowseSaveDir();
    void ShowCentred();

    TZybDevice* FDevice = nullptr;
    TProgressSink* FOldProgress = nullptr;
    std::vector<TDevFileInfo> FFiles;
    bool FDownloading = false;
    bool FShownOnce = false;
    bool FFilling = false;

    QTreeWidget* lvFiles;
    QGroupBox* gbRange;
    QLabel* lStartRead;
    QLabel* lEndRead;
    QDateEdit* dtStartDate;
    QTimeEdit* dtStartTime;
    QDateEdit* dtEndDate;
    QTimeEdit* dtEndTime;
    QPushButton* btnToBegin;
    QPushButton* btnToEnd;
    QLabel* lSaveDir;
    QLineEdit* edSaveDir;
    QPushButton* btnBrowse;
    QLabel* lHint;
    QProgressBar* pbProgress;
    QPushButton* btnUpdate;
    QPushButton* btnSelectAll;
    QPushButton* btnRename;
    QPushButton* btnDownload;
    QPushButton* btnClose;
};
