/*
 * Maps a Win32 style word to a Qt message box and the clicked button back to a Win32 answer.
 * ShowMessageBox goes through the slot to the installed service; the Qt one takes icon and buttons
 * from separate bit fields of the style and fits the text to the screen. One table of button pairs
 * serves both for building the box and for translating the click, so the two can't disagree.
 */
#include "services/MessageBoxService.h"

#include "services/LongLineElision.h"

#include <QApplication>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// A line of a box may wrap to this many lines of half the screen's width; beyond, its middle is
// left out, so that a box with a long path stays on the screen.
constexpr int kMaxWrappedLines = 4;

QString FittingText(const QMessageBox& box, const std::string& text)
{
    // A screen 1920 pixels wide gives 960 per line, so a line is shortened beyond 3840. The fixed
    // width covers a box that has no screen.
    const QScreen* screen = box.screen();
    const int width = screen != nullptr ? screen->availableGeometry().width() / 2 : 640;
    return ElideLongLines(QString::fromStdString(text), box.fontMetrics(), width, kMaxWrappedLines);
}

QMessageBox::Icon IconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Pairs each Qt button with the answer it stands for. The order matters: the first is the usual
// default and the answer given without an application, the second is the one MB_DEFBUTTON2
// selects. An unlisted type gets a lone OK, so the list is never empty.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

class QtMessageBoxService final : public MessageBoxService {
public:
    int Show(const std::string& text, const std::string& caption, UINT style) override
    {
        const auto buttons = ButtonsOf(style);
        // Without an application no widget can be made, so the message goes to stderr and the
        // first button counts as pressed: IDYES for a Yes/No box, for instance.
        if (QApplication::instance() == nullptr) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            return buttons.front().second;
        }
        QMessageBox box(IconOf(style), QString::fromStdString(caption), QString(), QMessageBox::NoButton,
                        QApplication::activeWindow());
        // The text is set after construction because fitting it needs the box's own font and
        // screen.
        box.setText(FittingText(box, text));
        for (const auto& button : buttons) {
            box.addButton(button.first);
        }
        const std::size_t defaultIndex = (style & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
        box.setDefaultButton(buttons[defaultIndex].first);
        const int clicked = box.exec();
        for (const auto& button : buttons) {
            if (button.first == clicked) {
                return button.second;
            }
        }
        // Reached when the result of exec matches none of the buttons. A lone button leaves one
        // possible answer; otherwise it is IDCANCEL, even for a Yes/No box, so callers should be
        // ready for it there.
        return buttons.size() == 1 ? buttons.front().second : IDCANCEL;
    }
};

QtMessageBoxService qtService;

} // namespace

ServiceSlot<MessageBoxService>& MessageBoxServiceSlot()
{
    static ServiceSlot<MessageBoxService> slot(&qtService);
    return slot;
}

int ShowMessageBox(const std::string& text, const std::string& caption, UINT style)
{
    return MessageBoxServiceSlot().Get()->Show(text, caption, style);
}
