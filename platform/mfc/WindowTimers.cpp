/*
 * Runs window timers on one QObject whose timer events become WM_TIMER messages. Two maps, from
 * window and id to the Qt timer id and back, must change together: the first serves Set and the
 * kills, the second finds the receiver of an event. The maps have no lock because the outer
 * functions reach the host only on the GUI thread.
 */
#include "mfc/WindowTimers.h"

#include "mfc/CWnd.h"
#include "mfc/WindowTable.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTimerEvent>
#include <map>
#include <utility>

namespace {

// The shortest period the platform grants.
constexpr UINT kMinimumElapse = 10;

using TimerKey = std::pair<HWND, UINT_PTR>;

class TimerHost final : public QObject {
public:
    UINT_PTR Set(HWND hWnd, UINT_PTR id, UINT elapse)
    {
        // Without this, setting a key again would leave the old Qt timer running beside the new
        // one.
        Kill(hWnd, id);
        // An elapse of 0 or 1 becomes 10, while 25 stays 25.
        const int qtId = startTimer(static_cast<int>(elapse < kMinimumElapse ? kMinimumElapse : elapse),
                                    Qt::PreciseTimer);
        if (qtId == 0) {
            return 0;
        }
        byKey_[{hWnd, id}] = qtId;
        byQtId_[qtId] = {hWnd, id};
        return id;
    }

    BOOL Kill(HWND hWnd, UINT_PTR id)
    {
        const auto found = byKey_.find({hWnd, id});
        if (found == byKey_.end()) {
            return FALSE;
        }
        killTimer(found->second);
        byQtId_.erase(found->second);
        byKey_.erase(found);
        return TRUE;
    }

    void KillAll(HWND hWnd)
    {
        // Keys sort by window first, so one window's timers lie side by side from id 0. erase
        // returns the next position, as the erased one is no longer valid.
        for (auto it = byKey_.lower_bound({hWnd, 0}); it != byKey_.end() && it->first.first == hWnd;) {
            killTimer(it->second);
            byQtId_.erase(it->second);
            it = byKey_.erase(it);
        }
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        const auto found = byQtId_.find(event->timerId());
        if (found == byQtId_.end()) {
            return;
        }
        // A copy, because the window may kill or restart this timer while handling the message,
        // which erases the entry.
        const TimerKey key = found->second;
        // A window no longer registered gets no message, though its timer runs on until it is
        // killed.
        if (CWnd* window = WindowTable::Lookup(key.first)) {
            window->SendMessage(WM_TIMER, key.second, 0);
        }
    }

private:
    std::map<TimerKey, int> byKey_;
    std::map<int, TimerKey> byQtId_;
};

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// Made on the GUI thread at the first timer and kept for the life of the process.
TimerHost& Host()
{
    // Allocated and never deleted, so no QObject destructor runs at exit after the application
    // object is gone.
    static TimerHost* host = new TimerHost;
    return *host;
}

} // namespace

namespace WindowTimers {

UINT_PTR Set(HWND hWnd, UINT_PTR id, UINT elapse)
{
    // The thread is checked before Host is called: a QObject belongs to the thread that creates
    // it, and its timers can be started and stopped only there.
    if (!OnGuiThread() || WindowTable::Lookup(hWnd) == nullptr) {
        return 0;
    }
    return Host().Set(hWnd, id, elapse);
}

BOOL Kill(HWND hWnd, UINT_PTR id)
{
    return OnGuiThread() ? Host().Kill(hWnd, id) : FALSE;
}

void KillAll(HWND hWnd)
{
    if (OnGuiThread()) {
        Host().KillAll(hWnd);
    }
}

} // namespace WindowTimers
