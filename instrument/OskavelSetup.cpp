/*
 * Creates and frees contexts, brings the card up and sends it settings. Initialisation reads the
 * interface setting, connects through the driver or the board library, identifies the head, sends
 * gain index 0 and checks the card version, stopping at the first step that reports an error. What
 * it stores governs later calls: the head class picks the gain column, the version sets the buffer
 * size for reads, and the armed flag holds back fine and gain changes.
 */
#include "board/Trelvast.h"
#include "instrument/CardPath.h"
#include "instrument/CardPort.h"
#include "instrument/DriverControlCode.h"
#include "instrument/GainTable.h"
#include "instrument/HeadTable.h"
#include "instrument/InstrumentContext.h"
#include "instrument/InstrumentSettings.h"
#include "instrument/Oskavel.h"

#include <cstdint>
#include <new>

namespace {

// Board numbers 0 to 99 are accepted.
constexpr DWORD kBoardNumberLimit = 100;

// Closes the open device, if any; the handle is forgotten even when closing fails.
bool CloseDevice(InstrumentContext& context)
{
    if (context.device == nullptr) {
        return true;
    }
    const BOOL closed = CloseHandle(context.device);
    context.device = nullptr;
    return closed != FALSE;
}

// The context must not be null. Taking the pointer by reference nulls the caller's own copy, so a
// second close finds nothing to free.
void Destroy(InstrumentContext*& context)
{
    CloseDevice(*context);
    delete context;
    context = nullptr;
}

// Closing first keeps a repeated initialisation from leaking the earlier handle. After a failed
// close the handle is already forgotten, so the next attempt goes straight to opening.
int OpenDevice(InstrumentContext& context)
{
    if (!CloseDevice(context)) {
        return kInstrumentCloseFailed;
    }
    // NT systems open the device by its name; other platforms load a VxD, which takes no access or
    // creation mode.
    const HANDLE device = context.systemVersion.dwPlatformId == VER_PLATFORM_WIN32_NT
        ? CreateFile("\\\\.\\Brimlow0", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr)
        : CreateFile("\\\\.\\BRIMLOW.VXD", 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE | FILE_ATTRIBUTE_NORMAL,
                     nullptr);
    // CreateFile reports failure with INVALID_HANDLE_VALUE, not null. Storing it would defeat the
    // null test in CloseDevice.
    if (device == INVALID_HANDLE_VALUE) {
        return kInstrumentOpenFailed;
    }
    context.device = device;
    return kInstrumentSuccess;
}

// The port is checked before the device is touched, so an unusable port leaves an already open
// device as it was. A failed request leaves the new device open for the next OpenDevice or Destroy
// to close.
int ConnectDriver(InstrumentContext& context, int port)
{
    if (!CardIndexOfPort(port)) {
        return kInstrumentInvalidSetting;
    }
    const int opened = OpenDevice(context);
    if (opened != kInstrumentSuccess) {
        return opened;
    }
    // The request takes exactly 4 bytes, hence the fixed-width copy.
    std::int32_t address = port;
    DWORD returned = 0;
    if (!DeviceIoControl(context.device, kControlInitialise, &address, sizeof address, nullptr, 0, &returned,
                         nullptr)) {
        return kInstrumentRequestFailed;
    }
    return kInstrumentSuccess;
}

// The board library refuses a foreign board and a card of version 2 alike; only a foreign board
// leaves the card unread.
bool BoardAccepted(std::uint16_t cardIndex)
{
    // Starts at -1 so that a call that stores no version counts as a board that was not accepted.
    short version = -1;
    TrelvastGetBoardVer(cardIndex, &version);
    return version != -1;
}

// A board or port that cannot be used leaves the context without a card, so that no later call
// drives the board's outputs. A refused card version is left to the version check.
int ConnectBoard(InstrumentContext& context, int port)
{
    const auto index = CardIndexOfPort(port);
    const auto boardNumber = ReadBoardNumberSetting();
    if (!index || !boardNumber || *boardNumber >= kBoardNumberLimit) {
        context.cardInterface = kInterfaceInvalid;
        return kInstrumentInvalidSetting;
    }
    context.cardIndex = *index;
    // The version is queried just when initialisation returns 0, to tell the two kinds of refusal
    // apart.
    if (TrelvastInitCard(*index, *boardNumber, 1) == 0 && !BoardAccepted(*index)) {
        context.cardInterface = kInterfaceInvalid;
        return kInstrumentInvalidSetting;
    }
    return kInstrumentSuccess;
}

// Reads the head identifier into head class and flag; an identifier outside the table makes
// both -1. A failed request keeps what they held.
PathResult RefreshHead(InstrumentContext& context, unsigned short& identifier)
{
    const PathResult result = PathOf(context).ReadHead(context, identifier);
    if (result != PathResult::Done) {
        return result;
    }
    const auto head = LookUpHead(identifier);
    context.headClass = head ? head->headClass : -1;
    context.headFlag = head ? head->headFlag : -1;
    return result;
}

// An index without a code sends nothing and counts as success. For head class 0, index 27 lies in
// the second decade: 64 x 2 + 16 x 1 + 1 gives code 145.
int SendGain(InstrumentContext& context, unsigned short gainIndex)
{
    const auto code = GainCode(context.headClass, gainIndex);
    if (!code) {
        return kInstrumentSuccess;
    }
    return StatusOf(PathOf(context).SetGain(context, *code));
}

// Versions 0 and 1 give 4096 buffer points and version 3 gives 8192. Other versions are refused
// and leave the buffer size as it was.
int TakeCardVersion(InstrumentContext& context)
{
    short version = 0;
    const PathResult result = PathOf(context).ReadVersion(context, version);
    // A failed read stores -9 as the version, which then falls into the refused case below.
    context.cardVersion = result == PathResult::Done ? version : static_cast<short>(kInstrumentRequestFailed);
    switch (context.cardVersion) {
    case 0:
    case 1:
        context.bufferPoints = 4096;
        return kInstrumentSuccess;
    case 3:
        context.bufferPoints = 8192;
        return kInstrumentSuccess;
    default:
        return kInstrumentVersionRefused;
    }
}

int InitialiseCard(InstrumentContext& context, int port)
{
    const auto cardInterface = ReadInterfaceSetting();
    // A missing setting is refused like an unknown one; there is no default interface.
    if (!cardInterface || (*cardInterface != kInterfaceDriver && *cardInterface != kInterfaceBoard)) {
        context.cardInterface = kInterfaceInvalid;
        return kInstrumentInvalidSetting;
    }
    context.cardInterface = static_cast<std::int16_t>(*cardInterface);
    const int connected =
        context.cardInterface == kInterfaceDriver ? ConnectDriver(context, port) : ConnectBoard(context, port);
    if (connected != kInstrumentSuccess) {
        return connected;
    }
    context.armed = 0;
    unsigned short identifier = 0;
    // The head must be read before the gain is sent, because its class picks the gain column. On a
    // new context a failed request leaves the flag at its initial -1, so it ends as an
    // unrecognised head.
    RefreshHead(context, identifier);
    if (context.headClass == -1 || context.headFlag == -1) {
        return kInstrumentUnrecognisedHead;
    }
    // A card that did not take its initial gain is not reported ready.
    const int gainStatus = SendGain(context, 0);
    if (gainStatus != kInstrumentSuccess) {
        return gainStatus;
    }
    return TakeCardVersion(context);
}

} // namespace

