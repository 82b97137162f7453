/*
 * Forwards the board library's C calls to whichever backend the slot holds. A null result pointer
 * is answered with BADBOARD here, because the backends take references. The slot starts with a
 * backend that refuses every call, so a program without a board gets error codes back.
 */
#include "daq/UniversalLibrary.h"

#include "daq/DigitalIoBackend.h"


namespace {

class NoBoard final : public DigitalIoBackend {
public:
    // The value stays unwritten, so callers must check the result before reading it.
    int GetConfig(int, int, int, int, int&) override { return BADBOARD; }
    int ConfigurePort(int, int, int) override { return BADBOARD; }
    int Output(int, int, unsigned short) override { return BADBOARD; }
    int Input(int, int, unsigned short&) override { return BADBOARD; }
};

NoBoard noBoard;

DigitalIoBackend& Backend()
{
    // Asks the slot anew on each call instead of keeping a reference, and relies on it holding a
    // backend.
    return *DigitalIoBackendSlot().Get();
}

} // namespace

ServiceSlot<DigitalIoBackend>& DigitalIoBackendSlot()
{
    static ServiceSlot<DigitalIoBackend> slot(&noBoard);
    return slot;
}

int cbGetConfig(int infoType, int boardNum, int devNum, int configItem, int* configVal)
{
    if (configVal == nullptr) {
        return BADBOARD;
    }
    return Backend().GetConfig(infoType, boardNum, devNum, configItem, *configVal);
}

int cbDConfigPort(int boardNum, int portNum, int direction)
{
    return Backend().ConfigurePort(boardNum, portNum, direction);
}

int cbDOut(int boardNum, int portNum, unsigned short dataValue)
{
    return Backend().Output(boardNum, portNum, dataValue);
}

int cbDIn(int boardNum, int portNum, unsigned short* dataValue)
{
    if (dataValue == nullptr) {
        return BADBOARD;
    }
    return Backend().Input(boardNum, portNum, *dataValue);
}
