/*
 * Holds the program's texts as one constant table of id and text and hands it over in a single
 * call. Code elsewhere asks for a text by its id through LoadString, so an id here must match the
 * constant or command number used there. A newline has a different meaning by kind of text: in a
 * message it breaks the line, in a command's text it parts the prompt from the tooltip, and in a
 * document template's text it parts seven fields. Some texts are not for display but serve as
 * names, such as the backup file's name and the file extensions.
 */
#include "resources/StringTable.h"

#include "mfc/StringTable.h"

#include <iterator>

namespace {

// Ids without an entry (for example the empty workspace signatures 11165, 11168, 11174-11178)
// load as empty texts.
const StringResource kStrings[] = {
    {11, "3D\nQM3761\n\n\n\nQM3761.Document\nQM3761 Data"},
    {15, "TimeStats\nQM3761\n\n\n\nQM3761.Document\nQM3761 Data"},
    {17, "Notes\nQM3761\n\n\n\nQM3761.Document\nQM3761 Data"},
    {23, "Could not initialize board. Please make sure all cables are connected and that the correct I/O address "
         "is selected for the board."},
    {24, "Signal is saturated!\nPlease repeat the 3D measurement with a lower signal gain."},
    {25, "System diagnostics have determined an error in the motion control system.\nData may be corrupted. Click "
         "the Retry button to take another data set.\nIf the failure persists, please call Quorvane Inc. technical "
         "support."},
    {26, "Motion Control Position Failure"},
    {27, "Signal is saturated!"},
    {29, "Signal level is too low. Increase signal gain."},
    {106, "QM3761\nQM3761\nQM3761 Data\nQM3761 Data File (*.kvd)\n.kvd\nQM3761.Document\nQM3761 Data"},
    {108, "Statistics\nQM3761\n\n\n\nQM3761.Document\nQM3761 Data"},
    {109, "Topo\nQM3761\n\n\n\nQM3761.Document\nQM3761 Data"},
    {10001, "GRAPHSTAT"},
    {10004, "DIDORORFILE"},
    {10005, "EDITNOTE"},
    {10009, "POWERMETER"},
    {10021, "BEAMDATA"},
    {10022, "OI3DMODEL"},
    {10023, "POLARDATA"},
    {10024, "TOPO"},
    {10303, "Process Error"},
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
    {10382, "Procedure warning"},
    {10392, "You may not open more than 20 windows"},
    {10393, "You may not open more than 5 3D windows"},
    {10394, "You may not open more than 15 Time Statistics windows"},
    {10398, "This operation will reset all data views.\nDo you want to continue?"},
    {10490, "Program Terminating"},
    {10491, "Leaving already?"},
    {10492, "Do you want to clear the clipboard?"},
    {11003, "WNDRECT"},
    {11124, "QUORVANEKELVORY"},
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
    {11500, "The filter width must be an odd number."},
    {32798, "Start or stop data collection in this window\nData Collection"},
    {32810, "Show or hide the grid\nGrid On"},
    {32814, "Scale the profile to its peak\nNormalize"},
    {32831, "Open a new window\nNew Window"},
    {32832, "Open a new Rectangular View\nRectangular View"},
    {32834, "Open a new Pointing window\nPointing"},
    {32836, "Open a new Topographic View\nTopographic View"},
    {32838, "Open a new 3D Rectangular View\n3D Rectangular View"},
    {32840, "Open a new Time Statistics window\nTime Statistics"},
    {32841, "Open a new Power window\nPower"},
    {32845, "Open a new Notes window\nNotes"},
    {32846, "Open a new window\nNew Window"},
    {32849, "Do an AutoFind as soon as the program starts"},
    {32853, "Close all windows\nClose All"},
    {32861, "Reset the statistics\nReset"},
    {32869, "Clear the graph\nReset Graph"},
    {32875, "Show or hide the table of statistics\nShow Calculations"},
    {32876, "Set the parameters of this window\nParameters"},
    {32878, "Set the axes of the graph\nAxes"},
    {32973, "Open a new Beam Statistics window\nBeam Statistics"},
    {32979, "Start data collection.\nStart"},
    {32980, "Stop data collection.\nStop"},
    {32991, "Show or hide the window's toolbar\nLocal Toolbar"},
    {33087, "Open a new Polar View\nPolar View"},
    {33095, "Choose the colors of the plot\nColors"},
    {33102, "Choose the window of angles shown\nZoom Angle"},
    {33111, "Open a new 3D Polar View\n3D Polar View"},
    {33129, "Power in cones about the optical axis\nOptical Axis"},
    {33130, "Power in cones about the centroid\nCentroid"},
    {33152, "Open a new window\nNew Window"},
    {57600, "Create a new measurement\nNew"},
    {57601, "Open a measurement\nOpen"},
    {57603, "Save the measurement\nSave"},
    {57607, "Print the active window\nPrint"},
    {57634, "Copy the window's picture to the clipboard\nCopy"},
    {57664, "Show the program's version\nAbout"},
    {59392, "Show or hide the toolbar\nToolbar"},
    {59393, "Show or hide the status bar\nStatus Bar"},
};

} // namespace

// Has to run before the first LoadString whose result matters: BackupFilePath, for instance,
// builds a path from a loaded name, and the help pop-up shows a loaded prompt. When editing the
// table, keep the newlines of the template texts even where fields are empty, since a field is
// known by its position: in the text of id 106 the filter is the fourth field and .kvd the fifth,
// while id 11 leaves both empty and still has seven fields.
void InstallStringTable()
{
    // The count comes from the array itself, so a new row needs no other change here. The array
    // has static storage and stays valid for the whole run. The limits in the window messages (20,
    // 5 and 15) are plain words in the table, so changing a limit in the code means changing its
    // text too.
    InstallResources(kStrings, std::size(kStrings));
}
