// The stack and zone names of an editor window, read each time a rule row's
// menu needs them; a window that has gone offers none.
#pragma once

#include "rules/view/RuleNameSource.h"

#include <QPointer>

class QObject;

class WindowRuleNames : public RuleNameSource
{
public:
    explicit WindowRuleNames(const QPointer<QObject> &window)
        : mWindow(window)
    { }
    QStringList stackList() const override;
    QStringList zoneList() const override;

private:
    QPointer<QObject> mWindow;
};
