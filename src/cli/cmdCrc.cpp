// zybtool crc: the Modbus CRC of a hex byte string, handy when reading a line capture.
#include "uCliCommand.h"

#include "units/uAppUtils.h"

#include <QByteArray>
#include <cstdio>

static int RunCrc(const QStringList& args) {
    if (args.isEmpty())
        throw ECliUsage(QStringLiteral("expected hex bytes"));
    // The arguments are joined first, so "01 03" and "0103" give the same bytes; fromHex skips
    // non-hex characters, so input with no hex digits comes out empty.
    const QByteArray bytes = QByteArray::fromHex(args.join(QString()).toLatin1());
    if (bytes.isEmpty())
        throw ECliUsage(QStringLiteral("no hex bytes given"));
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const uint16_t crc = ModbusCrc16(p, size_t(bytes.size()));
    // Low byte first, the order the CRC takes in a Modbus frame: a CRC of 0x0A84 prints as "84
    // 0A".
    const uint8_t frame[2] = {uint8_t(crc & 0xFF), uint8_t(crc >> 8)};
    std::printf("%s %s\n", qPrintable(BytesToHex(p, size_t(bytes.size()))),
                qPrintable(BytesToHex(frame, 2)));
    return 0;
}

ZYB_CLI_COMMAND(QStringLiteral("crc"), QStringLiteral("append the Modbus CRC-16 to hex bytes"),
                QStringLiteral("usage: zybtool crc HEXBYTES...\n"
                               "Prints the bytes followed by their CRC-16/MODBUS, low byte first.\n"
                               "example: zybtool crc 01 03 00 00 00 01  ->  ... 84 0A"),
                RunCrc);
