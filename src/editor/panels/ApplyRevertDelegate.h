// A configuration panel, or a page shown inside one, that acts just before the
// configuration is stored (DoApply) and when it is reverted (DoRevert).
#pragma once

class ApplyRevertDelegate
{
public:
    virtual ~ApplyRevertDelegate() = default;
    virtual void DoApply() = 0;
    virtual void DoRevert() = 0;
};
