#include "uSimFaults.h"

TSimFaultDecision TSimFaults::Next(bool aSerial, double aSeconds, bool aChanData) {
    TSimFaultDecision d;
    if (FConfig.SilentAfter >= 0 && aSeconds >= FConfig.SilentAfter) {
        d.Drop = true;
        return d;
    }
    ++FAnswers;
    d.Drop = Every(FConfig.DropEvery, FAnswers);
    d.Mismatch = Every(FConfig.MismatchEvery, FAnswers);
    if (aChanData)
        d.BadCount = Every(FConfig.BadCountEvery, ++FDataAnswers);
    if (aSerial)
        d.BadCrc = Every(FConfig.BadCrcEvery, ++FSerialAnswers);
    else
        d.StaleTid = Every(FConfig.StaleTidEvery, ++FTcpAnswers);
    d.DelayMs = FConfig.DelayMs;
    if (Every(FConfig.LateEvery, FAnswers))
        d.DelayMs += FConfig.LateMs;
    return d;
}
