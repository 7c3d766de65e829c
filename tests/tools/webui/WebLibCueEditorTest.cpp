// The cue contents editor page in the real web engine, loaded as the program
// loads it: its own logic as tables of cases; a cue, a preset and a stream
// cue pushed through the viewer and edited through the page's own input; and
// the cue list editor storing the page's edits into an offline show.
#include "ProcessHandle.h"
#include "WebLibTestSupport.h"

#include "controls/web/PageStoppedNotice.h"
#include "controls/web/SuperHTMLViewer.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/cues/CuesEditorPanel.h"
#include "show/records/CueResource.h"
#include "show/records/ZoneResource.h"
#include "tools/webui/WebLibViewer.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <signal.h>

using namespace WebLibTest;

namespace {

// Channel c (from 1) in a mask.
bool MaskBit(const QByteArray &mask, int c)
{
    // Channel 10 gives byte 9 / 8 = 1 and bit 0x80 >> 1 = 0x40. The cast to quint8 keeps a byte of
    // 0x80 or more from turning negative. The channel must lie between 1 and eight times the
    // mask's size.
    return (quint8(mask.at((c - 1) / 8)) & (0x80 >> ((c - 1) % 8))) != 0;
}

// Only adds the channel and leaves the other bits as they are; channel 512 is bit 0x01 of byte 63.
// An expected mask that loses a channel is written as a whole byte instead.
void SetMaskBit(QByteArray &mask, int c)
{
    mask[(c - 1) / 8] = char(quint8(mask.at((c - 1) / 8)) | (0x80 >> ((c - 1) % 8)));
}

// A text as a JavaScript string literal.
QString Literal(const QString &text)
{
    // A JSON document needs an array or an object at its top, so the text is wrapped in an array
    // and the two brackets are cut off again. What remains is quoted, with quotes, backslashes and
    // control characters escaped.
    return QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Qt's default is the standard alphabet with padding, the form the page's own encoder is compared
// with.
QString Base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// 2,048 levels and a mask that are not all alike.
QByteArray PatternLevels()
{
    // The bytes begin 3, 10, 17. As 7 is odd, 256 neighbouring channels all have different levels,
    // so a level that lands on a neighbouring channel shows up in the comparison.
    QByteArray levels(2048, '\0');
    for (int i = 0; i < levels.size(); ++i)
        levels[i] = char((i * 7 + 3) % 256);
    return levels;
}

// Bytes 0, 3, 6 and so on up to 255 hold 0xA5. The last byte is one of them, so channel 2048 is in
// the mask and 2047 is not, which the keyboard steps of the range test need.
QByteArray PatternMask()
{
    QByteArray mask(256, '\0');
    for (int i = 0; i < mask.size(); ++i)
        mask[i] = char(i % 3 == 0 ? 0xA5 : 0x00);
    return mask;
}

// The page's input as a user's: pointer presses on a channel's cell, keys on
// the grid or a field, text typed into a field.
QString PressOn(int channel, bool shift = false)
{
    // Returns the script and runs nothing. Channels count from 1 here and from 0 in the page, so
    // channel 3 asks for cellCentre(2). Press and release fall on the same point, so no drag comes
    // of it. The function around it keeps p local, so the script can run again in the same page.
    return QStringLiteral("(() => { const p = CueEditor.current.cellCentre(%1);"
                          " document.querySelector('.cue-grid canvas').dispatchEvent(new PointerEvent('pointerdown',"
                          " {clientX: p.x, clientY: p.y, button: 0, shiftKey: %2, bubbles: true}));"
                          " document.querySelector('.cue-grid canvas').dispatchEvent(new PointerEvent('pointerup',"
                          " {clientX: p.x, clientY: p.y, button: 0, bubbles: true})); return 0; })()")
        .arg(channel - 1)
        .arg(shift ? "true" : "false");
}

// A press on one channel, the pointer moved over another, and released there.
QString Drag(int from, int to)
{
    // The last move comes after the release and returns to the first channel. A page that was
    // still dragging would follow it and shrink the selection, so Drag(9, 5) has to leave channels
    // 5 to 9.
    return QStringLiteral("(() => { const canvas = document.querySelector('.cue-grid canvas');"
                          " const a = CueEditor.current.cellCentre(%1);"
                          " canvas.dispatchEvent(new PointerEvent('pointerdown', {clientX: a.x, clientY: a.y, button: 0, bubbles: true}));"
                          " const b = CueEditor.current.cellCentre(%2);"
                          " canvas.dispatchEvent(new PointerEvent('pointermove', {clientX: b.x, clientY: b.y, buttons: 1, bubbles: true}));"
                          " canvas.dispatchEvent(new PointerEvent('pointerup', {clientX: b.x, clientY: b.y, button: 0, bubbles: true}));"
                          " canvas.dispatchEvent(new PointerEvent('pointermove', {clientX: a.x, clientY: a.y, bubbles: true})); return 0; })()")
        .arg(from - 1)
        .arg(to - 1);
}

// The modifiers are pasted into the event's options as written, for example "ctrlKey: true". The
// selector stands between single quotes and so must not contain one.
QString Key(const QString &selector, const QString &key, const QString &modifiers = QString())
{
    return QStringLiteral("document.querySelector('%1').dispatchEvent(new KeyboardEvent('keydown',"
                          " {key: '%2', bubbles: true, cancelable: true%3})); 0")
        .arg(selector, key, modifiers.isEmpty() ? QString() : QStringLiteral(", ") + modifiers);
}

// Setting a value from script raises no input event, so one is sent for the page to notice the
// text. This does not enter the text: the tests send Enter through Key(). Both arguments are
// filled in by one arg() call, so a percent sign in the typed text is not taken for a placeholder.
QString Type(const QString &selector, const QString &text)
{
    return QStringLiteral("(() => { const f = document.querySelector('%1'); f.focus(); f.value = %2;"
                          " f.dispatchEvent(new Event('input', {bubbles: true})); return 0; })()")
        .arg(selector, Literal(text));
}

// The real interface page, as the program loads it.
class CueEditorPage : public ::testing::Test
{
protected:
    // The title tells that the page was loaded, but CueEditor.current can come later, so it has
    // its own wait. Messages are recorded only from then on, so the tests count from a ready page.
    void SetUp() override
    {
        WebLibViewer::SetEntryPage(QUrl());
        viewer.resize(900, 600);
        viewer.show();
        viewer.Launch(QString(), QStringLiteral("cue-editor"));
        ASSERT_TRUE(TestSupport::waitFor([&] { return viewer.view()->title() == "cue-editor"; }));
        page = viewer.view()->page();
        ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "!!CueEditor.current").toBool(); }));
        QObject::connect(&viewer, &WebLibPage::WebLibMessage, &viewer,
                         [this](const QString &type, const QJsonObject &data) { messages.append({ type, data }); });
    }

    QVariant Run(const QString &script) { return Evaluate(page, script); }
    // Pushes a cue and waits until the page shows it.
    void Push(const QJsonObject &cue, const QString &kind)
    {
        // A new cue often has the same kind as the one before, so the kind cannot tell that it has
        // arrived. The counter can: it must rise above its value from before the message.
        const int before = Run("CueEditor.current.shown()").toInt();
        viewer.SendMessage(QStringLiteral("editCueData"), cue);
        ASSERT_TRUE(TestSupport::waitFor([&] { return Run("CueEditor.current.shown()").toInt() > before; }));
        EXPECT_EQ(Run("CueEditor.current.kind()").toString(), kind);
    }
    // The data comes in order of arrival, so index n is the nth message of that type.
    QList<QJsonObject> of(const QString &type) const
    {
        QList<QJsonObject> found;
        for (const auto &[t, data] : messages)
            if (t == type)
                found << data;
        return found;
    }
    // Asks for the page's data and waits for its answer.
    QJsonObject Request()
    {
        // The number of earlier answers is also the index of the new one. If none arrives, value()
        // gives an empty object and the caller's checks fail without reading past the end. EXPECT
        // is used because ASSERT cannot stand in a method that returns a value.
        const qsizetype before = of(QStringLiteral("currentCueData")).size();
        viewer.SendMessage(QStringLiteral("requestCueData"));
        EXPECT_TRUE(TestSupport::waitFor([&] { return of(QStringLiteral("currentCueData")).size() > before; }));
        return of(QStringLiteral("currentCueData")).value(before);
    }

    // Declared before the viewer, so it is there first and goes after it.
    RecordingHooks hooks;
    WebLibViewer viewer;
    // Belongs to the viewer; set in SetUp once the page has loaded.
    QWebEnginePage *page = nullptr;
    QList<QPair<QString, QJsonObject>> messages;
};

} // namespace

