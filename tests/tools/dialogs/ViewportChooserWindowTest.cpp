// The viewport chooser: its rows and searches, the portrait swap, the two
// aspect displays, the choice it hands back and the preferences it keeps.
#include "TransfersTestSupport.h"

#include "common/files/PreferencesModule.h"
#include "controls/SuperRadioButton.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "tools/dialogs/ViewportChooserWindow.h"
#include "tools/dialogs/ViewportTable.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class ViewportChooser : public ::testing::Test
{
public:
    void SetUp() override { PreferencesModule::Initialize(QStringLiteral("ViewportChooserTest")); }
    void TearDown() override { PreferencesModule::Initialize(QStringLiteral("ViewportChooserTest")); }

    static QStringList Column(const ViewportChooserWindow &window, int column)
    {
        QStringList cells;
        for (int row = 0; row < window.List()->RowCount(); ++row)
            cells << window.rows()->DisplayText(row, column);
        return cells;
    }
    static void Click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static qint64 Stored(const char *key)
    {
        return PreferencesModule::Preferences()->IntegerValue(QString::fromLatin1(key), -1);
    }
};

} // namespace

TEST_F(ViewportChooser, OpensWithTheSevenRowsAsRatiosInLandscapeAndNothingSelected)
{
    ViewportChooserWindow window;
    window.show();
    EXPECT_TRUE(window.OrientationLandscapeOption()->isChecked());
    EXPECT_TRUE(window.AspectRatioOption()->isChecked());
    EXPECT_EQ(Column(window, 0),
              QStringList({ "4:3", "3:2", "16:10", "16:9", "2:1", "18.5:9", "19.5:9" }));
    EXPECT_EQ(Column(window, 2),
              QStringList({ "512x384", "600x400", "640x400", "640x360", "785x393", "740x360", "896x414" }));
    EXPECT_EQ(window.List()->selectedRow(), -1);
    EXPECT_FALSE(window.ChooseButton()->isEnabled());
    Click(window.AspectFractionOption());
    EXPECT_EQ(Column(window, 0), QStringList({ "1.333", "1.5", "1.6", "1.778", "2", "2.056", "2.167" }));
    TransfersTest::ExpectReadable({ window.List(), window.FilterField(), window.OrientationLandscapeOption(),
                     window.OrientationPortraitOption(), window.AspectRatioOption(), window.AspectFractionOption(),
                     window.CancelButton(), window.ChooseButton() });
    // Readers hear the text painted, not the stored one.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(window.List());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window.rows()->AccessibleText(4, 0), QStringLiteral("2"));
    TransfersTest::SaveLightAndDark(window, QStringLiteral("viewport-chooser"));
}

TEST_F(ViewportChooser, SearchesRunOverTheStoredLandscapeRows)
{
    const struct
    {
        bool portrait;
        const char *search;
        QStringList viewports;
    } cases[] = {
        { false, "ipad", { "512x384" } },
        { false, ",", { "512x384", "600x400", "640x400", "640x360", "785x393", "896x414" } },
        { false, "Veyra", { "640x400" } },
        { false, "4:3", {} },
        { true, "512x384", { "384x512" } },
        { true, "384x512", {} },
        { true, "", { "384x512", "400x600", "400x640", "360x640", "393x785", "360x740", "414x896" } },
    };
    for (const auto &row : cases) {
        ViewportChooserWindow window;
        window.show();
        if (row.portrait)
            Click(window.OrientationPortraitOption());
        window.List()->setSelectedRow(0);
        QTest::keyClicks(window.FilterField(), QStringLiteral("x"));
        window.FilterField()->setText(QString::fromUtf8(row.search));
        EXPECT_EQ(Column(window, 2), row.viewports) << row.search;
        EXPECT_EQ(window.List()->selectedRow(), -1) << row.search;
        EXPECT_FALSE(window.ChooseButton()->isEnabled()) << row.search;
    }
}

TEST_F(ViewportChooser, PortraitSwapsEverySizeOnceAndLandscapeRestoresTheText)
{
    ViewportChooserWindow window;
    window.show();
    const QStringList landscape = Column(window, 3);
    Click(window.OrientationPortraitOption());
    Click(window.OrientationPortraitOption());
    EXPECT_EQ(Column(window, 3)[0], QStringLiteral("768x1024, 1536x2048, 1668x2224, 2048x2732"));
    EXPECT_EQ(Column(window, 0)[0], QStringLiteral("4:3"));
    Click(window.OrientationLandscapeOption());
    EXPECT_EQ(Column(window, 3), landscape);
    EXPECT_EQ(ViewportTable::SwapOrientationStr(QStringLiteral("12x34, 512x384 and 1024x768")),
              QStringLiteral("12x34, 384x512 and 768x1024"));
}

TEST_F(ViewportChooser, ChoosingHandsBackTheSizeShownAndRemembersTheOptions)
{
    for (const bool portrait : { false, true }) {
        ViewportChooserWindow window;
        QSignalSpy chosen(&window, &ViewportChooserWindow::SetViewport);
        window.show();
        if (portrait) {
            Click(window.OrientationPortraitOption());
            Click(window.AspectFractionOption());
        }
        const QRect first = window.List()->visualRect(window.List()->model()->index(0, 1));
        QTest::mouseClick(window.List()->viewport(), Qt::LeftButton, {}, first.center());
        ASSERT_TRUE(window.ChooseButton()->isEnabled());
        Click(window.ChooseButton());
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen[0][1].toLongLong(), portrait ? 384 : 512);
        EXPECT_EQ(chosen[0][2].toLongLong(), portrait ? 512 : 384);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(Stored("ViewportChooserPortrait"), portrait ? 1 : 0);
        EXPECT_EQ(Stored("ViewportChooserFraction"), portrait ? 1 : 0);
    }
    // The next opening starts from the stored options; Cancel keeps them.
    ViewportChooserWindow window;
    EXPECT_TRUE(window.OrientationPortraitOption()->isChecked());
    EXPECT_TRUE(window.AspectFractionOption()->isChecked());
    EXPECT_EQ(Column(window, 2)[0], QStringLiteral("384x512"));
    window.show();
    Click(window.OrientationLandscapeOption());
    Click(window.AspectRatioOption());
    Click(window.CancelButton());
    EXPECT_EQ(Stored("ViewportChooserPortrait"), 1);
    EXPECT_EQ(Stored("ViewportChooserFraction"), 1);
}

TEST_F(ViewportChooser, ADoubleClickWithoutARowDoesNothing)
{
    ViewportChooserWindow window;
    QSignalSpy chosen(&window, &ViewportChooserWindow::SetViewport);
    window.show();
    window.FilterField()->setText(QStringLiteral("4:3"));
    window.DoChoose();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(Stored("ViewportChooserPortrait"), -1);
}
