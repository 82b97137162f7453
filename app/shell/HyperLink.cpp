#include "shell/HyperLink.h"

#include "services/ShellOpenService.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// COLORREF 0xFF0000: red 0, green 0, blue 255.
const QColor kLinkColour(0, 0, 255);

} // namespace

CHyperLink::CHyperLink() : m_handCursor(IDC_HAND), m_arrowCursor(IDC_ARROW) {}

void CHyperLink::PreSubclassWindow()
{
    m_text = GetWindowText();
    m_extentKnown = false;
}

void CHyperLink::OnPaint()
{
    QWidget* widget = Widget();
    if (!m_font) {
        const QWidget* parent = widget->parentWidget();
        m_font = parent != nullptr ? parent->font() : widget->font();
        m_font->setUnderline(true);
    }
    QPainter painter(widget);
    painter.setFont(*m_font);
    painter.setPen(kLinkColour);
    painter.drawText(QRect(QPoint(0, 0), widget->size()), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(m_text));
}

bool CHyperLink::KnowExtent()
{
    // Computed only once the font exists, so a click before the first paint does not fix the
    // extent at nothing.
    if (!m_extentKnown && m_font) {
        const QFontMetrics metrics(*m_font);
        m_textWidth = metrics.horizontalAdvance(QString::fromStdString(m_text));
        m_textHeight = metrics.height();
        m_extentKnown = true;
    }
    return m_extentKnown;
}

bool CHyperLink::IsOverText(POINT point)
{
    return KnowExtent() && point.x >= 0 && point.x < m_textWidth && point.y >= 0 && point.y < m_textHeight;
}

void CHyperLink::OnLButtonDown(UINT flags, POINT point)
{
    // Only a web address is handed to the shell: anything else could start a program.
    if (IsOverText(point) && IsWebAddress(m_target)) {
        ShellExecute(nullptr, "open", m_target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    CStatic::OnLButtonDown(flags, point);
}

void CHyperLink::OnMouseMove(UINT flags, POINT point)
{
    if (!m_tracking) {
        m_tracking = true;
    } else {
        SetCursor(IsOverText(point) ? m_handCursor : m_arrowCursor);
    }
    CStatic::OnMouseMove(flags, point);
}

void CHyperLink::OnMouseLeave()
{
    SetCursor(m_arrowCursor);
    m_tracking = false;
}

void CHyperLink::OnDestroy()
{
    CStatic::OnDestroy();
    m_font.reset();
    m_extentKnown = false;
}
