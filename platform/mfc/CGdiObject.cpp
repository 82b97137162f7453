/*
 * Releases a created GDI object through its subclass's IsCreated and Release.
 */
#include "mfc/CGdiObject.h"

BOOL CGdiObject::DeleteObject()
{
    if (!IsCreated()) {
        return FALSE;
    }
    Release();
    return TRUE;
}
