#pragma once

#include "mfc/CDialog.h"
#include "mfc/ModalDialogDriver.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <utility>

// Drives every modal dialog opened while installed with the given steps, either in place of the
// dialog's event loop or from inside a real nested loop.
class ScriptedDialogDriver final : public ModalDialogDriver {
public:
    enum class Loop { Skip, Nested };

    explicit ScriptedDialogDriver(std::function<void(CDialog&)> steps, Loop loop = Loop::Skip)
        : steps_(std::move(steps)), loop_(loop), scope_(*this)
    {
    }
    void Drive(CDialog& dialog) override { steps_(dialog); }
    bool RunsEventLoop() const override { return loop_ == Loop::Nested; }

private:
    std::function<void(CDialog&)> steps_;
    Loop loop_;
    ScopedModalDialogDriver scope_;
};

// Deletes the widgets of windows that went while a message was being dispatched.
inline void DeleteLeftWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
