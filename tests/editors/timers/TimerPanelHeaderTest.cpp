/*
 * Drives the timer header by itself, without the panel around it. CopyToFields with a record shows
 * that record, and the fields then write each edit straight into it and raise DataChanged. The
 * fixture answers that signal with CopyToFields on an empty value, a redisplay of the same record,
 * so every typed key also has to survive being shown again. The tests look at the shared record,
 * the text in the fields and the number of signals raised.
 */
#include "RecordingHooks.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "editors/CollapsibleNote.h"
#include "editors/RecordNumberRange.h"
#include "editors/timers/TimerPanelHeader.h"
#include "show/records/TimerResource.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Header : public ::testing::Test
{
protected:
    void SetUp() override
    {
        header.resize(580, 96);
        header.show();
        timer->resID = 12;
        timer->valid = true;
        timer->name = QStringLiteral("Dusk");
        // Connected before the first record is shown, so no edit goes without its redisplay. A
        // field that rewrote its text from the number would lose the zeros of 007 here.
        QObject::connect(&header, &TimerPanelHeader::DataChanged, &header,
                         [this](const std::shared_ptr<TimerResource> &, bool) { header.CopyToFields(QVariant(), true); });
        header.CopyToFields(QVariant::fromValue(ResourcePtr(timer)), false);
    }

    void type(SuperTextField *field, const QString &text)
    {
        field->selectAll();
        // Selecting all makes typing replace the old text. An empty text needs a key of its own,
        // since keyClicks with no characters would send nothing and leave the field as it was.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // Members are destroyed in reverse order, so the signal spy goes before the header it watches,
    // and the header before the hooks.
    RecordingHooks hooks;
    std::shared_ptr<TimerResource> timer = std::make_shared<TimerResource>();
    TimerPanelHeader header;
    QSignalSpy changes { &header, &TimerPanelHeader::DataChanged };
};

TEST_F(Header, TypedNumbersBecomeThePendingNumber)
{
    struct Case
    {
        const char *typed;
        qint64 newResID;
        const char *shown;
    };
    // As typed and named as shown: an emptied field names none.
    const Case cases[] = { { "12", -1, "12" },
                           { "14", 14, "14" },
                           { "", RecordNumberRange::kNoNumber, "" },
                           { "007", 7, "007" },
                           { "9223372036854775806", 9223372036854775806LL, "9223372036854775806" } };
    // The cases share one timer and run in order. Typing its own number, 12, leaves -1, no pending
    // number, while an emptied field gives kNoNumber. The last case is one below the largest
    // 64-bit value and must still be taken exactly.
    for (const Case &c : cases) {
        type(header.NumberField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(timer->newResID, c.newResID) << c.typed;
        EXPECT_EQ(header.NumberField()->text(), c.shown) << c.typed;
        EXPECT_FALSE(header.NumberField()->hasUncommittedText()) << c.typed;
    }
    // Past what a number holds: no number (Apply refuses it with the range),
    // not the eighteen nines taken on the way; kept as typed through a redisplay.
    type(header.NumberField(), QStringLiteral("99999999999999999999"));
    EXPECT_EQ(timer->newResID, RecordNumberRange::kNoNumber);
    header.CopyToFields(QVariant(), true);
    EXPECT_EQ(header.NumberField()->text(), "99999999999999999999");
    // A number that fits again replaces the refused state, so the field recovers without a new
    // record.
    type(header.NumberField(), QStringLiteral("3"));
    EXPECT_EQ(timer->newResID, 3);
}

TEST_F(Header, NameEnabledAndNoteGoIntoTheTimer)
{
    type(header.NameField(), QStringLiteral("Dawn "));
    // The trailing space is kept: the name goes into the record as typed.
    EXPECT_EQ(QString(timer->name), "Dawn ");
    // Any value but 0 need not be 1 to show as checked: 2 does so too. Clicking writes only 0 or
    // 1, so the 2 does not come back.
    timer->enabled = 2;
    header.CopyToFields(QVariant(), true);
    EXPECT_TRUE(header.EnabledCheckbox()->selected());
    header.EnabledCheckbox()->click();
    EXPECT_EQ(timer->enabled, 0);
    header.EnabledCheckbox()->click();
    EXPECT_EQ(timer->enabled, 1);

    EXPECT_FALSE(header.Note()->isOpen());
    QTest::mouseClick(header.Note()->button(), Qt::LeftButton);
    ASSERT_TRUE(header.Note()->isOpen());
    QTest::keyClicks(header.Note()->field(), QStringLiteral("x"));
    EXPECT_EQ(QString(timer->note), "x");
    QSignalSpy apply(&header, &TimerPanelHeader::RequestApply);
    // Enter on the keypad asks for Apply and puts no line break into the note, which the unchanged
    // text below confirms.
    QTest::keyClick(header.Note()->field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(apply.count(), 1);
    EXPECT_EQ(QString(timer->note), "x");
    QString question;
    // Has to be in place before the click that asks. It answers at once with 0, which accepts the
    // removal.
    SystemHooks::SetWindowMessageHandler(
        [&](const SystemHooks::Message &message, QObject *, SystemHooks::MessageDone done) {
            question = message.text;
            done(0);
        });
    // The same button opens a closed note and, once there is text, asks before removing it.
    // Accepting clears the note in the record and closes the field.
    QTest::mouseClick(header.Note()->button(), Qt::LeftButton);
    EXPECT_EQ(question, "Are you sure you want to remove the note from this Timer?");
    EXPECT_EQ(QString(timer->note), "");
    EXPECT_FALSE(header.Note()->isOpen());
}

TEST_F(Header, ShowingRaisesNothingAndUnreadableTimersShowEmpty)
{
    // Drops what was counted so far, so the zero below stands for showing, redisplaying and
    // copying back alone.
    changes.clear();
    timer->note = QStringLiteral("kept");
    header.CopyToFields(QVariant::fromValue(ResourcePtr(timer)), false);
    header.CopyToFields(QVariant(), true);
    header.CopyFromFields(QVariant());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(header.Note()->isOpen());
    EXPECT_EQ(header.NumberField()->text(), "12");

    // Made from a number alone, with valid never set. The header then leaves the number field
    // empty and disabled, although the record has a number.
    auto unreadable = std::make_shared<TimerResource>(7);
    header.CopyToFields(QVariant::fromValue(ResourcePtr(unreadable)), false);
    EXPECT_FALSE(header.NumberField()->isEnabled());
    EXPECT_EQ(header.NumberField()->text(), "");
    EXPECT_FALSE(header.EnabledCheckbox()->isEnabled());
    EXPECT_FALSE(header.Note()->isOpen());
    // The keys go to a header that shows an unreadable timer, so none of them may reach the record
    // or raise a signal.
    type(header.NameField(), QStringLiteral("ignored"));
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
