// Every dialog of the program, built from its template in the program's dialog font, with the
// longest texts the dialogs put in while they show: each text shows whole, no control covers
// another and none reaches past the dialog's edge.
#include "mfc/CDialog.h"
#include "resources/BeamStatisticsIds.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/PowerDialogIds.h"
#include "support/DialogLayoutFaults.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <string>

namespace {

const UINT kDialogIds[] = {
    IDD_ABOUTBOX, IDD_SENSITIVITY, IDD_ACQ_PROGRESS, IDD_BEAM_INFO, IDD_TIMING, IDD_ZOOM_ANGLE, IDD_COLORS,
    IDD_POWER_PARAMETERS, IDD_CLIP_LEVELS, IDD_BEAM_STAT_PARAMS, IDD_FILE_LOGGING, IDD_MEASUREMENT_LIMITS,
    IDD_AZIMUTH_SCANS, IDD_PHI_ANGLE, IDD_REFERENCE_POWER, IDD_INTEGRAL_PARAMETERS, IDD_REPLAY,
    IDD_CROSS_SECTIONS, IDD_TIME_STAT_AXES, IDD_TIME_STAT_TIMING, IDD_TIME_STAT_PARAMS, IDD_BACKUP,
};

struct RuntimeText {
    UINT dialog;
    UINT control;
    const char* text;
};
const RuntimeText kRuntimeTexts[] = {
    {IDD_TIMING, IDC_TIMING_UNIT, "Updates/Hour"},
    {IDD_ZOOM_ANGLE, IDC_ZOOM_GRID, "10"},
    {IDD_BEAM_STAT_PARAMS, IDC_LOG_PORT_NAME, "COM1:"},
    {IDD_POWER_PARAMETERS, IDC_CONE_CHECK1, "Cone Angle (NA):"},
};

TEST(DialogLayout, EveryTextShowsWholeAndNoControlCoversAnother)
{
    InstallDialogTemplates();
    for (const UINT id : kDialogIds) {
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create(id));
        for (const RuntimeText& entry : kRuntimeTexts) {
            CDialogControl* control = entry.dialog == id ? dialog.GetDlgItem(static_cast<int>(entry.control)) : nullptr;
            if (control == nullptr) {
                continue;
            }
            if (qobject_cast<QComboBox*>(control->Widget()) != nullptr) {
                control->AddString(entry.text);
            } else {
                control->SetWindowText(entry.text);
            }
        }
        dialog.Widget()->ensurePolished();
        for (const std::string& fault : DialogLayoutFaults::Of(*dialog.Widget())) {
            ADD_FAILURE() << "dialog " << id << ": " << fault;
        }
    }
}

} // namespace
