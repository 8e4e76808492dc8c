#pragma once

#include <QObject>

class QWidget;

// Keeps a top-level window out of the desktop's task bar. On X11 it adds the window
// manager's skip-taskbar state before every mapping (the window manager drops the state
// when the window is withdrawn, and reads it when the window maps); elsewhere it does
// nothing. Owned by the window.
class TaskbarSkip : public QObject
{
    Q_OBJECT
public:
    explicit TaskbarSkip(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QWidget *window_;
};
