/*
 * Builds the form for a timer's time of day and keeps it in step with one shared timer, which the
 * user's edits change directly. CopyToFields takes the timer in and PopulateUIWithData turns its
 * type, off type and repeat value into visible rows, captions and texts. Each edit handler goes
 * the other way: it writes to the timer and emits DataChanged through Changed. The handlers don't
 * rearrange rows themselves; that happens when the host answers with CopyToFields and refresh set.
 * The hints remember earlier entries beside the timer, so a refresh must leave them alone. Without
 * a timer the handlers do nothing.
 */
#include "editors/schedule/TimerPanelTime.h"

#include "common/time/TimeUtilities.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/schedule/SchedulePanelForms.h"
#include "pickers/dates/MVHourlyScheduleButton.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TimerResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

using namespace SchedulePanelForms;
using ScheduleTexts::ClockField;

namespace {

// The three clock fields of a row share one caption, so each gets its own accessible name; without
// it a screen reader could not tell hours from minutes.
SuperTextField *ClockFieldNamed(const char *name, const QString &accessible, QWidget *parent)
{
    SuperTextField *field = NumberField(name, 30, parent);
    field->selectAllOnFocus = true;
    field->setAccessibleName(accessible);
    return field;
}

// The limits hold while the user types, not just when the field is left. Callers rely on them for
// the range of what they store: 0 to 360 for offsets, 1 to 360 for the repeat.
SuperTextField *PinnedField(const char *name, int width, qint64 low, qint64 high, QWidget *parent)
{
    SuperTextField *field = NumberField(name, width, parent);
    field->pinDuringEntry = true;
    field->pinMin = low;
    field->pinMax = high;
    return field;
}

// The clock's three fields show the texts; a refused key goes back to them.
void ShowClockTexts(SuperTextField *hour, SuperTextField *minute, SuperTextField *second,
                    const ScheduleTexts::ClockTexts &texts)
{
    // The three fields are written from one ClockTexts, so they show the same moment. Each text is
    // stored right after it is set, which makes it the text a later refusal returns to.
    const std::pair<SuperTextField *, QString> shown[]
        = { { hour, texts.hour }, { minute, texts.minute }, { second, texts.second } };
    for (const auto &[field, text] : shown) {
        field->SetTextWithUncommittedOverride(text);
        field->StoreTextChanges();
    }
}

// The value given here is what the group reports for the button. AM is 0 and PM is 1 in both rows,
// and ShowClock and RadioGroup_UserChanged depend on those two numbers.
SuperRadioButton *Radio(const char *name, const QString &text, qint64 value, QWidget *parent)
{
    auto *button = new SuperRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->selectedValue = value;
    return button;
}

// resIndex selects which of the timer's two actions the view shows: 0 for the first, 1 for the
// second. PopulateUIWithData changes it later for the lower view.
MVRuleView *FunctionView(const char *name, qint64 resIndex, QWidget *parent)
{
    auto *view = new MVRuleView(parent);
    view->setObjectName(QLatin1String(name));
    view->cueIdiom = false;
    view->resIndex = resIndex;
    return view;
}

} // namespace

TimerPanelTime::TimerPanelTime(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TimerPanelTime"));
    BuildForm();
}

TimerPanelTime::~TimerPanelTime() = default;

