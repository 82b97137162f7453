#pragma once

// The four calls of the digital-I/O board library and the constants the board library uses.
// The library always loads; without an installed backend it reports that no board is present.

#define TAV_DAQ_API __attribute__((visibility("default")))

constexpr int NOERRORS = 0;
constexpr int BADBOARD = 1;

constexpr int BOARDINFO = 2;
constexpr int BIBOARDTYPE = 1;

constexpr int FIRSTPORTA = 10;
constexpr int FIRSTPORTB = 11;
constexpr int FIRSTPORTCL = 12;

constexpr int DIGITALOUT = 1;
constexpr int DIGITALIN = 2;

extern "C" {
TAV_DAQ_API int cbGetConfig(int infoType, int boardNum, int devNum, int configItem, int* configVal);
TAV_DAQ_API int cbDConfigPort(int boardNum, int portNum, int direction);
TAV_DAQ_API int cbDOut(int boardNum, int portNum, unsigned short dataValue);
TAV_DAQ_API int cbDIn(int boardNum, int portNum, unsigned short* dataValue);
}