// ---- the page's own logic

TEST_F(CueEditorPage, TypedLevelsAreLevelsPercentagesStepsOrAClearRefusal)
{
    struct Case
    {
        const char *typed;
        const char *result;
    };
    // Percentages are rounded to whole levels: 50% is 127.5 and gives 128, 12.5% is 31.875 and
    // gives 32, +10% is 25.5 and gives 26. A sign makes the entry a step, with a size of at most
    // 255, and a fraction is taken only with a percent sign.
    const Case cases[] = {
        { "128", "{\"set\":128}" },         { " 0 ", "{\"set\":0}" },          { "255", "{\"set\":255}" },
        { "50%", "{\"set\":128}" },         { "100 %", "{\"set\":255}" },      { "12.5%", "{\"set\":32}" },
        { "0%", "{\"set\":0}" },            { "Full", "{\"set\":255}" },       { "fl", "{\"set\":255}" },
        { "out", "{\"set\":0}" },           { "+10", "{\"add\":10}" },         { "-10", "{\"add\":-10}" },
        { "+10%", "{\"add\":26}" },         { "-100%", "{\"add\":-255}" },
        { "256", "error" },                 { "101%", "error" },               { "1.5", "error" },
        { "", "error" },                    { "abc", "error" },                { "12a", "error" },
        { "+300", "error" },                { "--5", "error" },                { "0x10", "error" },
    };
    for (const Case &c : cases) {
        // A refusal is reduced to the word "error", so the wording of its message is not tested
        // here. Otherwise the whole object is compared as text, and a further key in it would fail
        // the case.
        const QString result = Evaluate(page, QStringLiteral("(r => r.error ? 'error' : JSON.stringify(r))(CueEditor.parseLevel(%1))")
                                                  .arg(Literal(c.typed)))
                                   .toString();
        EXPECT_EQ(result, c.result) << c.typed;
    }
    // A step stays within 0 to 255.
    EXPECT_EQ(Json(page, "[CueEditor.applyLevel(250, {add: 10}), CueEditor.applyLevel(5, {add: -10}),"
                         " CueEditor.applyLevel(7, {set: 200}), CueEditor.applyLevel(100, {add: 10})]"),
              "[255,0,200,110]");
}

TEST_F(CueEditorPage, TypedChannelsAreRangesWithinTheCue)
{
    struct Case
    {
        const char *typed;
        const char *ranges; // 0-based, inclusive; "error" for a refusal
    };
    // Typed channels count from 1 and the ranges from 0, so "5" becomes [4,4]. Commas, semicolons
    // and spaces separate entries; "-", ">" and "thru" join the ends of a range, and a range typed
    // backwards is turned round.
    const Case cases[] = {
        { "5", "[[4,4]]" },
        { "1-512", "[[0,511]]" },
        { "1 thru 10, 20 30>40", "[[0,9],[19,19],[29,39]]" },
        { "512-1", "[[0,511]]" },
        { "2048", "[[2047,2047]]" },
        { "all", "[[0,2047]]" },
        { "1 - 3;7", "[[0,2],[6,6]]" },
        { "0", "error" },
        { "2049", "error" },
        { "1-", "error" },
        { "a-b", "error" },
        { "", "error" },
        { ",", "error" },
    };
    for (const Case &c : cases) {
        // The limit of 2048 is passed in: it decides how far "all" reaches and why 2049 is
        // refused.
        const QString result = Evaluate(page, QStringLiteral("(r => r.error ? 'error' : JSON.stringify(r.ranges))(CueEditor.parseChannels(%1, 2048))")
                                                  .arg(Literal(c.typed)))
                                   .toString();
        EXPECT_EQ(result, c.ranges) << c.typed;
    }
}