// Creates the controls row by row and makes the connections last, when every control they name
// exists. The order of the Row and Band calls is the order of the rows on the panel. Controls that
// must vanish with a band are created as children of that band.
void TimerPanelTime::BuildForm()
{
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 2);
    form->setSpacing(0);
    // With a fixed vertical policy the panel takes the height its layout asks for, so it shrinks
    // and grows as bands collapse and open instead of stretching its rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    c.HeaderLabel = Heading(QStringLiteral("Time of Day"), "HeaderLabel", this);
    form->addLayout(HeadingRow(c.HeaderLabel));

    // Type row.
    c.TypeLabel = Caption(QStringLiteral("Type:"), "TypeLabel", this);
    c.TypeMenu = Menu("TypeMenu", 220, QStringLiteral("0|Single Action\r2|Repeating Action\r3|Hourly Schedule\r1|On/Off Timer"),
                      this);
    c.TypeHelpRegion = Help(c.TypeLabel, "timer-type", "TypeHelpRegion", this);
    QHBoxLayout *type = Row(form, c.TypeLabel);
    type->addWidget(c.TypeMenu);
    type->addStretch(1);

    // On row: the clock fields and the offset share a place.
    c.Time1Label = Caption(QStringLiteral("On:"), "Time1Label", this);
    c.Time1HelpRegion = Help(c.Time1Label, "timer-time1-on", "Time1HelpRegion", this);
    // The order of these entries matters beyond the display. PopulateUIWithData selects row 0 for
    // a clock time, and OnTimeRow and ChooseOnTime also exchange row numbers with this menu, so
    // moving an entry means changing them as well.
    c.Time1Menu = Menu("Time1Menu", 100,
                       QStringLiteral("At\r-\rSunset\rSunset +\rSunset -\r-\rSunrise\rSunrise +\rSunrise -"), this);
    c.Time1HourField = ClockFieldNamed("Time1HourField", QStringLiteral("On hours"), this);
    c.Time1ColonLabel1 = Plain(QStringLiteral(":"), "Time1ColonLabel1", this);
    c.Time1MinuteField = ClockFieldNamed("Time1MinuteField", QStringLiteral("On minutes"), this);
    c.Time1ColonLabel2 = Plain(QStringLiteral(":"), "Time1ColonLabel2", this);
    c.Time1SecondField = ClockFieldNamed("Time1SecondField", QStringLiteral("On seconds"), this);
    // The range starts at 0 because the field takes no sign. Before or after the sun event is
    // chosen with the menu's "-" and "+" entries, and the field gives just the number of minutes.
    c.Time1OffsetField = PinnedField("Time1OffsetField", 46, 0, 360, this);
    c.Time1OffsetField->selectAllOnFocus = true;
    c.Time1OffsetField->setMText(QStringLiteral("88.88"));
    c.Time1OffsetLabel = Plain(QStringLiteral("minutes"), "Time1OffsetLabel", this);
    c.Time1OffsetLabel->setBuddy(c.Time1OffsetField);
    c.Time1RadioBox = new QWidget(this);
    c.Time1RadioBox->setObjectName(QStringLiteral("Time1RadioBox"));
    c.Time1RadioGroup = new SuperRadioGroup(this);
    c.Time1RadioGroup->setObjectName(QStringLiteral("Time1RadioGroup"));
    c.Time1RadioAM = Radio("Time1RadioAM", QStringLiteral("AM"), 0, c.Time1RadioBox);
    c.Time1RadioPM = Radio("Time1RadioPM", QStringLiteral("PM"), 1, c.Time1RadioBox);
    RadioRow(c.Time1RadioBox, c.Time1RadioGroup, c.Time1RadioAM, c.Time1RadioPM);
    QHBoxLayout *on = Row(form, c.Time1Label);
    for (QWidget *w : std::initializer_list<QWidget *> { c.Time1Menu, c.Time1HourField, c.Time1ColonLabel1,
                                                         c.Time1MinuteField, c.Time1ColonLabel2, c.Time1SecondField,
                                                         c.Time1OffsetField, c.Time1OffsetLabel, c.Time1RadioBox })
        on->addWidget(w);
    // The gap is placed by index, so it moves if anything is added to the row ahead of the clock
    // fields.
    on->insertSpacing(2, 8);
    on->addStretch(1);

    // The on action.
    c.Time1FunctionGroup = Band("Time1FunctionGroup", this, form);
    c.Time1FunctionLabel = Caption(QStringLiteral("Function:"), "Time1FunctionLabel", c.Time1FunctionGroup);
    c.Time1FunctionHelpRegion = Help(c.Time1FunctionLabel, "timer-action1", "Time1FunctionHelpRegion", c.Time1FunctionGroup);
    c.Time1FunctionView = FunctionView("Time1FunctionView", 0, c.Time1FunctionGroup);
    ViewRow(c.Time1FunctionGroup, c.Time1FunctionLabel, c.Time1FunctionView);

    // Off row: clock fields or offset, "(hh:mm:ss)" or AM/PM.
    c.Time2Group = Band("Time2Group", this, form);
    // g stands for the band being filled and is pointed at another band further down. A control
    // created with the wrong g would collapse with the wrong band.
    CollapseGroup *g = c.Time2Group;
    c.Time2Label = Caption(QStringLiteral("Off:"), "Time2Label", g);
    c.Time2HelpRegion = Help(c.Time2Label, "timer-time2-off", "Time2HelpRegion", g);
    // This menu has "After" at row 1, which the On menu lacks, so the sunset and sunrise entries
    // sit one row further down. Row numbers of the two menus can't be exchanged; that is why
    // OffTimeRow and ChooseOffTime exist beside the On versions.
    c.Time2Menu = Menu("Time2Menu", 100,
                       QStringLiteral("At\rAfter\r-\rSunset\rSunset +\rSunset -\r-\rSunrise\rSunrise +\rSunrise -"), g);
    c.Time2HourField = ClockFieldNamed("Time2HourField", QStringLiteral("Off hours"), g);
    c.Time2ColonLabel1 = Plain(QStringLiteral(":"), "Time2ColonLabel1", g);
    c.Time2MinuteField = ClockFieldNamed("Time2MinuteField", QStringLiteral("Off minutes"), g);
    c.Time2ColonLabel2 = Plain(QStringLiteral(":"), "Time2ColonLabel2", g);
    c.Time2SecondField = ClockFieldNamed("Time2SecondField", QStringLiteral("Off seconds"), g);
    c.Time2OffsetField = PinnedField("Time2OffsetField", 46, 0, 360, g);
    c.Time2OffsetField->selectAllOnFocus = true;
    c.Time2OffsetField->setMText(QStringLiteral("88.88"));
    c.Time2OffsetLabel = Plain(QStringLiteral("minutes"), "Time2OffsetLabel", g);
    c.Time2OffsetLabel->setBuddy(c.Time2OffsetField);
    c.Time2HMSLabel = Plain(QStringLiteral("(hh:mm:ss)"), "Time2HMSLabel", g);
    c.Time2RadioBox = new QWidget(g);
    c.Time2RadioBox->setObjectName(QStringLiteral("Time2RadioBox"));
    c.Time2RadioGroup = new SuperRadioGroup(this);
    c.Time2RadioGroup->setObjectName(QStringLiteral("Time2RadioGroup"));
    c.Time2RadioAM = Radio("Time2RadioAM", QStringLiteral("AM"), 0, c.Time2RadioBox);
    c.Time2RadioPM = Radio("Time2RadioPM", QStringLiteral("PM"), 1, c.Time2RadioBox);
    RadioRow(c.Time2RadioBox, c.Time2RadioGroup, c.Time2RadioAM, c.Time2RadioPM);
    QHBoxLayout *off = BandRow(c.Time2Group, c.Time2Label);
    for (QWidget *w : std::initializer_list<QWidget *> { c.Time2Menu, c.Time2HourField, c.Time2ColonLabel1,
                                                         c.Time2MinuteField, c.Time2ColonLabel2, c.Time2SecondField,
                                                         c.Time2OffsetField, c.Time2OffsetLabel, c.Time2HMSLabel,
                                                         c.Time2RadioBox })
        off->addWidget(w);
    off->insertSpacing(2, 8);
    off->addStretch(1);

    // Repeat row.
    c.RepeatSecondsGroup = Band("RepeatSecondsGroup", this, form);
    g = c.RepeatSecondsGroup;
    c.RepeatSecondsLabel = Caption(QStringLiteral("Repeat:"), "RepeatSecondsLabel", g);
    c.RepeatSecondsHelpRegion = Help(c.RepeatSecondsLabel, "timer-repeat", "RepeatSecondsHelpRegion", g);
    c.RepeatSecondsCaption1 = Plain(QStringLiteral("Every"), "RepeatSecondsCaption1", g);
    // The lower limit is 1 because a repeatSeconds of 0 means the timer doesn't repeat. Typing 0
    // here would otherwise change the kind of timer.
    c.RepeatSecondsField = PinnedField("RepeatSecondsField", 42, 1, 360, g);
    c.RepeatSecondsCaption = Plain(QStringLiteral("Seconds"), "RepeatSecondsCaption", g);
    c.RepeatSecondsLabel->setBuddy(c.RepeatSecondsField);
    QHBoxLayout *repeat = BandRow(g, c.RepeatSecondsLabel);
    repeat->addWidget(c.RepeatSecondsCaption1);
    repeat->addWidget(c.RepeatSecondsField);
    repeat->addWidget(c.RepeatSecondsCaption);
    repeat->addStretch(1);

    // Schedule row.
    c.HourlyScheduleGroup = Band("HourlyScheduleGroup", this, form);
    g = c.HourlyScheduleGroup;
    c.ScheduleLabel = Caption(QStringLiteral("Schedule:"), "ScheduleLabel", g);
    c.ScheduleHelpRegion = Help(c.ScheduleLabel, "timer-schedule", "ScheduleHelpRegion", g);
    c.HourlyScheduleButton = new MVHourlyScheduleButton(g);
    c.HourlyScheduleButton->setObjectName(QStringLiteral("HourlyScheduleButton"));
    c.ScheduleLabel->setBuddy(c.HourlyScheduleButton);
    BandRow(g, c.ScheduleLabel)->addWidget(c.HourlyScheduleButton, 1);

    // The off action (or the only action of a repeating or hourly timer).
    c.Time2FunctionGroup = Band("Time2FunctionGroup", this, form);
    c.Time2FunctionLabel = Caption(QStringLiteral("Function:"), "Time2FunctionLabel", c.Time2FunctionGroup);
    c.Time2FunctionHelpRegion = Help(c.Time2FunctionLabel, "timer-action2", "Time2FunctionHelpRegion", c.Time2FunctionGroup);
    c.Time2FunctionView = FunctionView("Time2FunctionView", 1, c.Time2FunctionGroup);
    ViewRow(c.Time2FunctionGroup, c.Time2FunctionLabel, c.Time2FunctionView);

    c.TypeLabel->setBuddy(c.TypeMenu);
    c.Time1Label->setBuddy(c.Time1Menu);
    c.Time2Label->setBuddy(c.Time2Menu);
    c.Time1FunctionLabel->setBuddy(c.Time1FunctionView);
    c.Time2FunctionLabel->setBuddy(c.Time2FunctionView);

    // The list holds both the offset and the clock fields of each row, although they share a
    // place. Qt passes over hidden widgets when the user tabs, so the order works for every state
    // of the form.
    TabOrder({ c.TypeMenu, c.Time1Menu, c.Time1HourField, c.Time1OffsetField, c.Time1MinuteField, c.Time1SecondField,
               c.Time1RadioAM, c.Time1RadioPM, c.Time2Menu, c.Time2OffsetField, c.Time2HourField, c.Time2MinuteField,
               c.Time2SecondField, c.Time2RadioAM, c.Time2RadioPM, c.RepeatSecondsField });

    connect(c.TypeMenu, &SuperPopupMenu::UserChanged, this, &TimerPanelTime::TypeMenu_UserChanged);
    connect(c.Time1Menu, &SuperPopupMenu::UserChanged, this, &TimerPanelTime::Time1Menu_UserChanged);
    connect(c.Time2Menu, &SuperPopupMenu::UserChanged, this, &TimerPanelTime::Time2Menu_UserChanged);
    connect(c.Time1OffsetField, &SuperTextField::TextChanged, this, [this] { OffsetField_TextChanged(true); });
    connect(c.Time2OffsetField, &SuperTextField::TextChanged, this, [this] { OffsetField_TextChanged(false); });
    // The table ties each field to its part of the clock and its row, so that one handler can
    // serve all six fields.
    const struct
    {
        SuperTextField *field;
        ClockField kind;
        bool onRow;
    } clocks[] = { { c.Time1HourField, ClockField::Hour, true },    { c.Time1MinuteField, ClockField::Minute, true },
                   { c.Time1SecondField, ClockField::Second, true }, { c.Time2HourField, ClockField::Hour, false },
                   { c.Time2MinuteField, ClockField::Minute, false }, { c.Time2SecondField, ClockField::Second, false } };
    // The lambda captures clock by value, which copies the table entry. The table is local to this
    // method, so a captured reference would dangle by the time the user types.
    for (const auto &clock : clocks)
        connect(clock.field, &SuperTextField::TextChanged, this,
                [this, clock] { ClockField_TextChanged(clock.field, clock.kind, clock.onRow); });
    // One handler per row: the group reports each button the user selects.
    connect(c.Time1RadioGroup, &SuperRadioGroup::UserChanged, this, [this] { RadioGroup_UserChanged(true); });
    connect(c.Time2RadioGroup, &SuperRadioGroup::UserChanged, this, [this] { RadioGroup_UserChanged(false); });
    connect(c.RepeatSecondsField, &SuperTextField::TextChanged, this, &TimerPanelTime::RepeatSecondsField_TextChanged);
    connect(c.HourlyScheduleButton, &MVHourlyScheduleButton::UserChanged, this,
            &TimerPanelTime::HourlyScheduleButton_UserChanged);
    // Both views are wired alike. The script test goes through the virtual TestScript, so a
    // subclass that overrides it answers for both, and the handler is looked up at the time of the
    // test, not now.
    for (MVRuleView *view : { c.Time1FunctionView, c.Time2FunctionView }) {
        view->handlers.TestScript = [this](const QString &script) { return TestScript(script); };
        connect(view, &MVRuleView::UserChanged, this, [this, view](bool flag) { FunctionView_UserChanged(view, flag); });
    }
}

