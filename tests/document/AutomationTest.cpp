/*
 * Drives the document's dispatch table by member name, as an automation client would, and checks
 * both the table and what its calls do to the document. The Automation fixture works on the
 * environment's own document, with a simulated stage for the motor members. RecordingAutomation
 * uses a document that logs what reaches its analysis and collect methods instead of running them.
 * In both, Invoke turns the name into a dispid and returns status and value together, so a refused
 * call can be told from an answered one.
 */
#include "document/AcquisitionSupport.h"
#include "mfc/AfxCommandIds.h"
#include "support/sim/SimulatedStage.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Call = DispatchTable::Call;
using Kind = DispatchTable::Kind;

class Automation : public ::testing::Test, protected DocumentEnvironment {
protected:
    DispatchTable::Result Invoke(const char* name, Call call = Call::Method, std::vector<Variant> args = {})
    {
        DispatchTable& table = doc.GetDispatchTable();
        return table.Invoke(table.GetIdOfName(name), call, args);
    }
};

TEST_F(Automation, TheTableHoldsTheMembersInOrderWithTheirKindsAndTypes)
{
    struct Row {
        const char* name;
        Kind kind;
        std::vector<VARTYPE> arguments;
        VARTYPE result;
    };
    // A dispid is the row's index plus one: the seven properties take 1 to 7 and the methods 8 to
    // 27. Moving a row therefore renumbers the members after it for any client bound by number.
    const Row rows[] = {
        {"ShowWindow", Kind::Property, {}, VT_BOOL}, {"ScanAcquisition", Kind::Property, {}, VT_BOOL},
        {"SignalGain", Kind::Property, {}, VT_I2}, {"DataIncrement", Kind::Property, {}, VT_I2},
        {"Wavelength", Kind::Property, {}, VT_R4}, {"AngularLimit", Kind::Property, {}, VT_R4},
        {"FiberMode", Kind::Property, {}, VT_BOOL}, {"GoToPhiAngle", Kind::Method, {VT_R4}, VT_EMPTY},
        {"GetCenter", Kind::Method, {}, VT_R4}, {"GetPeakPosition", Kind::Method, {}, VT_R4},
        {"GetPeakWidth", Kind::Method, {VT_R4}, VT_R4}, {"GetPeakIrradiance", Kind::Method, {}, VT_R4},
        {"GetNumPts", Kind::Method, {}, VT_I2}, {"GetProfileData", Kind::Method, {}, VT_VARIANT},
        {"GetProfileAngle", Kind::Method, {}, VT_VARIANT}, {"MotorGoHome", Kind::Method, {}, VT_BOOL},
        {"AutoGain", Kind::Method, {}, VT_EMPTY}, {"Go90Deg", Kind::Method, {VT_BOOL}, VT_EMPTY},
        {"GetNA", Kind::Method, {VT_R4}, VT_R4}, {"GetMFD", Kind::Method, {}, VT_R4},
        {"GetEffArea", Kind::Method, {}, VT_R4}, {"IsSaturated", Kind::Method, {}, VT_BOOL},
        {"Measure", Kind::Method, {}, VT_EMPTY}, {"IsMeasureDone", Kind::Method, {}, VT_BOOL},
        {"IncrementPhi", Kind::Method, {VT_I2}, VT_EMPTY}, {"GetCurrentPhi", Kind::Method, {}, VT_R4},
        {"Exit", Kind::Method, {}, VT_EMPTY},
    };
    const auto& members = doc.GetDispatchTable().Members();
    // Asserted, not just expected: the loop runs over the table's size and would index past the 27
    // rows if the table were longer.
    ASSERT_EQ(members.size(), 27u);
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].dispid, static_cast<DISPID>(i + 1));
        EXPECT_EQ(members[i].name, rows[i].name);
        EXPECT_EQ(members[i].kind, rows[i].kind) << rows[i].name;
        EXPECT_EQ(members[i].argumentTypes, rows[i].arguments) << rows[i].name;
        EXPECT_EQ(members[i].resultType, rows[i].result) << rows[i].name;
    }
}

