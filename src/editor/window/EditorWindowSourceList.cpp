// The sidebar: up to four sections of fixed items, LIVE only while the show
// is the device's running show.
#include "editor/window/EditorWindow.h"

#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisExceptions.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/MVEditorPanel.h"

#include <QTimer>
#include <optional>

namespace {

// Builds the sidebar from a fixed table and handles what the user does in it. BuildSourceList
// turns the table into items and keeps pointers to those that other methods need.
// SourceList_SelectedItem first asks the current panel whether it may be left, and then either
// shows the new item's panel or puts the list back. The answer may come at once or after a
// question, so mSelectedSourceListItem and mLeaveTurn are used to recognise one that has been
// overtaken.
struct ItemSpec
{
    const char *name;
    const char *icon;
};

struct SectionSpec
{
    const char *name;
    std::vector<ItemSpec> items;
};

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// order here is the order on screen. NavigateTo, EditorPanelLookup and the View menu compare these
// names, so a renamed item has to be renamed there too.
const std::vector<SectionSpec> &Sections()
{
    static const std::vector<SectionSpec> sections = {
        { "LIVE",
          { { "Stage", "Nav_Live_Stage" },
            { "Playbacks", "Nav_Live_Playback" },
            { "Zones", "Nav_Live_Zones" },
            { "Status", "Nav_Live_Status" } } },
        { "RESOURCES",
          { { "Cues", "Nav_Resource_Cue" },
            { "Groups", "Nav_Resource_Group" },
            { "Zones", "Nav_Resource_Zones" },
            { "Presets", "Nav_Resource_Preset" },
            { "Macros", "Nav_Resource_Macro" },
            { "Functions", "Nav_Resource_Function" },
            { "Sounds", "Nav_Resource_Sound" },
            { "Web Pages", "Nav_Resource_Web" },
            { "Variables", "Nav_Resource_Variable" },
            { "Stage Layouts", "Nav_Resource_Layouts" } } },
        { "TRIGGERS",
          { { "Stations", "Nav_Trigger_Stations" },
            { "Shared Controls", "Nav_Trigger_Control" },
            { "Timers", "Nav_Trigger_Timer" },
            { "Timecode", "Nav_Trigger_Timecode" },
            { "DMX", "Nav_Trigger_DMX" },
            { "Serial", "Nav_Trigger_Serial" },
            { "MIDI", "Nav_Trigger_MIDI" },
            { "Event Handlers", "Nav_Trigger_Event" },
            { "Global Rules", "Nav_Trigger_Rules" } } },
        { "SETTINGS",
          { { "General", "Nav_Setting_General" },
            { "Hardware", "Nav_Setting_Model" },
            { "DMX", "Nav_Setting_DMX" },
            { "Plugins", "Nav_Setting_Plugins" },
            { "Notes", "Nav_Setting_Document" } } },
    };
    return sections;
}

bool Is(const SourceListItem::Ptr &item, const char *name)
{
    return item && item->Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

void EditorWindow::BuildSourceList()
{
    // Empties the list first, so a second call replaces the items instead of doubling them.
    mSourceList->Clear();
    for (const SectionSpec &section : Sections()) {
        const QString sectionName = QString::fromLatin1(section.name);
        const bool live = sectionName == QLatin1String("LIVE");
        // An inactive show gets three sections and none of the live pages.
        if (live && !mIsActive)
            continue;
        mSourceList->AppendSection(sectionName, true, false);
        for (const ItemSpec &spec : section.items) {
            SourceListItem::Ptr item = SourceListItem::Create(QString::fromLatin1(spec.name));
            item->Icon = Pictures::Get(QString::fromLatin1(spec.icon), this);
            // The live pages open their own windows from a chevron.
            if (live && !Is(item, "Status")) {
                item->ButtonImage = Pictures::Get(QStringLiteral("Chevron_Gray"), this);
                item->ButtonHoverImage = Pictures::Get(QStringLiteral("Chevron_Normal"), this);
                item->DarkButtonImage = Pictures::Get(QStringLiteral("Chevron_Gray_Dark"), this);
                item->DarkButtonHoverImage = Pictures::Get(QStringLiteral("Chevron_Normal_Dark"), this);
                item->Button = true;
                item->ButtonActive = true;
            }
            mSourceList->AppendItem(item, sectionName, -1, -1);
            // The section is tested along with the name because names repeat: DMX stands under
            // TRIGGERS and SETTINGS, and only the latter is kept in mDMXItem.
            if (live && Is(item, "Status"))
                mStatusItem = item;
            else if (sectionName == QLatin1String("RESOURCES") && Is(item, "Cues"))
                mCuesItem = item;
            else if (sectionName == QLatin1String("RESOURCES") && Is(item, "Presets"))
                mPresetsItem = item;
            else if (sectionName == QLatin1String("SETTINGS") && Is(item, "Hardware"))
                mHardwareItem = item;
            else if (sectionName == QLatin1String("SETTINGS") && Is(item, "DMX"))
                mDMXItem = item;
        }
    }
}

void EditorWindow::SourceList_SelectedItem(const SourceListItem::Ptr &item)
{
    // A choice made meanwhile wins over the pending zone of "Presets".
    mRecentZoneTimer.stop();
    // Also ends the way back: selecting the old item again arrives here and neither rebuilds its
    // panel nor raises mLeaveTurn, so a question still open keeps its turn.
    if (item == mSelectedSourceListItem)
        return;
    // A panel whose edits could not be applied, or whose question (an
    // overwrite) is open or was answered Cancel, keeps the user there: the
    // list goes back to its item once the view has taken this click. The
    // question's Overwrite then goes on to the item chosen, unless the user
    // has chosen another since.
    struct Answer
    {
        // Set once this method has gone on without an answer; from then on the callback has to act
        // by itself.
        bool asking = false;
        // Empty until the callback has run, which keeps "not answered yet" apart from "no".
        std::optional<bool> go;
    };
    // Shared with the callback, which may run after this method has returned.
    const auto answer = std::make_shared<Answer>();
    const SourceListItem::Ptr stay = mSelectedSourceListItem;
    // Numbers this attempt to leave. If a question was asked at turn 5 and the user then picks
    // another item, the counter is 6 and the late answer to 5 selects nothing.
    const quint64 turn = ++mLeaveTurn;
    const QPointer<EditorWindow> self(this);
    mEditorPanel->MayLeaveCurrentPanel([self, answer, item, stay, turn](bool go) {
        // An answer during the call is only stored, and the code below acts on it. A later one
        // continues past this block.
        if (!answer->asking) {
            answer->go = go;
            return;
        }
        if (!go || !self)
            return;
        // Checked again when the call runs, since the selection may have changed in between.
        // Selecting the item then starts this method afresh.
        QTimer::singleShot(0, self, [self, item, stay, turn] {
            if (self && turn == self->mLeaveTurn && stay == self->mSelectedSourceListItem)
                self->mSourceList->SelectItem(item);
        });
    });
    if (!answer->go || !*answer->go) {
        // True only when no answer has come; after a plain "no" there is nothing left to wait for.
        answer->asking = !answer->go;
        QTimer::singleShot(0, this, [this, stay] {
            // Without an earlier item there is nothing to go back to, and if the selection has
            // moved on it is left alone.
            if (stay && stay == mSelectedSourceListItem)
                mSourceList->SelectItem(stay);
        });
        return;
    }
    // Changed only once leaving is allowed, because the deferred calls compare their remembered
    // item with it.
    mSelectedSourceListItem = item;
    try {
        DisplayPanelForSourceListItem(item);
    } catch (const MorvantisExceptions::CloseEditorWindow &) {
        // The offline show folder has gone (the device has said so).
        CloseWindow();
    }
}

// False while there is no sidebar yet.
bool EditorWindow::SidebarChoosingByKeys() const
{
    return mSourceList && mSourceList->choosingByKeys();
}

// The name alone is enough here: BuildSourceList gives buttons only to items under LIVE, so Zones
// cannot be the one from RESOURCES.
void EditorWindow::SourceList_ClickedButton(const SourceListItem::Ptr &item)
{
    if (Is(item, "Stage"))
        mMorvantis->ShowStageWindow();
    else if (Is(item, "Playbacks"))
        mMorvantis->ShowPlaybacksWindow();
    else if (Is(item, "Zones"))
        mMorvantis->ShowZonesWindow();
}