bool TimerPanelTime::TestScript(const QString &script)
{
    // Without a handler from the host the test counts as failed. An empty std::function would
    // throw if it were called.
    return handlers.TestScript ? handlers.TestScript(script) : false;
}

// ---- Sub-panel operations

void TimerPanelTime::ClearFields()
{
    // Let go of the timer first: nothing reset below may write into it.
    mTimer.reset();
    // From here the form is put into the look of an empty, disabled single action: the clock row
    // and the first function view stay in place, and everything below them is folded away.
    c.TypeMenu->setEnabled(false);
    c.TypeMenu->setItemIndex(0);
    c.Time1Label->setText(QStringLiteral("Time:"));
    c.Time1HelpRegion->setUri(QStringLiteral("timer-time1-time"));
    c.Time1Menu->setEnabled(false);
    c.Time1Menu->setItemIndex(0);
    for (SuperTextField *field : { c.Time1HourField, c.Time1MinuteField, c.Time1SecondField }) {
        field->setEnabled(false);
        field->show();
        field->setMText(QString());
    }
    c.Time1ColonLabel1->show();
    c.Time1ColonLabel2->show();
    // -1 belongs to neither button, as AM is 0 and PM is 1, so the empty form shows no choice
    // between them.
    c.Time1RadioGroup->setValue(-1);
    c.Time1RadioBox->setEnabled(false);
    c.Time1RadioBox->setVisible(!TimeUtilities::Locale24Hour());
    c.Time1OffsetField->hide();
    c.Time1OffsetLabel->hide();
    c.Time1FunctionView->setEnabled(false);
    // The view holds the timer too, so it has to let go of it here as well as the panel.
    c.Time1FunctionView->setTimer(nullptr);
    c.Time1FunctionGroup->setVisible(true);
    // These controls are hidden one by one as well as through their band. Opening the band again
    // therefore doesn't bring back the controls of an earlier off type; PopulateUIWithData shows
    // the ones it needs.
    for (QWidget *w : std::initializer_list<QWidget *> { c.Time2HourField, c.Time2ColonLabel1, c.Time2MinuteField,
                                                         c.Time2ColonLabel2, c.Time2SecondField, c.Time2RadioBox,
                                                         c.Time2HMSLabel, c.Time2OffsetField, c.Time2OffsetLabel })
        w->hide();
    for (CollapseGroup *group : { c.Time2Group, c.Time2FunctionGroup, c.RepeatSecondsGroup, c.HourlyScheduleGroup })
        group->setVisible(false);
}

