#pragma once

#include "mfc/CView.h"

// A view made on a form (a dialog template): here a plain child window filling its frame.
class CFormView : public CView {
public:
    explicit CFormView(UINT templateId) : templateId_(templateId) {}

    UINT GetTemplateId() const { return templateId_; }

private:
    UINT templateId_;
};
