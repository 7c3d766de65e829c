/*
 * Shows a controller's module slots as a strip of tiles with LEDs and, below it, live data of the
 * picked slot. ActivatePanel registers for the device's messages and WebSocketMessage routes them:
 * status fills mModuleMap, front panel data feeds mLEDs, and module data passes through mGate to
 * HandlePortStatusMessage. SelectModule keeps one slot's registration at a time, with
 * mOldMessageID naming it, and ends a calibration run that belongs to another slot. The rest
 * serves the sub-panels: row helpers for their lists, and date texts whose formats and last
 * results are kept between calls on the GUI thread.
 */
#include "live/modules/IOModuleViewPanel.h"

#include "common/SystemHooks.h"
#include "common/text/LocaleFormat.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/EditorHost.h"
#include "editor/panels/EditorPanelView.h"
#include "live/FrameGate.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOIO8Subpanel.h"
#include "live/modules/IOMIDISubpanel.h"
#include "live/modules/IORelaySubpanel.h"
#include "live/modules/IOSerialSubpanel.h"
#include "live/modules/IOStationSubpanel.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <vector>

// Builds the widgets and connections without registering for any device message; that waits for
// ActivatePanel.
IOModuleViewPanel::IOModuleViewPanel(QWidget *parent)
    : LiveViewPanel(parent)
    , mModuleList(new ModuleChooser(this))
    , mNoModuleLabel(new QLabel(QStringLiteral("There is no module installed in this slot."), this))
    , mScrollView(new EditorPanelView(this))
    , mStationTimer(new QTimer(this))
{
    // The identifier is dropped: one slot is registered at a time, and the handler goes by
    // mSelectedModuleIndex when it runs.
    mGate = new FrameGate(this, [this](quint32, const QByteArray &data) { HandlePortStatusMessage(data); });
    setObjectName(QStringLiteral("IOModuleViewPanel"));
    resize(620, 511);
    QLabel *caption = HelpedHeading(QStringLiteral("IOModulesLabel"), QStringLiteral("I/O Modules:"),
                                    QStringLiteral("IOModulesHelpRegion"), QStringLiteral("status-modules"));
    mModuleList->setObjectName(QStringLiteral("ModuleList"));
    mModuleList->moduleCount = kSlots;
    mModuleList->setFocusPolicy(Qt::NoFocus);
    mModuleList->setFixedHeight(104);
    mNoModuleLabel->setObjectName(QStringLiteral("NoModuleLabel"));
    // The notice takes the scroll view's place, its text at the top.
    mNoModuleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mNoModuleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    mNoModuleLabel->setVisible(false);
    mScrollView->setObjectName(QStringLiteral("ScrollView"));
    mScrollView->setShowBorder(false);
    // Empty until the first sub-panel: hidden, so no empty-page picture shows.
    mScrollView->setVisible(false);
    mStationTimer->setSingleShot(true);
    // StationTimedOut tells the user "within 60 seconds", so a change of this interval needs that
    // text changed with it. CalibrateNextStation starts the timer anew for each station.
    mStationTimer->setInterval(kStationTimeoutMs);
    connect(mStationTimer, &QTimer::timeout, this, &IOModuleViewPanel::StationTimedOut);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(caption, 0, Qt::AlignLeft);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 0, 0, 0);
    body->setSpacing(12);
    body->addWidget(mModuleList);
    body->addWidget(mNoModuleLabel);
    body->addWidget(mScrollView, 1);
    body->addStretch(0);
    layout->addLayout(body, 1);

    connect(mModuleList, &ModuleChooser::SelectionChanged, this, &IOModuleViewPanel::ModuleList_SelectionChanged);
    connect(mModuleList, &ModuleChooser::DoublePressed, this, &IOModuleViewPanel::ModuleList_DoublePressed);
}

// Takes back the blink listener and the device registrations that name this object; after a
// suspension there is nothing left to do and the call returns at once.
IOModuleViewPanel::~IOModuleViewPanel()
{
    ActivatePanel(false);
}

// Like the other sub-panel getters, null unless this kind is the one shown: Place sets the
// pointer, and a notice or another kind's first message clears it.
IODMXSubpanel *IOModuleViewPanel::dmxSubpanel() const
{
    return mDMXSubpanel;
}

IOIO8Subpanel *IOModuleViewPanel::io8Subpanel() const
{
    return mIO8Subpanel;
}