// The pointer passed in must be null or hold a live context, since a non-null value is destroyed
// first.
InstrumentContext* Oskavel_Open(InstrumentContext** context)
{
    if (context == nullptr) {
        return nullptr;
    }
    if (*context != nullptr) {
        Destroy(*context);
    }
    auto* created = new (std::nothrow) InstrumentContext{};
    if (created != nullptr) {
        // GetVersionExA needs the structure size filled in beforehand. OpenDevice later uses the
        // platform it reports to choose the device name.
        created->systemVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        GetVersionExA(&created->systemVersion);
    }
    *context = created;
    return created;
}

void Oskavel_Close(InstrumentContext** context)
{
    if (context != nullptr && *context != nullptr) {
        Destroy(*context);
    }
}

int Oskavel_GetCardInfo()
{
    const auto port = ReadPortAddressSetting();
    return port ? static_cast<int>(*port) : kInstrumentNotConfigured;
}

int Oskavel_InitCard(InstrumentContext* context, int port)
{
    if (context == nullptr) {
        return kInstrumentNullContext;
    }
    context->lastError = InitialiseCard(*context, port);
    return context->lastError;
}

// While a scan is armed nothing is sent, yet the last error still becomes success.
void Oskavel_SetFine(InstrumentContext* context, unsigned short value)
{
    if (context == nullptr) {
        return;
    }
    context->lastError = kInstrumentSuccess;
    if (context->armed != 0) {
        return;
    }
    // Positions 1 to 4096 are reached with the slit, the rest without it, 3240 steps lower.
    const unsigned short slit = value <= 4096 ? 1 : 0;
    // 0 becomes 1 and 4096 stays 4096, both with the slit; 4097 becomes 857 without it, and from
    // 6480 upwards the result stays at 3240.
    const unsigned short fine = value == 0 ? 1 : value <= 4096 ? value : value <= 6480 ? value - 3240 : 3240;
    CardPath& path = PathOf(*context);
    const PathResult slitResult = path.SetSlit(*context, slit);
    const PathResult fineResult = path.SetFine(*context, fine);
    // Both requests are sent even when the first fails; a slit failure takes precedence in the
    // reported status.
    context->lastError = slitResult == PathResult::Failed ? StatusOf(slitResult) : StatusOf(fineResult);
}

