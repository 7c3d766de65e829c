// A SuperListBox bound to a device connection and a show folder: the base of
// the resource lists.
#pragma once

#include "controls/lists/SuperListBox.h"

#include <QPointer>

class Morvantis;

class MVFileListbox : public SuperListBox
{
    Q_OBJECT

public:
    explicit MVFileListbox(QWidget *parent = nullptr);

    virtual Morvantis *morvantis() const;
    virtual void setMorvantis(Morvantis *morvantis);

    // The listed folder relative to the show, ending in "/" ("timers/").
    QString path;

private:
    // Held by its QObject: the header needs no device class.
    QPointer<QObject> mMorvantis;
};
