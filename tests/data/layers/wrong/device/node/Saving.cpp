// A save of its own instead of FileExtensions::WriteFileAtomically: refused too.
#include "device/Device.h"
#include <QSaveFile>
