// How the cue list editor looks and is laid out: the two orientations and
// their five preferences, the tabs, pictures light and dark for a person to
// look at, and every control named for assistive readers.
#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "async/ShowFixture.h"

#include "common/colors/Appearance.h"
#include "common/files/PreferencesModule.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/help/HelpExtensions.h"
#include "controls/lists/SuperListBox.h"
#include "controls/splitter/SmartSplitter.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/capture/CueZonePanel.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CueEditorPage.h"
#include "editors/cues/CuesEditorPanel.h"
#include "show/records/CueResource.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTabBar>
#include <QTest>

namespace {

QByteArray CueFile(qint64 id, const QString &name, float fade = 0, float follow = 0)
{
    CueResource cue(id);
    cue.name = name;
    cue.valid = true;
    cue.fadeUpTime = cue.fadeDownTime = fade;
    cue.followTime = follow;
    cue.rules = { RecordText(QStringLiteral("rule")) };
    cue.effectStr = QStringLiteral("type = 3 type =  0");
    return cue.StringValue();
}

class CuesView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        HelpExtensions::HelpTextDatabaseInit();
        PreferencesModule::Initialize(QStringLiteral("Ostrand Vavazi Cue View Tests"));
        ASSERT_TRUE(show.start(false));
        ASSERT_TRUE(show.write("cues/Main/1.00.cue", CueFile(100, "Opening", 3, 2.5)));
        ASSERT_TRUE(show.write("cues/Main/1.50.cue", CueFile(150, "Warm wash")));
        ASSERT_TRUE(show.write("cues/Main/12.25.cue", CueFile(1225, "A rather long cue name that will not fit", 1.5)));
        ASSERT_TRUE(show.write("presets/Front/7.preset", CueFile(7, "Front blue")));
        show.host->UpdateShowConfig("dmx = { playbackCount = 4; };");
    }
    void TearDown() override
    {
        delete panel;
        EXPECT_TRUE(show.host->waitForIdle());
    }

    CuesEditorPanel *open(bool cueIdiom, const QSize &size = QSize(900, 560))
    {
        delete panel;
        panel = new CuesEditorPanel(cueIdiom);
        panel->setMorvantis(&show.controller);
        panel->setEditorWindow(show.host.get());
        panel->data = cueIdiom ? QStringLiteral("Main") : QStringLiteral("Front");
        panel->resize(size);
        panel->show();
        panel->NotifyPanelDidBecomeActive();
        const int rows = cueIdiom ? 3 : 1;
        EXPECT_TRUE(TestSupport::waitFor([&] {
            if (panel->ObjectList()->RowCount() != rows)
                return false;
            for (int row = 0; row < rows; ++row)
                if (panel->ObjectList()->rowData(row)->dirty)
                    return false;
            return true;
        }));
        return panel;
    }

    RecordingHooks hooks;
    ShowFixtureOf<TestEditorHost> show;
    QPointer<CuesEditorPanel> panel;
};

} // namespace

TEST_F(CuesView, TheOrientationAndItsPlacesAreRemembered)
{
    auto *prefs = PreferencesModule::Preferences();
    open(true);
    // No stored orientation: tall, the list beside the properties.
    EXPECT_TRUE(panel->Splitter()->isVertical);
    EXPECT_EQ(panel->Splitter()->orientation(), Qt::Horizontal);
    QCoreApplication::processEvents();
    QTest::mouseClick(panel->OrientationButton(), Qt::LeftButton);
    EXPECT_EQ(prefs->IntegerValue(QStringLiteral("CueListOrientation"), -1), 1);
    EXPECT_FALSE(panel->Splitter()->isVertical);
    // A change of the widths is stored at the header's next paint, under the orientation's key.
    panel->ShowLiveColumn(false);
    panel->ObjectList()->header()->viewport()->repaint();
    EXPECT_EQ(prefs->StringValue(QStringLiteral("CueListColumnsWide"), QString()),
              QStringLiteral("0, 72, 40%, 16%, 8%, 1*"));
    EXPECT_TRUE(prefs->StringValue(QStringLiteral("CueListColumnsTall"), QString()).isEmpty());
    prefs->SetIntegerValue(QStringLiteral("CueListSplitterTall"), 300);
    QTest::mouseClick(panel->OrientationButton(), Qt::LeftButton);
    EXPECT_EQ(prefs->IntegerValue(QStringLiteral("CueListOrientation"), -1), 0);
    EXPECT_EQ(panel->Splitter()->position(), 300);
    // The next panel opens wide when that was stored.
    prefs->SetIntegerValue(QStringLiteral("CueListOrientation"), 1);
    open(true);
    EXPECT_FALSE(panel->Splitter()->isVertical);
}

