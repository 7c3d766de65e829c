// Pictures of the capture, zone and placeholder panels, light and dark, for a
// person to look at (OV_SCREENSHOT_DIR), and every control of them named for
// assistive readers.
#include "EditorFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/text/StringConversions.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/ResourceListBox.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/capture/CueZonePanel.h"
#include "editors/capture/PresetsListPanel.h"
#include "editors/capture/ZoneListBox.h"
#include "editors/capture/ZoneListPanel.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QTabWidget>
#include <QtEndian>
#include <functional>

namespace {

// Builds panels one at a time from a table of named shots, then either saves a picture of each in
// the light and dark appearance or checks the accessible names of its controls. A shot is made
// only when show() calls its function, after the previous one has been taken away. Some shots are
// windows of their own, which the fixture deletes; others sit in the view of the fixture's form,
// which it must not delete. The member widget holds whichever is current, so show(), TearDown and
// the ends of both tests compare it with the form.
const QByteArray kShow = "dmx = { channelCount = 512; playbackCount = 4; };\n";

// Builds the 16 byte recorder status as hex, with numbers in little-endian order: the frame count
// at byte 4 and the state at byte 12. For 600 frames and state 1 the result is
// 4d560100580200000000000001000000.
QString Status(quint32 frames, quint8 state)
{
    QByteArray bytes(16, '\0');
    bytes[0] = 'M';
    bytes[1] = 'V';
    qToLittleEndian<qint16>(1, bytes.data() + 2);
    qToLittleEndian<quint32>(frames, bytes.data() + 4);
    bytes[12] = char(state);
    return QString::fromLatin1(bytes.toHex());
}

// Makes a record in memory only, marked valid and with a mask whose first four bits are set, so
// the panel has something to show without reading a file.
QVariant Cue(qint64 id, qint64 type)
{
    auto cue = std::make_shared<CueResource>(id);
    cue->valid = true;
    cue->type = type;
    cue->mask = QByteArray(2048, '\0');
    cue->mask[0] = char(0xF0);
    cue->streamDuration = 1200;
    return QVariant::fromValue(ResourcePtr(cue));
}

class CapturePictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        ASSERT_TRUE(f.start(true));
        f.host().UpdateShowConfig(kShow);
        ZoneResource zone(0);
        zone.playbackIndex = 1;
        // The same zone text is written for both preset folders, which gives the zone list its two
        // rows.
        zone.mask = StringConversions::GroupFromString("1-24, 100");
        ASSERT_TRUE(f.show.write("presets/Front/0.zone", zone.StringValue()));
        ASSERT_TRUE(f.show.write("presets/Front/1.preset", "p"));
        ASSERT_TRUE(f.show.write("presets/Back Wall/0.zone", zone.StringValue()));
        f.form.resize(640, 420);
        f.view->setGeometry(0, 0, 640, 420);
    }
    void TearDown() override
    {
        delete widget;
        // Comes after the panel is deleted, so the host finishes its outstanding work while the
        // fixture still exists.
        EXPECT_TRUE(f.host().waitForIdle());
    }

    // A capture panel as the cues editor hosts it, in its recorder's state.
    QWidget *capture(bool cueIdiom, bool online, qint64 type, int state = -1, bool touched = false)
    {
        // Set on each call, because the controller outlives the panel: the shot after the offline
        // one needs its host back.
        f.show.controller.activeEditorWindow = online ? EditorHostObject(&f.host()) : nullptr;
        auto *panel = new CueCapturePanel(cueIdiom, &f.show.controller, cueIdiom ? "Main" : "Front");
        panel->resize(520, int(panel->contentHeight()));
        panel->show();
        panel->CopyToFields(Cue(cueIdiom ? 250 : 7, type), false);
        panel->ChangeTouchedState(touched, false);
        // A state of -1 leaves the device alone. Otherwise the reply is put in place before the
        // timer handler asks for it, and the picture waits until the request is no longer
        // outstanding.
        if (state >= 0) {
            EXPECT_TRUE(f.show.device.setKnobs({ { "replies", QJsonObject { { "rs_hex", Status(600, quint8(state)) } } } }));
            panel->RecordLengthField()->setText("30");
            panel->StreamInfoTimerActionHandler();
            EXPECT_TRUE(TestSupport::waitFor([&] { return !panel->statusRequestOutstanding(); }));
        }
        return panel;
    }
    // Returns the form, not the panel, so the picture shows the panel inside the view. The caller
    // must not delete what it gets.
    QWidget *inView(MVEditorPanel *panel, std::function<bool()> ready)
    {
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitFor(ready));
        return &f.form;
    }

    struct Shot
    {
        const char *name;
        // A function rather than a widget, so that listing the shots builds nothing.
        std::function<QWidget *()> make;
    };
    QList<Shot> shots()
    {
        return {
            { "capture-snapshot", [this] { return capture(true, true, CueResource::Cue); } },
            { "capture-touched", [this] { return capture(true, true, CueResource::Cue, -1, true); } },
            { "capture-stream-ready", [this] { return capture(true, true, CueResource::StreamCue); } },
            { "capture-stream-recording", [this] { return capture(true, true, CueResource::StreamCue, 1); } },
            { "capture-stream-waiting", [this] { return capture(true, true, CueResource::StreamCue, 2); } },
            { "capture-stream-error", [this] { return capture(true, true, CueResource::StreamCue, 3); } },
            { "capture-offline", [this] { return capture(true, false, CueResource::Cue); } },
            { "capture-preset", [this] { return capture(false, true, CueResource::Preset); } },
            { "zone-list",
              [this] {
                  auto *panel = new ZoneListPanel;
                  // Not being busy isn't enough: an unread list could also be idle, so both rows
                  // have to be there.
                  return inView(panel, [panel] { return !panel->busy() && panel->ObjectList()->RowCount() == 2; });
              } },
            { "zone-settings",
              [this] {
                  auto *tab = new CueZonePanel(&f.host(), "Front");
                  tab->PanelDidOpen();
                  tab->resize(580, int(tab->contentHeight()));
                  tab->show();
                  // The saved zone arrives after the panel opens; a picture taken earlier would
                  // show the fields without it.
                  EXPECT_TRUE(TestSupport::waitFor([tab] { return tab->savedZone() != nullptr; }));
                  return static_cast<QWidget *>(tab);
              } },
            { "presets-placeholder", [this] { return inView(new PresetsListPanel, [] { return true; }); } },
        };
    }
    void show(const Shot &shot)
    {
        // A panel of its own is deleted here, while one in the view is taken off by
        // ShowPanel(nullptr). The pointer is cleared before the next shot is made, so it never
        // refers to a deleted widget.
        if (widget != &f.form)
            delete widget;
        widget = nullptr;
        f.view->ShowPanel(nullptr, {});
        widget = shot.make();
        QCoreApplication::processEvents();
    }

    EditorFixture f;
    QWidget *widget = nullptr;
};

} // namespace

