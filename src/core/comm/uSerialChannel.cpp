/*
 * Opens a serial device named by a port name, sets it to raw 8-bit mode with the chosen baud rate,
 * parity and stop bits, writes requests, and runs a reader thread that hands incoming bytes to the
 * FOnRead callback. The reader polls the line together with a stop signal and feeds bytes through
 * a chunker, which hands data over when it is full or when the line falls silent. Start must come
 * before SendBytes. Stop joins the reader before closing the descriptor, so the callback never
 * runs once Stop has returned.
 */
#include "uSerialChannel.h"

#include "units/uExcept.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Searches the table for an exact match, so a rate not listed (14400, for example) returns false
// and Configure turns it into an EINVAL open error.
bool BaudToSpeed(int aBaud, speed_t& aSpeed) {
    static const struct {
        int Baud;
        speed_t Speed;
    } table[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                 {150, B150},       {200, B200},       {300, B300},       {600, B600},
                 {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                 {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                 {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};
    for (const auto& e : table)
        if (e.Baud == aBaud) {
            aSpeed = e.Speed;
            return true;
        }
    return false;
}

// The port name gets a leading space only when it is not empty, so an empty name still reads
// cleanly as "serial port: reason".
[[noreturn]] void RaiseOpenError(const QString& aName, int aCode, const QString& aReason) {
    const QString port = aName.isEmpty() ? QString() : QLatin1Char(' ') + aName;
    throw EOSError(aCode,
                   QCoreApplication::translate("TSerialChannel", "Error opening serial port%1: %2")
                       .arg(port, aReason));
}

} // namespace

// Maps "com3" to "/dev/ttyS2". "COM0" and every name that does not match are returned as given,
// without trimming.
QString SerialDevicePath(const QString& aName) {
    static const QRegularExpression com(QStringLiteral("^COM([0-9]{1,6})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(aName.trimmed());
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n > 0)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return aName;
}

TSerialChannel::TSerialChannel(const TSerialParams& aParams)
    : FParams(aParams), FPath(SerialDevicePath(aParams.Name)) {}

TSerialChannel::~TSerialChannel() {
    Stop();
}

// Does nothing if the port is already open. FFd is set before Configure so that a failed Configure
// can close it, and the reader thread starts only after configuration succeeds.
void TSerialChannel::Start() {
    if (FFd >= 0)
        return;
    if (FPath.isEmpty())
        RaiseOpenError(FParams.Name, ENOENT,
                       QCoreApplication::translate("TSerialChannel", "no port name"));
    const int fd =
        ::open(FPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        RaiseOpenError(FParams.Name, err, QString::fromLocal8Bit(std::strerror(err)));
    }
    FFd = fd;
    try {
        Configure();
    } catch (...) {
        ::close(FFd);
        FFd = -1;
        throw;
    }
    // Clears the stop state left by an earlier Stop; otherwise a reopened reader would leave its
    // loop at once.
    FStopSignal.Clear();
    FStopping = false;
    FReader = std::thread([this] { ReaderExecute(); });
}

void TSerialChannel::Configure() {
    speed_t speed;
    if (!BaudToSpeed(FParams.Baudrate, speed))
        RaiseOpenError(FParams.Name, EINVAL,
                       QCoreApplication::translate("TSerialChannel", "unsupported baud rate %1")
                           .arg(FParams.Baudrate));
    termios tio;
    if (::tcgetattr(FFd, &tio) != 0) {
        const int err = errno;
        RaiseOpenError(FParams.Name, err, QString::fromLocal8Bit(std::strerror(err)));
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK);
    // Parity 1 is odd, 2 is even, and any other value means no parity; input parity checking is
    // enabled only when parity is on.
    if (FParams.Parity == 1)
        tio.c_cflag |= PARENB | PARODD;
    else if (FParams.Parity == 2)
        tio.c_cflag |= PARENB;
    if (FParams.Parity == 1 || FParams.Parity == 2)
        tio.c_iflag |= INPCK;
    // POSIX has no one and a half stop bits; the line uses two, the nearer safe choice.
    if (FParams.StopBit == 1 || FParams.StopBit == 2)
        tio.c_cflag |= CSTOPB;
    // With both set to 0, read returns at once with whatever bytes are there; all waiting is done
    // by poll in the reader.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(FFd, TCSANOW, &tio) != 0) {
        const int err = errno;
        RaiseOpenError(FParams.Name, err, QString::fromLocal8Bit(std::strerror(err)));
    }
    ::tcflush(FFd, TCIOFLUSH);
}

// The flag is set before the signal so the reader, once woken from poll, sees it and exits.
// Joining before close keeps the reader from polling a closed descriptor.
void TSerialChannel::Stop() {
    if (FReader.joinable()) {
        FStopping = true;
        FStopSignal.Raise();
        FReader.join();
    }
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
}

// A partial write carries on from the bytes already sent. On failure FLastError holds errno, and a
// write that returns 0 is recorded as EIO.
bool TSerialChannel::SendBytes(const uint8_t* aData, size_t aLen) {
    if (FFd < 0) {
        FLastError = EBADF;
        return false;
    }
    size_t done = 0;
    while (done < aLen) {
        const ssize_t n = ::write(FFd, aData + done, aLen - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // The output queue is full: give the line up to a second to drain.
            pollfd p{FFd, POLLOUT, 0};
            if (::poll(&p, 1, 1000) > 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL)))
                continue;
            FLastError = EAGAIN;
            return false;
        }
        FLastError = n < 0 ? errno : EIO;
        return false;
    }
    return true;
}

void TSerialChannel::Deliver(const uint8_t* aBuf, size_t aLen) {
    if (aLen > 0 && FOnRead)
        FOnRead(aBuf, aLen);
}

void TSerialChannel::ReaderExecute() {
    const auto deliver = [this](const uint8_t* aBuf, size_t aLen, bool) { Deliver(aBuf, aLen); };
    uint8_t buf[512];
    while (!FStopping) {
        pollfd fds[2] = {{FStopSignal.Fd(), POLLIN, 0}, {FFd, POLLIN, 0}};
        // Waits without limit while the chunker holds nothing; once it holds bytes, the wait is
        // kReadGapMs so that silence ends the frame.
        const int n = ::poll(fds, 2, FChunker.Empty() ? -1 : kReadGapMs);
        if (FStopping)
            break;
        if (n < 0) {
            if (errno != EINTR)
                break;
            continue;
        }
        // The timeout means the line went quiet, so the buffered bytes are handed over.
        if (n == 0) {
            FChunker.Gap(deliver);
            continue;
        }
        if (fds[0].revents & POLLIN)
            FStopSignal.Clear();
        if (fds[1].revents == 0)
            continue;
        // Reads no more than the chunker can take, so Feed never receives more than it has room
        // for.
        const ssize_t got = ::read(FFd, buf, std::min(sizeof buf, FChunker.Room()));
        if (got > 0) {
            FChunker.Feed(buf, size_t(got), deliver);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // The line has gone away (a closed pseudo-terminal, an unplugged adapter): hand
        // over what came and look again a little later instead of spinning.
        FChunker.Gap(deliver);
        pollfd s{FStopSignal.Fd(), POLLIN, 0};
        ::poll(&s, 1, 20);
    }
    // What came before the stop is not handed over to a port that is closing.
    FChunker.Clear();
}
