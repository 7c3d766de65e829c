// A sub-panel that shows one resource of a list editor. The host hands the
// record over (refreshOnly false: take it and drop pending edit state), or asks
// for the record already held to be shown again (refreshOnly true); a null
// resource means none. Edits go straight into the record held, so
// CopyFromFields has nothing to copy in most panels.
#pragma once

#include "show/records/Resource.h"

class ResourceViewDelegate
{
public:
    virtual ~ResourceViewDelegate() = default;
    virtual void ClearFields() = 0;
    virtual void CopyFromFields(const ResourcePtr &resource) = 0;
    virtual void CopyToFields(const ResourcePtr &resource, bool refreshOnly) = 0;
    virtual void FocusPanel() = 0;
};
