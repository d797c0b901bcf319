// zybtool tree: lists the ports and recorders of a device tree file, or loads it and
// writes it back (the program's own writer, so a file it wrote comes back unchanged).
#include "uCliCommand.h"

#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "units/uExcept.h"

#include <QFileInfo>
#include <cstdio>

namespace {

// Messages the tree shows while loading go to standard error and fail the command.
class TTreeCliHost : public TAppHost {
public:
    // Installs itself as the process-wide host and keeps the previous one, which the destructor
    // puts back, so only messages raised while this object lives are collected.
    TTreeCliHost() : FOld(AppHost()) { SetAppHost(this); }
    ~TTreeCliHost() override { SetAppHost(FOld); }
    // Records the text instead of showing it and answers OK to every question, so loading runs to
    // its end and RunTree can report all messages at once.
    int MessageBox(const QString& text, int) override {
        FMessages << text;
        return idOK;
    }
    QStringList FMessages;

private:
    TAppHost* FOld;
};

// One line per port caption, then one indented line per recorder with its caption and state text.
// For example, a port "P1" with a recorder "D1" whose notice is "idle" gives "P1\n  D1  idle\n".
// An empty tree gives an empty string.
QString ListTree(const TRecTree& tree) {
    QString out;
    for (int i = 0; i < tree.Count(); ++i) {
        const TRecPort* port = tree.Port(i);
        out += port->Caption() + QLatin1Char('\n');
        for (int k = 0; k < port->Count(); ++k) {
            const TRecDevice* dev = port->Device(k);
            out += QStringLiteral("  %1  %2\n").arg(dev->Caption(), dev->Notice());
        }
    }
    return out;
}

// Parses its own arguments: one file name, and "--save" followed by an output name. Anything else
// starting with '-' (even a lone "-") is an unknown option.
int RunTree(const QStringList& args) {
    QString fileName, saveName;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--save")) {
            if (i + 1 >= args.size())
                throw ECliUsage(QStringLiteral("--save needs a file name"));
            saveName = args[++i];
        } else if (args[i].startsWith(QLatin1Char('-'))) {
            throw ECliUsage(QStringLiteral("unknown option %1").arg(args[i]));
        } else if (fileName.isEmpty()) {
            fileName = args[i];
        } else {
            throw ECliUsage(QStringLiteral("more than one file given"));
        }
    }
    if (fileName.isEmpty())
        throw ECliUsage(QStringLiteral("expected a device tree file"));
    // isFile is false for a directory as well as for a missing path, so both get the "no such
    // file" error before any load is tried.
    if (!QFileInfo(fileName).isFile())
        throw EZybError(QStringLiteral("%1: no such file").arg(fileName));

    // Declared before the tree, so the tree is destroyed first while this host is still installed,
    // and the old host is restored only afterwards.
    TTreeCliHost host;
    TRecTree tree;
    tree.LoadFromFile(fileName);
    // Any message shown during loading fails the command with exit code 1. Nothing is saved or
    // listed, even when the load itself did not throw.
    if (!host.FMessages.isEmpty()) {
        for (const QString& msg : host.FMessages)
            std::fprintf(stderr, "zybtool tree: %s\n", qPrintable(msg));
        return 1;
    }
    // With --save the tree is written back and nothing is listed.
    if (!saveName.isEmpty()) {
        tree.SaveToFile(saveName);
        return 0;
    }
    // The listing is written as UTF-8 to standard output.
    std::fputs(ListTree(tree).toUtf8().constData(), stdout);
    return 0;
}

} // namespace

// Registers the command during static initialisation through the registrar object the macro
// declares. The usage text is printed by main for "tree --help".
ZYB_CLI_COMMAND(QStringLiteral("tree"), QStringLiteral("list or rewrite a device tree file"),
                QStringLiteral("usage: zybtool tree FILE [--save OUT]\n"
                               "Lists each port's caption and, indented, each recorder's caption\n"
                               "and state text. With --save, loads FILE and writes it to OUT.\n"
                               "The port interval uses the decimal separator of the locale."),
                RunTree);
