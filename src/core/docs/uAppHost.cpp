/*
 * Holds the process-wide TAppHost pointer and falls back to a console host that prints to standard
 * error.
 */
#include "uAppHost.h"

#include <cstdio>

namespace {

class TConsoleHost : public TAppHost {
public:
    int MessageBox(const QString& text, int flags) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        // The low four bits pick the button set: Yes for the yes/no sets, OK for all others,
        // including OK/Cancel.
        switch (flags & 0x0F) {
        case mbYesNo:
        case mbYesNoCancel:
            return idYes;
        default:
            return idOK;
        }
    }
};

TAppHost* GHost = nullptr;

} // namespace

void TAppHost::Notify(const QString& aText) {
    std::fprintf(stderr, "%s\n", qPrintable(aText));
}

TAppHost* AppHost() {
    static TConsoleHost console;
    return GHost ? GHost : &console;
}

// Passing null brings back the console host.
void SetAppHost(TAppHost* host) {
    GHost = host;
}

int AppMessageBox(const QString& text, int flags) {
    return AppHost()->MessageBox(text, flags);
}
