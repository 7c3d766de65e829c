// The base of the HTML views of the devices' web interface: it announces the
// application in the user agent of the one web profile and tells every page
// that finishes loading whether the interface is light or dark.
#pragma once

#include <QWebEngineView>

class SuperHTMLViewer : public QWebEngineView
{
    Q_OBJECT

public:
    explicit SuperHTMLViewer(QWidget *parent = nullptr);

signals:
    void DocumentComplete(const QString &url);
    void Opening();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void View_LoadFinished(bool ok);

    bool mOpened = false;
};
