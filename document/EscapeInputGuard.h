// While it lives, long work that handles pending events between its steps
// keeps the window alive without letting the user change what it works on:
// Esc (as a key or as a shortcut) asks to cancel and sets g_bAbort, the
// user's other input and window closing are held back.
#pragma once

#include <QObject>

class CEscapeInputGuard : public QObject {
public:
    CEscapeInputGuard();
    ~CEscapeInputGuard() override;
    CEscapeInputGuard(const CEscapeInputGuard&) = delete;
    CEscapeInputGuard& operator=(const CEscapeInputGuard&) = delete;

    bool Cancelled() const { return m_bCancelled; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool m_bCancelled = false;
};