TEST_F(CapturePictures, Screenshots)
{
    for (const Shot &shot : shots()) {
        show(shot);
        TestSupport::saveInEachAppearance(*widget, QStringLiteral("capture-") + QLatin1String(shot.name));
    }
    // The last shot sits in the form, a member of the fixture, so the pointer is dropped before
    // TearDown would delete it.
    if (widget == &f.form)
        widget = nullptr;
}

TEST_F(CapturePictures, EveryControlIsNamedForAssistiveReaders)
{
    // Turns accessibility on before the panels are built, without waiting for a screen reader to
    // ask for it.
    QAccessible::setActive(true);
    for (const Shot &shot : shots()) {
        show(shot);
        SCOPED_TRACE(shot.name);
        int checked = 0;
        for (QWidget *control : widget->findChildren<QWidget *>()) {
            // Asks for visibility relative to the panel, so controls on a hidden tab page are
            // passed over.
            if (!control->isVisibleTo(widget))
                continue;
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                || qobject_cast<QComboBox *>(control) || qobject_cast<SuperListBox *>(control)
                || qobject_cast<SuperSpriteButton *>(control);
            // Leaves out the inner parts of compound controls: children Qt names with "qt_", a
            // button inside a text field, the field inside a combo box and the parts directly
            // under a tab widget.
            if (!input || control->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QLineEdit *>(control->parentWidget())
                || qobject_cast<QComboBox *>(control->parentWidget())
                || qobject_cast<QTabWidget *>(control->parentWidget()))
                continue;
            ++checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            // Trimmed first, so a name of nothing but spaces fails too.
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
        // Without this count, a panel where no control was found would pass unnoticed. The offline
        // capture is let off, and QByteArray makes the comparison one of text, not of pointers.
        if (QByteArray(shot.name) != "capture-offline") {
            EXPECT_GT(checked, 0);
        }
    }
    if (widget == &f.form)
        widget = nullptr;
}
