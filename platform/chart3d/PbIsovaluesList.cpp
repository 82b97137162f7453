/*
 * Replaces the whole list, keeping order and repeats, then notifies the kits.
 */
#include "chart3d/PbIsovaluesList.h"

void PbIsovaluesList::setValues(std::int32_t count, const float* values)
{
    values_.clear();
    if (count > 0 && values != nullptr) {
        values_.assign(values, values + count);
    }
    contentChanged();
}
