// zybsoak: the multi-device acquisition of the program without its windows, for long
// runs. Loads FOLDER/ZybTree.xml as the program does in multi-device mode, starts every
// port, records for SECONDS into the live files under FOLDER/Data/, stops, and prints one
// line per recorder: port, recorder, state, rows, live file.
// Usage: zybsoak FOLDER SECONDS
#include "comm/uMbLinker.h"
#include "comm/uZybDevice.h"
#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "units/uAppUtils.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <exception>

namespace {

class TSoakHost : public TAppHost {
public:
    int MessageBox(const QString& text, int flags) override {
        std::fprintf(stderr, "zybsoak: message: %s\n", qPrintable(text));
        const int kind = flags & 0x0F;
        return kind == mbYesNo || kind == mbYesNoCancel ? idNo : idOK;
    }
    bool MultiDeviceMode() const override { return true; }
    void Notify(const QString& aText) override {
        std::fprintf(stderr, "zybsoak: notice: %s\n", qPrintable(aText));
    }
    // The main window's stop command: every port stops, as there.
    void OnlineStop() override {
        ++Stops;
        QCoreApplication::quit();
    }
    int Stops = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zybsoak FOLDER SECONDS\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int seconds = QString::fromLocal8Bit(argv[2]).toInt();
    TSoakHost host;
    SetAppHost(&host);
    int rc = 0;
    try {
        TAppStartOptions options;
        options.ProgramDir = folder;
        options.IniName = QStringLiteral("zyb.ini");
        InitAppUtils(options);
        TRecTree& tree = RecTree();
        tree.SetDeviceCls([](TRecNode* parent) -> std::unique_ptr<TRecDevice> {
            return std::make_unique<TZybDevice>(parent);
        });
        tree.SetPortCls([](TRecNode* parent) -> std::unique_ptr<TRecPort> {
            return std::make_unique<TModbusLinker>(parent);
        });
        tree.LoadFromFile(QStringLiteral("ZybTree.xml"));
        tree.SetPortsActive(true);
        std::printf("started %d ports\n", tree.Count());
        std::fflush(stdout);
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        tree.SetPortsActive(false);
        for (int p = 0; p < tree.Count(); ++p) {
            TRecPort* port = tree.Port(p);
            for (int d = 0; d < port->Count(); ++d) {
                auto* dev = dynamic_cast<TZybDevice*>(port->Device(d));
                TRecFile* file = dev && dev->RealDoc() ? dev->RealDoc()->Data() : nullptr;
                std::printf("%s\t%s\t%d\t%d\t%s\n", qPrintable(port->Name()),
                            qPrintable(port->Device(d)->Name()), int(port->Device(d)->State()),
                            file ? file->RowCount() : -1,
                            file ? qPrintable(file->FileName()) : "-");
            }
        }
        if (host.Stops > 0)
            std::printf("stop commands: %d\n", host.Stops);
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zybsoak: %s\n", e.what());
        rc = 1;
    }
    // The recorders and their documents go while the host they report to still exists,
    // as the main window empties the tree before it goes.
    RecTree().SetPortsActive(false);
    while (RecTree().Count() > 0)
        RecTree().DelPort(0);
    SetAppHost(nullptr);
    DoneAppUtils();
    return rc;
}
