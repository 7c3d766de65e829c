// Failures of a show controller object that its editor window acts on.
#pragma once

#include "common/Exception.h"

namespace MorvantisExceptions {

// The show folder of an offline show can no longer be read: the editor window
// that receives it closes itself.
class CloseEditorWindow : public RuntimeException
{
public:
    using RuntimeException::RuntimeException;
};

} // namespace MorvantisExceptions
