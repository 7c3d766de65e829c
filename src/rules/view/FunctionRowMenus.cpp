/*
 * Builds the menus of a function row from constant tables, and gathers the facts about an action
 * that decide what its More menu enables and checks. Both FactsOf overloads reduce their record to
 * the same ActionFacts, so MoreMenu works alike for timers and definitions. The function and
 * indicator menus are returned as lines of text, the target and More menus as QMenu objects whose
 * actions carry the item id as data.
 */
#include "rules/view/FunctionRowMenus.h"

#include "common/Exception.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <initializer_list>

namespace {

// MenuText recognises a separator by this id, so no real item may use it.
constexpr int kSeparator = -1;

// Every function a definition offers, in menu order; timer: offered to timers too.
struct FunctionItem
{
    int id;
    const char *label;
    bool timer;
};
// The ids are the function codes and do not follow the menu order. Separators are marked for
// timers too, so the shorter timer menu keeps its grouping.
const FunctionItem kFunctions[] = {
    { 255, "None", true },
    { kSeparator, "-", true },
    { 1, "Turn On", true },
    { 2, "Turn Off", true },
    { 3, "Toggle", true },
    { 4, "Raise", false },
    { 5, "Lower", false },
    { 6, "Raise/Lower", false },
    { 7, "Momentary", false },
    { 8, "Increment", true },
    { 9, "Decrement", true },
    { 10, "Adjust", false },
    { 11, "Mimic", false },
    { kSeparator, "-", true },
    { 51, "Perform Dravish", true },
    { 52, "Perform Macro", true },
    { 53, "Switch to Page", false },
    { kSeparator, "-", true },
    { 92, "Point to Button Definition", true },
    { 93, "Point to Contact Definition", true },
    { 91, "Point to Shared Control Definition", true },
};

// Packs function codes into a bit mask, one bit per code: Fns({ 4, 5, 6 }) is 16 + 32 + 64 = 112.
// Each code must lie from 0 to 63, as a larger shift is undefined for a 64-bit value.
constexpr quint64 Fns(std::initializer_list<int> codes)
{
    quint64 mask = 0;
    for (const int code : codes)
        mask |= quint64(1) << code;
    return mask;
}

// disabledFor: the function codes (below 64) for which the kind is disabled.
struct TargetItem
{
    int id;
    const char *label;
    quint64 disabledFor;
};
// The id is what the chosen action reports, not its position: Submaster is shown fifth but has id
// 2.
const TargetItem kTargets[] = {
    { 0, "Channel", 0 },
    { 1, "Group", 0 },
    { 3, "Cue", Fns({ 4, 5, 6, 8, 9 }) },
    { 4, "Preset", 0 },
    { 2, "Submaster", 0 },
    { 5, "Variable", Fns({ 4, 5, 6 }) },
};

// id: the option bit flipped; enabled: the record's test; checkWhenEnabled:
// the check mark shows only on an enabled item.
struct MoreItem
{
    int id;
    const char *label;
    // A pointer to a member of ActionFacts, so that each table row names its own test and MoreMenu
    // needs no case per option.
    bool FunctionRowMenus::ActionFacts::*enabled;
    bool checkWhenEnabled;
    bool definitionOnly;
};
using Facts = FunctionRowMenus::ActionFacts;
const MoreItem kMoreItems[] = {
    { 0x01, "    Add Level…", &Facts::usesValue, true, false },
    { 0x02, "    Add Fade Time…", &Facts::usesFadeTime, false, false },
    { 0x08, "    Add Press/Hold to Record…", &Facts::usesPushHoldRecord, false, true },
    { 0x10, "    Add Press/Hold to Adjust Level…", &Facts::usesPushHoldAdjust, false, true },
};

struct IndicatorItem
{
    int id;
    const char *label;
    bool groupOnly;
};
const IndicatorItem kIndicators[] = {
    { 0, "Is Non-Zero", false },
    { 1, "Is Zero", false },
    { 2, "Is At Value", false },
    { 3, "Is Not At Value", false },
    { 128, "Is RGB Value", true },
};

// "id|label" lines of the items offered, "-" for a separator.
template <typename Item, std::size_t N, typename Offered>
QString MenuText(const Item (&items)[N], Offered offered)
{
    QStringList lines;
    for (const Item &item : items) {
        if (!offered(item))
            continue;
        // Labels are read as UTF-8 because some tables hold characters beyond ASCII, such as the
        // ellipsis.
        lines << (item.id == kSeparator ? QStringLiteral("-")
                                        : QString::number(item.id) + u'|' + QString::fromUtf8(item.label));
    }
    return lines.join(u'\n');
}

} // namespace