TEST_F(Automation, InvokeConvertsArgumentsAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(Invoke("Wavelength", Call::PropertyPut, {Variant::R8(850.5)}).status, DispatchTable::Status::Ok);
    EXPECT_EQ(Invoke("Wavelength", Call::PropertyGet).value.AsR4(), 850.5f);
    EXPECT_EQ(Invoke("GetNumPts", Call::Method, {Variant::I2(1)}).status, DispatchTable::Status::BadArgumentCount);
    // 1e9 is far above 32767, the top of the property's I2, and the put is refused, not wrapped.
    EXPECT_EQ(Invoke("DataIncrement", Call::PropertyPut, {Variant::R8(1e9)}).status,
              DispatchTable::Status::TypeMismatch);
    // 28 is one past the last dispid. The property called as a method gets the same status, so a
    // match needs both the member and the call kind.
    EXPECT_EQ(doc.GetDispatchTable().Invoke(28, Call::Method, {}).status, DispatchTable::Status::UnknownMember);
    EXPECT_EQ(Invoke("Wavelength", Call::Method).status, DispatchTable::Status::UnknownMember);
}

TEST_F(Automation, ProfileDataIsDecimatedByTheIncrementAndSafeForZeroAndNoData)
{
    float* profile = doc.GetProfile(0);
    for (int i = 0; i < CBrimlow32Doc::kProfilePoints; ++i) {
        // Each sample holds its own index, so a returned value tells which sample it came from.
        profile[i] = static_cast<float>(i);
    }
    struct Case {
        short increment;
        long count;
        float last;
    };
    // The count is 3241 / increment in whole numbers: 3241 / 10 = 324 samples, the last at 323 *
    // 10 = 3230, and point 3240 is left out. An increment of 0 counts as 1 but still reads back as
    // 0.
    for (const Case& c : {Case{10, 324, 3230.0f}, Case{0, 3241, 3240.0f}, Case{1, 3241, 3240.0f}}) {
        Invoke("DataIncrement", Call::PropertyPut, {Variant::I2(c.increment)});
        EXPECT_EQ(Invoke("DataIncrement", Call::PropertyGet).value.AsI2(), c.increment);
        const Variant data = Invoke("GetProfileData").value;
        ASSERT_EQ(data.Type(), VT_ARRAY | VT_R4);
        ASSERT_EQ(data.AsArray().Count(), c.count);
        EXPECT_EQ(data.AsArray().LowerBound(), 0);
        EXPECT_EQ(data.AsArray().Values().back(), c.last);
        EXPECT_EQ(Invoke("GetNumPts").value.AsI2(), c.count);
        EXPECT_EQ(Invoke("GetProfileAngle").value.AsArray().Count(), c.count);
    }
    // Without points the result is an empty variant, not an array of length zero, so clients must
    // check the type first.
    doc.m_pointCount[0] = 0;
    EXPECT_EQ(Invoke("GetProfileData").value.Type(), VT_EMPTY);
}

// A document that records what the automation members hand to the analysis and to collecting.
class RecordingDoc final : public CBrimlow32Doc {
public:
    float GetClipWidth(WORD /*axis*/, WORD clip) override
    {
        clips.push_back(clip);
        return 1.0f;
    }
    float GetNumericalAperture(WORD /*axis*/, WORD clip) override
    {
        clips.push_back(clip);
        return 2.0f;
    }
    // The collect request with the MFD mode it found.
    void SetCollect(BOOL on) override { collects.emplace_back(on, m_settings.mfdMode); }

    std::vector<WORD> clips;
    std::vector<std::pair<BOOL, int>> collects;
};

class RecordingAutomation : public ::testing::Test, protected DocumentEnvironment {
protected:
    RecordingAutomation()
    {
        // The recorder is a member of the fixture, so closing it must not make the document delete
        // itself.
        recorder.m_bAutoDelete = FALSE;
        frame.activeDocument = &recorder;
    }

    DispatchTable::Result Invoke(const char* name, Call call, std::vector<Variant> args = {})
    {
        DispatchTable& table = recorder.GetDispatchTable();
        return table.Invoke(table.GetIdOfName(name), call, args);
    }

