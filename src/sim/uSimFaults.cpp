#include "uSimFaults.h"

TSimFaultDecision TSimFaults::Next(bool aSerial, double aSeconds) {
    TSimFaultDecision d;
    if (FConfig.SilentAfter >= 0 && aSeconds >= FConfig.SilentAfter) {
        d.Drop = true;
        return d;
    }
    d.Drop = Every(FConfig.DropEvery, ++FAnswers);
    if (aSerial)
        d.BadCrc = Every(FConfig.BadCrcEvery, ++FSerialAnswers);
    else
        d.StaleTid = Every(FConfig.StaleTidEvery, ++FTcpAnswers);
    d.DelayMs = FConfig.DelayMs;
    return d;
}