void TimerPanelTime::CopyFromFields(const QVariant &)
{
    // Every edit is in the timer already.
}

void TimerPanelTime::CopyToFields(const QVariant &data, bool refresh)
{
    // On a refresh data is ignored and the timer already held is shown again, since edits were
    // made in that very object. Taking the hints anew at this point would lose what the user
    // entered for choices not now selected. Data that holds no timer gives null, which clears the
    // form.
    if (!refresh) {
        mTimer = std::dynamic_pointer_cast<TimerResource>(data.value<ResourcePtr>());
        mHints = mTimer ? ScheduleChoices::TimeHints::From(*mTimer) : ScheduleChoices::TimeHints();
    }
    PopulateUIWithData(mTimer);
}

void TimerPanelTime::FocusPanel()
{
}

// ---- Presenting a timer

void TimerPanelTime::ShowTimeRow(bool onRow, bool clock)
{
    // The colons are in the list with the fields, so that none is left standing when an offset
    // takes their place. The AM/PM box is not, as it also depends on the locale and is handled by
    // the caller.
    const std::array<QWidget *, 5> fields = onRow ? std::array<QWidget *, 5> { c.Time1HourField, c.Time1ColonLabel1,
                                                                              c.Time1MinuteField, c.Time1ColonLabel2,
                                                                              c.Time1SecondField }
                                                  : std::array<QWidget *, 5> { c.Time2HourField, c.Time2ColonLabel1,
                                                                              c.Time2MinuteField, c.Time2ColonLabel2,
                                                                              c.Time2SecondField };
    for (QWidget *w : fields)
        w->setVisible(clock);
}