namespace FunctionRowMenus {

// Throws RuntimeException for an index outside the timer's actions. Only the length of fn is
// tested, so target and optionFlags must be at least as long. The two press/hold facts are not set
// here; MoreMenu does not read them when definition is false.
ActionFacts FactsOf(const TimerResource &timer, qint64 i)
{
    if (i < 0 || size_t(i) >= timer.fn.size())
        throw RuntimeException(QStringLiteral("Out of bounds: action %1 of the timer").arg(i));
    const size_t k = size_t(i);
    ActionFacts facts;
    facts.fn = timer.fn[k];
    facts.target = timer.target[k];
    facts.flags = timer.optionFlags[k];
    facts.usesValue = timer.UsesValue(i);
    facts.usesPlaybackIndex = timer.UsesPlaybackIndex(i);
    facts.usesFadeTime = timer.UsesFadeTime(i);
    return facts;
}

ActionFacts FactsOf(const TriggerResource &trigger)
{
    ActionFacts facts;
    facts.fn = trigger.fn;
    facts.target = trigger.target;
    facts.flags = trigger.optionFlags;
    facts.usesValue = trigger.UsesValue();
    facts.usesPlaybackIndex = trigger.UsesPlaybackIndex();
    facts.usesFadeTime = trigger.UsesFadeTime();
    facts.usesPushHoldRecord = trigger.UsesPushHoldRecord();
    facts.usesPushHoldAdjust = trigger.UsesPushHoldAdjust();
    return facts;
}

// Both texts are built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const QString &FunctionMenuText(bool definition)
{
    static const QString timer = MenuText(kFunctions, [](const FunctionItem &item) { return item.timer; });
    static const QString all = MenuText(kFunctions, [](const FunctionItem &) { return true; });
    return definition ? all : timer;
}

QMenu *TargetMenu(int fn, QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Target"), parent);
    for (const TargetItem &item : kTargets) {
        QAction *action = menu->addAction(QString::fromUtf8(item.label));
        action->setData(item.id);
        // The range test must come before the shift, because "None" is code 255 and would shift
        // past the mask. For function 8, bit 8 is set in the mask of Cue but not in that of
        // Variable, so only Cue is disabled.
        action->setEnabled(!(fn >= 0 && fn < 64 && (item.disabledFor & (quint64(1) << fn))));
    }
    return menu;
}

QMenu *MoreMenu(const ActionFacts &facts, bool definition, QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("More"), parent);
    // The heading is an ordinary action, disabled so that it cannot be chosen.
    menu->addAction(QStringLiteral("Additional Options:"))->setEnabled(false);
    for (const MoreItem &item : kMoreItems) {
        if (item.definitionOnly && !definition)
            continue;
        QAction *action = menu->addAction(QString::fromUtf8(item.label));
        action->setData(item.id);
        const bool enabled = facts.*item.enabled;
        action->setEnabled(enabled);
        action->setCheckable(true);
        // An option bit can be set while its test fails. With flags 0x03 and both tests false, the
        // level item shows no check mark, but the fade time item is greyed and still checked.
        action->setChecked((facts.flags & item.id) && (enabled || !item.checkWhenEnabled));
    }
    return menu;
}

// The RGB entry is offered only when group is true; the other entries are the same in both texts.
const QString &IndicatorMenuText(bool group)
{
    static const QString plain = MenuText(kIndicators, [](const IndicatorItem &item) { return !item.groupOnly; });
    static const QString withRgb = MenuText(kIndicators, [](const IndicatorItem &) { return true; });
    return group ? withRgb : plain;
}

} // namespace FunctionRowMenus
