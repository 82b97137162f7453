#pragma once

#include "daq/UniversalLibrary.h"
#include "win32/ServiceSlot.h"

// What stands behind the board library's calls: the default finds no board; a test installs a
// simulated board for its scope. Results follow the library's convention (NOERRORS or a code).
class TAV_DAQ_API DigitalIoBackend {
public:
    virtual ~DigitalIoBackend() = default;
    virtual int GetConfig(int infoType, int boardNum, int devNum, int configItem, int& configVal) = 0;
    virtual int ConfigurePort(int boardNum, int portNum, int direction) = 0;
    virtual int Output(int boardNum, int portNum, unsigned short value) = 0;
    virtual int Input(int boardNum, int portNum, unsigned short& value) = 0;
};

TAV_DAQ_API ServiceSlot<DigitalIoBackend>& DigitalIoBackendSlot();

class ScopedDigitalIoBackend : public ScopedService<DigitalIoBackend> {
public:
    explicit ScopedDigitalIoBackend(DigitalIoBackend& backend) : ScopedService(DigitalIoBackendSlot(), backend) {}
};