TEST_F(CueEditorPage, MasksAndBase64PackAsTheOwnerReadsThem)
{
    // Channel 1 is the most significant bit of the first byte; Base64 is padded.
    struct Case
    {
        const char *channels; // set in an empty 16-channel mask
        QByteArray mask;
    };
    // Channel 9 is the first bit of the second byte, hence 0080. Channels 1 to 8 fill the first
    // byte, and 16 is the last bit of the second, hence ff01.
    const Case cases[] = {
        { "[1]", QByteArray::fromHex("8000") },
        { "[8]", QByteArray::fromHex("0100") },
        { "[9]", QByteArray::fromHex("0080") },
        { "[1,2,3,4,5,6,7,8,16]", QByteArray::fromHex("ff01") },
        { "[]", QByteArray::fromHex("0000") },
    };
    for (const Case &c : cases) {
        // Two bytes hold the 16 channels. The page's functions count from 0, so the script takes 1
        // from each channel.
        const QString text = Evaluate(page, QStringLiteral("(() => { const m = new Uint8Array(2); %1.forEach(c => CueEditor.setMaskBit(m, c - 1, true));"
                                                           " return CueEditor.encodeBase64(m); })()")
                                                .arg(QLatin1String(c.channels)))
                                 .toString();
        EXPECT_EQ(text, Base64(c.mask)) << c.channels;
        // And back: each channel's bit as the owner's bytes say.
        const QString bits = Json(page, QStringLiteral("Array.from({length: 16}, (_, c) => CueEditor.maskBit(CueEditor.decodeBase64('%1'), c) ? 1 : 0)")
                                            .arg(Base64(c.mask)));
        // Built by MaskBit() from the expected bytes and not from the page, so both directions are
        // checked against the same C++ reading of a mask.
        QString expected;
        for (int channel = 1; channel <= 16; ++channel)
            expected += (channel > 1 ? "," : "") + QString::number(MaskBit(c.mask, channel) ? 1 : 0);
        EXPECT_EQ(bits, "[" + expected + "]") << c.channels;
    }
    // Every byte value, at the three lengths of Base64 padding.
    for (int length : { 255, 256, 257, 2048 }) {
        // 255 bytes divide by 3 and need no padding, 256 leave one byte over and end in two signs,
        // 257 and 2048 leave two over and end in one.
        QByteArray bytes(length, '\0');
        for (int i = 0; i < length; ++i)
            bytes[i] = char((i * 31 + length) % 256);
        EXPECT_EQ(Evaluate(page, QStringLiteral("CueEditor.encodeBase64(CueEditor.decodeBase64('%1'))").arg(Base64(bytes))).toString(),
                  Base64(bytes))
            << length;
    }
    // Text outside the alphabet and a value that is no string both give null; neither throws.
    EXPECT_EQ(Json(page, "[CueEditor.decodeBase64('not base64!'), CueEditor.decodeBase64(7)]"), "[null,null]");
    // A cue keeps its own channel count, at most the record's 65535, and its
    // mask the whole bytes of it, as the record holds them.
    struct Sizes
    {
        int levels;
        int mask;
        const char *read; // [levels, mask]
    };
    // 2,047 levels with 256 mask bytes are read as 2,048 channels, because the mask reaches that
    // far. The mask keeps channels / 8 rounded down: none for 3 channels, 8,191 for 65,535. At
    // 65,536 the count is cut to 65,535, and the mask with it.
    for (const Sizes &c : { Sizes { 3, 0, "[3,0]" }, Sizes { 2048, 256, "[2048,256]" }, Sizes { 2047, 256, "[2048,256]" },
                            Sizes { 65535, 8191, "[65535,8191]" }, Sizes { 65536, 8192, "[65535,8191]" } }) {
        const QString script = QStringLiteral("(c => JSON.stringify([c.levels.length, c.mask.length]))(CueEditor.readCue({type: '0',"
                                              " levels: '%1', mask: '%2'}))")
                                   .arg(Base64(QByteArray(c.levels, '\x07')), Base64(QByteArray(c.mask, '\x01')));
        EXPECT_EQ(Evaluate(page, script).toString(), c.read) << c.levels << " " << c.mask;
    }
    // Levels that cannot be decoded give a cue of a kind of its own, not an exception.
    EXPECT_EQ(Json(page, "CueEditor.readCue({type: '0', levels: '%%%', mask: ''}).kind"), "\"unreadable\"");
    // At 40 frames a second, 3,338 frames are 83 whole seconds and 18 frames, and 18 / 40 is .45,
    // so the text is 00:01:23.45.
    EXPECT_EQ(Json(page, "[CueEditor.durationText(0), CueEditor.durationText(3338), CueEditor.durationText(40 * 3725)]"),
              "[\"00:00:00.00\",\"00:01:23.45\",\"01:02:05.00\"]");
    // The 2 limits how many ranges are written out: 1 to 3 and 5 are named, 8 and 9 become the
    // ellipsis. The count still covers all six channels.
    EXPECT_EQ(Json(page, "CueEditor.describeChannels(new Uint8Array([1,1,1,0,1,0,0,1,1]), 2)"),
              "{\"text\":\"1\u20133, 5, \u2026\",\"count\":6}");
}

// ---- the page in the viewer, over the real bridge