IOMIDISubpanel *IOModuleViewPanel::midiSubpanel() const
{
    return mMIDISubpanel;
}

IORelaySubpanel *IOModuleViewPanel::relaySubpanel() const
{
    return mRelaySubpanel;
}

IOSerialSubpanel *IOModuleViewPanel::serialSubpanel() const
{
    return mSerialSubpanel;
}

IOStationSubpanel *IOModuleViewPanel::stationSubpanel() const
{
    return mStationSubpanel;
}

QColor IOModuleViewPanel::DarkLEDColor()
{
    return IndicatorCore::DarkColor();
}

void IOModuleViewPanel::Opening()
{
    // Sub-panels shown in the scroll view reach the monitor's commands as their parentPanel.
    mScrollView->parentPanel = this;
    mScrollView->setMorvantis(morvantis());
    mScrollView->setEditorWindow(editorWindow());
}

// Turns the panel's registrations on or off as one set. The destructor, resume and suspend all
// come through here.
void IOModuleViewPanel::ActivatePanel(bool active)
{
    // A repeated call must not register a second time or remove what is already gone.
    if (active == mActive)
        return;
    // Set before SelectModule is called below, which registers nothing while this is false.
    mActive = active;
    Morvantis *device = morvantis();
    if (active) {
        BlinkClock::instance().Listen(this, [this](int phase) { LEDTimer(phase); });
        if (device) {
            device->WebSocketObserverAdd(this, HostWindow(), { WebSocketMessages::STAT });
            device->WebSocketObserverAdd(this, HostWindow(), { WebSocketMessages::FPIN });
        }
        // A kept monitor shown again goes on with the slot it shows.
        if (mSelectedModuleIndex >= 0 && mSelectedModuleIndex < kSlots)
            SelectModule(mSelectedModuleIndex);
        return;
    }
    BlinkClock::instance().Unlisten(this);
    if (device) {
        device->WebSocketObserverRemove(this, { WebSocketMessages::STAT });
        device->WebSocketObserverRemove(this, { WebSocketMessages::FPIN });
        if (mOldMessageID != 0)
            device->WebSocketObserverRemove(this, { mOldMessageID });
    }
    // Cleared even without a device. The picked index stays, so on the next activation
    // SelectModule finds an identifier different from 0 and registers the same slot again.
    mOldMessageID = 0;
}

void IOModuleViewPanel::PanelDidResume()
{
    ActivatePanel(true);
}

bool IOModuleViewPanel::PanelWillBeSuspended()
{
    ActivatePanel(false);
    return true;
}

// Routes by identifier. Module data is recognised by its upper three bytes, so 0x04000003 passes
// the mask whichever slot its low byte names. A message without data is ignored.
void IOModuleViewPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    if (Gone() || !data)
        return;
    if (identifier == WebSocketMessages::STAT)
        StatusMessage(*data);
    else if (identifier == WebSocketMessages::FPIN)
        PanelInfo(*data);
    else if ((identifier & 0xFFFFFF00u) == 0x04000000u)
        TakePortStatusMessage(*data);
}

void IOModuleViewPanel::StatusMessage(const QByteArray &data)
{
    SystemStatus status;
    status.SetStringValue(false, data);
    // With the top four bits of the board ID clear the whole message is ignored: 0x0FFF is passed
    // over, 0x1000 is read.
    if ((status.boardID() & 0xF000) == 0)
        return;
    bool changed = false;
    for (int i = 0; i < kSlots; ++i) {
        const quint8 module = status.moduleMap(i);
        // Compared with the reported kind, not with what would be stored. A slot held as 240 while
        // the host was inactive thus takes its reported kind from the first status message after
        // the host becomes active.
        if (mModuleMap[size_t(i)] == module)
            continue;
        // Outside the running show the slots' kinds are not known.
        EditorHost *host = editorWindow();
        mModuleMap[size_t(i)] = host && host->isActive() ? module : quint8(240);
        changed = true;
    }
    if (changed)
        RefreshStrip();
}

// Brings the tiles and the spoken description up to date with mModuleMap, so it has to follow a
// change of the map.
void IOModuleViewPanel::RefreshStrip()
{
    // Sized first, because the loop writes by index.
    mModuleList->moduleType.resize(kSlots);
    for (int j = 0; j < kSlots; ++j)
        mModuleList->moduleType[j] = quint8(MorvantisDeviceExtensions::ConvertModuleIDToPortType(mModuleMap[size_t(j)]));
    mModuleList->moduleCount = kSlots;
    SpeakStrip();
    mModuleList->update();
}

