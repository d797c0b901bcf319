/*
 * Shows the program's HTML guide in a window of its own. THelpBrowser reads local pages itself,
 * adding a named anchor inside every element that carries an id so that fragment links resolve. It
 * hands any link that is not a local or qrc HTML page to the desktop. THelpWindow wraps the
 * browser with Back, Forward and Contents actions whose enabled state follows the browser's
 * history signals. The page comes from a finder function, called on each ShowPage and again on a
 * language change, so the guide follows the current language. ShowHelpWindow reuses the owner's
 * direct THelpWindow child or creates one, then shows the page.
 */
#include "uHelpWindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The rich-text engine knows anchors by name only: an element's id gets a named anchor
// in front of it, so that "#id" links land there.
QString NameIds(QString aHtml) {
    // Captures the tag name, the attributes before the id, the double-quoted id value and the
    // attributes after it. For example, <h2 class="x" id="setup"> becomes <h2 class="x"
    // id="setup"><a name="setup"></a>. The id must follow whitespace, and single-quoted ids are
    // not matched.
    static const QRegularExpression id(
        QStringLiteral(
            "<(h[1-6]|p|div|section|table|tr|li|dt|span)(\\s[^>]*?)?\\sid=\"([^\"]+)\"([^>]*)>"),
        QRegularExpression::CaseInsensitiveOption);
    // The empty anchor goes right after the opening tag, inside the element, so a jump lands at
    // the element's start.
    aHtml.replace(id, QStringLiteral("<\\1\\2 id=\"\\3\"\\4><a name=\"\\3\"></a>"));
    return aHtml;
}

} // namespace

THelpBrowser::THelpBrowser(QWidget* aParent) : QTextBrowser(aParent) {
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

// Only HTML read from a local file passes through NameIds. qrc pages, pictures and files that fail
// to open fall to the base loader, so their ids get no anchors.
QVariant THelpBrowser::loadResource(int aType, const QUrl& aName) {
    if (aType == QTextDocument::HtmlResource && aName.isLocalFile()) {
        QFile f(aName.toLocalFile());
        if (f.open(QIODevice::ReadOnly))
            return NameIds(QString::fromUtf8(f.readAll()));
    }
    return QTextBrowser::loadResource(aType, aName);
}

void THelpBrowser::doSetSource(const QUrl& aName, QTextDocument::ResourceType aType) {
    // Pages of the guide are shown here; anything else (a web page, mail, another kind
    // of file) belongs to the desktop.
    const QUrl target = source().isValid() ? source().resolved(aName) : aName;
    // target is aName resolved against the page shown, so "intro.html#a" followed from
    // /doc/index.html becomes /doc/intro.html#a. Before any page is shown, aName is used as given.
    const QString path = target.path();
    // Only the path's suffix is tested, case-insensitively, so a fragment or query does not change
    // the decision.
    const bool page = (target.isLocalFile() || target.scheme() == QLatin1String("qrc")) &&
                      (path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                       path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive));
    if (!page) {
        // The browser's source and history stay as they were for links handed out.
        QDesktopServices::openUrl(target);
        return;
    }
    // Links within the page arrive relative; the history keeps them whole.
    QTextBrowser::doSetSource(target, aType);
}

// Walks every fragment of every block, so the cost grows with the page. An empty document gives
// false.
bool THelpBrowser::HasAnchor(const QString& aName) const {
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(aName))
                return true;
    return false;
}

// A Qt::Window child is a separate top-level window but is still destroyed with its parent.
THelpWindow::THelpWindow(THelpPageFinder aFinder, QWidget* aParent)
    : QWidget(aParent, Qt::Window), FFinder(std::move(aFinder)), FBrowser(new THelpBrowser(this)),
      FBar(new QToolBar(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FBar);
    layout->addWidget(FBrowser);
    FBack = FBar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QString(), FBrowser,
                            &QTextBrowser::backward);
    FForward = FBar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QString(), FBrowser,
                               &QTextBrowser::forward);
    FHome = FBar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QString(), FBrowser,
                            &QTextBrowser::home);
    FBack->setShortcut(QKeySequence::Back);
    FForward->setShortcut(QKeySequence::Forward);
    // Both stay disabled until the browser's backwardAvailable and forwardAvailable signals report
    // history.
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QAction::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QAction::setEnabled);
    FBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Closing only hides the window, so ShowHelpWindow finds it again and its history survives.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize avail = screen->availableSize();
        // The window takes at most nine tenths of the available screen, capped at 900 x 760: an
        // 800 x 600 area gives 720 x 540, and a 1920 x 1040 area gives 900 x 760.
        resize(std::min(900, avail.width() * 9 / 10), std::min(760, avail.height() * 9 / 10));
    } else {
        resize(900, 700);
    }
    // The actions were created without text; Retranslate gives them their first captions.
    Retranslate();
}

bool THelpWindow::ShowPage(const QString& aAnchor) {
    const QString page = FFinder ? FFinder() : QString();
    if (page.isEmpty())
        return false;
    // An absolute path makes the URL comparable with the browser's source below.
    QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    if (!aAnchor.isEmpty())
        url.setFragment(aAnchor);
    // History is cleared only when the file itself changes, for instance to another language's
    // page. A jump to another anchor of the same page keeps Back working.
    if (FBrowser->source().adjusted(QUrl::RemoveFragment) != url.adjusted(QUrl::RemoveFragment))
        FBrowser->clearHistory();
    FBrowser->setSource(url);
    show();
    // show() alone does not restore a minimized window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    return true;
}

void THelpWindow::Retranslate() {
    setWindowTitle(tr("ZYB Help"));
    FBack->setText(tr("Back"));
    FForward->setText(tr("Forward"));
    FHome->setText(tr("Contents"));
}

void THelpWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        Retranslate();
        // The guide follows the language, when it is shown.
        if (isVisible()) {
            const QString page = FFinder ? FFinder() : QString();
            // The reload happens only when the finder now names a different file. The new page
            // opens at its top, with a fresh history.
            if (!page.isEmpty() &&
                FBrowser->source().toLocalFile() != QFileInfo(page).absoluteFilePath()) {
                FBrowser->clearHistory();
                FBrowser->setSource(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
            }
        }
    }
    QWidget::changeEvent(e);
}

// Only direct children are searched. If a window already exists, aFinder is not used and that
// window keeps its own finder. With no owner, each call makes a new parentless window.
bool ShowHelpWindow(QWidget* aOwner, THelpPageFinder aFinder) {
    auto* w =
        aOwner ? aOwner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new THelpWindow(std::move(aFinder), aOwner);
    return w->ShowPage();
}
