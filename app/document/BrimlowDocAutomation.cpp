/*
 * Exposes the document to automation clients through a table of named properties and methods.
 * GetDispatchTable binds each name to a lambda that converts the Variant arguments and calls the
 * document, mostly for m_selectedAxis. Calls that turn the scan plane go through StageReachable
 * and TurnScanPlane and then measure again. Outside MFD mode a measurement is complete when
 * Measure returns; in MFD mode it runs on the acquisition thread and the client polls for its end.
 */
#include "document/BrimlowDoc.h"

#include "document/AzimuthStep.h"
#include "document/CSerialLink.h"
#include "mfc/AfxCommandIds.h"
#include "mfc/CWnd.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kAngleDegrees = 0;
constexpr int kStageStart = 600;
constexpr int kStageSpeed = 1200;
constexpr int kStageAxisPositive = 500;
constexpr int kStageAxisNegative = 520;

using Args = std::vector<Variant>;

Variant None() { return Variant(); }

// An automation BOOL: true is any value but 0.
BOOL ToBool(const Variant& value) { return value.AsBool() ? TRUE : FALSE; }

// Phi kept in [-90, 90).
float WrappedPhi(float phi)
{
    // One fold of 180 is enough for steps of up to 90 degrees from a phi already in range: 60 + 90
    // = 150 becomes -30.
    if (phi >= 90.0f) {
        return phi - 180.0f;
    }
    return phi < -90.0f ? phi + 180.0f : phi;
}

// A clip level in percent as tenths of a percent, saturated to the 16-bit range (NaN gives 0).
WORD ClipTenths(float percent)
{
    const float tenths = percent * 10.0f;
    if (!(tenths > 0.0f)) {
        return 0;
    }
    return tenths >= static_cast<float>(std::numeric_limits<WORD>::max()) ? std::numeric_limits<WORD>::max()
                                                                            : static_cast<WORD>(tenths);
}

} // namespace

// An increment of 0 counts as 1, since GetNumPts divides by it.
WORD CBrimlow32Doc::AutomationIncrement() const { return m_dataIncrement != 0 ? m_dataIncrement : 1; }

short CBrimlow32Doc::GetNumPts()
{
    // The division drops a remainder: 1001 points with an increment of 2 give 500, so
    // DecimatedArray reads source indices 0 to 998 and stays inside the profile.
    return static_cast<short>(GetPointCount(m_selectedAxis) / AutomationIncrement());
}

Variant CBrimlow32Doc::DecimatedArray(const float* source)
{
    // Going back through WORD restores a count above 32767, which the short return type shows as
    // negative.
    const int n = static_cast<WORD>(GetNumPts());
    if (n <= 0 || source == nullptr) {
        return Variant();
    }
    std::vector<float> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        values[static_cast<std::size_t>(i)] = source[static_cast<std::size_t>(i) * AutomationIncrement()];
    }
    return Variant::Array(SafeArrayR4(std::move(values)));
}

Variant CBrimlow32Doc::GetProfileData() { return DecimatedArray(GetProfile(m_selectedAxis)); }

Variant CBrimlow32Doc::GetProfileAngle()
{
    // Angles are thinned with the same increment as GetProfileData, so entries with equal index in
    // the two arrays belong together.
    return DecimatedArray(m_crossSectionMode ? GetAxisThetaTable(m_selectedAxis) : GetThetaTable());
}

BOOL CBrimlow32Doc::MotorGoHome()
{
    CSerialLink link = m_stageLink != nullptr ? *m_stageLink : CSerialLink();
    if (!link.IsOpen()) {
        return FALSE;
    }
    // The result is the link status taken before the commands go out; it does not tell whether the
    // stage has arrived.
    const BOOL status = link.CheckStatus();
    link.SendCommand(kStageStart);
    link.SetSpeed(static_cast<int>(m_settings.headFlag), kStageSpeed);
    return status;
}

void CBrimlow32Doc::TurnScanPlane(float phi, int command)
{
    // The link is dereferenced without a test, so callers must have passed StageReachable first.
    CSerialLink link = *m_stageLink;
    m_settings.phi = phi;
    m_phi[0] = phi;
    // The second axis stays 90 degrees ahead and is not wrapped: a phi of 45 gives 135.
    m_phi[1] = phi + 90.0f;
    m_repeatCount = 1;
    link.SetSpeed(static_cast<int>(m_settings.headFlag), command);
    link.SendCommand(command);
}