TEST_F(CueEditorPage, ARangeSetThroughThePagesOwnInputComesBackAsExactlyTheEditedBytes)
{
    const QByteArray levels = PatternLevels();
    const QByteArray mask = PatternMask();
    Push({ { "levels", Base64(levels) }, { "mask", Base64(mask) }, { "type", "0" }, { "effects", "FX 1 chase" } },
         QStringLiteral("cue"));
    EXPECT_EQ(Run("CueEditor.current.channels()").toInt(), 2048);
    EXPECT_EQ(Run("document.getElementById('cue-effects').value").toString(), "FX 1 chase");
    // Channel 3 is in the mask (0xA5: channels 1, 3, 6, 8), channel 2 is not.
    Run(PressOn(3));
    // Channel 3 has level 17 in the pattern, and 17 * 100 / 255 is 6.67, so the page has to say
    // 7%.
    EXPECT_EQ(Run("CueEditor.current.activeText()").toString(),
              QStringLiteral("Channel 3, level %1, %2%").arg(quint8(levels[2])).arg(qRound(quint8(levels[2]) * 100 / 255.0)));
    EXPECT_EQ(Run("document.querySelector('.cue-grid').getAttribute('aria-activedescendant')").toString(), "cue-active-cell");
    Run(PressOn(2));
    EXPECT_EQ(Run("CueEditor.current.activeText()").toString(),
              QStringLiteral("Channel 2, not in the cue, level %1").arg(quint8(levels[1])));
    // A drag selects from where it started to where it was let go, and no further.
    Run(Drag(9, 5));
    EXPECT_EQ(Json(page, "CueEditor.current.selection()"), "{\"text\":\"5\u20139\",\"count\":5}");
    // Typing a level on the grid goes on in the level field.
    Run("document.querySelector('.cue-grid').focus(); 0");
    // The digit goes to the grid, but the page moves the focus to the level field and puts the
    // digit there. Escape then has to give the focus back to the grid, where the next keys are
    // sent.
    Run(Key(".cue-grid", "7"));
    EXPECT_EQ(Json(page, "[document.activeElement.id, document.activeElement.value]"), "[\"cue-level\",\"7\"]");
    Run(Key("#cue-level", "Escape"));
    EXPECT_EQ(Json(page, "document.activeElement.className"), "\"cue-grid\"");
    EXPECT_TRUE(of("touchedChanged").isEmpty()) << "selecting is no edit";

    // Channels 1 to 512 by a press and a shift-press, then a typed level.
    Run(PressOn(1));
    // The shift-press extends the selection from the channel pressed before it, here channel 1.
    Run(PressOn(512, true));
    EXPECT_EQ(Json(page, "CueEditor.current.selection()"), "{\"text\":\"1\u2013512\",\"count\":512}");
    Run(Type("#cue-level", "50%"));
    Run(Key("#cue-level", "Enter"));
    EXPECT_EQ(Run("CueEditor.current.statusText()").toString(), "Channels 1\u2013512 set to 128 (50%).");
    // The last channel by the keyboard alone: at full, then it and its
    // neighbour toggled in the mask (one in, so both go in), and 10 up.
    Run("document.querySelector('.cue-grid').focus(); 0");
    // Ctrl+End goes to channel 2048 and f sets it to 255. Shift with the left arrow adds 2047, so
    // the toggle and the step after it act on both channels.
    Run(Key(".cue-grid", "End", "ctrlKey: true"));
    Run(Key(".cue-grid", "f"));
    Run(Key(".cue-grid", "ArrowLeft", "shiftKey: true"));
    Run(Key(".cue-grid", "m"));
    Run(Key(".cue-grid", "+"));
    // Typed channels and a typed step.
    Run(Type("#cue-channels", "1000-1003, 1010"));
    Run(Key("#cue-channels", "Enter"));
    Run(Type("#cue-level", "-10"));
    Run(Key("#cue-level", "Enter"));
    Run(Type("#cue-effects", "FX 2"));
    // A bad level is refused where it was typed.
    Run(Type("#cue-level", "300"));
    Run(Key("#cue-level", "Enter"));
    EXPECT_EQ(Run("CueEditor.current.statusText()").toString(), "Levels run from 0 to 255 (0% to 100%).");

    // The same edits are made again in C++ on the bytes that were pushed, so a change to any other
    // channel shows as a difference. Setting or stepping a level also takes the channel into the
    // mask. The refused 300 has no part here.
    QByteArray expectedLevels = levels;
    QByteArray expectedMask = mask;
    for (int c = 1; c <= 512; ++c) {
        expectedLevels[c - 1] = char(128);
        SetMaskBit(expectedMask, c);
    }
    // The toggle took them in or out; the step puts both in again.
    expectedLevels[2047] = char(255);
    SetMaskBit(expectedMask, 2047);
    SetMaskBit(expectedMask, 2048);
    // Channel 2047 has level 245 in the pattern and reaches exactly 255; 2048 is already at 255
    // and is held there.
    for (int c : { 2047, 2048 })
        expectedLevels[c - 1] = char(std::min(255, quint8(expectedLevels[c - 1]) + 10));
    // These channels lie outside the range set to 128, so they step down from their pattern
    // levels: channel 1000 goes from 84 to 74.
    for (int c : { 1000, 1001, 1002, 1003, 1010 }) {
        expectedLevels[c - 1] = char(std::max(0, quint8(expectedLevels[c - 1]) - 10));
        SetMaskBit(expectedMask, c);
    }

    // Waiting for the first report before the request keeps it in the count that follows. The
    // answer then comes after all the edits, so a second report would be seen as well.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !of("touchedChanged").isEmpty(); }));
    const QJsonObject answer = Request();
    EXPECT_EQ(of("touchedChanged"), (QList<QJsonObject> { QJsonObject { { "value", true } } })) << "once for all the edits";
    // A QJsonObject gives its keys sorted. The list is complete: the type that was pushed does not
    // come back.
    EXPECT_EQ(answer.keys(), (QStringList { "effects", "levels", "mask" }));
    EXPECT_EQ(answer.value("levels").toString(), Base64(expectedLevels));
    EXPECT_EQ(answer.value("mask").toString(), Base64(expectedMask));
    EXPECT_EQ(answer.value("effects").toString(), "FX 2");
    // One mask bit for each level: 2,048 levels go with 256 mask bytes.
    const QByteArray bytes = QByteArray::fromBase64(answer.value("levels").toString().toLatin1());
    EXPECT_EQ(bytes.size(), 8 * QByteArray::fromBase64(answer.value("mask").toString().toLatin1()).size());

    // Handed over: the next edit is news again, and a new cue starts clean.
    Run(Key(".cue-grid", "o"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return of("touchedChanged").size() == 2; }));
    // This cue has no effects key, and the field must then be empty and not keep the "FX 2" typed
    // before.
    Push({ { "levels", Base64(QByteArray(2048, '\0')) }, { "mask", Base64(QByteArray(256, '\0')) }, { "type", "0" } },
         QStringLiteral("cue"));
    EXPECT_EQ(Json(page, "CueEditor.current.selection().count"), "0");
    EXPECT_EQ(Run("document.getElementById('cue-effects').value").toString(), "");
    EXPECT_TRUE(Run("document.querySelector('.cue-tools button[title^=\"Selected channels at full\"]').disabled").toBool())
        << "nothing selected, nothing to set";
    // Asks for the data with no edit made, so leftovers of the earlier cue would show up here. The
    // edit after it must still be reported, as the third message.
    const QJsonObject clean = Request();
    EXPECT_EQ(clean.value("levels").toString(), Base64(QByteArray(2048, '\0')));
    EXPECT_EQ(clean.value("effects").toString(), "");
    Run(PressOn(3));
    Run(Key(".cue-grid", "f"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return of("touchedChanged").size() == 3; }));
}

TEST_F(CueEditorPage, APresetMarksTheChannelsOutsideItsZoneAndAnswersOnlyItsOwnKeys)
{
    QByteArray zone(2048, '\0');
    // Channels 17 to 32 are bytes 2 and 3 of the mask. The cases below stand on both sides of each
    // edge: 16 and 17, 32 and 33.
    for (int c = 17; c <= 32; ++c)
        SetMaskBit(zone, c);
    // The cue's mask is full, so the page can give no channel as "not in the cue" and the zone
    // alone makes the difference. Level 40 is 15.7% and reads as 16%.
    Push({ { "levels", Base64(QByteArray(2048, char(40))) }, { "mask", Base64(QByteArray(256, char(0xFF))) }, { "type", "2" },
           { "zoneMask", Base64(zone) } },
         QStringLiteral("preset"));
    struct Case
    {
        int channel;
        QString heard;
    };
    const Case cases[] = {
        { 16, "Channel 16, level 40, 16%, outside the zone" },
        { 17, "Channel 17, level 40, 16%" },
        { 32, "Channel 32, level 40, 16%" },
        { 33, "Channel 33, level 40, 16%, outside the zone" },
    };
    for (const Case &c : cases) {
        Run(PressOn(c.channel));
        EXPECT_EQ(Run("CueEditor.current.activeText()").toString(), c.heard) << c.channel;
    }
    EXPECT_TRUE(Run("document.querySelector('.cue-legend').textContent.includes('Outside the zone')").toBool());
    // A suspended page ends a drag in progress: the pointer moving later selects nothing more.
    Run("(() => { const canvas = document.querySelector('.cue-grid canvas'); const a = CueEditor.current.cellCentre(32);"
        " canvas.dispatchEvent(new PointerEvent('pointerdown', {clientX: a.x, clientY: a.y, button: 0, bubbles: true})); return 0; })()");
    viewer.SendMessage(QStringLiteral("cueEditorSuspended"));
    // This message is sent second and changes something the test can see. Once the body is light,
    // the suspend message sent before it has been handled too.
    viewer.SendMessage(QStringLiteral("colorScheme"), QStringLiteral("light"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Run("document.body.className").toString() == "light"; }));
    Run("(() => { const canvas = document.querySelector('.cue-grid canvas'); const b = CueEditor.current.cellCentre(33);"
        " canvas.dispatchEvent(new PointerEvent('pointermove', {clientX: b.x, clientY: b.y, buttons: 1, bubbles: true})); return 0; })()");
    // cellCentre() counts from 0, so the press was on channel 33 and the later move on 34. A drag
    // still in progress would have selected both.
    EXPECT_EQ(Json(page, "CueEditor.current.selection()"), "{\"text\":\"33\",\"count\":1}");
    // Channel 33 is in the mask, so the toggle takes it out: the first bit of byte 4 goes and 0xFF
    // becomes 0x7F.
    Run(Key(".cue-grid", "m"));
    const QJsonObject answer = Request();
    EXPECT_EQ(answer.keys(), (QStringList { "effects", "levels", "mask" }));
    QByteArray mask(256, char(0xFF));
    mask[4] = char(0x7F); // channel 33 taken out
    EXPECT_EQ(answer.value("mask").toString(), Base64(mask));
}

