// What the editor window tells the one live web view it caches for its four
// live items: which device page to show, and whether Apply and Revert show.
#pragma once

#include <QString>

class LiveWebPage
{
public:
    virtual ~LiveWebPage() = default;
    virtual void LoadPath(const QString &page) = 0;
    virtual bool applyRevertVisible() const = 0;
    virtual void setApplyRevertVisible(bool visible) = 0;
};
