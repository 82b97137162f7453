/*
 * Sets up the instrument tests: an open context, machine settings that choose the board or the
 * driver path, and a simulated card reached through that path. A test calls InsertCard or
 * InitWith, then drives the Oskavel functions and looks at the card. The derived fixtures set
 * path_ before the base SetUp, which reads it to write the settings. The simulated board is shared
 * between tests, so cards are detached both before and after each one.
 */
#pragma once

#include "instrument/Oskavel.h"
#include "support/sim/SimulatedCardBoard.h"
#include "support/sim/SimulatedCardDriver.h"
#include "support/sim/SteppingClock.h"
#include "win32/MachineSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

enum class CardPathKind { Board, Driver };

// Names the parameterised tests by path instead of by index.
inline std::string PathName(const ::testing::TestParamInfo<CardPathKind>& info)
{
    return info.param == CardPathKind::Board ? "Board" : "Driver";
}

// The driver's request codes, as the driver defines them.
constexpr DWORD kRequestInitialise = 0x88902004;
constexpr DWORD kRequestMotor = 0x8890202C;
constexpr DWORD kRequestSlit = 0x88902030;
constexpr DWORD kRequestFine = 0x88902034;
constexpr DWORD kRequestGain = 0x88902038;
constexpr DWORD kRequestHead = 0x88902054;
constexpr DWORD kRequestVersion = 0x88902058;
constexpr DWORD kRequestReady = 0x8890207C;
constexpr DWORD kRequestArm = 0x88902080;
constexpr DWORD kRequestRead = 0x88902084;

// Machine settings with the given lines under the driver's service key.
inline IniMachineSettings ServiceSettings(const std::string& lines)
{
    return IniMachineSettings::FromText("[SYSTEM\\CurrentControlSet\\Services\\Brimlow]\n" + lines);
}

// An open context, machine settings choosing a path, a simulated card on that path (board
// number 0, card index 0, port 0x300) and a clock that steps 1 ms per reading.
class InstrumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        board_.SetBoardNumber(0);
        board_.SetBoardType(40);
        board_.DetachAll();
        // Interface=2 chooses the board path and needs CbNum, which matches the board number set
        // above; Interface=0 chooses the driver path.
        UseSettings(path_ == CardPathKind::Board ? "Interface=2\nCbNum=0\n" : "Interface=0\n");
        ASSERT_NE(Oskavel_Open(&context_), nullptr);
    }

    void TearDown() override
    {
        Oskavel_Close(&context_);
        board_.DetachAll();
    }

    void UseSettings(const std::string& lines)
    {
        // The installed scope refers to settings_, so it is taken down before settings_ is
        // replaced and put up again afterwards.
        scopedSettings_.reset();
        settings_ = ServiceSettings(lines);
        scopedSettings_.emplace(settings_);
    }

    SimulatedCard& InsertCard(short version, unsigned headId, int driverPort = 0x300)
    {
        // Taken down from the outside in: the registration refers to the driver, and the driver to
        // the card.
        device_.reset();
        driver_.reset();
        card_ = std::make_unique<SimulatedCard>(version, headId);
        if (path_ == CardPathKind::Board) {
            board_.Attach(0, *card_);
        } else {
            driver_ = std::make_unique<SimulatedCardDriver>(*card_, driverPort);
            device_.emplace("Brimlow0", *driver_);
        }
        return *card_;
    }

    // Port 0x300 matches the default driverPort of InsertCard and card index 0 on the board, so
    // the card is found on either path.
    int InitWith(short version, unsigned headId)
    {
        InsertCard(version, headId);
        return Oskavel_InitCard(context_, 0x300);
    }

    bool OnBoard() const { return path_ == CardPathKind::Board; }

    CardPathKind path_ = CardPathKind::Board;
    // From here on the order of members matters: each scope comes after the object it installs,
    // and so is destroyed before it.
    SteppingClock clock_;
    ScopedClock scopedClock_{clock_};
    SimulatedCardBoard& board_ = SharedSimulatedCardBoard();
    ScopedDigitalIoBackend backend_{board_};
    IniMachineSettings settings_ = IniMachineSettings::FromText("");
    std::optional<ScopedMachineSettings> scopedSettings_;
    std::unique_ptr<SimulatedCard> card_;
    std::unique_ptr<SimulatedCardDriver> driver_;
    std::optional<ScopedDriverDevice> device_;
    InstrumentContext* context_ = nullptr;
};

class InstrumentOnEachPath : public InstrumentFixture, public ::testing::WithParamInterface<CardPathKind> {
protected:
    void SetUp() override
    {
        path_ = GetParam();
        InstrumentFixture::SetUp();
    }
};

class InstrumentOnDriver : public InstrumentFixture {
protected:
    void SetUp() override
    {
        path_ = CardPathKind::Driver;
        InstrumentFixture::SetUp();
    }
};
