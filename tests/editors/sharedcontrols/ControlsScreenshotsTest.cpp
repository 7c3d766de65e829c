// Pictures of the shared controls editor for a person to look at, light and
// dark: controls listed and one shown. OV_SCREENSHOT_DIR keeps the pictures;
// QT_SCALE_FACTOR=2 doubles them.
#include "../NumberedRecordListSupport.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/sharedcontrols/ControlsEditorPanel.h"
#include "show/records/TriggerResource.h"

namespace {

QByteArray ControlFile(qint64 id, const QString &name)
{
    TriggerResource control(id);
    control.valid = true;
    control.resType = 2;
    control.name = name;
    control.zone = QStringLiteral("-");
    return control.StringValue();
}

class ControlsPictures : public NumberedRecordListSupport::PicturesTest<ControlsEditorPanel>
{
protected:
    ControlsPictures()
        : PicturesTest("controls", QSize(660, 620))
    { }
};

TEST_F(ControlsPictures, ControlsAndAControlShown)
{
    ASSERT_TRUE(f.show.mkpath("controls"));
    ASSERT_TRUE(f.show.write("controls/1.control", ControlFile(1, "House Lights")));
    ASSERT_TRUE(f.show.write("controls/2.control", ControlFile(2, "Blackout")));
    ASSERT_TRUE(f.show.write("controls/3.control", "not a control"));
    ASSERT_NO_FATAL_FAILURE(show(3));
    select(0);
    picture("control");
}

} // namespace
