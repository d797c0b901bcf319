/*
 * Shows a recorder's start of acquisition as a small frameless progress panel. PostProgress may be
 * called from any thread: it wraps each notice in a posted event, and event() hands it to
 * HandleProgress on the window's own thread. HandleProgress sets the bar's range and value, the
 * hint text and the problem line, and it either shows the window centred or closes it. ShowProblem
 * keeps the reason so that a language change can rebuild the translated sentence, and FitHeight
 * grows the fixed-height panel by as much as the wrapped problem text needs. Cancel, Escape and
 * closing the window all go through reject, which stops the recorder and online work before the
 * dialog closes.
 */
#include "frmRecComm.h"

#include "comm/uZybDevice.h"
#include "devices/uDevTree.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The notice of a recorder, as it travels to the main thread.
constexpr QEvent::Type evProgress = QEvent::Type(QEvent::User + 11);

// Holds the three notice arguments by value, so the text stays valid after the sender returns; Qt
// deletes the event once it has been delivered.
class TProgressEvent : public QEvent {
public:
    TProgressEvent(int aMsg, int aVal, const QString& aText)
        : QEvent(evProgress), Msg(aMsg), Val(aVal), Text(aText) {}
    int Msg;
    int Val;
    QString Text;
};

// The panel's height while no problem is shown; FitHeight adds the problem line's height to it.
constexpr int kPanelHeight = 57;

} // namespace

// Each child is created with the dialog as its parent and then moved into the frame, so the Qt
// parent tree owns all of them.
TRecComm::TRecComm(TRecDevice* aDevice, QWidget* parent)
    : QDialog(parent), FDevice(aDevice), lHint(new QLabel(this)), lProblem(new QLabel(this)),
      FPanel(nullptr), pbProgress(new QProgressBar(this)), btnCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("RecComm"));
    lHint->setObjectName(QStringLiteral("lHint"));
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* panel = new QFrame(this);
    FPanel = panel;
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(kPanelHeight);
    lHint->setParent(panel);
    pbProgress->setParent(panel);
    btnCancel->setParent(panel);
    lHint->setFixedWidth(394);
    lHint->setTextFormat(Qt::PlainText);
    lProblem->setObjectName(QStringLiteral("lProblem"));
    lProblem->setParent(panel);
    lProblem->setFixedWidth(394);
    lProblem->setTextFormat(Qt::PlainText);
    lProblem->setWordWrap(true);
    lProblem->setStyleSheet(QStringLiteral("color: #b00000;"));
    lProblem->hide();
    pbProgress->setFixedSize(322, 18);
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    btnCancel->setFixedSize(58, 18 + 6);
    auto* row = new QHBoxLayout;
    row->addWidget(pbProgress);
    row->addStretch();
    row->addWidget(btnCancel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(8, 4, 8, 4);
    inner->setSpacing(4);
    inner->addWidget(lHint);
    inner->addWidget(lProblem);
    inner->addLayout(row);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    // Other windows get no input while the start runs.
    setWindowModality(Qt::ApplicationModal);
    // Cancel goes through the overridden reject, so the recorder is stopped and the window does
    // not merely close.
    connect(btnCancel, &QPushButton::clicked, this, &TRecComm::reject);
    setWindowTitle(tr("Communication"));
    btnCancel->setText(tr("&Cancel"));
}

TRecComm::~TRecComm() {
    // Notices still on their way go with the window.
    QCoreApplication::removePostedEvents(this, evProgress);
}

// postEvent takes ownership of the heap event and queues it for this object's thread, which makes
// this the call to use from a worker thread.
void TRecComm::PostProgress(int aMsg, int aVal, const QString& aText) {
    QCoreApplication::postEvent(this, new TProgressEvent(aMsg, aVal, aText));
}

void TRecComm::HandleProgress(int aMsg, int aVal, const QString& aText) {
    switch (aMsg) {
    case 0:
        // A recorder without channels still gets a usable bar.
        pbProgress->setMaximum(std::max(aVal, 1));
        break;
    case 1:
        // Example: with a maximum of 12, a value of 15 shows as 12.
        pbProgress->setValue(std::clamp(aVal, pbProgress->minimum(), pbProgress->maximum()));
        break;
    case 2:
        lHint->setText(aText);
        break;
    case TZybDevice::kPgbLink:
        ShowProblem(aVal == 1 ? aText : QString());
        break;
    // A close notice that arrives before the window was ever shown does nothing, because only a
    // visible window is ended with Accepted.
    case 3:
        if (aVal == 1)
            ShowCentred();
        else if (isVisible())
            done(QDialog::Accepted);
        break;
    default:
        break;
    }
}

// Changing the window flags hides the widget, so show() has to follow. Example: with the desk
// centre at (960,520) and a 410x57 window, the window moves to (755,492). With no primary screen
// the window stays where it is.
void TRecComm::ShowCentred() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    FitHeight();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

// A recorder that cannot be reached would otherwise leave the window showing its first
// request for as long as the user waits: say why, and that Cancel ends the wait.
void TRecComm::ShowProblem(const QString& aReason) {
    // Kept so that changeEvent can rebuild the sentence in the new language.
    FReason = aReason;
    if (aReason.isEmpty()) {
        lProblem->clear();
        lProblem->hide();
    } else {
        lProblem->setText(tr("%1 The program keeps trying; Cancel stops the start.").arg(aReason));
        lProblem->show();
    }
    FitHeight();
}

void TRecComm::FitHeight() {
    // The extra 4 matches the inner layout's spacing. Example: two wrapped lines of 16 px give 36,
    // so the panel and the window become 93 high.
    const int extra = lProblem->isHidden() ? 0 : lProblem->heightForWidth(lProblem->width()) + 4;
    FPanel->setFixedHeight(kPanelHeight + extra);
    // The old fixed height is released first so that adjustSize can both shrink and grow the
    // window; the height is then fixed again.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    adjustSize();
    setFixedHeight(kPanelHeight + extra);
}

void TRecComm::reject() {
    // Escape, the button and closing the window all abandon the start as a whole: the
    // recorder stops and the port closes.
    if (FDevice)
        FDevice->SetActive(false);
    AppHost()->OnlineStop();
    QDialog::reject();
}

bool TRecComm::event(QEvent* e) {
    if (e->type() == evProgress) {
        const auto* p = static_cast<TProgressEvent*>(e);
        HandleProgress(p->Msg, p->Val, p->Text);
        return true;
    }
    return QDialog::event(e);
}

void TRecComm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Communication"));
        btnCancel->setText(tr("&Cancel"));
        // Re-running ShowProblem translates the fixed part of the sentence again and refits the
        // height; an empty reason needs nothing.
        if (!FReason.isEmpty())
            ShowProblem(FReason);
    }
    QDialog::changeEvent(e);
}