// Shows a time of day in either row. In a 12-hour locale the texts alone are ambiguous, so the
// radio group must be set along with them: texts.pm true selects 1, the PM button. In a 24-hour
// locale the group is left as it is, because its box is hidden.
void TimerPanelTime::ShowClock(bool onRow, qint64 seconds, bool locale24)
{
    SuperTextField *hour = onRow ? c.Time1HourField : c.Time2HourField;
    SuperTextField *minute = onRow ? c.Time1MinuteField : c.Time2MinuteField;
    SuperTextField *second = onRow ? c.Time1SecondField : c.Time2SecondField;
    const ScheduleTexts::ClockTexts texts = ScheduleTexts::ClockDisplay(seconds, locale24);
    ShowClockTexts(hour, minute, second, texts);
    if (!locale24)
        (onRow ? c.Time1RadioGroup : c.Time2RadioGroup)->setValue(texts.pm ? 1 : 0);
}

// Shows a sunset or sunrise time. The caller works out the menu row; this method fills the field
// and hides it for an offset of 0, where the plain "Sunset" or "Sunrise" entry says everything.
// The field is filled even when hidden, so no old number stays in it.
void TimerPanelTime::ShowOffset(bool onRow, qint64 offset, qint64 row)
{
    SuperPopupMenu *menu = onRow ? c.Time1Menu : c.Time2Menu;
    SuperTextField *field = onRow ? c.Time1OffsetField : c.Time2OffsetField;
    QLabel *label = onRow ? c.Time1OffsetLabel : c.Time2OffsetLabel;
    menu->setItemIndex(row);
    field->setMText(ScheduleTexts::OffsetMinutesText(offset));
    field->StoreTextChanges();
    field->setVisible(offset != 0);
    label->setVisible(offset != 0);
}

