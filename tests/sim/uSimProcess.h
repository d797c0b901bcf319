// zybsim as a separate program, as the tests start it.
#pragma once

#include "uTestSupport.h"

#include <QProcess>
#include <QStringList>

// Runs the zybsim program and reads the endpoint it prints.
class TSimProcess {
public:
    explicit TSimProcess(const QStringList& aArgs) {
        FProc.setProgram(BinDir() + QStringLiteral("/zybsim"));
        FProc.setArguments(aArgs);
        FProc.start();
        if (FProc.waitForStarted(5000) && FProc.waitForReadyRead(5000)) {
            while (FProc.canReadLine() || FProc.waitForReadyRead(200)) {
                const QString line = QString::fromLocal8Bit(FProc.readLine()).trimmed();
                if (line.isEmpty())
                    break;
                FLines << line;
                if (!FProc.canReadLine())
                    break;
            }
        }
    }
    ~TSimProcess() {
        FProc.terminate();
        if (!FProc.waitForFinished(3000))
            FProc.kill();
    }
    // The value of the printed line that starts with aKey ("tcp", "pty").
    QString Endpoint(const QString& aKey) const {
        for (const QString& l : FLines)
            if (l.startsWith(aKey + QLatin1Char(' ')))
                return l.mid(aKey.size() + 1);
        return {};
    }
    QProcess& Proc() { return FProc; }

private:
    QProcess FProc;
    QStringList FLines;
};
