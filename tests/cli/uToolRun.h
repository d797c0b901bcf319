// zybtool run as a user runs it: a process of its own in the C.UTF-8 locale, started in a
// fresh folder (the tool reads its settings from its current folder).
#pragma once

#include "uTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

struct TToolRun {
    int Code; // -1 when the tool did not end by itself
    QByteArray OutBytes;
    QString Out;
    QString Err;
};

inline QProcessEnvironment ToolEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    return env;
}

inline TToolRun RunTool(const QStringList& aArgs,
                        const QProcessEnvironment& aEnv = ToolEnvironment(),
                        int aTimeoutMs = 60000) {
    QProcess p;
    p.setProcessEnvironment(aEnv);
    TTempDir cwd;
    p.setWorkingDirectory(cwd.Path());
    p.start(BinDir() + "/zybtool", aArgs);
    EXPECT_TRUE(p.waitForFinished(aTimeoutMs)) << qPrintable(aArgs.join(' '));
    const QByteArray out = p.readAllStandardOutput();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, out, QString::fromUtf8(out),
            QString::fromUtf8(p.readAllStandardError())};
}