TEST_F(CueEditorPage, AStreamCueShowsItsDurationAndNoGridAndNoCueShowsThatNoneIs)
{
    // The duration alone makes this a stream cue; it is pushed without levels, mask or type.
    Push({ { "streamDuration", 3338 } }, QStringLiteral("stream"));
    EXPECT_FALSE(Run("document.querySelector('.cue-stream').hidden").toBool());
    EXPECT_TRUE(Run("document.querySelector('.cue-main').hidden").toBool());
    EXPECT_EQ(Run("document.querySelector('.cue-duration').textContent").toString(),
              "Duration 00:01:23.45 (3,338 frames at 40 a second)");
    // Without a grid there is nothing to hand over: the one answer is the next cue's.
    viewer.SendMessage(QStringLiteral("requestCueData"));
    // Push() waits for the next state to be shown, so the request sent before it has had its turn.
    Push(QJsonObject(), QStringLiteral("none"));
    EXPECT_TRUE(Run("document.querySelector('.cue-main').hidden").toBool());
    EXPECT_EQ(Run("document.querySelector('.cue-message').textContent").toString(), "No cue is selected.");
    viewer.SendMessage(QStringLiteral("requestCueData"));
    Push({ { "levels", Base64(QByteArray(16, char(1))) }, { "mask", Base64(QByteArray(2, '\0')) }, { "type", "0" } },
         QStringLiteral("cue"));
    EXPECT_EQ(Request().value("levels").toString(), Base64(QByteArray(16, char(1))));
    // Three requests were sent, and only the one made while a grid was shown has an answer. An
    // answer to either of the others would raise this count.
    EXPECT_EQ(of("currentCueData").size(), 1);
}

TEST_F(CueEditorPage, FollowsTheColourSchemeAndDrawsOnlyTheRowsInView)
{
    Push({ { "levels", Base64(PatternLevels()) }, { "mask", Base64(PatternMask()) }, { "type", "0" } }, QStringLiteral("cue"));
    viewer.SendMessage(QStringLiteral("colorScheme"), QStringLiteral("dark"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Run("document.body.className").toString() == "dark"; }));
    // The colour is read only after the body's class has changed, since the message reaches the
    // page later than the call returns. It is kept to compare with the light scheme's, so no
    // colour value is fixed here.
    const QString dark = Run("getComputedStyle(document.querySelector('.cue-grid')).borderTopColor").toString();
    viewer.SendMessage(QStringLiteral("colorScheme"), QStringLiteral("light"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Run("document.body.className").toString() == "light"; }));
    EXPECT_NE(Run("getComputedStyle(document.querySelector('.cue-grid')).borderTopColor").toString(), dark);
    // draw() gives back how many cells it drew. Some must be drawn, but fewer than the cue's 2,048
    // channels, as not all of them fit in the view.
    const int drawn = Run("CueEditor.current.draw()").toInt();
    const int columns = Run("CueEditor.current.columns()").toInt();
    EXPECT_EQ(columns % 10, 0) << columns;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 2048);
}

// ---- the page in the cue list editor, storing into an offline show

namespace {

// Here the panel makes the page through the maker, and a test ends at the stored file. A test
// writes its records first, then calls Open(), then ShowRow(), which sets the page pointer used by
// the scripts.
class CuesPanelWithThePage : public ::testing::Test
{
protected:
    // The maker must be set before Open() creates the panel. The show is started with false, the
    // offline mode.
    void SetUp() override
    {
        WebLibViewer::SetEntryPage(QUrl());
        WebLibPage::SetMaker([](QWidget *parent) { return new WebLibViewer(parent); });
        ASSERT_TRUE(show.start(false));
    }
    // The panel goes first, then the host is given time to finish what was queued. The host is
    // checked because a start that failed in SetUp may have left none.
    void TearDown() override
    {
        delete panel.data();
        WebLibPage::SetMaker({});
        if (show.host) {
            EXPECT_TRUE(show.host->waitForIdle());
        }
    }

    // The stack's or zone's panel with its records (one unless given) read.
    void Open(bool cueIdiom, const QString &name, int records = 1)
    {
        // With true the tests open a stack of cues, with false a zone with its presets. The form
        // is the parent, but TearDown deletes the panel earlier.
        panel = new CuesEditorPanel(cueIdiom, &form);
        panel->setMorvantis(&show.controller);
        panel->setEditorWindow(show.host.get());
        panel->data = name;
        form.resize(1100, 700);
        panel->resize(1100, 700);
        form.show();
        panel->show();
        // Called after the controller, the window and the name are set, so the panel has what it
        // needs to find its records when it becomes active.
        panel->NotifyPanelDidBecomeActive();
        list = panel->ObjectList();
        // The number of rows alone is not enough: a row can be listed while its record is still
        // marked dirty, which means not yet read.
        ASSERT_TRUE(TestSupport::waitFor(
            [&] {
                if (list->RowCount() != records)
                    return false;
                for (int row = 0; row < records; ++row)
                    if (list->rowData(row)->dirty)
                        return false;
                return true;
            }));
        // The page marks channels outside the zone, so a preset must not be shown before the
        // zone's own record has been read.
        if (!cueIdiom) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return panel->zone() && panel->zone()->valid; }));
        }
    }
    // Selects the row at once, while the page may still load, and waits until the page shows it.
    void ShowRow(const QString &kind)
    {
        // Selecting in code is followed by a direct call of the handler for a user's choice. It is
        // always the first row.
        list->setSelectedRow(0);
        panel->ObjectList_UserChanged();
        // The checked cast fails the test here if the maker did not supply the view.
        auto *viewer = dynamic_cast<WebLibViewer *>(panel->WebLibView());
        ASSERT_TRUE(viewer);
        panel->ShowTabPanel(CuesEditorPanel::kContentsTab);
        page = viewer->view()->page();
        // While the page loads, the script gives false, which is no kind's name, so the wait
        // simply goes on.
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return Evaluate(page, "!!CueEditor.current && CueEditor.current.kind()").toString() == kind; }));
    }

    RecordingHooks hooks;
    ShowFixtureOf<TestEditorHost> show;
    QWidget form;
    // Turns null when the panel is deleted, whether by TearDown or by the form as its parent.
    QPointer<CuesEditorPanel> panel;
    // Belongs to the panel, like the page below, and must not be used after the panel has gone.
    MVResourceListBox *list = nullptr;
    QWebEnginePage *page = nullptr;
};

} // namespace

