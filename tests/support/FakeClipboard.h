#pragma once

#include "services/ClipboardService.h"

#include <vector>

// Holds what was put on the clipboard while installed, in place of the system's clipboard.
class FakeClipboard final : public ClipboardService {
public:
    FakeClipboard() : scope_(*this) {}

    void Put(const ClipboardContent& content) override
    {
        puts.push_back(content);
        held = content;
    }
    void AddText(const std::string& text) override { held.text = text; }
    bool HasPicture() const override { return !held.picture.isNull(); }
    void Empty() override { held = ClipboardContent{}; }

    ClipboardContent held;
    std::vector<ClipboardContent> puts;

private:
    ScopedClipboardService scope_;
};
