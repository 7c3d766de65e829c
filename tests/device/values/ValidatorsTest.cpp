/*
 * Checks the value validators against tables of entries and expected answers, then the UIValue
 * objects a panel holds. ExpectTable runs a table through one static test function of
 * ValueController, while ControlCharacterValidator is an object and gets its own loop.
 * PlaybackPanel is a small holder with two slots, on which registering, initialising, clearing and
 * an empty slot are tried out. The tests share no state, as each builds the objects it needs.
 */
#include "common/Exception.h"
#include "device/values/ControlCharacterValidator.h"
#include "device/values/UIValue.h"
#include "device/values/ValueController.h"
#include "device/values/ValueValidator.h"

#include <gtest/gtest.h>

namespace {

struct Entry
{
    // A QVariant, so that a table can hold nil and numbers beside texts.
    QVariant entry;
    bool accepted;
};

void ExpectTable(bool (*test)(const QVariant &), const char *name, const QList<Entry> &table)
{
    // EXPECT rather than ASSERT lets the remaining rows run after a failure; the message carries
    // the entry, since the line number is the same for the whole table.
    for (const Entry &e : table)
        EXPECT_EQ(test(e.entry), e.accepted) << name << " " << e.entry.toString().toStdString();
}

class PlaybackPanel : public UIValueHolder
{
public:
    UIValueSlot mode;
    UIValueSlot stack;
    PlaybackPanel()
    {
        // The slots are registered first, because the initialisation below works on the registered
        // ones.
        UI_VALUE(mode);
        UI_VALUE(stack);
        UIValue::InitializeAllUIValueProperties(this);
    }
};

} // namespace

TEST(Validators, IPAddress)
{
    // A leading zero is refused even when the number is in range: 0 passes, 00 and 01 do not. A
    // digit from another script, as in the row built from UTF-8 bytes, does not count as a digit.
    ExpectTable(&ValueController::ValidateIPAddress, "IPAddress",
                { { "0.0.0.0", true },
                  { "255.255.255.255", true },
                  { "192.168.1.10", true },
                  { "10.0.0.256", false },
                  { "10.01.0.1", false },
                  { "10.0.1", false },
                  { "10.0.0.1.2", false },
                  { "10.0.0.1.", false },
                  { " 10.0.0.1", false },
                  { "10.0.0.1 ", false },
                  { "10.0.0.1\n", false },
                  { "", false },
                  { QVariant(), false },
                  // Digits, dots and leading zeros as the rule has them.
                  { "0.0.0.00", false },
                  { "1.2.3.1000", false },
                  { "1.2.3.0255", false },
                  { "1..2.3", false },
                  { ".1.2.3", false },
                  { "1.2.3.4a", false },
                  { "+1.2.3.4", false },
                  { "1.2.-3.4", false },
                  { QString::fromUtf8("1.2.3.\xd9\xa4"), false },
                  { "199.249.250.251", true },
                  { "100.10.1.0", true } });
}

TEST(Validators, IPOrFQDN)
{
    ExpectTable(&ValueController::ValidateIPOrFQDN, "IPOrFQDN",
                { { "10.0.0.1", true },
                  { "ab.cd", true },
                  { "time.example.com", true },
                  { "my-host.example.org", true },
                  { "10.0.0.256", false },
                  { "localhost", false },
                  { "host.example.c0m", false },
                  { "host.example.com.", false },
                  { "host.example.com\n", false },
                  { "my_host.example.com", false },
                  { "-host.example.com", false },
                  { "host-.example.com", false },
                  { QString::fromUtf8("bühne.example.com"), false },
                  { QString(63, 'a') + ".com", true },
                  { QString(64, 'a') + ".com", false },
                  { (QString(60, 'a') + ".").repeated(4) + "com", true },
                  { (QString(62, 'a') + ".").repeated(4) + "com", false } });
}

TEST(Validators, Integers)
{
    struct Row
    {
        QVariant entry;
        bool to512, blank, to999;
    };
    // Leading zeros are allowed here, unlike in an address, so 007 passes as 7. The twenty nines
    // exceed 64 bits and must be refused, not wrapped round into the range.
    const QList<Row> rows = {
        { "1", true, true, true },       { "512", true, true, true },
        { "513", false, false, true },   { "999", false, false, true },
        { "1000", false, false, false }, { "0", false, false, false },
        { "007", true, true, true },     { "-5", false, false, false },
        { "+5", false, false, false },   { "5.0", false, false, false },
        { " 5", false, false, false },   { "0x10", false, false, false },
        { "", false, true, false },      { QVariant(), false, true, false },
        { 12, true, true, true },        { "99999999999999999999", false, false, false },
    };
    for (const Row &r : rows) {
        const std::string text = r.entry.toString().toStdString();
        EXPECT_EQ(ValueController::ValidateInteger0to512(r.entry), r.to512) << text;
        // Held to the same column as the call above, so 0 is refused by both.
        EXPECT_EQ(ValueController::ValidateInteger1to512(r.entry), r.to512) << text;
        EXPECT_EQ(ValueController::ValidateInteger1to512orBlank(r.entry), r.blank) << text;
        EXPECT_EQ(ValueController::ValidateInteger1to999(r.entry), r.to999) << text;
    }
}

