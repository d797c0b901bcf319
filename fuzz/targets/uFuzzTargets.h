// The fuzz targets: each takes one input of any bytes, drives a parser of the program the
// way the program does, and checks an invariant on what came out. The libFuzzer programs
// and the corpus replay of the test suite run the same functions.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A broken invariant. Deliberately not a std::exception, so that no handler of the
// program's own errors can swallow it.
struct EFuzzInvariant {
    std::string Message;
    const char* what() const { return Message.c_str(); }
};

// Raises EFuzzInvariant with aWhat unless aOk.
void FuzzCheck(bool aOk, std::string_view aWhat);

using TFuzzFunc = void (*)(const uint8_t* aData, size_t aSize);
struct TFuzzTarget {
    const char* Name; // also the name of its corpus folder
    TFuzzFunc Run;
};
const std::vector<TFuzzTarget>& FuzzTargets();
const TFuzzTarget* FindFuzzTarget(std::string_view aName);

// The record file loader: headers, rows, row reads and the dump text.
void FuzzRecFile(const uint8_t* aData, size_t aSize);
// The device tree file: reading, and writing what was read back to the same tree.
void FuzzDevTree(const uint8_t* aData, size_t aSize);
// The recorder driver's answers: the request, the check of its answer, the decoders.
void FuzzAnswers(const uint8_t* aData, size_t aSize);
// The serial answer assembler of a port, fed in chunks.
void FuzzRtuFrame(const uint8_t* aData, size_t aSize);
// The TCP answer assembler of a port, fed in chunks over a real connection.
void FuzzMbapFrame(const uint8_t* aData, size_t aSize);
// The merge of two record files.
void FuzzMerge(const uint8_t* aData, size_t aSize);

// Helpers shared by the targets.
namespace fuzzutil {
// Once per process: a core application, a silent host, no log. Returns a private
// temporary folder (in memory where the system has one).
const QString& Setup();
// Replaces aFileName with aSize bytes of aData.
void WriteFile(const QString& aFileName, const uint8_t* aData, size_t aSize);

// Takes bytes off the front of an input.
class TReader {
public:
    TReader(const uint8_t* aData, size_t aSize) : FData(aData), FSize(aSize) {}
    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
    size_t Left() const { return FSize - FPos; }
    const uint8_t* Here() const { return FData + FPos; }
    // Up to aCount bytes, fewer at the end.
    std::vector<uint8_t> Take(size_t aCount);
    std::vector<uint8_t> Rest() { return Take(Left()); }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};
} // namespace fuzzutil
