#include "frmRecMgrMain.h"

#include "units/uAppUtils.h"

#include <QMdiArea>

TRecMgrMain::TRecMgrMain(QWidget* parent) : QMainWindow(parent), FMdiArea(new QMdiArea(this)) {
    setObjectName(QStringLiteral("RecMgrMain"));
    setWindowTitle(tr("ZYB"));
    setCentralWidget(FMdiArea);
    resize(1024, 700);
}

TRecMgrMain::~TRecMgrMain() {
    WriteAppLog(0x2345, QStringLiteral("ZybMain"), lkInfo, QStringLiteral("main destroy"));
}
