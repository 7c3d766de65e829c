// A list panel's bar: its +, − and gear are framed buttons whose edge reads
// at 3:1 against the bar and their face, disabled too (the bar's buttons
// share their edges), in either appearance, as the walk reads them.
#include "TestSupport.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/EdgeReading.h"
#include "controls/drawing/OutlineStyle.h"
#include "editor/panels/ListPanelFrame.h"

#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

TEST(ListPanelFrame, TheBarsButtonsEdgesReadAtThreeToOne)
{
    OutlineStyle::Install();
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        QWidget page;
        page.setAutoFillBackground(true);
        auto *bar = new QHBoxLayout(&page);
        bar->setContentsMargins(12, 12, 12, 12);
        bar->setSpacing(-1);
        SuperSpriteButton *remove = nullptr;
        for (const char *picture : { "List_Add_Sprite", "List_Remove_Sprite", "List_Settings_Sprite" }) {
            SuperSpriteButton *button = ListPanelFrame::Button(QLatin1String(picture), QLatin1String(picture), &page);
            bar->addWidget(button);
            if (!remove && QLatin1String(picture) == QLatin1String("List_Remove_Sprite"))
                remove = button;
        }
        bar->addStretch(1);
        // Nothing chosen: − is off, between two that are on.
        remove->setEnabled(false);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, TestSupport::kProgramWaitMs));
        const QList<EdgeReading::Reading> readings = EdgeReading::ReadPainted(&page);
        ASSERT_EQ(readings.size(), 3);
        for (const EdgeReading::Reading &reading : readings) {
            EXPECT_EQ(reading.kind, EdgeReading::Kind::FramedButton) << qPrintable(EdgeReading::Describe(reading));
            EXPECT_GE(reading.contrast, 3.0) << qPrintable(EdgeReading::Describe(reading));
        }
    });
}
