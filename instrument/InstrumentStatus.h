#pragma once

// Results of the instrument library and the values of a context's last error.
enum InstrumentStatus : int {
    kInstrumentSuccess = 1,
    kInstrumentUnrecognisedHead = -2,
    kInstrumentVersionRefused = -3,
    kInstrumentNoScanReady = -5,
    kInstrumentInvalidSetting = -6,
    kInstrumentOpenFailed = -7,
    kInstrumentCloseFailed = -8,
    kInstrumentRequestFailed = -9,
    kInstrumentNullContext = -10,
    kInstrumentNotConfigured = -11,
};
