// Collects the program's log entries while it lives (from any thread), so that tests can
// check what was logged.
#pragma once

#include "units/uAppUtils.h"

#include <QString>
#include <mutex>
#include <vector>

struct TLogEntry {
    int Id;
    QString Ident;
    TLogKind Kind;
    QString Msg;
};

class TLogCatcher {
public:
    TLogCatcher() {
        SetOnAppLog([this](int aId, const QString& aIdent, TLogKind aKind, const QString& aMsg) {
            std::lock_guard g(FLock);
            FEntries.push_back({aId, aIdent, aKind, aMsg});
        });
    }
    ~TLogCatcher() { SetOnAppLog(nullptr); }
    TLogCatcher(const TLogCatcher&) = delete;
    TLogCatcher& operator=(const TLogCatcher&) = delete;

    std::vector<TLogEntry> Entries() const {
        std::lock_guard g(FLock);
        return FEntries;
    }
    void Clear() {
        std::lock_guard g(FLock);
        FEntries.clear();
    }
    // Entries with aId whose message contains aMsgPart (any message when it is empty).
    int Count(int aId, const QString& aMsgPart = QString()) const {
        std::lock_guard g(FLock);
        int n = 0;
        for (const auto& e : FEntries)
            n += e.Id == aId && (aMsgPart.isEmpty() || e.Msg.contains(aMsgPart)) ? 1 : 0;
        return n;
    }
    bool Has(int aId, const QString& aMsg, TLogKind aKind) const {
        std::lock_guard g(FLock);
        for (const auto& e : FEntries)
            if (e.Id == aId && e.Msg == aMsg && e.Kind == aKind)
                return true;
        return false;
    }

private:
    mutable std::mutex FLock;
    std::vector<TLogEntry> FEntries;
};
