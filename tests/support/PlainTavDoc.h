#pragma once

#include "document/TavDoc.h"

// A document base with no acquisition, for tests of what the base itself does.
class PlainTavDoc : public CTavDoc {
public:
    PlainTavDoc() { m_bAutoDelete = FALSE; }
    void DoDataAcquisition() override {}
    LRESULT PollAcquisition(WPARAM, LPARAM) override { return 0; }
    void ResetDaq() override {}
};
