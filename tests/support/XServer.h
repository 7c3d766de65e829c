// A real X server of a test's or benchmark's own (Xvfb, 1280x800, 24 bits,
// no TCP, no socket file: its network namespace's abstract socket only): it
// takes a display of its own and says which; it ends with the object.
#pragma once

#include <QProcess>
#include <QString>

class XServer
{
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // ":N"; empty when Xvfb did not start.
    QString display() const { return mDisplay; }
    // Why there is no display: what Xvfb said, or why it could not run.
    QString error() const { return mError; }
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

private:
    QProcess mProcess;
    QString mDisplay;
    QString mError;
};