// Caption and help address change together, so the help can't describe another meaning of the row.
// Timers without an off time don't come here; PopulateUIWithData gives them "Time:" instead.
void TimerPanelTime::SetOnCaption(bool start)
{
    c.Time1Label->setText(start ? QStringLiteral("Start:") : QStringLiteral("On:"));
    c.Time1HelpRegion->setUri(start ? QStringLiteral("timer-time1-start") : QStringLiteral("timer-time1-on"));
}

void TimerPanelTime::PopulateUIWithData(const std::shared_ptr<TimerResource> &timer)
{
    if (!timer || !timer->valid) {
        // When CopyToFields calls, timer is a reference to mTimer itself, which ClearFields
        // resets. It is null after this call, so the method has to return without touching it
        // again.
        ClearFields();
        return;
    }
    const TimerResource &t = *timer;
    const bool locale24 = TimeUtilities::Locale24Hour();
    // True for both repeating kinds: a positive number is an interval in seconds and -1 marks an
    // hourly schedule. With 30 the row captions become "Start:" and "End:" and the repeat band
    // opens; with -1 the captions are the same but the schedule band opens.
    const bool repeats = t.repeatSeconds != 0;

    c.TypeMenu->setEnabled(true);
    c.TypeMenu->setItemIndex(ScheduleChoices::KindOf(t));

    c.Time1Menu->setEnabled(true);
    // Type 0 is a clock time, while 1 and 2 are offsets from a sun event. The fields are enabled
    // again here because ClearFields disabled them.
    if (t.timerType == 0) {
        ShowTimeRow(true, true);
        for (SuperTextField *field : { c.Time1HourField, c.Time1MinuteField, c.Time1SecondField })
            field->setEnabled(true);
        c.Time1RadioBox->setEnabled(true);
        c.Time1RadioBox->setVisible(!locale24);
        c.Time1OffsetField->hide();
        c.Time1OffsetLabel->hide();
        c.Time1Menu->setItemIndex(0);
        ShowClock(true, t.time, locale24);
    } else {
        ShowTimeRow(true, false);
        c.Time1RadioBox->hide();
        if (t.timerType == 1 || t.timerType == 2)
            ShowOffset(true, t.time, ScheduleChoices::OnTimeRow(t));
    }

    // A repeating or hourly timer has one action, which the lower view shows below the interval or
    // schedule. The upper band is hidden so that the same action isn't shown twice.
    c.Time1FunctionGroup->setVisible(!repeats);
    c.Time1FunctionView->setEnabled(true);
    c.Time1FunctionView->setTimer(timer);

    c.Time2Label->setText(repeats ? QStringLiteral("End:") : QStringLiteral("Off:"));
    c.Time2HelpRegion->setUri(repeats ? QStringLiteral("timer-time2-end") : QStringLiteral("timer-time2-off"));

    // Off type 0 means there is no second time, so the lower rows close and the first row is a
    // plain "Time:". Otherwise 1 is a clock time, 2 a duration, and 3 and 4 are offsets from a sun
    // event.
    if (t.offType == 0) {
        c.Time2Group->setVisible(false);
        c.Time2FunctionGroup->setVisible(false);
        c.Time1Label->setText(QStringLiteral("Time:"));
        c.Time1HelpRegion->setUri(QStringLiteral("timer-time1-time"));
    } else {
        c.Time2Group->setVisible(true);
        c.Time2FunctionGroup->setVisible(true);
        // The help goes with the caption in every off kind.
        SetOnCaption(repeats);
        if (t.offType == 1 || t.offType == 2) {
            ShowTimeRow(false, true);
            // AM/PM suits a time of day and "(hh:mm:ss)" a duration, so at most one of the two is
            // visible. In a 24-hour locale a clock time shows neither.
            c.Time2RadioBox->setVisible(t.offType == 1 && !locale24);
            c.Time2HMSLabel->setVisible(t.offType == 2);
            c.Time2OffsetField->hide();
            c.Time2OffsetLabel->hide();
            c.Time2Menu->setItemIndex(t.offType == 1 ? 0 : 1);
            if (t.offType == 1) {
                ShowClock(false, t.offTime, locale24);
            } else {
                // A duration has its own formatting, without locale or AM/PM, because it is a
                // length of time and not a moment of the day.
                const ScheduleTexts::ClockTexts texts = ScheduleTexts::DurationDisplay(t.offTime);
                ShowClockTexts(c.Time2HourField, c.Time2MinuteField, c.Time2SecondField, texts);
            }
        } else {
            ShowTimeRow(false, false);
            // This must come before ShowOffset, which hides the field again when the offset is 0.
            c.Time2OffsetField->show();
            c.Time2RadioBox->hide();
            c.Time2HMSLabel->hide();
            if (t.offType == 3 || t.offType == 4)
                ShowOffset(false, t.offTime, ScheduleChoices::OffTimeRow(t));
        }
    }

    // The lower view shows the off action of an on/off timer, else the only one.
    c.Time2FunctionView->resIndex = repeats ? 0 : 1;
    c.Time2FunctionView->setTimer(timer);
    // An hourly timer puts -1 in this field, but the band is hidden for it by the test for more
    // than 0 below.
    c.RepeatSecondsField->setMText(QString::number(t.repeatSeconds));
    c.RepeatSecondsField->StoreTextChanges();
    c.RepeatSecondsGroup->setVisible(t.repeatSeconds > 0);
    c.HourlyScheduleGroup->setVisible(t.repeatSeconds == -1);
    c.HourlyScheduleButton->setSchedule(t.hourlySchedule);
}

