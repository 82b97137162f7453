#pragma once

#include "document/FixedRecord.h"
#include "views/scene/ClipLevelSettings.h"

#include <algorithm>

// The highest resolution a scene view knows (0 Low, 1 Medium, 2 High).
constexpr std::uint32_t kHighestSceneResolution = 2;

// Reads a scene view's record over a copy of `record` and takes it over when one was read,
// keeping the current clip levels for an unusable count and the current resolution for an
// unknown one.
template <typename Record>
BOOL ReadSceneSettings(CRecordArchive* ar, Record& record)
{
    Record scratch(record);
    if (ReadFixedRecord(ar, scratch) == 0) {
        return FALSE;
    }
    if (!scratch.HasValidCount()) {
        static_cast<ClipLevelSettings&>(scratch) = static_cast<const ClipLevelSettings&>(record);
    }
    if (scratch.resolution > kHighestSceneResolution) {
        scratch.resolution = record.resolution;
    }
    record = scratch;
    return TRUE;
}
