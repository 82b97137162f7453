#pragma once

#include "mfc/CWinApp.h"

// The application's profile writes made during its life reach the file once, when the outermost
// change set ends.
class ProfileChangeSet {
public:
    ProfileChangeSet() : app_(AfxGetApp())
    {
        if (app_ != nullptr) {
            app_->BeginProfileChangeSet();
        }
    }
    ~ProfileChangeSet()
    {
        if (app_ != nullptr) {
            app_->EndProfileChangeSet();
        }
    }
    ProfileChangeSet(const ProfileChangeSet&) = delete;
    ProfileChangeSet& operator=(const ProfileChangeSet&) = delete;

private:
    CWinApp* const app_;
};