// Joins mModuleMap and mLEDs in one description. It runs when a module or a reported LED changes
// but not from LEDTimer, so blinking does not rewrite the text.
void IOModuleViewPanel::SpeakStrip()
{
    // The painted tiles' kinds and LEDs, for a reader.
    QStringList slotTexts;
    for (int j = 0; j < kSlots; ++j) {
        const quint8 mode = mLEDs.flashMode(j);
        // The dark colour decides first, whatever the mode. With a lit colour, modes 1 to 4 are
        // flashing and the others steady: mode 2 gives "LED flashing", mode 5 "LED on".
        const QString led = mLEDs.onColor(j) == DarkLEDColor() ? QStringLiteral("LED off")
            : mode == 0 || mode > 4                             ? QStringLiteral("LED on")
                                                                : QStringLiteral("LED flashing");
        // The name and LED text go in through one arg call, so a percent sign with a digit in the
        // name is not taken for the next place.
        slotTexts << QStringLiteral("Slot %1: %2, %3")
                         .arg(j + 1)
                         .arg(MorvantisDeviceExtensions::GetModuleIDName(mModuleMap[size_t(j)]), led);
    }
    mModuleList->setAccessibleDescription(slotTexts.join(QStringLiteral("; ")));
}

void IOModuleViewPanel::PanelInfo(const QByteArray &data)
{
    FrontPanelInfo info;
    info.SetStringValue(false, data);
    bool changed = false;
    // Slot 0 reads indicator 4, slot 1 indicator 5, and so on. Take stands left of the || so that
    // it runs for every slot; the other way round, the slots after the first change would be
    // skipped.
    for (int k = 0; k < kSlots; ++k)
        changed = mLEDs.Take(k, info.pcbIndicators(k + 4), BlinkClock::phase()) || changed;
    if (!changed)
        return;
    SpeakStrip();
    mModuleList->ledColors = mLEDs.shownColors();
    mModuleList->update();
}

// Called by BlinkClock while the panel is active. It moves the LEDs to the new phase and repaints
// the strip only if one of them changed.
void IOModuleViewPanel::LEDTimer(int phase)
{
    if (Gone())
        return;
    bool changed = false;
    // Step comes before the || for the same reason as Take in PanelInfo: no slot may miss the
    // phase.
    for (int i = 0; i < kSlots; ++i)
        changed = mLEDs.Step(i, phase) || changed;
    if (!changed)
        return;
    mModuleList->ledColors = mLEDs.shownColors();
    mModuleList->update();
}

// Makes index the picked slot and moves the module data registration to it. The sub-panel on show
// is left alone until the new slot's messages keep or replace it.
void IOModuleViewPanel::SelectModule(qint64 index)
{
    // CalibrateNextStation addresses its command to the picked slot, so a run left going across a
    // change would calibrate stations on the wrong module. mCalibrateSlot is -1 when no run is on.
    if (index != mSelectedModuleIndex && mCalibrateSlot >= 0 && index != mCalibrateSlot)
        EndRun();
    // Stored even while the panel is inactive, so that ActivatePanel can register the slot later.
    mSelectedModuleIndex = index;
    // No slot picked: no slot's data (slot 0 would name the module data of every slot).
    const quint32 identifier = index >= 0 && index < kSlots ? Morvantis::GetModuleDataMessageID(index + 1) : 0;
    // Picking the same slot again ends here, which makes repeated calls harmless. Identifier 0
    // means no registration.
    if (identifier == mOldMessageID || !mActive)
        return;
    Morvantis *device = morvantis();
    // One slot at most: the old registration goes before the new one comes.
    if (mOldMessageID != 0 && device)
        device->WebSocketObserverRemove(this, { mOldMessageID });
    if (identifier != 0 && device)
        device->WebSocketObserverAdd(this, HostWindow(), { identifier });
    // Remembered because the removal must name the same identifier later.
    mOldMessageID = identifier;
}

// Picks a slot by its number as text, counted from 1: " 3 " selects index 2. Text that is not a
// number, or is out of range, changes nothing.
void IOModuleViewPanel::SelectSubpanel(const QString &name)
{
    bool ok = false;
    const qint64 n = name.trimmed().toLongLong(&ok);
    // Only the eight slots are names.
    if (!ok || n < 1 || n > kSlots)
        return;
    mModuleList->setSelectedIndex(int(n - 1));
    // Called directly, so the pick does not depend on the list signalling its change; if it does
    // signal, the second call finds nothing to do.
    SelectModule(n - 1);
}

