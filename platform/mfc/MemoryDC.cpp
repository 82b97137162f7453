/*
 * Points the painter at the selected bitmap's image, held by shared_ptr so that it lasts while
 * selected.
 */
#include "mfc/MemoryDC.h"

#include <utility>

BOOL MemoryDC::CreateCompatibleDC(const CDC* /*reference*/)
{
    return TRUE;
}

BOOL MemoryDC::DeleteDC()
{
    selectedBitmap_ = nullptr;
    surface_.reset();
    return TRUE;
}

CBitmap* MemoryDC::SelectBitmap(CBitmap* bitmap)
{
    // A bitmap without a handle is refused and the earlier selection stays; null deselects.
    if (bitmap != nullptr && bitmap->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    surface_ = bitmap != nullptr ? bitmap->Surface() : nullptr;
    return std::exchange(selectedBitmap_, bitmap);
}
