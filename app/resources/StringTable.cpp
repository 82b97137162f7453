#include "resources/StringTable.h"

#include "mfc/StringTable.h"

#include <iterator>

namespace {

// Ids without an entry (for example the empty workspace signatures 11165, 11168, 11174-11178)
// load as empty texts.
const StringResource kStrings[] = {
    {24, "Signal is saturated!\nPlease repeat the 3D measurement with a lower signal gain."},
    {25, "System diagnostics have determined an error in the motion control system.\nData may be corrupted. Click "
         "the Retry button to take another data set.\nIf the failure persists, please call Quorvane Inc. technical "
         "support."},
    {26, "Motion Control Position Failure"},
    {27, "Signal is saturated!"},
    {29, "Signal level is too low. Increase signal gain."},
    {10184, "QRVADATA.BAK"},
    {10304, "No timers available"},
    {10306, "Data Acquisition Error"},
    {10320, "File Error"},
    {10321, "Could not save file"},
    {10322, "Could not read file"},
    {10325, "Data file has become corrupted"},
    {10326, "Not a Quorvane File"},
    {10327, "File version is different than expected.\nWould you like to attempt to load it anyway?"},
    {10353, "Kelvory card not responding.\nRun the Kelvory Configuration program and make sure the address and "
            "IRQ selection match the jumper settings on your Kelvory card."},
    {10379, "Automatic backup file exists\nSave data"},
    {10380, "Backup File"},
    {10382, "Procedure warning"},
    {10398, "This operation will reset all data views.\nDo you want to continue?"},
    {11004, "WXD"},
    {11124, "QUORVANEKELVORY"},
    {11129, "DEFAULTTZW"},
    {11131, "BACKUPFILE"},
    {11132, "BACKUPINTERVAL"},
    {11134, "PREF_LOAD"},
    {11135, "PREF_AUTOFIND"},
    {11136, "PREF_GLOBALCOLLECT"},
    {11137, "PREF_SAVE"},
    {11138, "PREF_PROMPT"},
    {11140, "PREF_LOGO"},
    {11164, "QUORVANEKELVORY"},
    {11166, "WXS"},
    {11167, "KVD"},
    {11170, "ZJM"},
    {11171, "ZJG"},
    {11172, "WXD"},
    {11173, "CFG"},
    {11179, "QYD"},
    {11180, "QYC"},
    {11456, "BrimlowData.bak"},
};

} // namespace

void InstallStringTable()
{
    InstallResources(kStrings, std::size(kStrings));
}
