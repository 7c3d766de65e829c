// How the cue list editor looks and is laid out: the two orientations and
// their five preferences, the tabs, pictures light and dark for a person to
// look at, and every control named for assistive readers.
#include "PaintCounter.h"
#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "TestFont.h"
#include "ScrollBarChecks.h"
#include "TestSupport.h"
#include "async/ShowFixture.h"

#include "common/files/PreferencesModule.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/help/HelpExtensions.h"
#include "controls/lists/SuperListBox.h"
#include "controls/splitter/SmartSplitter.h"
#include "controls/web/WebLibPage.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/capture/CueZonePanel.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "show/records/CueResource.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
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

    // Drags the splitter's bar by distance points with the mouse.
    void drag(int distance)
    {
        QWidget *handle = panel->Splitter()->handle(1);
        const bool vertical = panel->Splitter()->isVertical;
        const QPoint from(5, 5), to = vertical ? QPoint(5 + distance, 5) : QPoint(5, 5 + distance);
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), handle->mapToGlobal(QPointF(at)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // A control's rectangle in the panel.
    QRect placeOf(const QWidget *control) const
    {
        return QRect(control->mapTo(panel.data(), QPoint(0, 0)), control->size());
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

TEST_F(CuesView, EachOrientationKeepsTheBarWithinItsLimitsAndRemembersItsPlace)
{
    auto *prefs = PreferencesModule::Preferences();
    // As created, before it is opened for a stack: wide, the list 121 high over its buttons, the bar under them.
    panel = new CuesEditorPanel(true);
    panel->resize(620, 500);
    panel->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->Splitter()->isVertical);
    EXPECT_EQ(placeOf(panel->ObjectList()).top(), 36);
    EXPECT_EQ(placeOf(panel->ObjectList()).height(), 121);
    EXPECT_EQ(panel->Splitter()->position(), 178);
    EXPECT_EQ(placeOf(panel->NewButton()).bottom() + 1, 178);

    // Tall at the designed size: the properties keep 350 points, so the middle (310) is out of reach.
    open(true, QSize(620, 500));
    SmartSplitter *bar = panel->Splitter();
    ASSERT_TRUE(bar->isVertical);
    EXPECT_EQ(bar->MaxLimit, 258);
    EXPECT_EQ(bar->position(), 258);
    EXPECT_LT(placeOf(panel->TabButtons()).top(), placeOf(panel->ObjectList()).top())
        << "beside the list the tabs stand at the top, level with the title";
    // The list keeps at least 102 points, and always its four buttons.
    EXPECT_GE(bar->MinLimit, 114);
    drag(-400);
    const qint64 tallPlace = bar->position();
    EXPECT_EQ(tallPlace, bar->MinLimit);
    EXPECT_LE(placeOf(panel->SettingsButton()).right(), placeOf(panel->ObjectList()).right());
    EXPECT_EQ(prefs->IntegerValue(QStringLiteral("CueListSplitterTall"), -1), tallPlace);

    // Wide: the bar across the middle; the tabs ride on it, the list's buttons above it.
    QTest::mouseClick(panel->OrientationButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(bar->isVertical);
    EXPECT_EQ(bar->position(), 250);
    EXPECT_EQ(placeOf(panel->TabButtons()).top(), 260);
    EXPECT_EQ(placeOf(panel->NewButton()).bottom() + 1, 250);
    drag(-400);
    EXPECT_EQ(bar->position(), bar->MinLimit);
    EXPECT_EQ(placeOf(panel->NewButton()).bottom() + 1, bar->position()) << "the buttons stay above the bar";
    EXPECT_GT(placeOf(panel->NewButton()).top(), placeOf(panel->TitleLabel()).bottom());
    drag(1000);
    EXPECT_EQ(bar->position(), bar->MaxLimit);
    EXPECT_LT(placeOf(panel->TabButtons()).bottom(), placeOf(panel->ApplyButton()).top())
        << "the tabs stay above Apply";
    EXPECT_EQ(prefs->IntegerValue(QStringLiteral("CueListSplitterWide"), -1), bar->MaxLimit);
    EXPECT_EQ(prefs->IntegerValue(QStringLiteral("CueListSplitterTall"), -1), tallPlace) << "each orientation its own";

    // Back to tall: its place again. A panel too narrow for both limits keeps the list's buttons; a bar
    // pushed to the upper limit stays at it as the panel widens again.
    QTest::mouseClick(panel->OrientationButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->position(), tallPlace);
    panel->resize(400, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->MaxLimit, 388 - 350);
    EXPECT_EQ(bar->position(), tallPlace);
    EXPECT_LE(placeOf(panel->SettingsButton()).right(), placeOf(panel->ObjectList()).right());
    panel->resize(900, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->MaxLimit, 888 - 350);
    EXPECT_EQ(bar->position(), bar->MaxLimit);

    // A stored place of 0 or below is no place: the bar stands in the middle.
    prefs->SetIntegerValue(QStringLiteral("CueListSplitterTall"), 0);
    open(true, QSize(900, 500));
    EXPECT_EQ(panel->Splitter()->position(), 450);
}

// Each orientation's stored widths come back; the live column follows the running show.
TEST_F(CuesView, APanelStartsWithItsStoredWidthsAndASwitchKeepsTheLiveColumn)
{
    auto *prefs = PreferencesModule::Preferences();
    prefs->SetStringValue(QStringLiteral("CueListColumnsTall"), QStringLiteral("0, 72, 40%, 16%, 8%, 1*"));
    prefs->SetStringValue(QStringLiteral("CueListColumnsWide"), QStringLiteral("45, 80, 40%, 16%, 8%, 1*"));
    show.host->active = false;
    open(true);
    EXPECT_FALSE(panel->liveColumnVisible());
    // Hidden since it was made: shown, it takes 30 points.
    panel->ShowLiveColumn(true);
    EXPECT_EQ(panel->ObjectList()->columnWidths(), CuesEditorPanel::kDesignColumnWidths);
    panel->ShowLiveColumn(false);
    QTest::mouseClick(panel->OrientationButton(), Qt::LeftButton);
    EXPECT_EQ(panel->ObjectList()->columnWidths(), QStringLiteral("0, 80, 40%, 16%, 8%, 1*"))
        << "the wide widths, with the live column still hidden";
    prefs->SetIntegerValue(QStringLiteral("CueListOrientation"), 1);
    show.host->active = true;
    open(true);
    EXPECT_EQ(panel->ObjectList()->columnWidths(), QStringLiteral("30, 80, 40%, 16%, 8%, 1*"))
        << "a shown live column takes 30 points";
}

// A tab chosen after the page was scrolled across opens at its left edge: the offline Capture page's one sentence is whole, not cut at its start.
TEST_F(CuesView, AnotherTabOpensAtItsLeftEdgeWhereverTheLastWasScrolled)
{
    open(true, QSize(560, 560));
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.data(), TestSupport::kProgramWaitMs));
    panel->ObjectList()->setSelectedRow(0);
    panel->ObjectList_UserChanged();
    panel->ShowTabPanel(CuesEditorPanel::kGeneralTab);
    auto *view = panel->findChild<ScrollContainer *>(QStringLiteral("ScrollView"));
    ASSERT_TRUE(view && panel->propertiesPanel());
    // A General page wider than its pane (its rules, say), scrolled to its right end.
    panel->propertiesPanel()->setMinimumWidth(view->width() + 200);
    ASSERT_TRUE(TestSupport::waitFor([&] { return view->ScrollBarH()->maximum() > 0; }));
    view->ScrollBarH()->setValue(view->ScrollBarH()->maximum());
    panel->TabButtons()->setFocus(Qt::TabFocusReason);

    for (int step = 0; step < 2; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(panel->TabButtons()->currentIndex(), int(CuesEditorPanel::kCaptureTab));
    QLabel *notice = nullptr;
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (label->text() == QLatin1String("Capture is only available to active shows.") && label->isVisible())
            notice = label;
    ASSERT_TRUE(notice);
    const QRect shown(view->ScrollCanvas()->mapTo(panel.data(), QPoint(0, 0)), view->ScrollCanvas()->size());
    const QFontMetrics metrics(notice->font());
    const QRect text = QStyle::alignedRect(notice->layoutDirection(), notice->alignment(),
                                           metrics.size(0, notice->text()), notice->contentsRect());
    const QRect placed(notice->mapTo(panel.data(), text.topLeft()), text.size());
    EXPECT_TRUE(shown.contains(placed)) << "the sentence at " << placed.x() << ".." << placed.right()
                                        << ", the page shows " << shown.x() << ".." << shown.right();
}

TEST_F(CuesView, TabGoesFromTheListThroughItsButtonsAndTheTabBarIntoTheShownTab)
{
    for (const int tab : { int(CuesEditorPanel::kGeneralTab), int(CuesEditorPanel::kZoneSettingsTab) }) {
        open(tab == CuesEditorPanel::kGeneralTab);
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.data(), TestSupport::kProgramWaitMs));
        panel->ObjectList()->setSelectedRow(0);
        panel->ObjectList_UserChanged();
        panel->ShowTabPanel(tab);
        QWidget *shown = tab == CuesEditorPanel::kGeneralTab ? static_cast<QWidget *>(panel->propertiesPanel())
                                                              : static_cast<QWidget *>(panel->zonePanel());
        ASSERT_TRUE(shown);
        // The zone's fields take input once its record is read.
        ASSERT_TRUE(TestSupport::waitFor([&] {
            for (const QWidget *control : shown->findChildren<QWidget *>())
                if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled())
                    return true;
            return false;
        }));
        panel->ObjectList()->setFocus();
        QTest::keyClick(panel->ObjectList(), Qt::Key_Tab);
        // The row of buttons under the list first, in its order.
        QList<QWidget *> bar;
        while (bar.size() < 5 && qobject_cast<SuperSpriteButton *>(QApplication::focusWidget())) {
            bar << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(bar, QList<QWidget *>({ panel->NewButton(), panel->DeleteButton(), panel->OrientationButton(),
                                          panel->SettingsButton() }))
            << tab;
        // Then the tab bar, then the shown tab.
        EXPECT_EQ(QApplication::focusWidget(), panel->TabButtons()) << tab;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(shown->isAncestorOf(QApplication::focusWidget()))
            << tab << " " << qPrintable(QApplication::focusWidget()->objectName());
        // Back from the tab's first control to the tab bar, and on to the row's last button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), panel->TabButtons()) << tab;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), panel->SettingsButton()) << tab;
    }
}

