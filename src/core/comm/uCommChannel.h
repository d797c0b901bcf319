// What the link layer needs of every channel to a recorder, whatever carries it.
#pragma once

#include <cstddef>
#include <cstdint>

class TCommChannel {
public:
    virtual ~TCommChannel() = default;
    // The channel can carry a request now.
    virtual bool Connected() const = 0;
    // Writes the whole block; false on failure, with the reason in LastError.
    virtual bool SendBytes(const uint8_t* aData, size_t aLen) = 0;
    // The system error code of the last failed operation (0: none).
    virtual int LastError() const = 0;
    // Ends the connection or closes the device; harmless when already closed.
    virtual void Disconnect() = 0;
};
