/*
 * Turns MIDI and serial input records into the labelled pieces of text that a list paints as one
 * details line. Both Runs overloads choose their labels and values and pass them to one helper,
 * which fixes the order and the bold parts. Control characters in a serial trigger are swapped for
 * visible marks one for one, and the reverse function restores them.
 */
#include "editors/inputs/InputEventDetails.h"

#include "controls/drawing/MorvantisUIHelpers.h"
#include "show/records/MIDIResource.h"
#include "show/records/SerialResource.h"

namespace InputEventDetails {

namespace {

// The flag in each pair marks bold. All six pieces are returned even when a value is empty, so the
// labels stay.
SummaryRuns Line(const QString &label1, const QString &value1, const QString &label2, const QString &value2,
                 const QString &action)
{
    return { { label1, false },  { value1, true }, { label2, false },
             { value2, true },   { QStringLiteral(", Action: "), false }, { action, true } };
}

// The control pictures: U+2400 + code for 0 to 31, U+2421 for DEL.
constexpr char16_t kFirstMark = 0x2400;
// Needs its own value, since adding 0x7F to the first mark would give U+247F.
constexpr char16_t kDeleteMark = 0x2421;

} // namespace

QString Marked(const QString &search)
{
    QString shown = search;
    for (QChar &c : shown) {
        // A carriage return, 0x0D, becomes U+240D. The length stays the same because one character
        // replaces one.
        if (c.unicode() < 0x20)
            c = QChar(char16_t(kFirstMark + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(kDeleteMark);
    }
    return shown;
}

// Undoes Marked: U+240D becomes 0x0D again. A mark typed by hand is turned into its control
// character as well.
QString Unmarked(const QString &shown)
{
    QString search = shown;
    for (QChar &c : search) {
        // The upper bound is exclusive, so U+2420 stays as it is; Marked never produces it.
        if (c.unicode() >= kFirstMark && c.unicode() < kFirstMark + 0x20)
            c = QChar(char16_t(c.unicode() - kFirstMark));
        else if (c.unicode() == kDeleteMark)
            c = QChar(char16_t(0x7F));
    }
    return search;
}

QString CommandText(const MIDIResource &event)
{
    switch (event.command) {
    case 8:
    case 9: {
        QString text = QStringLiteral("Note ") + QString::number(event.data1);
        const QString key = MorvantisUIHelpers::MIDINoteNumberToKeyName(event.data1);
        if (!key.isEmpty())
            text += QStringLiteral(" (") + key + u')';
        // Commands 8 and 9 share the note text and differ only in this last word.
        return text + (event.command == 9 ? QStringLiteral(" On") : QStringLiteral(" Off"));
    }
    case 12:
        return QStringLiteral("Program Change ") + QString::number(event.data1);
    default:
        return QString();
    }
}

SummaryRuns Runs(const MIDIResource &event)
{
    return Line(QStringLiteral("Channel: "),
                event.channel == 0 ? QStringLiteral("Any") : QString::number(event.channel),
                QStringLiteral(", Command: "), CommandText(event), event.action);
}

SummaryRuns Runs(const SerialResource &trigger)
{
    // Port 0 stands for any port; port 3 gives "COM3".
    return Line(QStringLiteral("Port: "),
                trigger.port == 0 ? QStringLiteral("Any") : QStringLiteral("COM") + QString::number(trigger.port),
                QStringLiteral(", Trigger: "), Marked(trigger.search), trigger.action);
}

} // namespace InputEventDetails