// A call ignored because a scan is armed leaves the last error alone, unlike Oskavel_SetFine.
void Oskavel_SetSignalGain(InstrumentContext* context, unsigned short gainIndex)
{
    if (context == nullptr || context->armed != 0) {
        return;
    }
    context->lastError = SendGain(*context, gainIndex);
}

// Answers from the context without asking the card. The class is -1 for a null context and after
// an unrecognised head.
int Oskavel_GetHeadType(InstrumentContext* context, int* headFlag)
{
    if (context == nullptr) {
        return -1;
    }
    if (headFlag != nullptr) {
        *headFlag = context->headFlag;
    }
    return context->headClass;
}

// Reads the head afresh, which also updates the class that later gain calls use. A null context
// gives -10, so callers should compare with 1 and not just test for non-zero.
int Oskavel_IsPulsedSystem(InstrumentContext* context)
{
    if (context == nullptr) {
        return kInstrumentNullContext;
    }
    unsigned short identifier = 0;
    const PathResult result = RefreshHead(*context, identifier);
    if (result == PathResult::Failed) {
        context->lastError = kInstrumentRequestFailed;
    }
    return result == PathResult::Done && (identifier == 1 || identifier == 3) ? 1 : 0;
}

// Hands the version to the caller without storing it, so the buffer size chosen at initialisation
// stands. A failed request gives -9, and a path result that is neither done nor failed gives -1.
short Oskavel_GetBoardVer(InstrumentContext* context)
{
    if (context == nullptr) {
        return kInstrumentVersionRefused;
    }
    short version = 0;
    const PathResult result = PathOf(*context).ReadVersion(*context, version);
    context->lastError = StatusOf(result);
    switch (result) {
    case PathResult::Done:
        return version;
    case PathResult::Failed:
        return kInstrumentRequestFailed;
    default:
        return -1;
    }
}

int Oskavel_GetLastError(InstrumentContext* context)
{
    return context == nullptr ? kInstrumentNullContext : context->lastError;
}

// Not held back by the armed flag, unlike the fine and gain settings.
void Oskavel_SpinMotor(InstrumentContext* context, int on)
{
    if (context != nullptr) {
        context->lastError = StatusOf(PathOf(*context).SpinMotor(*context, on));
    }
}
