#pragma once

#include "mfc/CObject.h"
#include "win32/WinTypes.h"

class CGdiObject;
using HGDIOBJ = const CGdiObject*;

// Base of pens, brushes, fonts and bitmaps. Creation can fail: the object then has no handle and
// selecting it into a device context changes nothing. A device context keeps what it needs of a
// selected object, so deleting one that is still selected leaves the context whole.
class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // The object itself once created, null before and after.
    HGDIOBJ GetSafeHandle() const { return IsCreated() ? this : nullptr; }
    // Returns the object to its uncreated state; FALSE when there was nothing to delete.
    BOOL DeleteObject();

protected:
    virtual bool IsCreated() const = 0;
    virtual void Release() = 0;
};
