// The show editor window's loader thread: started, polled and stopped by the
// patch page. It runs until its library is published on the main thread; a
// stop is cooperative and publishes nothing.
#pragma once

#include <QThread>

class GDTFThread : public QThread
{
    Q_OBJECT

public:
    explicit GDTFThread(QObject *parent = nullptr);
    ~GDTFThread() override;
    void Stop();

protected:
    void run() override;
};
