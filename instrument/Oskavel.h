#pragma once

#include "instrument/InstrumentStatus.h"

// The instrument library: one opaque context per instrument, reaching the acquisition card through
// the kernel driver or through the board library, as the machine settings choose at
// Oskavel_InitCard. Status results and the context's last error use InstrumentStatus.

#define OSKAVEL_API __attribute__((visibility("default")))

struct InstrumentContext;

extern "C" {

// Frees a context the pointer already holds (closing its device), then stores a new one there
// (null when memory runs out) and returns it. A null pointer-to-pointer returns null.
OSKAVEL_API InstrumentContext* Oskavel_Open(InstrumentContext** context);
// Closes the device, frees the context and nulls the pointer.
OSKAVEL_API void Oskavel_Close(InstrumentContext** context);
// The card's configured port address, or kInstrumentNotConfigured.
OSKAVEL_API int Oskavel_GetCardInfo();

OSKAVEL_API int Oskavel_InitCard(InstrumentContext* context, int port);
OSKAVEL_API void Oskavel_SetFine(InstrumentContext* context, unsigned short value);
OSKAVEL_API void Oskavel_SetSignalGain(InstrumentContext* context, unsigned short gainIndex);
OSKAVEL_API int Oskavel_GetHeadType(InstrumentContext* context, int* headFlag);
OSKAVEL_API int Oskavel_IsPulsedSystem(InstrumentContext* context);
OSKAVEL_API short Oskavel_GetBoardVer(InstrumentContext* context);
OSKAVEL_API int Oskavel_GetLastError(InstrumentContext* context);
OSKAVEL_API void Oskavel_SpinMotor(InstrumentContext* context, int on);

OSKAVEL_API void Oskavel_TriggerData(InstrumentContext* context);
OSKAVEL_API int Oskavel_IsScanReady(InstrumentContext* context);
OSKAVEL_API int Oskavel_DaqInProgress(InstrumentContext* context);
// Samples copied (at most the card's buffer points), 0 on failure; the buffer is untouched then.
OSKAVEL_API int Oskavel_ReadData(InstrumentContext* context, unsigned short* samples, int count);
// Arms and waits up to 11 times, then reads as Oskavel_ReadData; kInstrumentNoScanReady when no
// scan became ready.
OSKAVEL_API int Oskavel_CapReadData(InstrumentContext* context, unsigned short* samples, int count);
}
