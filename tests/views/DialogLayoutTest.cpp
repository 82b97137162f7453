// Every dialog of the program, built from its template in the program's dialog font: each text
// shows whole, no control covers another, and none reaches past the dialog's edge.
#include "mfc/CDialog.h"
#include "mfc/WidgetText.h"
#include "resources/BeamStatisticsIds.h"
#include "resources/DialogIds.h"
#include "resources/DialogTemplates.h"
#include "resources/PowerDialogIds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const UINT kDialogIds[] = {
    IDD_ABOUTBOX, IDD_SENSITIVITY, IDD_ACQ_PROGRESS, IDD_BEAM_INFO, IDD_TIMING, IDD_ZOOM_ANGLE, IDD_COLORS,
    IDD_POWER_PARAMETERS, IDD_CLIP_LEVELS, IDD_BEAM_STAT_PARAMS, IDD_FILE_LOGGING, IDD_MEASUREMENT_LIMITS,
    IDD_AZIMUTH_SCANS, IDD_PHI_ANGLE, IDD_REFERENCE_POWER, IDD_INTEGRAL_PARAMETERS, IDD_REPLAY,
    IDD_CROSS_SECTIONS, IDD_TIME_STAT_AXES, IDD_TIME_STAT_TIMING, IDD_TIME_STAT_PARAMS, IDD_BACKUP,
};

// The longest texts the dialogs put into their controls while they show.
struct RuntimeText {
    UINT dialog;
    UINT control;
    const char* text;
};
const RuntimeText kRuntimeTexts[] = {
    {IDD_TIMING, IDC_TIMING_UNIT, "Updates/Hour"},
    {IDD_ZOOM_ANGLE, IDC_ZOOM_GRID, "10"},
    {IDD_BEAM_STAT_PARAMS, IDC_LOG_PORT_NAME, "COM1:"},
    {IDD_POWER_PARAMETERS, IDC_CONE_CHECK1, "Cone Angle (NA):"},
};

// Drops the mnemonic marks, which take no room on screen: "&File" becomes "File". Of a doubled
// ampersand the lookahead keeps one, so "A && B" becomes "A & B".
QString Shown(QString text)
{
    return text.remove(QRegularExpression("&(?!&)"));
}

int TextWidth(const QWidget& widget, const QString& text)
{
    return widget.fontMetrics().horizontalAdvance(Shown(text));
}

// Why a control's text does not show whole; empty when it does.
std::string Clipping(QWidget& widget)
{
    const int width = widget.width();
    int needed = 0;
    if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
        // The size hint includes the indicator beside the text, which the text width alone would
        // miss.
        needed = check->sizeHint().width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        needed = qobject_cast<QPushButton*>(&widget) != nullptr ? TextWidth(widget, button->text()) + 8
                                                                : button->sizeHint().width();
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        // Wrapped to the label's width, the text must fit its height. The loop below then looks
        // for a single word wider than the label, which wrapping at spaces cannot help.
        if (label->heightForWidth(width) > label->height()) {
            return "label wraps below its box";
        }
        for (const QString& word : Shown(label->text()).split(QRegularExpression("\\s"))) {
            needed = std::max(needed, TextWidth(widget, word));
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        needed = TextWidth(widget, group->title()) + 8;
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
            // Adds the part of the box that is not text field, such as the arrow. With a box of
            // 100 px and a field of 75 px, an item of 80 px needs 80 + 100 - 75 = 105 px and is
            // reported.
            needed = std::max(needed, TextWidth(widget, combo->itemText(i)) + width - field.width());
        }
        if (combo->height() < combo->fontMetrics().height() + 4) {
            return "closed box lower than a line";
        }
    }
    // Widgets of other classes leave the need at 0 and pass. A text exactly as wide as its widget
    // passes too.
    return needed > width ? "needs " + std::to_string(needed) + " px, has " + std::to_string(width) : "";
}

std::string Name(const QWidget& widget)
{
    return widget.metaObject()->className() + std::string(" \"") + WidgetText::Get(widget).c_str() + "\"";
}

TEST(DialogLayout, EveryTextShowsWholeAndNoControlCoversAnother)
{
    InstallDialogTemplates();
    for (const UINT id : kDialogIds) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create(id));
        // These texts go in before the measuring below, which would otherwise see only what the
        // dialog holds after creation.
        for (const RuntimeText& entry : kRuntimeTexts) {
            if (entry.dialog == id) {
                CDialogControl* control = dialog.GetDlgItem(static_cast<int>(entry.control));
                ASSERT_NE(control, nullptr);
                // A combo box gets the text as an item, since Clipping measures its items.
                if (qobject_cast<QComboBox*>(control->Widget()) != nullptr) {
                    control->AddString(entry.text);
                } else {
                    control->SetWindowText(entry.text);
                }
            }
        }
        QDialog* widget = dialog.Widget();
        // Qt applies the final style and font when a widget is polished, normally at its first
        // show, so this comes before any measuring.
        widget->ensurePolished();
        std::vector<QWidget*> controls;
        // Geometry is relative to the parent, so only direct children can be compared with the
        // dialog's rectangle and with each other. The inner parts of a control are left out as
        // well.
        for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            controls.push_back(child);
            EXPECT_TRUE(widget->rect().contains(child->geometry())) << Name(*child) << " reaches past the edge";
            const std::string clipping = Clipping(*child);
            EXPECT_EQ(clipping, "") << Name(*child);
        }
        for (std::size_t a = 0; a < controls.size(); ++a) {
            // Starting after the first index tests each pair once and no control against itself.
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                const QRect first = controls[a]->geometry();
                const QRect second = controls[b]->geometry();
                // A group box is meant to surround other controls, so pairs with one are exempt,
                // as are two controls with the very same rectangle. Controls that merely touch do
                // not intersect: one covering x 0 to 9 and one starting at x 10 pass.
                const bool group = qobject_cast<QGroupBox*>(controls[a]) || qobject_cast<QGroupBox*>(controls[b]);
                EXPECT_FALSE(!group && first != second && first.intersects(second))
                    << Name(*controls[a]) << " and " << Name(*controls[b]) << " overlap";
            }
        }
    }
}

} // namespace
