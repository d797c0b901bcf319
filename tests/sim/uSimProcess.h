// zybsim as a separate program, as the tests start it. Started with fork and exec
// rather than QProcess, whose way of starting children ThreadSanitizer cannot follow.
#pragma once

#include "uTestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A child program with its standard output and error read through pipes; ended with
// SIGTERM (then SIGKILL) when the object goes.
class TChildProcess {
public:
    TChildProcess(const QString& aProgram, const QStringList& aArgs) {
        std::vector<QByteArray> args{aProgram.toLocal8Bit()};
        for (const QString& a : aArgs)
            args.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            return;
        FPid = ::fork();
        if (FPid == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        FOut = out[0];
        FErr = err[0];
    }
    ~TChildProcess() {
        if (FPid > 0 && !FExited) {
            ::kill(FPid, SIGTERM);
            if (Wait(3000) < -1) {
                ::kill(FPid, SIGKILL);
                Wait(3000);
            }
        }
        ::close(FOut);
        ::close(FErr);
    }

    // The value of the printed line that starts with aKey ("tcp", "pty"); waits for it.
    QString Endpoint(const QString& aKey, int aTimeoutMs = 5000) {
        const auto until = Clock::now() + std::chrono::milliseconds(aTimeoutMs);
        for (;;) {
            for (const QString& l : QString::fromLocal8Bit(FOutText).split(QLatin1Char('\n')))
                if (l.startsWith(aKey + QLatin1Char(' ')))
                    return l.mid(aKey.size() + 1).trimmed();
            if (Clock::now() > until)
                return {};
            ReadSome(FOut, FOutText, 50);
        }
    }
    // What the program wrote to standard error so far (waiting up to aTimeoutMs for more).
    QByteArray StdErr(int aTimeoutMs = 0) {
        ReadSome(FErr, FErrText, aTimeoutMs);
        return FErrText;
    }
    // The exit code once the program has ended; -1 for a signal, -2 while it still runs.
    int Wait(int aTimeoutMs) {
        if (FExited)
            return FCode;
        const auto until = Clock::now() + std::chrono::milliseconds(aTimeoutMs);
        do {
            int status = 0;
            if (::waitpid(FPid, &status, WNOHANG) == FPid) {
                FExited = true;
                FCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return FCode;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (Clock::now() < until);
        return -2;
    }

private:
    using Clock = std::chrono::steady_clock;

    static bool ReadSome(int aFd, QByteArray& aText, int aTimeoutMs) {
        pollfd p{aFd, POLLIN, 0};
        if (::poll(&p, 1, aTimeoutMs) <= 0)
            return false;
        char buf[4096];
        const ssize_t n = ::read(aFd, buf, sizeof buf);
        if (n <= 0)
            return false;
        aText.append(buf, n);
        return true;
    }

    pid_t FPid = -1;
    int FOut = -1;
    int FErr = -1;
    bool FExited = false;
    int FCode = -2;
    QByteArray FOutText;
    QByteArray FErrText;
};

// The recorder simulator built beside the tests.
class TSimProcess : public TChildProcess {
public:
    explicit TSimProcess(const QStringList& aArgs)
        : TChildProcess(BinDir() + QStringLiteral("/zybsim"), aArgs) {}
};