TEST_F(CuesView, ALiveReplyRepaintsTheListOnceAndTheHeaderNot)
{
    open(true);
    panel->ShowLiveColumn(true);
    panel->StopPolling();
    QCoreApplication::processEvents();
    PaintCounter rows(panel->ObjectList()->viewport());
    PaintCounter header(panel->ObjectList()->header()->viewport());
    // 32 pairs, three of them rows of the list.
    CueStackInfo info;
    info.setRecordTag("MV");
    info.setEntryCount(CueStackInfo::kMaxPairs);
    for (int pair = 0; pair < CueStackInfo::kMaxPairs; ++pair) {
        const quint32 numbers[] = { 100, 150, 1225 };
        info.setData(2 * pair, pair < 3 ? numbers[pair] : quint32(5000 + pair));
        info.setData(2 * pair + 1, quint32(pair % 4 + 1));
    }
    const QByteArray reply = info.StringValue(true);
    panel->HTTP_ReceiveResponse(reply, CuesEditorPanel::kCueInfoRequest, QVariant(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->ObjectList()->CellText(2, 0), QStringLiteral("3"));
    EXPECT_EQ(rows.paints, 1);
    EXPECT_EQ(header.paints, 0);
    // The same reply again changes nothing, so nothing is painted.
    panel->HTTP_ReceiveResponse(reply, CuesEditorPanel::kCueInfoRequest, QVariant(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.paints, 1);
    EXPECT_EQ(header.paints, 0);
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

// A record that failed to read shows its texts in the warning's orange, at
// 4.5:1 on the list in both appearances; a chosen one keeps the selection's text.
TEST_F(CuesView, ARecordThatFailedToReadShowsItsTextsInALegibleOrange)
{
    open(true);
    auto *list = panel->ObjectList();
    ASSERT_GE(list->RowCount(), 2);
    list->setSelectedRow(0);
    const MVResourceListRowDataRef row = list->rowData(1);
    ASSERT_TRUE(row && row->res);
    row->res->valid = false;
    TestSupport::inEachAppearance([&](const QString &look) {
        list->viewport()->repaint();
        const QImage shot = list->viewport()->grab().toImage();
        const QRect number = list->CellRect(1, 1);
        EXPECT_GE(TestSupport::strongestContrast(shot, number), 4.5) << qPrintable(look);
    });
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

// A tab has the scroll bar only while its properties do not fit the view;
// beside properties that fit there is no empty bar, and they take its width.
TEST_F(CuesView, ATabHasAScrollBarOnlyWhenItsPropertiesDoNotFit)
{
    open(true, QSize(900, 900));
    panel->ObjectList()->setSelectedRow(0);
    panel->ObjectList_UserChanged();
    ScrollContainer *view = panel->ScrollView();
    const struct
    {
        const char *name;
        int tab;
        int height;
        bool fits;
    } cases[] = {
        { "general, tall", CuesEditorPanel::kGeneralTab, 900, true },
        { "general, short", CuesEditorPanel::kGeneralTab, 240, false },
        { "capture, short", CuesEditorPanel::kCaptureTab, 240, false },
        { "capture, tall", CuesEditorPanel::kCaptureTab, 900, true },
        { "zone settings, tall", CuesEditorPanel::kZoneSettingsTab, 900, true },
        { "zone settings, short", CuesEditorPanel::kZoneSettingsTab, 240, false },
    };
    for (const auto &c : cases) {
        panel->resize(900, c.height);
        panel->ShowTabPanel(c.tab);
        QCoreApplication::processEvents();
        QWidget *shown = view->currentPanel();
        ASSERT_TRUE(shown) << c.name;
        ASSERT_NO_FATAL_FAILURE(TestSupport::ExpectScrollBarOnlyWhenNeeded(view, shown, c.fits, c.name));
    }
}

TEST_F(CuesView, Screenshots)
{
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
        TestSupport::saveInEachAppearance(*panel, QStringLiteral("cues-") + QLatin1String(shot.name));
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
                || qobject_cast<WebLibPage *>(control);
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