// ---- The user's edits

void TimerPanelTime::Changed(bool refresh)
{
    // Callers check mTimer first, so the signal carries a timer. Refresh is true unless a caller
    // says otherwise, and it is what makes the host show the timer again and the rows follow the
    // edit.
    emit DataChanged(mTimer, refresh);
}

void TimerPanelTime::TypeMenu_UserChanged()
{
    if (!mTimer)
        return;
    // ChooseKind changes the timer itself and gets the hints, which hold values from earlier
    // entries. The form still shows the old kind until the host answers the signal.
    ScheduleChoices::ChooseKind(*mTimer, c.TypeMenu->itemIndex(), mHints);
    Changed();
}

void TimerPanelTime::Time1Menu_UserChanged()
{
    if (!mTimer)
        return;
    ScheduleChoices::ChooseOnTime(*mTimer, c.Time1Menu->itemIndex(), mHints);
    Changed();
}

void TimerPanelTime::Time2Menu_UserChanged()
{
    if (!mTimer)
        return;
    ScheduleChoices::ChooseOffTime(*mTimer, c.Time2Menu->itemIndex(), mHints);
    Changed();
}

void TimerPanelTime::OffsetField_TextChanged(bool onRow)
{
    if (!mTimer)
        return;
    // A reference into the timer, so the assignment below is the edit itself. The old offset also
    // goes into the reading of the text, which has no sign of its own.
    qint64 &value = onRow ? mTimer->time : mTimer->offTime;
    const std::optional<ScheduleTexts::OffsetEntry> entry
        = ScheduleTexts::EnterOffsetMinutes((onRow ? c.Time1OffsetField : c.Time2OffsetField)->text(), value);
    // Text that gives no offset leaves both timer and hints untouched and sends no signal, so a
    // half-typed entry isn't overwritten by a refresh.
    if (!entry)
        return;
    value = entry->offset;
    (onRow ? mHints.onOffset : mHints.offOffset) = entry->magnitude;
    Changed();
}