void IOModuleViewPanel::ModuleList_SelectionChanged(int index)
{
    SelectModule(index);
}

void IOModuleViewPanel::ModuleList_DoublePressed(int)
{
    DoConfigure();
}

void IOModuleViewPanel::DoConfigure()
{
    // The settings path counts slots from 1, so index 2 opens "Settings/Hardware/Ports/3".
    if (EditorHost *host = editorWindow())
        host->NavigateTo(QStringLiteral("Settings/Hardware/Ports/%1").arg(mSelectedModuleIndex + 1));
}

// Grows or shrinks the list at its end, leaving the rows before that in place with their texts.
void IOModuleViewPanel::SetRowCount(SuperListBox *list, int count)
{
    if (!list)
        return;
    const int rows = list->RowCount();
    if (rows > count) {
        // With 5 rows and a count of 3 this removes 2 rows from index 3 on.
        list->listModel()->RemoveRows(count, rows - count);
        return;
    }
    if (rows == count)
        return;
    // With 3 rows and a count of 5 two blank rows are added, each with an empty cell per column.
    std::vector<SuperListModel::Row> added(size_t(count - rows));
    for (SuperListModel::Row &row : added)
        row.cells = QStringList(list->ColumnCount(), QString());
    list->listModel()->InsertRows(rows, std::move(added));
}

// The row is not checked here, so SetRowCount has to make it first.
void IOModuleViewPanel::SetRowText(SuperListBox *list, int row, const QStringList &texts)
{
    if (!list)
        return;
    list->listModel()->SetRowTexts(row, texts);
}

namespace {

// The medium time style: the short one with its seconds.
QString MediumTimeFormat(const QLocale &locale)
{
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // "h:mm AP" becomes "h:mm:ss AP"; a format that already has "ss" stays as it is.
    if (!timeFormat.contains(QLatin1String("ss")))
        timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return timeFormat;
}

// A locale's clock format read once into its parts: the hours, minutes and
// seconds written as digits, the rest copied. QLocale reads the format again
// for every time it writes, which was most of a station list's step. A format
// with anything else, a locale with other digits, or one whose texts come out
// otherwise at any probe of the day is left to QLocale.
class ClockWriter
{
public:
    // Leaves mUsable false, so a writer without a format is never chosen over QLocale.
    ClockWriter() = default;

    ClockWriter(const QLocale &locale, const QString &format)
    {
        // This also finds an "a" inside quoted text. If Qt reads such a format as a 24-hour one,
        // the afternoon probes below differ and the writer is not used.
        const bool twelveHours = format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
        mUsable = locale.zeroDigit() == QLatin1String("0") && Read(format, twelveHours);
        if (!mUsable)
            return;
        mAm = locale.amText();
        mPm = locale.pmText();
        for (int hour = 0; hour < 24 && mUsable; ++hour) {
            // Hours 0 and 12 test the 12-hour wrap, 7 minutes 9 seconds the leading zeros, and 59
            // the two-digit values. The first difference stops the loop.
            for (const QTime probe : { QTime(hour, 0, 0), QTime(hour, 7, 9), QTime(hour, 59, 59) })
                mUsable = mUsable && Write(probe) == locale.toString(probe, format);
        }
    }

    bool usable() const { return mUsable; }

    // Puts the parts together in format order. The constructor relies on it for its probes, before
    // the writer counts as usable.
    QString Write(const QTime &time) const
    {
        QString text;
        text.reserve(16);
        for (const Part &part : mParts) {
            switch (part.field) {
            case Field::Literal:
                text += part.literal;
                break;
            case Field::Hour:
                Digits(text, time.hour(), part.padded);
                break;
            case Field::Hour12:
                // Hours 0 and 12 both write 12, and hour 13 writes 1.
                Digits(text, time.hour() % 12 == 0 ? 12 : time.hour() % 12, part.padded);
                break;
            case Field::Minute:
                Digits(text, time.minute(), part.padded);
                break;
            case Field::Second:
                Digits(text, time.second(), part.padded);
                break;
            case Field::UpperMeridiem:
                // Changing case may not match the locale's own form; the probes then find the
                // difference.
                text += (time.hour() < 12 ? mAm : mPm).toUpper();
                break;
            case Field::LowerMeridiem:
                text += (time.hour() < 12 ? mAm : mPm).toLower();
                break;
            }
        }
        return text;
    }

private:
    enum class Field { Literal, Hour, Hour12, Minute, Second, UpperMeridiem, LowerMeridiem };
    // One piece of the format: padded matters to the digit fields, literal to Field::Literal.
    struct Part
    {
        Field field;
        bool padded = false;
        QString literal;
    };