TEST_F(CuesPanelWithThePage, TheCueShownWhileThePageLoadsIsEditedThereAndStoredByteExact)
{
    CueResource original(100);
    original.name = QStringLiteral("Opening");
    original.valid = true;
    original.levels = PatternLevels();
    original.mask = PatternMask();
    original.effectStr = QStringLiteral("FX 1");
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", original.StringValue()));
    ASSERT_NO_FATAL_FAILURE(Open(true, QStringLiteral("Main")));
    ShowRow(QStringLiteral("cue"));
    EXPECT_EQ(Evaluate(page, "document.getElementById('cue-effects').value").toString(), "FX 1");

    // A press on 10 and a shift-press on 20 select eleven channels, both ends included.
    Evaluate(page, PressOn(10));
    Evaluate(page, PressOn(20, true));
    Evaluate(page, Type("#cue-level", "full"));
    Evaluate(page, Key("#cue-level", "Enter"));
    Evaluate(page, Type("#cue-effects", "FX 7"));
    // Apply must wait until the page's report of the edit has come through the bridge to the
    // panel.
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->touched(); }));
    panel->DoApply(0);
    CueResource expected(100);
    // Starts from the stored text and not from the object, so both sides have been through the
    // same reading. The files are then compared whole, and a change to a name or any other field
    // would fail as well.
    expected.setStringValue(original.StringValue());
    for (int c = 10; c <= 20; ++c) {
        expected.levels[c - 1] = char(255);
        SetMaskBit(expected.mask, c);
    }
    expected.effectStr = QStringLiteral("FX 7");
    // DoApply() returns before the file is written: the page is asked for its data first and the
    // write follows the answer. So the file is polled.
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.read("cues/Main/1.00.cue") == expected.StringValue(); }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return !panel->touched(); }));
}

// The Contents page's process ends: the tab says so and offers Load Again,
// which shows the cue again; after a second end the next cue chosen gets a
// working page of its own.
TEST_F(CuesPanelWithThePage, AContentsPageWhoseProcessEndsSaysSoAndTheNextCueGetsAWorkingPage)
{
    // The effects text differs between the two cues, which lets the test tell which of them the
    // page shows.
    for (const int number : { 1, 2 }) {
        CueResource cue(100);
        cue.name = QStringLiteral("Cue %1").arg(number);
        cue.valid = true;
        cue.levels = PatternLevels();
        cue.mask = PatternMask();
        cue.effectStr = QStringLiteral("FX %1").arg(number);
        ASSERT_TRUE(show.write(QStringLiteral("cues/Main/%1.00.cue").arg(number), cue.StringValue()));
    }
    ASSERT_NO_FATAL_FAILURE(Open(true, QStringLiteral("Main"), 2));
    ShowRow(QStringLiteral("cue"));
    auto *viewer = dynamic_cast<WebLibViewer *>(panel->WebLibView());
    ASSERT_TRUE(viewer);
    SuperHTMLViewer *view = viewer->view();
    // The order of the conditions matters: no script is sent to a page that has stopped or is
    // still loading.
    const auto effectsShown = [&](const QString &effects) {
        return TestSupport::waitFor(
            [&] {
                return !view->pageStopped() && !viewer->loading()
                    && Evaluate(page, "!!CueEditor.current && document.getElementById('cue-effects').value")
                           .toString()
                    == effects;
            });
    };
    // The spy is made before the signal is sent, so the report cannot be missed. The process id is
    // checked first, since 0 means that the page has no render process. SIGKILL cannot be caught,
    // so the process gets no chance to close the page in an orderly way.
    const auto endThePage = [&] {
        QSignalSpy stopped(viewer, &WebLibPage::PageStopped);
        const qint64 pid = page->renderProcessPid();
        return pid > 0 && TestSupport::SignalOwnDescendant(pid, SIGKILL)
            && TestSupport::waitForSignal(stopped, 1);
    };
    ASSERT_TRUE(effectsShown(QStringLiteral("FX 1")));

    ASSERT_TRUE(endThePage());
    EXPECT_EQ(viewer->failureText(), "The cue's Contents page stopped unexpectedly.");
    PageStoppedNotice *notice = view->stoppedNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    // The notice lies exactly over the view, so nothing of the dead page stays in sight.
    EXPECT_EQ(notice->geometry(), view->geometry());
    QTest::mouseClick(notice->loadAgainButton(), Qt::LeftButton);
    EXPECT_TRUE(effectsShown(QStringLiteral("FX 1"))) << "Load Again shows the cue again";
    // The failure text must go with the reload, and loading the cue again must not count as an
    // edit.
    EXPECT_TRUE(viewer->failureText().isEmpty());
    EXPECT_FALSE(panel->touched());

    // This time Load Again is left alone: choosing the other row has to bring the page back and
    // hide the notice.
    ASSERT_TRUE(endThePage());
    ASSERT_TRUE(view->pageStopped());
    list->setSelectedRow(1);
    panel->ObjectList_UserChanged();
    EXPECT_TRUE(effectsShown(QStringLiteral("FX 2"))) << "the next cue on a working page";
    EXPECT_FALSE(notice->isVisible());
}

// The format's largest cue, 65,535 channels, stays that size through an edit on the page.
TEST_F(CuesPanelWithThePage, TheLargestCueKeepsItsChannelCountThroughAnEdit)
{
    CueResource largest(100);
    largest.name = QStringLiteral("Everything");
    largest.valid = true;
    // 65,535 / 8 gives 8,191 whole mask bytes, which cover channels 1 to 65,528. The last seven
    // channels have levels but no mask bit, and the record must keep this shape through reading,
    // editing and storing.
    largest.channels = 65535;
    largest.levels = QByteArray(65535, char(40));
    largest.mask = QByteArray(65535 / 8, '\0');
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", largest.StringValue()));
    ASSERT_NO_FATAL_FAILURE(Open(true, QStringLiteral("Main")));
    ShowRow(QStringLiteral("cue"));
    EXPECT_EQ(Evaluate(page, "CueEditor.current.channels()").toInt(), 65535);

    Evaluate(page, PressOn(1));
    Evaluate(page, Type("#cue-level", "full"));
    Evaluate(page, Key("#cue-level", "Enter"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->touched(); }));
    panel->DoApply(0);
    CueResource expected(100);
    expected.setStringValue(largest.StringValue());
    // One level and one mask bit are all that may differ; added or lost bytes at the end would
    // make the texts unequal.
    expected.levels[0] = char(255);
    SetMaskBit(expected.mask, 1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.read("cues/Main/1.00.cue") == expected.StringValue(); }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return !panel->touched(); }));
    // The size must not lead to any message to the user either. value(0) is used for the failure
    // text because it also works on an empty list.
    EXPECT_TRUE(hooks.messages.isEmpty()) << qPrintable(hooks.messages.value(0).explanation);
}

