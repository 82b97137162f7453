#pragma once

#include "win32/ServiceSlot.h"

#include <QImage>
#include <string>

// What one copy puts on the clipboard: a picture, a text beside it, or both. A null picture or
// an empty text is left out.
struct ClipboardContent {
    QImage picture;
    std::string text;
};

// The system clipboard. The Qt clipboard is the default; a test installs a fake for its scope
// with ScopedClipboardService.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Replaces what the clipboard holds; empties it when the content holds nothing.
    virtual void Put(const ClipboardContent& content) = 0;
    // Adds a text beside what the clipboard holds, without emptying it.
    virtual void AddText(const std::string& text) = 0;
    virtual bool HasPicture() const = 0;
    virtual void Empty() = 0;
};

ServiceSlot<ClipboardService>& ClipboardServiceSlot();

class ScopedClipboardService : public ScopedService<ClipboardService> {
public:
    explicit ScopedClipboardService(ClipboardService& service) : ScopedService(ClipboardServiceSlot(), service) {}
};

inline ClipboardService& Clipboard()
{
    return *ClipboardServiceSlot().Get();
}
