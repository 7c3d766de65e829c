/*
 * Keeps the device connection as a guarded QObject pointer and casts it back to Morvantis when
 * read.
 */
#include "editor/lists/MVFileListbox.h"

#include "device/controller/Morvantis.h"

MVFileListbox::MVFileListbox(QWidget *parent)
    : SuperListBox(parent)
{ }

Morvantis *MVFileListbox::morvantis() const
{
    return qobject_cast<Morvantis *>(mMorvantis.data());
}

void MVFileListbox::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
}