    // Writes 7 as "7", or as "07" when padded, and 12 as "12" either way. Values must lie from 0
    // to 99.
    static void Digits(QString &text, int value, bool padded)
    {
        if (padded || value >= 10)
            text += QLatin1Char(char('0' + value / 10));
        text += QLatin1Char(char('0' + value % 10));
    }

    // Splits the format into mParts and returns false at the first thing Write could not
    // reproduce, leaving the parts incomplete. "h:mm AP" becomes an unpadded 12-hour field, ":",
    // padded minutes, a space and the upper-case meridiem.
    bool Read(const QString &format, bool twelveHours)
    {
        for (qsizetype i = 0; i < format.size();) {
            const QChar c = format.at(i);
            qsizetype run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            if (c == QLatin1Char('\'')) {
                // Quoted text, '' standing for a quote.
                QString literal;
                qsizetype at = i + 1;
                for (;;) {
                    // A quote that is never closed makes the format unusable.
                    if (at >= format.size())
                        return false;
                    if (format.at(at) == QLatin1Char('\'')) {
                        // A doubled quote inside quoted text is one quote and does not end it:
                        // 'o''clock' gives o'clock.
                        if (at + 1 < format.size() && format.at(at + 1) == QLatin1Char('\'')) {
                            literal += QLatin1Char('\'');
                            at += 2;
                            continue;
                        }
                        break;
                    }
                    literal += format.at(at++);
                }
                // A quote straight after the closing one is the quote's own text.
                mParts.push_back({ Field::Literal, false, at == i + 1 ? QStringLiteral("'") : literal });
                i = at + 1;
                continue;
            }
            const bool padded = run >= 2;
            if (c == QLatin1Char('h') || c == QLatin1Char('H') || c == QLatin1Char('m') || c == QLatin1Char('s')) {
                if (run > 2)
                    return false;
                // "H" counts to 23 in any format, "h" only when the format has no meridiem.
                const Field field = c == QLatin1Char('m') ? Field::Minute
                    : c == QLatin1Char('s')               ? Field::Second
                    : c == QLatin1Char('h') && twelveHours ? Field::Hour12
                                                            : Field::Hour;
                mParts.push_back({ field, padded, QString() });
                i += run;
                continue;
            }
            if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
                // "AP" and "ap" as "A" and "a"; no other form is written here.
                if (run > 1)
                    return false;
                qsizetype length = 1;
                // The "P" is consumed together with its "A", since alone it would be refused below
                // as an unknown letter. A mixed "Ap" is refused that way.
                if (i + 1 < format.size() && format.at(i + 1) == (c == QLatin1Char('A') ? QLatin1Char('P') : QLatin1Char('p')))
                    length = 2;
                mParts.push_back({ c == QLatin1Char('A') ? Field::UpperMeridiem : Field::LowerMeridiem, false, QString() });
                i += length;
                continue;
            }
            // Any other letter is a field of Qt's that is not written here.
            if (c.isLetter())
                return false;
            // Joins neighbouring plain characters, so ": " is one part rather than two.
            if (mParts.empty() || mParts.back().field != Field::Literal)
                mParts.push_back({ Field::Literal, false, QString() });
            mParts.back().literal += QStringView(format).mid(i, run);
            i += run;
        }
        return true;
    }

    std::vector<Part> mParts;
    QString mAm;
    QString mPm;
    bool mUsable = false;
};

// A date and time's text against the current day, in a locale: the GUI
// thread's, its locale's time format, clock writer and last day's text kept
// (a list's times mostly fall on one day).
class DateWriter
{
public:
    // One writer shared by all date texts and used without a lock, so callers must stay on the GUI
    // thread.
    static DateWriter &Shown()
    {
        static DateWriter writer;
        return writer;
    }

