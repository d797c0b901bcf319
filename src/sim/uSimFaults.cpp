/*
 * Decides, answer by answer, which of the configured faults apply, from running counts of all
 * answers, of serial and TCP answers separately, and of channel-data answers.
 */
#include "uSimFaults.h"

#include <cmath>

TSimFaultDecision TSimFaults::Next(bool aSerial, double aSeconds, bool aChanData) {
    TSimFaultDecision d;
    const bool silentSpell =
        FConfig.SilentPeriod > 0 &&
        std::fmod(aSeconds, FConfig.SilentPeriod) >= FConfig.SilentPeriod - FConfig.SilentFor;
    // A silenced answer returns before any counter moves, so it never counts toward an every-n-th
    // fault. With a period of 10 and a silent time of 2, at 18.5 s fmod gives 8.5 ≥ 8, so the
    // answer is dropped.
    if ((FConfig.SilentAfter >= 0 && aSeconds >= FConfig.SilentAfter) || silentSpell) {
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
