#include "editors/timecode/TimecodeEditorPanel.h"

#include "controls/containers/ScrollContainer.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/timecode/TimecodeNumbers.h"
#include "editors/timecode/TimecodePropertiesPanel.h"
#include "show/records/TimecodeResource.h"

namespace {

enum Column { Name = 1, Action = 2 };

NumberedRecordEditorPanel::Kind TimecodeKind()
{
    NumberedRecordEditorPanel::Kind kind { QStringLiteral("Timecode Event"),
                                           QStringLiteral("Timecode Events"),
                                           QStringLiteral("Timecode Events"),
                                           QStringLiteral("Nav_Trigger_Timecode"),
                                           QStringLiteral("timecode"),
                                           QStringLiteral("TimecodeResource"),
                                           QStringLiteral("timecode/"),
                                           QStringLiteral("tcevent"),
                                           { QStringLiteral("Timecode"), QStringLiteral("Name"),
                                             QStringLiteral("Action") },
                                           QStringLiteral("100,30%"),
                                           TimecodeEditorPanel::kSplitterKey,
                                           QStringLiteral("LOAD TIMECODE"),
                                           0 };
    kind.liveColumn = false;
    kind.holdUntilRead = true;
    kind.splitterTop = 257;
    // "2 Timecode Events", as written.
    kind.countWord = kind.word;
    kind.lowestNumber = 0;
    // Its file name holds eight digits: 99:99:99:99 at most.
    kind.highestNumber = 99999999;
    kind.countPlural = kind.plural;
    kind.emptyCaption = QStringLiteral("No Timecode Events (Click \"+\" to add a new Event)");
    return kind;
}

std::shared_ptr<TimecodeResource> Event(const ResourcePtr &res)
{
    return std::dynamic_pointer_cast<TimecodeResource>(res);
}

} // namespace

TimecodeEditorPanel::TimecodeEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(TimecodeKind(), parent)
{
    setObjectName(QStringLiteral("TimecodeEditorPanel"));
}

TimecodeEditorPanel::~TimecodeEditorPanel() = default;

// ---- The record

ResourcePtr TimecodeEditorPanel::MakePlaceholder(qint64 id) const
{
    auto event = std::make_shared<TimecodeResource>();
    event->resID = id;
    return event;
}

ResourcePtr TimecodeEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto event = std::make_shared<TimecodeResource>();
    event->valid = true;
    event->resID = number;
    if (example) {
        event->name = QStringLiteral("Example Timecode Event");
        event->action = QStringLiteral("Playback 1; Cue 1 Go");
    } else {
        event->name = QStringLiteral("Untitled Timecode Event");
    }
    return event;
}

QString TimecodeEditorPanel::RecordName(const ResourcePtr &res) const
{
    const auto event = Event(res);
    return event ? QString(event->name) : QString();
}

// ---- The list's cells

QString TimecodeEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    const auto event = Event(res);
    if (!event)
        return QString();
    if (column == Name)
        return QString(event->name);
    if (column == Action)
        return QString(event->action);
    return QString();
}

QString TimecodeEditorPanel::NumberText(qint64 number) const
{
    return TimecodeNumbers::NumberText(number);
}

std::optional<qint64> TimecodeEditorPanel::NumberOfText(const QString &text) const
{
    return TimecodeNumbers::NumberOfText(text);
}

// ---- The properties panel

void TimecodeEditorPanel::CreateProperties()
{
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new TimecodePropertiesPanel;
    connect(mPropertiesPanel, &TimecodePropertiesPanel::DataChanged, this,
            [this](const std::shared_ptr<TimecodeResource> &event, bool refresh) { RecordChanged(event, refresh); });
    connect(mPropertiesPanel, &TimecodePropertiesPanel::RequestApply, this,
            &TimecodeEditorPanel::RequestApplyCallback);
    ScrollView()->EmbedPanel(mPropertiesPanel, 0, 0, true);
}

void TimecodeEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

void TimecodeEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    // A change re-displays the event the fields edit; any other showing takes it.
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

void TimecodeEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
}

void TimecodeEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}

