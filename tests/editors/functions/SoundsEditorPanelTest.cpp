// The sounds panel over the show's "audio/" folder: the folder made when it is
// missing, Add through the file chooser (over a file of the same name only
// after the user agreed), Delete and Refresh.
#include "FunctionsFixture.h"

#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "editor/lists/MVFileBrowserListBox.h"
#include "editors/functions/SoundsEditorPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class SoundsPanel : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    void TearDown() override { EXPECT_TRUE(f.idle()); }
    SoundsEditorPanel *open()
    {
        auto *panel = new SoundsEditorPanel;
        QSignalSpy updated(panel->ObjectList(), &MVFileBrowserListBox::DirectoryUpdated);
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitForSignal(updated));
        return panel;
    }
    bool refresh(SoundsEditorPanel *panel)
    {
        QSignalSpy updated(panel->ObjectList(), &MVFileBrowserListBox::DirectoryUpdated);
        panel->SettingsButton_MenuAction("refresh");
        return TestSupport::waitForSignal(updated);
    }
    // A file on the computer for the chooser to answer.
    QString local(const QString &name, const QByteArray &bytes)
    {
        QFile file(computer.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    }
    QStringList names(SoundsEditorPanel *panel) const
    {
        QStringList seen;
        for (int row = 0; row < panel->ObjectList()->RowCount(); ++row)
            seen << panel->ObjectList()->CellText(row, 0);
        seen.sort();
        return seen;
    }
    FunctionsFixture f;
    QTemporaryDir computer;
};

TEST_P(SoundsPanel, AMissingFolderIsListedEmptyAndNotMade)
{
    SoundsEditorPanel *panel = open();
    EXPECT_EQ(panel->TitleLabel()->text(), "Sound Files");
    ASSERT_TRUE(f.idle());
    // The device answers 404 for the missing folder: an empty one, made by the first file stored there.
    EXPECT_FALSE(QFileInfo::exists(f.show.file("audio")));
    EXPECT_EQ(panel->ObjectList()->RowCount(), 0);
    EXPECT_EQ(panel->ListCaption()->Text(), "no selection");
    EXPECT_FALSE(panel->DeleteButton()->isEnabled());
}

TEST_P(SoundsPanel, AddDeleteAndRefresh)
{
    ASSERT_TRUE(f.show.write("audio/bell.wav", "old"));
    SoundsEditorPanel *panel = open();
    ASSERT_EQ(names(panel), QStringList { "bell.wav" });

    f.hooks.answerNextFiles({ local("chime.wav", "new") });
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->ObjectList()->RowCount() == 2; }));
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(f.show.read("audio/chime.wav"), "new");
    EXPECT_EQ(f.show.read("audio/bell.wav"), "old");
    EXPECT_EQ(f.hooks.fileChoosers.first().title, "Select a File to Add");
    EXPECT_TRUE(f.hooks.messages.isEmpty()) << "a free name asks nothing";

    // Cancelled: nothing changes.
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(panel->ObjectList()->RowCount(), 2);

    // Files added on the device show after Refresh, without emptying the list first.
    ASSERT_TRUE(f.show.write("audio/gong.wav", "g"));
    ASSERT_TRUE(refresh(panel));
    EXPECT_EQ(panel->ObjectList()->RowCount(), 3);

    panel->ObjectList()->setSelectedRow(0);
    panel->ObjectList()->SendListCaption();
    EXPECT_TRUE(panel->ListCaption()->Text().startsWith("/show/audio/"));
    EXPECT_TRUE(panel->DeleteButton()->isEnabled());
    const QString doomed = panel->ObjectList()->CellText(0, 0);
    f.hooks.answerNextMessages({ 0 });
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->ObjectList()->RowCount() == 2; }));
    ASSERT_TRUE(f.idle());
    EXPECT_FALSE(f.show.exists("audio/" + doomed));
}

// A sound added under a name the folder holds asks first: Cancel keeps the
// show's file, Replace stores the chosen bytes over it; neither adds a row.
TEST_P(SoundsPanel, AddingATakenNameAsksWhetherToReplace)
{
    ASSERT_TRUE(f.show.write("audio/x.wav", "old"));
    SoundsEditorPanel *panel = open();
    const QString chosen = local("x.wav", "new");
    const struct
    {
        int answer;
        QByteArray kept;
    } cases[] = { { 1, "old" }, { 0, "new" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        const qsizetype asked = f.hooks.messages.size();
        f.hooks.answerNextFiles({ chosen });
        f.hooks.answerNextMessages({ c.answer });
        QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.hooks.messages.size() == asked + 1; }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.read("audio/x.wav") == c.kept; }));
        ASSERT_TRUE(f.idle());
        EXPECT_EQ(f.hooks.messages.last().text,
                  "A file with the name \"x.wav\" already exists in \"audio/\". Do you want to replace it?");
        EXPECT_EQ(f.hooks.messages.last().buttons, QStringList({ "Replace", "Cancel" }));
        EXPECT_EQ(f.show.read("audio/x.wav"), c.kept);
        // The file stored under a name of its own goes too, on a request of its own.
        EXPECT_TRUE(TestSupport::waitFor([&] {
            return QDir(f.show.file("audio")).entryList(QDir::Files | QDir::Hidden) == QStringList { "x.wav" };
        }));
        EXPECT_EQ(names(panel), QStringList { "x.wav" });
    }
}

INSTANTIATE_TEST_SUITE_P(Show, SoundsPanel, ::testing::Bool(), ModeName);

} // namespace
