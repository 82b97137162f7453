#pragma once

#include <QObject>

class CWinApp;

// Calls the application's OnIdle when the event loop is about to wait at its top level: with
// 0, 1, 2, ... until it answers FALSE or an event is waiting; an event that arrives meanwhile
// starts the count again. Nested (modal) loops get no idle calls.
class IdleDispatcher final : public QObject {
public:
    explicit IdleDispatcher(CWinApp& app);
    ~IdleDispatcher() override;

    // The event loop's nesting at which idle calls are made (1: the application's own loop).
    void SetTopLevel(int level) { topLevel_ = level; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AboutToBlock();

    CWinApp& app_;
    int topLevel_ = 1;
    long count_ = 0;
    bool idle_ = true;
    bool inIdle_ = false;
};