void TimerPanelTime::ClockField_TextChanged(SuperTextField *field, ClockField kind, bool onRow)
{
    if (!mTimer)
        return;
    // The off fields serve both a clock time and a duration, and off type 2 tells them apart. It
    // decides how the text is read and which hint receives the result.
    const bool duration = !onRow && mTimer->offType == 2;
    qint64 &value = onRow ? mTimer->time : mTimer->offTime;
    const ScheduleTexts::ClockEntry entry
        = ScheduleTexts::EnterClockField(kind, field->text(), value, TimeUtilities::Locale24Hour(), duration);
    if (entry.ignored)
        return;
    // The steps must keep this order: the corrected text goes into the field, the cursor goes to
    // its end so typing can continue, and the text is stored before the candidates are tried.
    if (entry.reformatted) {
        // Written back silently: the entry below already reads the new text.
        field->setMText(entry.text);
        field->setCursorPosition(int(entry.text.length()));
        field->StoreTextChanges();
    }
    // The candidates are tried in order and the first one the field accepts ends the search. The
    // seconds below are stored whichever one it was.
    for (const QString &candidate : entry.candidates) {
        if (field->ShouldCommitText(candidate))
            break;
    }
    // Each meaning of the fields has its own hint, so entering a duration of one hour doesn't
    // replace the remembered off time.
    value = entry.seconds;
    if (onRow)
        mHints.onTime = value;
    else if (duration)
        mHints.offDuration = value;
    else
        mHints.offTime = value;
    Changed();
}

void TimerPanelTime::RadioGroup_UserChanged(bool onRow)
{
    if (!mTimer)
        return;
    qint64 &value = onRow ? mTimer->time : mTimer->offTime;
    // The time keeps its place in the timer and just its half of the day is set. PM reports 1 and
    // gives true; AM reports 0 and gives false.
    value = ScheduleTexts::WithMeridiem(value, (onRow ? c.Time1RadioGroup : c.Time2RadioGroup)->value() > 0);
    Changed();
}

void TimerPanelTime::RepeatSecondsField_TextChanged()
{
    if (!mTimer)
        return;
    const QString text = c.RepeatSecondsField->text();
    // The field is empty for a moment when the user deletes the old number to type another.
    // Storing that as 0 would turn the timer into one that doesn't repeat and close this band
    // during the edit.
    if (text.isEmpty())
        return;
    mTimer->repeatSeconds = qint16(text.toLongLong());
    Changed();
}

void TimerPanelTime::HourlyScheduleButton_UserChanged()
{
    if (!mTimer)
        return;
    mTimer->hourlySchedule = c.HourlyScheduleButton->schedule();
    Changed();
}

void TimerPanelTime::FunctionView_UserChanged(MVRuleView *view, bool flag)
{
    if (!mTimer)
        return;
    // Reading the view's timer writes its phrase into the action it shows.
    if (std::shared_ptr<TimerResource> timer = view->timer())
        mTimer = timer;
    // The view decides through flag whether a refresh is needed, unlike the other handlers, which
    // ask for one each time.
    Changed(flag);
}