    void Use(const QLocale &locale)
    {
        // The empty format marks a writer not set up yet; without that test, a first call with the
        // C locale would match the initial value and leave no format.
        if (locale == mLocale && !mTimeFormat.isEmpty())
            return;
        mLocale = locale;
        mTimeFormat = MediumTimeFormat(locale);
        mClock = ClockWriter(locale, mTimeFormat);
        // The kept day text is in the former locale, so it must not be found again.
        mDay = QDate();
    }

    // The time alone on the current day, else date and time.
    QString Write(const QDate &date, const QTime &time, const QDate &today)
    {
        const QString timeText = mClock.usable() ? mClock.Write(time) : mLocale.toString(time, mTimeFormat);
        if (date == today)
            return timeText;
        // The day's text is made once for a run of times on the same date and carries the space
        // before the time.
        if (date != mDay) {
            mDay = date;
            mDayText = mLocale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ');
        }
        return mDayText + timeText;
    }

private:
    QLocale mLocale = QLocale::c();
    QString mTimeFormat;
    ClockWriter mClock;
    QDate mDay;
    QString mDayText;
};

} // namespace

// The current local date, with the local time read again only when the minute has changed, as rows
// may ask for it many times in a row.
QDate IOModuleViewPanel::Today()
{
    // The GUI thread's last read and the minute of the clock it was read in.
    static struct
    {
        qint64 minute = std::numeric_limits<qint64>::min();
        QDate day;
    } last;
    const qint64 minute = SystemHooks::NowMSecsSinceEpoch() / 60000;
    // Tested for difference, not for a later minute, so a clock set back is read again too.
    if (minute != last.minute || !last.day.isValid()) {
        last.day = SystemHooks::LocalNow().date();
        last.minute = minute;
    }
    return last.day;
}

QString IOModuleViewPanel::MakeDateString(const QDateTime &time)
{
    // The epoch itself stands for no time. Other values show the date and time in the QDateTime's
    // own zone, without a conversion, compared with the local current day.
    if (time.toSecsSinceEpoch() == 0)
        return QStringLiteral("Never");
    DateWriter &writer = DateWriter::Shown();
    writer.Use(LocaleFormat::Current());
    return writer.Write(time.date(), time.time(), Today());
}

QString IOModuleViewPanel::MakeDateString(quint32 seconds)
{
    // Read as UTC so that no zone offset shifts the clock time; the overload with a locale gets
    // the same reading by arithmetic.
    return MakeDateString(QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC));
}

// Takes the day from the caller, who can read it once for a whole list.
QString IOModuleViewPanel::MakeDateString(quint32 seconds, const QDate &today)
{
    return MakeDateString(seconds, today, LocaleFormat::Current());
}

QString IOModuleViewPanel::MakeDateString(quint32 seconds, const QDate &today, const QLocale &locale)
{
    // The GUI thread's last text: a list's rows often share one time.
    static struct
    {
        QLocale locale = QLocale::c();
        QDate today;
        quint32 seconds = 0;
        QString text;
    } last;
    // Not kept: rows alternate between a time and none.
    if (seconds == 0)
        return QStringLiteral("Never");
    DateWriter &writer = DateWriter::Shown();
    // Set on every call, as the writer is shared and another overload may have left it in a
    // different locale.
    writer.Use(locale);
    // The day belongs to the comparison because the same seconds lose their date when they fall on
    // today.
    if (last.text.isEmpty() || seconds != last.seconds || today != last.today || locale != last.locale) {
        constexpr quint32 kDay = 24 * 60 * 60;
        // 90061 seconds are one day and 3661 seconds: 2 January 1970, 01:01:01. The remainder is
        // at most 86399, so its milliseconds fit an int.
        last.text = writer.Write(QDate(1970, 1, 1).addDays(seconds / kDay),
                                 QTime::fromMSecsSinceStartOfDay(int(seconds % kDay) * 1000), today);
        last.seconds = seconds;
        last.today = today;
        last.locale = locale;
    }
    return last.text;
}

// The picked slot's receive threshold as the show stores it, or 1800 without a show or a stored
// value.
qint64 IOModuleViewPanel::ConfiguredThreshold() const
{
    constexpr qint64 kDefault = 1800;
    EditorHost *host = editorWindow();
    ShowConfig *config = host ? host->showConfig() : nullptr;
    if (!config)
        return kDefault;
    // The same path SetThresholdFor writes, with the slot counted from 0, unlike the settings path
    // in DoConfigure.
    return config->GetIntValue(QStringLiteral("dmx,ports,%1,threshold").arg(mSelectedModuleIndex), kDefault);
}