TEST_F(CuesPanelWithThePage, APresetShowsItsZonesChannelsAndIsStoredWithTheEditsOnly)
{
    ZoneResource zone(0);
    zone.mask[0] = char(0xFF); // channels 1 to 8
    ASSERT_TRUE(show.write("presets/Front/0.zone", zone.StringValue()));
    CueResource preset(7);
    preset.name = QStringLiteral("Warm");
    preset.type = CueResource::Preset;
    preset.valid = true;
    preset.levels = QByteArray(2048, char(90));
    preset.mask = QByteArray(256, '\0');
    // 0xF0 puts channels 1 to 4 in the preset, while the zone covers 1 to 8. So channel 5 is in
    // the zone but not in the preset, and channel 9 is in neither.
    preset.mask[0] = char(0xF0);
    ASSERT_TRUE(show.write("presets/Front/7.preset", preset.StringValue()));
    ASSERT_NO_FATAL_FAILURE(Open(false, QStringLiteral("Front")));
    ShowRow(QStringLiteral("preset"));
    Evaluate(page, PressOn(9));
    EXPECT_EQ(Evaluate(page, "CueEditor.current.activeText()").toString(), "Channel 9, not in the cue, level 90, outside the zone");
    Evaluate(page, PressOn(5));
    EXPECT_EQ(Evaluate(page, "CueEditor.current.activeText()").toString(), "Channel 5, not in the cue, level 90");
    // Selects channels 5 to 8. The step takes them from 90 to 100 and also into the mask, so its
    // first byte goes from 0xF0 to 0xFF.
    Evaluate(page, PressOn(8, true));
    Evaluate(page, Type("#cue-level", "+10"));
    Evaluate(page, Key("#cue-level", "Enter"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->touched(); }));
    panel->DoApply(0);
    CueResource expected(7);
    expected.setStringValue(preset.StringValue());
    for (int c = 5; c <= 8; ++c)
        expected.levels[c - 1] = char(100);
    expected.mask[0] = char(0xFF);
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.read("presets/Front/7.preset") == expected.StringValue(); }));
    // The zone's own file is the zone editor's, not the page's.
    EXPECT_EQ(show.read("presets/Front/0.zone"), zone.StringValue());
}

// The page's answer through the real bridge: one that is no object, then none
// at all; each is told and nothing is stored, and the next Apply asks again.
TEST_F(CuesPanelWithThePage, AnAnswerThatIsNoObjectOrThatNeverComesIsToldAndTheNextApplyAsksAgain)
{
    CueResource original(100);
    original.name = QStringLiteral("Opening");
    original.valid = true;
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", original.StringValue()));
    ASSERT_NO_FATAL_FAILURE(Open(true, QStringLiteral("Main")));
    ShowRow(QStringLiteral("cue"));
    // The page's answer as a faulty page would give it, or none.
    Evaluate(page, "window.answerAs = 'text'; const send = WebLibApp.send;"
                   " WebLibApp.send = function (type, object) { if (type !== 'currentCueData') return send.call(this, type, object);"
                   " if (window.answerAs === 'text') return WebLibApp.request(type, '[1]');"
                   " if (window.answerAs === 'whole') return send.call(this, type, object); return Promise.resolve(''); }; 0");
    Evaluate(page, PressOn(1));
    Evaluate(page, Key(".cue-grid", "f"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return panel->touched(); }));
    panel->DoApply(0);
    // In this mode the page sends an array, "[1]", where an object is expected. The panel has to
    // stay touched, so that the edit is still there for the next Apply.
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages.at(0).text, QStringLiteral("Cue 1 was not stored."));
    EXPECT_TRUE(panel->touched());

    Evaluate(page, "window.answerAs = 'none'; 0");
    panel->DoApply(0);
    // An active timer shows that Apply is now waiting for the page. Starting it again with 0 makes
    // it run out at once, so the test need not sit through the usual wait.
    ASSERT_TRUE(panel->pageAnswerTimer()->isActive());
    panel->pageAnswerTimer()->start(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 2; }));
    EXPECT_TRUE(hooks.messages.at(1).explanation.contains(QStringLiteral("the page did not answer")));
    // A write still in the queue would come after the read, so the host must be idle before the
    // file is said to be unchanged.
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(show.read("cues/Main/1.00.cue"), original.StringValue());

    Evaluate(page, "window.answerAs = 'whole'; 0");
    // No new edit is made: the first one, kept through both failures, is what gets stored now. The
    // message count must stay at 2.
    ASSERT_TRUE(panel->touched());
    panel->DoApply(0);
    CueResource expected(100);
    expected.setStringValue(original.StringValue());
    expected.levels[0] = char(255);
    SetMaskBit(expected.mask, 1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return show.read("cues/Main/1.00.cue") == expected.StringValue(); }));
    EXPECT_EQ(hooks.messages.size(), 2);
}