    RecordingDoc recorder;
};

TEST_F(RecordingAutomation, ClipLevelsInPercentBecomeTenthsWithinTheirRange)
{
    // The percent is multiplied by ten and limited to the range of a WORD: 13.5 gives 135, -1
    // gives 0, 1e9 gives 65535. NaN needs its own answer, 0, because converting it to an integer
    // is undefined in C++.
    const struct {
        double percent;
        WORD tenths;
    } cases[] = {{50.0, 500}, {13.5, 135}, {5.0, 50}, {std::nan(""), 0}, {-1.0, 0}, {1e9, 65535}};
    for (const auto& c : cases) {
        recorder.clips.clear();
        const auto width = Invoke("GetPeakWidth", Call::Method, {Variant::R8(c.percent)});
        const auto aperture = Invoke("GetNA", Call::Method, {Variant::R8(c.percent)});
        ASSERT_EQ(width.status, DispatchTable::Status::Ok) << c.percent;
        EXPECT_EQ(width.value.AsR4(), 1.0f);
        EXPECT_EQ(aperture.value.AsR4(), 2.0f);
        EXPECT_EQ(recorder.clips, std::vector<WORD>({c.tenths, c.tenths})) << c.percent;
    }
}

TEST_F(RecordingAutomation, FiberModeStopsCollectingBeforeItSwitchesAndOnlyOnAChange)
{
    Invoke("FiberMode", Call::PropertyPut, {Variant::Bool(true)});
    Invoke("FiberMode", Call::PropertyPut, {Variant::Bool(true)});
    EXPECT_EQ(recorder.m_settings.mfdMode, 1);
    Invoke("FiberMode", Call::PropertyPut, {Variant::Bool(false)});
    EXPECT_EQ(recorder.m_settings.mfdMode, 0);
    // Collecting is turned off while the old mode still holds: 0 before switching on, 1 before
    // switching off. The repeated put of true leaves no entry, so setting the same mode again does
    // not stop a running scan.
    const std::vector<std::pair<BOOL, int>> expected{{FALSE, 0}, {FALSE, 1}};
    EXPECT_EQ(recorder.collects, expected);
}

TEST_F(Automation, StageMembersWriteOnAnOpenLinkAndNothingOnAClosedOne)
{
    SimulatedStage stage;
    CSerialLink link;
    doc.m_stageLink = &link;
    EXPECT_FALSE(Invoke("MotorGoHome").value.AsBool());
    Invoke("Go90Deg", Call::Method, {Variant::Bool(true)});
    Invoke("IncrementPhi", Call::Method, {Variant::I2(20)});
    EXPECT_TRUE(stage.Received().empty());

    ASSERT_TRUE(link.Open(stage.DeviceName()));
    // Gives the angles below a known start, whatever the calls on the closed link did to phi.
    doc.m_settings.phi = 0.0f;
    Invoke("MotorGoHome");
    EXPECT_NE(stage.Received().find("Y 600\r"), std::string::npos);
    Invoke("Go90Deg", Call::Method, {Variant::Bool(true)});
    EXPECT_NE(stage.Received().find("Y 500\r"), std::string::npos);
    // 0 + 90 wraps to -90.
    EXPECT_EQ(doc.m_settings.phi, -90.0f);
    // Twenty increments turn phi by 9 degrees, 0.45 each, from -90 to -81.
    Invoke("IncrementPhi", Call::Method, {Variant::I2(20)});
    EXPECT_NE(stage.Received().find("Y 560\r"), std::string::npos);
    EXPECT_EQ(doc.m_settings.phi, -81.0f);
    // The link is local to this test while the document lives on in the fixture, so the pointer
    // must not outlast it.
    doc.m_stageLink = nullptr;
}

TEST_F(Automation, ExitPostsTheExitCommandToTheMainWindow)
{
    Invoke("Exit");
    // The command is posted, not sent: the frame sees nothing until Deliver runs, so the client's
    // call returns first.
    EXPECT_TRUE(frame.commands.empty());
    Deliver();
    EXPECT_EQ(frame.commands, std::vector<WPARAM>{ID_APP_EXIT});
}

} // namespace
