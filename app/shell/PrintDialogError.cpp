/*
 * Builds the message for a failed print dialog from a fixed table of codes and phrases. The number
 * is put in whatever the code is, and the lookup only decides whether a phrase follows it.
 */
#include "shell/PrintDialogError.h"

#include <algorithm>
#include <iterator>

namespace {

struct PrintErrorRow {
    std::uint32_t code;
    const char* text;
};

// Each phrase starts with its own line break, so it can be appended as it stands.
constexpr PrintErrorRow kPrintErrors[] = {
    {0x0001, "\nStructure size invalid"},
    {0x0002, "\nInitialization failure"},
    {0x0003, "\nNo dialog template"},
    {0x0004, "\nNo instance handle"},
    {0x0005, "\nLoad string failure"},
    {0x0006, "\nFind resource failure"},
    {0x0007, "\nLoad resource failure"},
    {0x0008, "\nLock resource failure"},
    {0x0009, "\nMemory allocation failure"},
    {0x000A, "\nMemory lock failure"},
    {0x000B, "\nNo hook function"},
    {0x1001, "\nSetup failure"},
    {0x1002, "\nParse failure"},
    {0x1003, "\nReturn default failure"},
    {0x1004, "\nLoad driver failure"},
    {0x1005, "\nGet device mode failure"},
    {0x1006, "\nInit failure failure"},
    {0x1007, "\nNo devices"},
    {0x1008, "\nNo default printer"},
    {0x1009, "\nDNDM Mismatch failure"},
    {0x100A, "\nCreate IC failure"},
    {0x100B, "\nPrinter not found"},
    {0x100C, "\nDefault different failure"},
};

} // namespace

std::string PrintDialogErrorText(std::uint32_t code)
{
    // The number is written in decimal although the table is in hexadecimal: 0x1008 shows as 4104,
    // with "No default printer" on the line below.
    std::string text = "Printer Dialog returned Error # = " + std::to_string(code);
    const auto row = std::find_if(std::begin(kPrintErrors), std::end(kPrintErrors),
                                  [code](const PrintErrorRow& r) { return r.code == code; });
    if (row != std::end(kPrintErrors)) {
        text += row->text;
    }
    return text;
}
