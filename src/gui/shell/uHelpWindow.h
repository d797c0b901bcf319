// The user guide inside the program: a window of its own with a text browser, so that
// help needs no web browser. Links within the guide, to its pictures and to its other
// pages are followed in the window; links that leave the guide go to the desktop.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <functional>

class QToolBar;
class QAction;

// The browser: local pages are read as files, and the id of every element becomes an
// anchor that links and scrollToAnchor find.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget* aParent = nullptr);
    QVariant loadResource(int aType, const QUrl& aName) override;
    // True when the page shown has an anchor of that name.
    bool HasAnchor(const QString& aName) const;

protected:
    void doSetSource(const QUrl& aName, QTextDocument::ResourceType aType) override;
};

// The page of the current language, as a full file name (empty when there is none).
using THelpPageFinder = std::function<QString()>;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    THelpWindow(THelpPageFinder aFinder, QWidget* aParent = nullptr);

    THelpBrowser* Browser() const { return FBrowser; }
    // Shows the page of the current language (at aAnchor when given) and brings the
    // window forward. False when there is no page.
    bool ShowPage(const QString& aAnchor = QString());

protected:
    void changeEvent(QEvent* e) override;

private:
    void Retranslate();

    THelpPageFinder FFinder;
    THelpBrowser* FBrowser;
    QToolBar* FBar;
    QAction* FBack;
    QAction* FForward;
    QAction* FHome;
};

// The help window of aOwner (created on first use, closed with aOwner), showing the page
// of the current language. False, with nothing shown, when there is no page.
bool ShowHelpWindow(QWidget* aOwner, THelpPageFinder aFinder);
