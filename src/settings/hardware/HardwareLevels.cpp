/*
 * Shows a percentage on a slider and its field, and sends a backlight level pinned to 0 to 255.
 */
#include "settings/hardware/HardwareLevels.h"

#include "controls/SuperTextField.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "device/controller/Morvantis.h"

#include <QSignalBlocker>
#include <QSlider>

void HardwareLevels::ShowPercent(QSlider *slider, SuperTextField *field, qint64 percent)
{
    {
        // Otherwise setValue would emit valueChanged and the page would send it as a user's
        // choice.
        const QSignalBlocker blocker(slider);
        slider->setValue(int(percent));
    }
    field->setMText(QString::number(percent));
}

void HardwareLevels::SendBacklight(Morvantis *device, qint64 level)
{
    if (device)
        device->RequestSetLCDBacklight(MorvantisUIHelpers::Pin(level, 0, 255), nullptr, 0);
}