TEST_F(CuesView, TheLiveColumnDrawsADotPerSourceInItsColour)
{
    open(true);
    const int top = qMax(0, (panel->ObjectList()->defaultRowHeight() - 16) / 2);
    auto paint = [&](const QString &text) {
        panel->ObjectList()->setCellText(0, 0, text);
        QImage image(30, panel->ObjectList()->defaultRowHeight(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter g(&image);
        EXPECT_TRUE(panel->ObjectList_PaintCellText(&g, 0, 0, 0, 0));
        g.end();
        return image;
    };
    // Source 2, source 1 flagged (a ring), source 5 of a show with 4 playbacks (white).
    const QImage three = paint(QStringLiteral("2,%1,5").arg(quint64(1) + CueStackInfo::kFlag));
    EXPECT_EQ(three.pixelColor(3, top + 8), MorvantisUIHelpers::GetSourceColor(2));
    EXPECT_EQ(three.pixelColor(11, top + 4), MorvantisUIHelpers::GetSourceColor(1));
    EXPECT_EQ(three.pixelColor(11, top + 8), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(three.pixelColor(19, top + 8), QColor(Qt::white));
    const QImage none = paint(QString());
    EXPECT_EQ(none.pixelColor(11, top + 8), QColor(0x44, 0x44, 0x44));
    EXPECT_EQ(none.pixelColor(5, top + 8), QColor(Qt::black));
}

TEST_F(CuesView, EachTabShowsItsOwnView)
{
    open(false);
    EXPECT_EQ(panel->TabButtons()->count(), 4);
    panel->ObjectList()->setSelectedRow(0);
    panel->ObjectList_UserChanged();
    panel->ShowTabPanel(CuesEditorPanel::kCaptureTab);
    ASSERT_TRUE(panel->capturePanel());
    EXPECT_TRUE(panel->ScrollView()->isVisible());
    EXPECT_FALSE(panel->WebLibView()->isVisible());
    panel->ShowTabPanel(CuesEditorPanel::kContentsTab);
    EXPECT_FALSE(panel->capturePanel());
    EXPECT_FALSE(panel->ScrollView()->isVisible());
    EXPECT_TRUE(panel->WebLibView()->isVisible());
    panel->ShowTabPanel(CuesEditorPanel::kGeneralTab);
    EXPECT_TRUE(panel->ScrollView()->isVisible());
    ASSERT_TRUE(panel->propertiesPanel());
    EXPECT_EQ(panel->propertiesPanel()->cue().get(), panel->shownCue());
    // An edit in the General tab makes the panel touched.
    panel->shownCue()->name = QStringLiteral("Edited");
    emit panel->propertiesPanel()->DataChanged(panel->ObjectList()->rowData(0)->res, false);
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(panel->ApplyButton()->text(), QStringLiteral("Apply"));

    // The Zone Settings tab takes Apply and Revert over, then gives them back.
    panel->ShowTabPanel(CuesEditorPanel::kZoneSettingsTab);
    ASSERT_TRUE(panel->zonePanel());
    EXPECT_FALSE(panel->propertiesPanel());
    panel->OverrideTouchedHandler(false, false);
    EXPECT_TRUE(panel->touchedOverride());
    EXPECT_FALSE(panel->ApplyButton()->isEnabled());
    panel->OverrideTouchedHandler(false, true);
    EXPECT_FALSE(panel->touchedOverride());
    EXPECT_TRUE(panel->ApplyButton()->isEnabled());
    panel->ShowTabPanel(CuesEditorPanel::kGeneralTab);
    EXPECT_FALSE(panel->zonePanel());
}

TEST_F(CuesView, Screenshots)
{
    const QPalette light = QApplication::palette();
    const QString folder = TestSupport::screenshotFolder();
    struct Shot
    {
        const char *name;
        bool cueIdiom;
        bool tall;
        int tab;
    };
    const Shot shots[] = {
        { "cues-tall-general", true, true, CuesEditorPanel::kGeneralTab },
        { "cues-wide-capture", true, false, CuesEditorPanel::kCaptureTab },
        { "presets-wide-contents", false, false, CuesEditorPanel::kContentsTab },
        { "presets-tall-zone", false, true, CuesEditorPanel::kZoneSettingsTab },
    };
    for (const Shot &shot : shots) {
        PreferencesModule::Preferences()->SetIntegerValue(QStringLiteral("CueListOrientation"), shot.tall ? 0 : 1);
        open(shot.cueIdiom);
        panel->ShowLiveColumn(true);
        panel->ObjectList()->setCellText(0, 0, QStringLiteral("1,%1").arg(quint64(2) + CueStackInfo::kFlag));
        panel->ObjectList()->setSelectedRow(0);
        panel->ObjectList_UserChanged();
        panel->ShowTabPanel(shot.tab);
        QCoreApplication::processEvents();
        for (const bool dark : { false, true }) {
            QApplication::setPalette(dark ? Appearance::DarkPalette() : light);
            QCoreApplication::processEvents();
            TestSupport::saveScreenshot(*panel, folder + QStringLiteral("/cues-%1-%2.png")
                                                    .arg(QLatin1String(shot.name),
                                                         dark ? QStringLiteral("dark") : QStringLiteral("light")));
        }
        QApplication::setPalette(light);
    }
}

TEST_F(CuesView, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    for (const bool cueIdiom : { true, false }) {
        open(cueIdiom);
        int checked = 0;
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            if (control->objectName().startsWith(QLatin1String("qt_")) || !control->isVisibleTo(panel))
                continue;
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<SuperListBox *>(control)
                || qobject_cast<SuperSpriteButton *>(control) || qobject_cast<QTabBar *>(control)
                || qobject_cast<CueEditorPage *>(control);
            if (!input)
                continue;
            ++checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
                << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
        EXPECT_GE(checked, 8);
    }
}
