/*
 * Puts the default table in place of the current levels; entries beyond the table's size keep
 * their old contents.
 */
#include "views/scene/ClipLevelSettings.h"

#include <algorithm>

void ClipLevelSettings::SetDefaultLevels()
{
    clipCount = static_cast<std::uint16_t>(kDefaultClipLevels.size());
    std::copy(kDefaultClipLevels.begin(), kDefaultClipLevels.end(), clipLevels);
    std::copy(kDefaultClipColors.begin(), kDefaultClipColors.end(), clipColors);
}
