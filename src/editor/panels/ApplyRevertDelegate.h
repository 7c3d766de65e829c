// A configuration panel, or a page shown inside one, that acts just before the
// configuration is stored (DoApply) and when it is reverted (DoRevert).
#pragma once

class ApplyRevertDelegate
{
public:
    virtual ~ApplyRevertDelegate() = default;
    // Asked by a container before DoApply: false keeps every edit unapplied
    // (the page has told the user why).
    virtual bool ReadyToApply() { return true; }
    virtual void DoApply() = 0;
    virtual void DoRevert() = 0;
};