TEST(Validators, TextLengthsInBytes)
{
    const QString eightTwoByte = QString::fromUtf8("ääääääää");
    // The limit counts UTF-8 bytes, not characters: seven ä make 14 bytes and pass, eight make 16
    // and fail. The number 123 is measured as its text.
    ExpectTable(&ValueController::ValidateCString15NZ, "CString15NZ",
                { { QString(15, 'a'), true },
                  { QString(16, 'a'), false },
                  { QString::fromUtf8("äääääää"), true },
                  { eightTwoByte, false },
                  { "", false },
                  { QVariant(), false },
                  { 123, true } });
    // 64 bytes are already too many here and 63 is the longest text, whereas CString15NZ takes a
    // full 15.
    ExpectTable(
        &ValueController::ValidateCString64NZ, "CString64NZ",
        { { QString(63, 'a'), true }, { QString(64, 'a'), false }, { eightTwoByte, true }, { "", false } });
}

TEST(Validators, ControlCharactersAreRefused)
{
    ControlCharacterValidator validator;
    // The nul is joined on as a QChar because a plain literal would be cut off at it.
    const QList<Entry> table = {
        { "Stage Left", true },
        { QString::fromUtf8("Bühne 2 – Süd"), true },
        { "a|b", true }, // refused by the datagram composer, not here
        { "", true },
        { 42, true },
        { "line\nfeed", false },
        { QString("nul") + QChar(0) + "x", false },
        { "tab\there", false },
        { "esc\x1b", false },
        { "del\x7f", false },
        { QString("c1") + QChar(0x85), false },
    };
    for (const Entry &e : table)
        EXPECT_EQ(validator.Validate(e.entry), e.accepted) << e.entry.toString().toStdString();
    // The base class accepts even a line feed, so a refusal has to come from a subclass.
    EXPECT_TRUE(ValueValidator().Validate(QStringLiteral("anything\n")));
}

TEST(UIValue, ActiveValueAndSyncButton)
{
    // The live value wins over the original once it is valid. The button needs a live value that
    // differs from the original and no override by the user.
    UIValue value;
    EXPECT_FALSE(value.ActiveValue().isValid());
    EXPECT_FALSE(value.SyncButtonVisible());
    value.originalValue = 3;
    EXPECT_EQ(value.ActiveValue().toInt(), 3);
    EXPECT_FALSE(value.SyncButtonVisible());
    value.liveValue = 3;
    EXPECT_FALSE(value.SyncButtonVisible());
    value.liveValue = 4;
    EXPECT_EQ(value.ActiveValue().toInt(), 4);
    EXPECT_TRUE(value.SyncButtonVisible());
    value.userOveridden = true;
    EXPECT_FALSE(value.SyncButtonVisible());
    value.userOveridden = false;
    value.liveValue = QStringLiteral("3"); // another kind differs
    EXPECT_TRUE(value.SyncButtonVisible());
}

TEST(UIValue, PanelInitialisesAndClearsItsRegisteredValues)
{
    PlaybackPanel panel;
    ASSERT_TRUE(panel.mode && panel.stack);
    panel.mode->userOveridden = true;
    panel.mode->liveValue = 1;
    panel.stack->userOveridden = true;
    UIValue::ClearAllUserOverriddes(&panel);
    EXPECT_FALSE(panel.mode->userOveridden);
    EXPECT_FALSE(panel.stack->userOveridden);
    // Clearing resets the override flags and leaves the live value alone.
    EXPECT_EQ(panel.mode->liveValue.toInt(), 1);

    UIValue *before = panel.mode.get();
    UIValue::InitializeAllUIValueProperties(&panel);
    // Initialising again puts a new object in the slot, so a raw pointer taken earlier must not be
    // used afterwards.
    EXPECT_NE(panel.mode.get(), before);
    EXPECT_FALSE(panel.mode->liveValue.isValid());

    panel.mode->userOveridden = true;
    panel.stack.reset();
    // The empty slot throws, but mode comes before it and has already been cleared: the call does
    // not roll back.
    EXPECT_THROW(UIValue::ClearAllUserOverriddes(&panel), RuntimeException);
    EXPECT_FALSE(panel.mode->userOveridden);
}