bool CBrimlow32Doc::StageReachable() const
{
    // A worker pass drives the card and the stage: the GUI keeps out of both until it ends.
    return m_stageLink != nullptr && m_stageLink->IsOpen() && !m_passRunning;
}

void CBrimlow32Doc::Go90Deg(BOOL direction)
{
    if (!StageReachable()) {
        return;
    }
    // Suspend and Resume bracket both the turn and the new scans, so Resume must follow on each
    // path that called Suspend.
    Suspend();
    const float phi = WrappedPhi(m_settings.phi + (direction ? 90.0f : -90.0f));
    TurnScanPlane(phi, direction ? kStageAxisPositive : kStageAxisNegative);
    AcquireScans();
    Resume();
}

void CBrimlow32Doc::IncrementPhi(short selector)
{
    if (!StageReachable()) {
        return;
    }
    const AzimuthStep step = AzimuthStepOf(selector);
    const bool mfd = m_settings.mfdMode != 0;
    // In MFD mode Measure starts the acquisition thread and returns at once, so this path neither
    // suspends nor resumes.
    if (!mfd) {
        Suspend();
    }
    TurnScanPlane(WrappedPhi(m_settings.phi + step.degrees), step.command);
    if (mfd) {
        Measure();
        return;
    }
    AcquireScans();
    Resume();
}

void CBrimlow32Doc::Measure()
{
    // One measurement at a time: the client polls IsMeasureDone.
    if (m_measurementRequested && !m_measurementDone) {
        return;
    }
    m_measurementDone = 0;
    if (m_settings.mfdMode) {
        // Both flags are set before the thread starts, so a poll made right after this call finds
        // the measurement still open.
        m_measurementRequested = 1;
        StartAcqThread();
        return;
    }
    AcquireScans();
    m_measurementDone = 1;
}