TEST_F(CueEditorPage, ACueWithoutChannelsSaysSoAndKeepsNothingOfTheCueBefore)
{
    // With no channels at all, "1" and "all" get the same refusal, which speaks of the cue and not
    // of the range.
    EXPECT_EQ(Json(page, "[CueEditor.parseChannels('1', 0).error, CueEditor.parseChannels('all', 0).error]"),
              "[\"This cue has no channels.\",\"This cue has no channels.\"]");
    // Pieces of script: the checks below add what they want to read, such as ".textContent" or "
    // === null".
    const QString cell = QStringLiteral("document.getElementById('cue-active-cell')");
    const QString described = QStringLiteral("document.querySelector('.cue-grid').getAttribute('aria-activedescendant')");
    struct Case
    {
        const char *name;
        QJsonObject cue;
        const char *kind;
    };
    // Three pushes that leave the grid without a cell: a cue with empty data, a cue with only a
    // duration, and no cue.
    const Case cases[] = {
        { "no channels", { { "levels", "" }, { "mask", "" }, { "type", "0" } }, "cue" },
        { "a stream cue", { { "streamDuration", 40 } }, "stream" },
        { "no cue", {}, "none" },
    };
    for (const Case &c : cases) {
        // Each case begins with a full cue and a pressed channel, so there is an active cell to
        // clear away. The ASSERT makes sure of that; without it the empty text expected later
        // would prove nothing.
        Push({ { "levels", Base64(PatternLevels()) }, { "mask", Base64(PatternMask()) }, { "type", "0" } },
             QStringLiteral("cue"));
        Run(PressOn(3));
        ASSERT_TRUE(Run(cell + ".textContent").toString().startsWith(QStringLiteral("Channel 3,"))) << c.name;
        Push(c.cue, QString::fromLatin1(c.kind));
        EXPECT_EQ(Run(cell + ".textContent").toString(), "") << c.name;
        EXPECT_TRUE(Run(described + " === null").toBool()) << c.name;
    }
    Push({ { "levels", "" }, { "mask", "" }, { "type", "0" } }, QStringLiteral("cue"));
    EXPECT_EQ(Run("CueEditor.current.statusText()").toString(), "This cue has no channels.");
    for (const char *typed : { "1", "all" }) {
        Run(Type("#cue-channels", QString::fromLatin1(typed)));
        Run(Key("#cue-channels", "Enter"));
        EXPECT_EQ(Run("CueEditor.current.statusText()").toString(), "This cue has no channels.") << typed;
    }
    EXPECT_TRUE(Run(described + " === null").toBool());
}

TEST_F(CueEditorPage, ARecordCutShortSaysWhatItLacksAboveTheGrid)
{
    struct Case
    {
        int levels;
        int maskBytes;
        QString warning; // empty: a whole record, no warning shown
    };
    const QString cut = QStringLiteral("This cue\u2019s record is cut short: ");
    // 256 mask bytes stand for 2,048 channels, so 100 levels are too few; 100 mask bytes reach
    // only to channel 800. The last three cases are whole: 20 channels need 2 mask bytes, 3 need
    // none, and 65,535 need 8,191, because only whole bytes of a mask are kept.
    const Case cases[] = {
        { 100, 256, cut + "only channels 1 to 100 of 2,048 have levels; the others are shown at level 0." },
        { 0, 256, cut + "it has no levels for its 2,048 channels; they are shown at level 0." },
        { 2048, 100, cut + "its mask covers only channels 1 to 800 of 2,048; the others are shown as not in the cue." },
        { 16, 0, cut + "it has no mask for its 16 channels; they are shown as not in the cue." },
        { 2048, 256, {} },
        { 20, 2, {} },
        { 3, 0, {} },
        { 65535, 8191, {} },
    };
    const QString warning = QStringLiteral("document.getElementById('cue-warning')");
    EXPECT_EQ(Run(warning + ".getAttribute('role')").toString(), "alert");
    for (const Case &c : cases) {
        // Adds the number of levels to each failure message, as the cases have no names.
        SCOPED_TRACE(c.levels);
        Push({ { "levels", Base64(QByteArray(c.levels, char(9))) }, { "mask", Base64(QByteArray(c.maskBytes, char(0xFF))) },
               { "type", "0" } },
             QStringLiteral("cue"));
        EXPECT_EQ(Run(warning + ".hidden").toBool(), c.warning.isEmpty());
        EXPECT_EQ(Run(warning + ".textContent").toString(), c.warning);
        // The hidden property alone does not prove what is seen, since a style rule can override
        // it. The height tells whether the warning takes up room. The whole records that follow
        // the cut ones also show that it goes away again.
        EXPECT_EQ(Run(warning + ".offsetHeight > 0").toBool(), !c.warning.isEmpty());
    }
    // The grid's description names it for assistive tools.
    EXPECT_EQ(Run("document.querySelector('.cue-grid').getAttribute('aria-describedby')").toString(),
              "cue-warning cue-status");
}

// The Channels field shows the focus only while the keys go to it: a click in
// the cue list takes the ring and the caret from it, and the view's return
// gives them back. The view's engine is made deaf to the focus leaving (as
// the engine of a view painted by the GPU is): the page is told by the viewer.
TEST_F(CuesPanelWithThePage, TheChannelsFieldShowsTheFocusOnlyWhileTheKeysGoThere)
{
    CueResource original(100);
    original.name = QStringLiteral("Opening");
    original.valid = true;
    ASSERT_TRUE(show.write("cues/Main/1.00.cue", original.StringValue()));
    Open(true, QStringLiteral("Main"));
    ShowRow(QStringLiteral("cue"));
    // Qt gives the keyboard focus only within the active window, so the test cannot go on before
    // the form is active.
    form.activateWindow();
    ASSERT_TRUE(TestSupport::waitFor([&] { return form.isActiveWindow(); }));
    QWidget *view = dynamic_cast<WebLibViewer *>(panel->WebLibView())->view();
    // A web view can pass its focus on to an inner widget, its focus proxy, and that one then gets
    // the focus events. The view itself is used if it has none.
    QWidget *engine = view->focusProxy() ? view->focusProxy() : view;
    struct DeafToFocusOut : QObject
    {
        // Returning true stops the event before the engine sees it. Other events pass, so focus
        // coming in still reaches the engine.
        bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::FocusOut; }
    } deaf;
    engine->installEventFilter(&deaf);
    // The focus may rest on the view or on a widget inside it; both count as being in the view.
    const auto inView = [&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == view || view->isAncestorOf(focus));
    };
    // Whether the field is focused (so draws its ring and its caret) and the page has the keyboard.
    const QString fieldState = QStringLiteral(
        "[document.getElementById('cue-channels').matches(':focus'), document.activeElement.id].join()");

    // Pressed where the field is, as a person's click comes through the window.
    const QRectF field = BoxOf(page, "cue-channels");
    // An empty box would put the click at some other place, and the later waits would then fail
    // without a clear reason.
    ASSERT_FALSE(field.isEmpty());
    // Clicked through the window and not on the widget, so that Qt itself finds the target and
    // moves the focus. The point is 10 to the right of the field's left edge at half its height,
    // turned from the engine's coordinates into the form's.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                      engine->mapTo(&form, QPointF(field.x() + 10, field.center().y()).toPoint()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, fieldState).toString() == "true,cue-channels"; }));
    EXPECT_TRUE(inView());

    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&form, QPoint(40, 8)));
    EXPECT_EQ(QApplication::focusWidget(), list) << "the keys go to the list";
    // The focus moves at once in Qt, but the page hears of it later, hence the wait. Nothing after
    // the comma means that the page's active element has no id, so the field has really let go.
    EXPECT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, fieldState).toString() == "false,"; }))
        << qPrintable(Evaluate(page, fieldState).toString());

    // The keyboard back in the view: the field takes it again.
    view->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView());
    EXPECT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, fieldState).toString() == "true,cue-channels"; }))
        << qPrintable(Evaluate(page, fieldState).toString());
    // The filter is a local object, so it is taken off the engine before it goes out of scope.
    engine->removeEventFilter(&deaf);
}
