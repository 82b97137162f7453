#include "instrument/GainTable.h"

#include <array>
#include <vector>

namespace {

struct GainColumn {
    std::vector<unsigned short> decadeCodes; // low nibble of each decade of 20 rows
    unsigned acceptedRows;
};

const std::array<GainColumn, 2>& Columns()
{
    static const std::array<GainColumn, 2> columns{{
        {{2, 1, 9, 5, 0, 8, 4}, 166},
        {{2, 10, 6, 1, 9, 0, 8, 4}, 186},
    }};
    return columns;
}

// Bits 6-8 step 1 dB within 5 dB, bits 4-5 step 5 dB within a decade, bits 0-3 pick the decade.
unsigned short CodeOfRow(const GainColumn& column, unsigned row)
{
    const unsigned decade = row / 20;
    if (decade >= column.decadeCodes.size()) {
        return CodeOfRow(column, static_cast<unsigned>(column.decadeCodes.size()) * 20 - 1);
    }
    return static_cast<unsigned short>(64 * (row % 5) + 16 * ((row / 5) % 4) + column.decadeCodes[decade]);
}

} // namespace

std::optional<unsigned short> GainCode(int headClass, unsigned gainIndex)
{
    if (headClass != 0 && headClass != 1) {
        return std::nullopt;
    }
    const GainColumn& column = Columns()[static_cast<unsigned>(headClass)];
    if (gainIndex >= column.acceptedRows) {
        return std::nullopt;
    }
    return CodeOfRow(column, gainIndex);
}
