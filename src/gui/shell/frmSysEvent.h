// The event view: a small always-on-top tool window listing the log entries of this
// run as they are written, from whatever thread wrote them.
#pragma once

#include "uSysEventModel.h"

#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QTableView;
class TEventSink;

class TSysEvent : public QWidget {
    Q_OBJECT
public:
    explicit TSysEvent(QWidget* parent = nullptr);
    ~TSysEvent() override;

    // The log hook: formats the entry and posts it to this window. Any thread.
    void AppLog(int aId, const QString& aIdent, const QString& aMsg, TLogKind aKind);
    // Posts an entry of the given kind unless it is above the view's level. Any thread.
    void PostEventItem(const QString& text, TLogKind kind);

    // Top at 120 pixels, right edge on the right edge of the given screen rectangle
    // (the main window's client area).
    void PlaceAtRightOf(const QRect& clientArea);

    TSysEventModel* Model() const { return FModel; }
    QTableView* View() const { return cView; }
    QAction* CopyAction() const { return miCopy; }
    QAction* SelectAllAction() const { return miSelectAll; }
    TLogKind LogLevel() const;

    // The selected lines in list order, as the copy command puts them on the clipboard.
    QString SelectionText() const;

signals:
    void VisibilityChanged(bool visible);

public slots:
    void miCopyClick();
    void miSelectAllClick();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void RetranslateUi();
    void TakeItem(TEventItem item);

    QTableView* cView;
    QMenu* cPopMenu;
    QAction* miCopy;
    QAction* miSelectAll;
    TSysEventModel* FModel;
    std::shared_ptr<TEventSink> FSink;
};
