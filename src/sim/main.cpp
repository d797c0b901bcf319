// zybsim: the recorder simulator. Serves until interrupted.
#include "uSimServer.h"
#include "uSimVersion.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // --help or -h anywhere among the arguments is honoured before anything is parsed, so even an
    // otherwise bad command line prints the usage and exits 0.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::printf("%s\n", qPrintable(SimUsage()));
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        std::printf("zybsim %s\n", ZybSimVersion);
        return 0;
    }
    // Stop on the usual signals, handled in this thread after serving has started.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // The mask is blocked before Start, so threads the server creates inherit it, and the stop
    // signals stay pending until sigwait below takes them in this thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        TSimServer server(ParseSimArgs(args));
        server.Start();
        if (server.Config().Tcp)
            std::printf("tcp %s:%d\n", qPrintable(server.Config().TcpHost), server.TcpPort());
        if (!server.SerialPath().isEmpty())
            std::printf("%s %s\n", server.Config().Pty ? "pty" : "serial",
                        qPrintable(server.SerialPath()));
        // The flush lets a process reading stdout through a pipe get the endpoint lines before
        // this process blocks.
        std::fflush(stdout);
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
        return 0;
    } catch (const ESimUsage& e) {
        std::fprintf(stderr, "zybsim: %s\n(see zybsim --help)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zybsim: %s\n", e.what());
        return 1;
    }
}
