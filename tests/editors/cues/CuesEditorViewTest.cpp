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
#include "controls/help/HelpExtensions.h"
#include "controls/lists/SuperListBox.h"
#include "controls/splitter/SmartSplitter.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/cues/CueEditorPage.h"
#include "editors/cues/CuesEditorPanel.h"
#include "show/records/CueResource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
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
