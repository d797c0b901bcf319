// zybtool: the command-line companion of the program.
#include "uCliCommand.h"

#include "units/uAppUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>

// A function-local static is built on first use. Registrars in other units can therefore push
// their commands during static initialisation, whatever order those units are initialised in.
std::vector<TCliCommand>& CliCommands() {
    static std::vector<TCliCommand> commands;
    return commands;
}

static void PrintUsage(FILE* out) {
    std::fprintf(out, "usage: zybtool COMMAND [ARGS...]\n       zybtool COMMAND --help\n\n"
                      "commands:\n");
    // Sorts a copy, so the registry keeps its registration order.
    auto cmds = CliCommands();
    std::sort(cmds.begin(), cmds.end(),
              [](const TCliCommand& a, const TCliCommand& b) { return a.Name < b.Name; });
    for (const TCliCommand& c : cmds)
        std::fprintf(out, "  %-10s %s\n", qPrintable(c.Name), qPrintable(c.Summary));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // With no arguments the usage goes to standard error with exit code 2, a usage error. An
    // explicit --help or -h prints it to standard output and succeeds.
    if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") {
        PrintUsage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const auto& cmds = CliCommands();
    // The first registered command with this exact name wins.
    const auto it = std::find_if(cmds.begin(), cmds.end(),
                                 [&](const TCliCommand& c) { return c.Name == name; });
    if (it == cmds.end()) {
        std::fprintf(stderr, "zybtool: unknown command '%s' (see zybtool --help)\n",
                     qPrintable(name));
        return 2;
    }
    // --help or -h anywhere after the command name prints its usage, even where it would be the
    // value of an option.
    if (args.contains("--help") || args.contains("-h")) {
        std::fprintf(stdout, "%s\n", qPrintable(it->Usage));
        return 0;
    }
    try {
        // The tool keeps no log file of its own; settings are read from the current folder.
        TAppStartOptions opts;
        opts.ProgramDir = QDir::currentPath();
        opts.CreateLog = false;
        opts.ChangeDir = false;
        InitAppUtils(opts);
        // A command's own return value becomes the exit code.
        const int rc = it->Run(args);
        DoneAppUtils();
        return rc;
    } catch (const ECliUsage& e) {
        std::fprintf(stderr, "zybtool %s: %s (see zybtool %s --help)\n", qPrintable(name), e.what(),
                     qPrintable(name));
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zybtool %s: %s\n", qPrintable(name), e.what());
        return 1;
    }
}
