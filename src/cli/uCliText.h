// Texts taken from a record file, made safe for the tool's line-oriented output.
#pragma once

#include <QString>

// Names, units and device names come from the file as they are; a control character
// among them would end a line or a tab-separated field early, or drive the terminal.
// They are shown escaped instead: \t, \n, \r, \\ for a backslash (so that an escape
// can be told from text that looks like one), and \xNN for the other C0 controls and
// DEL. The file keeps its bytes.
QString EscapeControls(const QString& aText);

#include <cstdint>
#include <cstdio>
#include <vector>

// Text gathered in a buffer and written to a stream in large pieces, with numbers and
// times formatted straight into it: no string is made per field.
class TTextOut {
public:
    explicit TTextOut(std::FILE* aStream, size_t aCapacity = size_t(1) << 16);
    ~TTextOut();
    TTextOut(const TTextOut&) = delete;
    TTextOut& operator=(const TTextOut&) = delete;

    void Put(char c) {
        if (FLen == FBuf.size())
            Drain();
        FBuf[FLen++] = c;
    }
    void Put(const char* p, size_t n);
    void Put(const QByteArray& aText) { Put(aText.constData(), size_t(aText.size())); }
    void PutInt(int64_t v);
    // v with aDecimals digits after the point, as "%.Nf" prints it.
    void PutFixed(double v, int aDecimals);
    // yyyy-MM-dd hh:mm:ss of aSecs seconds since 1970-01-01 00:00:00 (no time zone).
    void PutTime(int64_t aSecs);
    // Writes what is buffered and flushes the stream; raises when the stream failed.
    void Flush();

private:
    // Room for at least aNeed more bytes.
    char* Room(size_t aNeed);
    void Drain();

    std::FILE* FStream;
    std::vector<char> FBuf;
    size_t FLen = 0;
    bool FFailed = false;
};
