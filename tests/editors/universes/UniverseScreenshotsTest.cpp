// Pictures of the Universe Patch page with the fixture show.cfg and of the
// details popover for each output protocol, light and dark, for a person to
// look at; and what assistive readers hear for the painted rows and the
// picture buttons.
#include "CaseNames.h"
#include "TestFont.h"
#include "UniversesFixture.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/help/HelpExtensions.h"

#include <QAccessible>

namespace {

class UniversePictures : public UniversesFixture
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        HelpExtensions::HelpTextDatabaseInit();
        ASSERT_NO_FATAL_FAILURE(UniversesFixture::SetUp());
        // 1280 x 800 pixels at a scale of 2.
        f.form.resize(640, 400);
        f.view->setGeometry(0, 0, 640, 400);
    }
};

QString Name(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

TEST_P(UniversePictures, Screenshots)
{
    QByteArray text = kUniverses;
    // Over the allocation, so that the warning shows.
    text.replace("channelCount = 2048;", "channelCount = 1024;");
    DMXUniversesEditorPanel *page = open(text);
    ASSERT_TRUE(page);
    ASSERT_TRUE(f.host().waitForIdle());
    QCoreApplication::processEvents();
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("universes-page"));
    // The end of the list: the universes past the allocation in yellow.
    page->UniverseList()->scrollToBottom();
    TestSupport::saveInEachAppearance(f.form, QStringLiteral("universes-page-end"));
    page->UniverseList()->scrollToTop();
    // The details of the Art-Net universe, then its output as each protocol.
    DMXUniverseDetailsWindow *details = edit(page, 3);
    ASSERT_TRUE(details);
    const struct
    {
        qint64 protocol;
        const char *name;
    } outputs[] = { { 4, "artnet" }, { 0, "off" }, { 1, "sacn" }, { 2, "kinet1" }, { 3, "kinet2" } };
    for (const auto &output : outputs) {
        FormInput::Choose(details->TxProtocolMenu(), output.protocol);
        FormInput::Choose(details->RxProtocolMenu(), output.protocol);
        TestSupport::saveInEachAppearance(*page->detailsPopover(),
                                          QStringLiteral("universes-details-") + QLatin1String(output.name));
    }
    escape(page, details);
    // An extra output: its universe locked, no input.
    details = edit(page, 1);
    ASSERT_TRUE(details);
    TestSupport::saveInEachAppearance(*page->detailsPopover(), QStringLiteral("universes-details-extra"));
    escape(page, details);
}

TEST_P(UniversePictures, PaintedRowsAndPictureButtonsAreNamedForReaders)
{
    QAccessible::setActive(true);
    DMXUniversesEditorPanel *page = open();
    ASSERT_TRUE(page);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(page->UniverseList());
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (int i = 0; i < list->childCount(); ++i)
        rows << list->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(
        rows.contains("Universe 1, Stage, 170 channels (1-170), Input: sACN / Universe: 1 / Priority: All, "
                      "Output: sACN / Universe: 5 / Priority: 100"))
        << rows.join(" | ").toStdString();
    EXPECT_TRUE(rows.contains("Extra output of universe 1, Output: KiNET v2 / Chan: 1-170, Univ: 2, Port: 1, "
                              "Chromasic / IP: 10.0.3.101"))
        << rows.join(" | ").toStdString();
    EXPECT_FALSE(rows.contains("x")) << "never the placeholder";
    EXPECT_EQ(Name(page->NewButton()), "New Universe");
    EXPECT_EQ(Name(page->DeleteButton()), "Delete Universe");
    EXPECT_EQ(Name(page->SettingsButton()), "Universe Commands");
    DMXUniverseDetailsWindow *details = edit(page, 3);
    ASSERT_TRUE(details);
    EXPECT_EQ(Name(details->NameField()), "Name:") << "named by its caption";
    // A menu reads as its current row; its name travels beside it.
    EXPECT_EQ(details->TxArtSubMenu()->accessibleName(), "Sub-Net");
    escape(page, details);
}

INSTANTIATE_TEST_SUITE_P(Offline, UniversePictures, ::testing::Values(false), TestSupport::liveOrOffline);
