/*
 * Provides the buffered output file and the text helpers the export formats share. TExportFile
 * opens its file in the constructor and collects text in FBuf through Put; Flush empties the
 * buffer into the file. Close and Abandon both leave the file closed, but only Close raises on a
 * write or close error. Fail clears the buffer and closes the file before raising, so a later
 * Close, Abandon or destructor call returns at once. AppendDigits, XmlEscaped and CsvField build
 * cell text for the writers.
 */
#include "uExportWriter.h"

#include "units/uExcept.h"

// A failed open raises here, so every constructed TExportFile starts with an open file; Truncate
// empties a file that already exists.
TExportFile::TExportFile(const QString& aName) : FFile(aName) {
    // Our own buffer is large; the file's would only copy every byte once more.
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw EZybError(QStringLiteral("%1: %2").arg(aName, FFile.errorString()));
    // Room for one full buffer; a single Put larger than kBufSize still makes the string grow.
    FBuf.reserve(kBufSize);
}

TExportFile::~TExportFile() {
    // A file destroyed without Close keeps what could be written, and the destructor never raises.
    Abandon();
}

void TExportFile::Fail() {
    // Read first, so the message carries the reason of the failed write.
    const QString why = FFile.errorString();
    FBuf.clear();
    FFile.close();
    throw EZybError(QStringLiteral("%1: %2").arg(FFile.fileName(), why));
}

void TExportFile::Flush() {
    const char* p = FBuf.data();
    qint64 left = qint64(FBuf.size());
    while (left > 0) {
        // An unbuffered write may take fewer bytes than asked, so the loop goes on from where it
        // stopped: 300 bytes written as 200 then 100. A result of 0 or -1 fails, so the loop
        // cannot spin.
        const qint64 n = FFile.write(p, left);
        if (n <= 0)
            Fail();
        p += n;
        left -= n;
    }
    FBuf.clear();
}

void TExportFile::Close() {
    // Nothing to do after Fail, Abandon or an earlier Close.
    if (!FFile.isOpen())
        return;
    Flush();
    if (!FFile.flush())
        Fail();
    FFile.close();
    // An error reported while closing still fails the export.
    if (FFile.error() != QFileDevice::NoError)
        throw EZybError(QStringLiteral("%1: %2").arg(FFile.fileName(), FFile.errorString()));
}

void TExportFile::Abandon() {
    if (!FFile.isOpen())
        return;
    try {
        Flush();
    } catch (const std::exception&) {
        // Closed by the failure; what could not be written is lost with the stop.
    }
    FFile.close();
}

void AppendDigits(std::string& aOut, int64_t n, int aWidth) {
    char buf[24];
    int len = 0;
    const bool neg = n < 0;
    // Negating in unsigned arithmetic also handles the lowest int64 value, which has no positive
    // int64 counterpart.
    uint64_t u = neg ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    do {
        buf[len++] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    // Digits are gathered lowest first and zero-padded, then copied in reverse. With n = 7 and
    // aWidth = 2 the buffer holds '7','0' and the output is "07"; with n = -5 it is "-05", because
    // the sign is not counted in the width.
    while (len < aWidth && len < int(sizeof buf))
        buf[len++] = '0';
    if (neg)
        aOut += '-';
    while (len > 0)
        aOut += buf[--len];
}

QString XmlEscaped(const QString& aText) {
    QString out;
    out.reserve(aText.size() + 8);
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar ch = aText[i];
        const char16_t u = ch.unicode();
        if (u == '&')
            out += QLatin1String("&amp;");
        else if (u == '<')
            out += QLatin1String("&lt;");
        else if (u == '>')
            out += QLatin1String("&gt;");
        else if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            out += QChar(0xFFFD);
        else if (ch.isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate()) {
            // A valid surrogate pair is copied as two units and the index skips the low half; any
            // surrogate left unpaired falls to the next branch.
            out += ch;
            out += aText[++i];
        } else if (ch.isSurrogate())
            out += QChar(0xFFFD);
        else
            out += ch;
    }
    return out;
}

QString CsvField(const QString& aText) {
    const bool quote = aText.contains(QLatin1Char(',')) || aText.contains(QLatin1Char('"')) ||
                       aText.contains(QLatin1Char('\r')) || aText.contains(QLatin1Char('\n'));
    if (!quote)
        return aText;
    QString t = aText;
    // Example: a"b becomes "a""b".
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}