void CBrimlow32Doc::SetShowWindow(BOOL show)
{
    // Reduced to 0 or 1 so that the comparison with the stored flag holds for other nonzero BOOL
    // values. The flag is kept even when there is no main window.
    const DWORD value = show ? 1u : 0u;
    if (value == m_showMainWindow) {
        return;
    }
    m_showMainWindow = value;
    if (CWnd* main = GetMainWnd()) {
        main->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void CBrimlow32Doc::SetFiberMode(BOOL on)
{
    // SwitchMfdMode is told no target state, so it is called only when the requested mode differs.
    // Collection is stopped beforehand.
    if ((on != FALSE) != (m_settings.mfdMode != 0)) {
        SetCollect(FALSE);
        SwitchMfdMode();
    }
}

DispatchTable& CBrimlow32Doc::GetDispatchTable()
{
    // The table is filled on the first call; later calls return it as it is, which avoids
    // registering the names twice. The lambdas capture this, so the table must not outlive the
    // document.
    if (!m_dispatch.Members().empty()) {
        return m_dispatch;
    }
    DispatchTable& t = m_dispatch;
    t.AddProperty("ShowWindow", VT_BOOL, [this](const Args&) { return Variant::Bool(m_showMainWindow != 0); },
                  [this](const Args& a) { SetShowWindow(ToBool(a[0])); return None(); });
    t.AddProperty("ScanAcquisition", VT_BOOL, [this](const Args&) { return Variant::Bool(IsCollecting() != FALSE); },
                  [this](const Args& a) {
                      // Scan control, gain and auto gain requests are silently ignored in MFD
                      // mode.
                      if (!m_settings.mfdMode) {
                          SetCollect(ToBool(a[0]));
                      }
                      return None();
                  });
    t.AddProperty("SignalGain", VT_I2, [this](const Args&) { return Variant::I2(static_cast<short>(m_settings.gain)); },
                  [this](const Args& a) {
                      if (!m_settings.mfdMode) {
                          // A negative gain wraps to a large WORD, -1 to 65535, and SetGain then
                          // rejects it.
                          SetGain(static_cast<WORD>(a[0].AsI2()));
                      }
                      return None();
                  });
    // The value is stored as given, so a client that writes 0 reads 0 back although the arrays use
    // 1.
    t.AddProperty("DataIncrement", VT_I2, [this](const Args&) { return Variant::I2(static_cast<short>(m_dataIncrement)); },
                  [this](const Args& a) { m_dataIncrement = static_cast<WORD>(a[0].AsI2()); return None(); });
    // Nothing is recomputed here: GetMFD and GetEffArea work out their result on each call and
    // pick up the new wavelength and angular limit then.
    t.AddProperty("Wavelength", VT_R4, [this](const Args&) { return Variant::R4(m_settings.wavelength); },
                  [this](const Args& a) { m_settings.wavelength = a[0].AsR4(); return None(); });
    t.AddProperty("AngularLimit", VT_R4, [this](const Args&) { return Variant::R4(m_settings.angularLimit); },
                  [this](const Args& a) { m_settings.angularLimit = a[0].AsR4(); return None(); });
    t.AddProperty("FiberMode", VT_BOOL, [this](const Args&) { return Variant::Bool(m_settings.mfdMode != 0); },
                  [this](const Args& a) { SetFiberMode(ToBool(a[0])); return None(); });
    t.AddMethod("GoToPhiAngle", VT_EMPTY, {VT_R4}, [this](const Args& a) { SetPhi(a[0].AsR4()); return None(); });
    t.AddMethod("GetCenter", VT_R4, {}, [this](const Args&) { return Variant::R4(GetCentroidAngle(m_selectedAxis)); });
    t.AddMethod("GetPeakPosition", VT_R4, {}, [this](const Args&) { return Variant::R4(GetPeakAngle(m_selectedAxis)); });
    t.AddMethod("GetPeakWidth", VT_R4, {VT_R4}, [this](const Args& a) {
        // Clients give the clip level in percent, while the width code takes tenths: 13.5 becomes
        // 135.
        return Variant::R4(GetClipWidth(m_selectedAxis, ClipTenths(a[0].AsR4())));
    });
    t.AddMethod("GetPeakIrradiance", VT_R4, {}, [this](const Args&) { return Variant::R4(GetPeakValue(m_selectedAxis)); });
    t.AddMethod("GetNumPts", VT_I2, {}, [this](const Args&) { return Variant::I2(GetNumPts()); });
    t.AddMethod("GetProfileData", VT_VARIANT, {}, [this](const Args&) { return GetProfileData(); });
    t.AddMethod("GetProfileAngle", VT_VARIANT, {}, [this](const Args&) { return GetProfileAngle(); });
    t.AddMethod("MotorGoHome", VT_BOOL, {}, [this](const Args&) { return Variant::Bool(MotorGoHome() != FALSE); });
    t.AddMethod("AutoGain", VT_EMPTY, {}, [this](const Args&) {
        if (!m_settings.mfdMode) {
            Suspend();
            // The result code is dropped; a client can read SignalGain to see which gain was set.
            RunAutoGain();
            Resume();
        }
        return None();
    });
    t.AddMethod("Go90Deg", VT_EMPTY, {VT_BOOL}, [this](const Args& a) { Go90Deg(ToBool(a[0])); return None(); });
    t.AddMethod("GetNA", VT_R4, {VT_R4}, [this](const Args& a) {
        return Variant::R4(GetNumericalAperture(m_selectedAxis, ClipTenths(a[0].AsR4())));
    });
    t.AddMethod("GetMFD", VT_R4, {}, [this](const Args&) { return Variant::R4(GetMfd(m_selectedAxis)); });
    t.AddMethod("GetEffArea", VT_R4, {}, [this](const Args&) { return Variant::R4(GetEffectiveArea(m_selectedAxis)); });
    t.AddMethod("IsSaturated", VT_BOOL, {}, [this](const Args&) { return Variant::Bool(m_saturated != 0); });
    t.AddMethod("Measure", VT_EMPTY, {}, [this](const Args&) { Measure(); return None(); });
    t.AddMethod("IsMeasureDone", VT_BOOL, {}, [this](const Args&) { return Variant::Bool(m_measurementDone != 0); });
    t.AddMethod("IncrementPhi", VT_EMPTY, {VT_I2}, [this](const Args& a) { IncrementPhi(a[0].AsI2()); return None(); });
    t.AddMethod("GetCurrentPhi", VT_R4, {}, [this](const Args&) { return Variant::R4(GetPhi(0, kAngleDegrees)); });
    t.AddMethod("Exit", VT_EMPTY, {}, [this](const Args&) {
        if (CWnd* main = GetMainWnd()) {
            // Posted rather than sent, so this automation call can return before the exit command
            // is handled.
            main->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
        }
        return None();
    });
    return t;
}
