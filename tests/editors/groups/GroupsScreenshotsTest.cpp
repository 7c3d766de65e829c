// Pictures of the groups editor for a person to look at, light and dark: a
// channel group, a fixture group with its note, the empty state and where the
// member wizard opens; and every control of the editor named for assistive
// readers. OV_SCREENSHOT_DIR keeps the pictures; QT_SCALE_FACTOR=2 doubles them.
#include "../NumberedRecordListSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "editors/groups/GroupWizardHook.h"
#include "editors/groups/GroupsEditorPanel.h"
#include "show/records/GroupResource.h"

#include "controls/SuperTextField.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

namespace {

// Fills a record in memory and returns the bytes it serialises to, so the tests write group files
// in the record's own format instead of keeping fixed ones. In the calls below, type 0 makes a
// channel group and type 1 a fixture group.
QByteArray GroupFile(qint64 id, quint8 type, const QByteArray &mask, const QString &name, const QString &note = {})
{
    GroupResource group(id);
    group.groupType = type;
    group.setMask(mask);
    group.name = name;
    group.note = note;
    return group.StringValue();
}

class GroupsPictures : public NumberedRecordListSupport::PicturesTest<GroupsEditorPanel>
{
protected:
    GroupsPictures()
        : PicturesTest("groups", QSize(660, 560))
    { }
    void SetUp() override
    {
        // The hook's state is shared by the whole process. Clearing it before the base set-up lets
        // the wizard test expect exactly one recorded call, whatever ran earlier.
        GroupWizardHook::ResetAll();
        ASSERT_NO_FATAL_FAILURE(PicturesTest::SetUp());
    }
    void TearDown() override
    {
        GroupWizardHook::ResetAll();
        PicturesTest::TearDown();
    }
    void open(bool withGroups)
    {
        ASSERT_TRUE(f.show.mkpath("groups"));
        if (withGroups) {
            // 40 bytes give a 320-bit mask. Bytes 0, 2, 4 to 38 become 0xAA (10101010) and the
            // others stay zero, so 80 bits are set and no two of them are neighbours.
            QByteArray wide(40, '\0');
            for (int i = 0; i < wide.size(); i += 2)
                wide[i] = char(0xAA);
            ASSERT_TRUE(f.show.write("groups/1.group", GroupFile(1, 0, QByteArray::fromHex("f080"), "Front wash")));
            ASSERT_TRUE(f.show.write("groups/2.group",
                                     GroupFile(2, 1, QByteArray::fromHex("e0"), "Movers", "Check the DMX line")));
            ASSERT_TRUE(f.show.write("groups/3.group", GroupFile(3, 0, wide, "Every other channel")));
        }
        ASSERT_NO_FATAL_FAILURE(show(withGroups ? 3 : 0));
    }
};

TEST_F(GroupsPictures, ChannelAndFixtureGroupsAndTheWizardsPlace)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    select(0);
    picture("channel-group");
    select(1);
    picture("fixture-group");

    // Where the wizard opens: a frame at the place the stand-in was given.
    select(2);
    QTest::mouseClick(panel->propertiesPanel()->EditButton(), Qt::LeftButton);
    ASSERT_EQ(GroupWizardHook::Recorded().size(), 1);
    // The place comes in screen coordinates, while the frame is a child of the form. Its corner is
    // therefore mapped into the form first; the size needs no mapping.
    const QRect place = GroupPattern::PlaceBeside(panel->propertiesPanel()->ChannelField(), QSize(360, 150));
    auto *frame = new QFrame(&f.form);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(QRect(f.form.mapFromGlobal(place.topLeft()), place.size()));
    frame->show();
    picture("wizard-place");
    // The form owns the frame as its child. Deleting it here also takes it out of the form, so
    // nothing later in the test sees it.
    delete frame;
}

TEST_F(GroupsPictures, EmptyState)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    picture("empty");
}

TEST_F(GroupsPictures, EveryControlIsNamedForAssistiveReaders)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    select(1);
    QAccessible::setActive(true);
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        // Only the kinds of widget a user operates are checked. Labels, frames and containers are
        // skipped and may stay unnamed.
        if (!(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
              || qobject_cast<SuperListBox *>(control) || qobject_cast<SuperSpriteButton *>(control)
              || qobject_cast<SuperTextArea *>(control) || qobject_cast<SuperPopupMenu *>(control)))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        // This is an expectation, not an assertion, so one run reports every unnamed control. A
        // name made of blanks counts as missing.
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << control->metaObject()->className() << " " << qPrintable(control->objectName());
    }
}

} // namespace
