/*
 * Writes pictures and texts to Qt's clipboard and reports whether it holds a picture, behind a
 * slot that starts with this implementation. Each write builds one new QMimeData, since
 * setMimeData replaces everything held before. Without a GUI application the writes do nothing and
 * HasPicture is false.
 */
#include "services/ClipboardService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The application's clipboard, or null before there is a GUI application.
QClipboard* SystemClipboard()
{
    // A QCoreApplication alone is not enough, so the cast checks for the GUI kind before the
    // clipboard is asked for.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                   : nullptr;
}

class QtClipboardService final : public ClipboardService {
public:
    void Put(const ClipboardContent& content) override
    {
        QClipboard* clipboard = SystemClipboard();
        if (clipboard == nullptr) {
            return;
        }
        if (content.picture.isNull() && content.text.empty()) {
            clipboard->clear();
            return;
        }
        // Both formats go into one object, so a program that pastes can take either; a second
        // setMimeData would discard the first.
        auto* data = new QMimeData;
        if (!content.picture.isNull()) {
            data->setImageData(content.picture);
        }
        if (!content.text.empty()) {
            data->setText(QString::fromStdString(content.text));
        }
        // The clipboard takes the data over.
        clipboard->setMimeData(data);
    }

    void AddText(const std::string& text) override
    {
        QClipboard* clipboard = SystemClipboard();
        if (clipboard == nullptr) {
            return;
        }
        auto* data = new QMimeData;
        // The image is taken over before setMimeData, which replaces the data that held points to.
        // A text already there gives way to the new one.
        if (const QMimeData* held = clipboard->mimeData(); held != nullptr && held->hasImage()) {
            data->setImageData(held->imageData());
        }
        data->setText(QString::fromStdString(text));
        clipboard->setMimeData(data);
    }

    bool HasPicture() const override
    {
        const QClipboard* clipboard = SystemClipboard();
        const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
        // An empty or unavailable clipboard counts as having no picture.
        return data != nullptr && data->hasImage();
    }

    void Empty() override
    {
        if (QClipboard* clipboard = SystemClipboard()) {
            clipboard->clear();
        }
    }
};

QtClipboardService qtService;

} // namespace

ServiceSlot<ClipboardService>& ClipboardServiceSlot()
{
    // The slot refers to qtService by pointer, so the service has static storage and lasts beyond
    // any call.
    static ServiceSlot<ClipboardService> slot(&qtService);
    return slot;
}
