// The command registry of zybtool. Each command lives in its own unit and registers
// itself with ZYB_CLI_COMMAND, so adding a command touches no shared list.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

// A command gets its own arguments (without the tool and command names) and returns
// the exit code. Errors are thrown as exceptions; main prints them as one line.
using TCliRun = std::function<int(const QStringList& args)>;

struct TCliCommand {
    QString Name;
    QString Summary; // one line for the command list
    QString Usage;   // the whole --help text of the command
    TCliRun Run;
};

std::vector<TCliCommand>& CliCommands();

struct TCliRegistrar {
    explicit TCliRegistrar(TCliCommand cmd) { CliCommands().push_back(std::move(cmd)); }
};

// Bad command-line usage; main prints it with a hint to --help.
class ECliUsage : public std::runtime_error {
public:
    explicit ECliUsage(const QString& msg) : std::runtime_error(msg.toStdString()) {}
};

#define ZYB_CLI_CAT2(a, b) a##b
#define ZYB_CLI_CAT(a, b) ZYB_CLI_CAT2(a, b)
#define ZYB_CLI_COMMAND(...)                                                                       \
    static const TCliRegistrar ZYB_CLI_CAT(zybCliRegistrar_, __LINE__)(TCliCommand{__VA_ARGS__})
