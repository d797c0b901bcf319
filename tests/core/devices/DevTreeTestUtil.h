// Helpers of the device tree tests: a host that records message boxes, the log catcher,
// and a view that records what the model asks of it.
#pragma once

#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "uLogCatcher.h"
#include "units/uAppUtils.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <mutex>
#include <ostream>
#include <vector>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

class TRecordingHost : public TAppHost {
public:
    TRecordingHost() { SetAppHost(this); }
    ~TRecordingHost() override { SetAppHost(nullptr); }
    int MessageBox(const QString& text, int) override {
        Messages << text;
        return idOK;
    }
    QStringList Messages;
};

// Sets the default locale for one test and puts the old one back.
class TLocaleScope {
public:
    explicit TLocaleScope(const QLocale& locale) : FOld(QLocale()) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(FOld); }

private:
    QLocale FOld;
};

// A view that keeps its lines in a flat table and logs every call.
class TFakeView : public TDevTreeView {
public:
    struct TLine {
        TViewHandle Parent;
        TRecNode* Node;
        bool Expanded = false;
        bool Deleted = false;
    };
    TViewHandle AddViewLine(TViewHandle aParent, TRecNode* aNode) override {
        Lines.push_back(std::make_unique<TLine>(TLine{aParent, aNode}));
        Calls << QStringLiteral("add %1").arg(aNode->Name());
        return Lines.back().get();
    }
    void DeleteViewLine(TViewHandle aLine) override {
        auto* line = static_cast<TLine*>(aLine);
        line->Deleted = true;
        for (auto& l : Lines) {
            if (l->Parent == aLine)
                l->Deleted = true;
        }
        Calls << QStringLiteral("delete %1").arg(line->Node->Name());
    }
    bool IsLineExpanded(TViewHandle aLine) const override {
        return static_cast<TLine*>(aLine)->Expanded;
    }
    void SetLineExpanded(TViewHandle aLine, bool aValue) override {
        static_cast<TLine*>(aLine)->Expanded = aValue;
        Calls << QStringLiteral("expand %1 %2")
                     .arg(static_cast<TLine*>(aLine)->Node->Name())
                     .arg(aValue);
    }
    void RepaintView() override { Calls << QStringLiteral("repaint"); }
    void RepaintLine(TViewHandle aLine) override {
        Calls << QStringLiteral("repaint %1").arg(static_cast<TLine*>(aLine)->Node->Name());
    }
    TLine* Line(TViewHandle h) const { return static_cast<TLine*>(h); }

    std::vector<std::unique_ptr<TLine>> Lines;
    QStringList Calls;
};
