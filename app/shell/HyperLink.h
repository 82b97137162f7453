#pragma once

#include "mfc/CStatic.h"
#include "mfc/CString.h"

#include <QFont>
#include <optional>

// A static text that shows itself as a link: underlined, in blue, a hand cursor over the text,
// and a click on the text opens its target with the shell. Only web addresses (http, https) are
// opened.
class CHyperLink : public CStatic {
public:
    CHyperLink();

    void SetURL(const CString& target) { m_target = target; }
    const CString& GetURL() const { return m_target; }

protected:
    void PreSubclassWindow() override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    void OnDestroy() override;

private:
    // The extent of the text in the link's font; false while the font is not made (no paint yet).
    bool KnowExtent();
    bool IsOverText(POINT point);

    CString m_text;
    CString m_target;
    std::optional<QFont> m_font;
    int m_textWidth = 0;
    int m_textHeight = 0;
    bool m_tracking = false;
    bool m_extentKnown = false;
    HCURSOR m_handCursor;
    HCURSOR m_arrowCursor;
};
