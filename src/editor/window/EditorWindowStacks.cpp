// The cue stacks under "Cues" and the preset zones under "Presets", kept in
// step with the show's folders by the window's own listings: "cues/" first,
// then "presets/". Tags tell a refresh's listings from overtaken ones.
#include "editor/window/EditorWindow.h"

#include "common/text/StringExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/MVEditorPanel.h"

#include <algorithm>

namespace {

const QString kCues = QStringLiteral("cues/");
const QString kPresets = QStringLiteral("presets/");
// Keeps the two tags of one refresh apart: with mCuesTag at 5, the cue listing carries 5 and the
// preset listing 8197.
constexpr qint64 kPresetsTagOffset = 8192;

// The name between prefix and the folder path's final character.
QString FolderName(const QString &path, const QString &prefix)
{
    // "cues/Intro/" has 11 characters and the prefix 5, so mid(5, 5) yields "Intro". The last
    // character is dropped unexamined, so the path must end in its slash.
    return path.mid(prefix.size(), path.size() - prefix.size() - 1);
}

} // namespace

// Maps the tag that came back with an answer to the phase it belongs to. The empty phase has no
// list, which is how the callbacks recognise an answer they must ignore.
EditorWindow::StackPhase EditorWindow::PhaseOf(const QVariant &userData)
{
    bool ok = false;
    // An answer without a number converts to 0 with ok false, so ok is tested before the tag
    // counts.
    const qint64 tag = userData.toLongLong(&ok);
    // A phase that has ended (or failed) takes nothing more.
    if (ok && tag == mCuesTag && mCuesListing)
        return { mCuesItem, kCues, &mStackList, QStringLiteral("Nav_Resource_Stack"), tag, true };
    if (ok && tag == mPresetsTag && mPresetsListing)
        return { mPresetsItem, kPresets, &mZoneList, QStringLiteral("Nav_Resource_Zone"), tag, false };
    return {};
}

// Starts a round by asking for the cue folders only; EndListing asks for the presets once that
// phase is over. Existing rows stay in place meanwhile: entries that are listed again get the new
// tag, and the sweep at the end takes out the rest.
void EditorWindow::RefreshCueStacks()
{
    // Raised before anything is requested, so entries still arriving for the previous round no
    // longer match in PhaseOf.
    ++mCuesTag;
    mStackList.clear();
    mCuesListing = true;
    // A preset listing of the previous round may still be running; with the flag down its entries
    // are refused although mPresetsTag has not changed yet.
    mPresetsListing = false;
    // A listing that did not start gets no answer that would end it.
    if (!GetDirectoryListingFromPath(kCues, this, mCuesTag))
        mCuesListing = false;
    mPresetsTag = mCuesTag + kPresetsTagOffset;
}

// Called once for each entry, with an empty name as the end mark. A known folder only has its row
// retagged, a new one gets a row, and both enter the phase's name list, which was cleared before
// the listing was requested.
void EditorWindow::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool isFolder,
                                             const QVariant &userData)
{
    if (mClosed)
        return;
    const StackPhase phase = PhaseOf(userData);
    if (!phase.list || !phase.parent)
        return;
    // Tested before isFolder, so the end mark counts whatever its folder flag says. The listing is
    // complete here, which is what permits the sweep.
    if (name.isEmpty()) {
        EndListing(phase, true);
        return;
    }
    if (!isFolder)
        return;
    QString item = name;
    // "cues/Intro/" becomes "Intro/" and then, without its slash, "Intro"; a bare "Intro" passes
    // through unchanged.
    const qsizetype prefix = item.indexOf(phase.prefix, 0, Qt::CaseInsensitive);
    if (prefix >= 0)
        item.remove(prefix, phase.prefix.size());
    if (item.endsWith(QLatin1Char('/')) || item.endsWith(QLatin1Char('\\')))
        item.chop(1);
    // The listed folder itself, "cues/", is reduced to nothing and must not become a nameless row.
    if (item.isEmpty())
        return;
    bool made = false;
    if (const SourceListItem::Ptr child = ListedChild(phase, item)) {
        // The current tag is the proof that the folder still exists; EndListing removes the rows
        // that lack it.
        child->Tag = phase.tag;
    } else {
        const SourceListItem::Ptr fresh = SourceListItem::Create(item);
        fresh->Icon = Pictures::Get(phase.picture, this);
        fresh->Tag = phase.tag;
        mSourceList->AppendItemSorted(fresh, phase.parent);
        phase.parent->setExpanded(true);
        // The lookup and its count follow the appended row. Otherwise the size test in ListedChild
        // would fail and the whole lookup would be rebuilt after each new folder.
        mListedChildren.insert(item.toCaseFolded(), fresh);
        ++mListedChildrenCount;
        made = true;
    }
    // In natural order, a new name after its equals.
    phase.list->insert(std::upper_bound(phase.list->begin(), phase.list->end(), item,
                                        [](const QString &a, const QString &b) {
                                            return StringExtensions::NaturalSort(a, b) < 0;
                                        }),
                       item);
    // The rows are rebuilt once, when the listing ends.
    mListingMadeItems = mListingMadeItems || made;
}

// Finds a row by name, ignoring case, through a hash built once for the phase, so a long listing
// does not walk all children for each entry. Null means that the name has no row yet. The phase's
// parent must not be null.
SourceListItem::Ptr EditorWindow::ListedChild(const StackPhase &phase, const QString &name)
{
    // Made again when another phase begins or something else changed the children.
    if (mListedChildrenTag != phase.tag || mListedChildrenCount != phase.parent->Children.size()) {
        mListedChildren.clear();
        mListedChildren.reserve(qsizetype(phase.parent->Children.size()));
        // The first of two equal names is the one found, as a walk finds it.
        for (const SourceListItem::Ptr &child : phase.parent->Children) {
            // "Intro" and "INTRO" share one key. Insertion and lookup must fold names in the same
            // way.
            const QString key = child->Name.toCaseFolded();
            if (!mListedChildren.contains(key))
                mListedChildren.insert(key, child);
        }
        mListedChildrenTag = phase.tag;
        mListedChildrenCount = phase.parent->Children.size();
    }
    const SourceListItem::Ptr child = mListedChildren.value(name.toCaseFolded());
    // Renamed or moved since: the walk answers.
    if (child && (child->Parent.lock() != phase.parent || child->Name.compare(name, Qt::CaseInsensitive) != 0)) {
        // Marks the lookup stale, so the next call rebuilds it, while this one is answered from
        // the children themselves.
        mListedChildrenTag = -1;
        return phase.parent->ChildWithName(name);
    }
    return child;
}

void EditorWindow::FILE_ReceiveError(qint64, const QString &, const QVariant &userData)
{
    // A failed listing has no end: its phase ends here, keeping every item.
    if (mClosed)
        return;
    const StackPhase phase = PhaseOf(userData);
    // Rows the broken listing had not reached still carry an old tag, and a sweep would take them
    // for deleted folders.
    if (phase.list && phase.parent)
        EndListing(phase, false);
}

// Closes a phase, whether it was completed or failed, and after the cue phase starts the preset
// phase. Rows are rebuilt before the selection is looked for, because SelectRow needs current row
// numbers.
void EditorWindow::EndListing(const StackPhase &phase, bool sweep)
{
    // Also lets go of the shared pointers, so the lookup does not keep removed rows alive.
    mListedChildren.clear();
    mListedChildrenTag = -1;
    bool removed = false;
    if (sweep) {
        // The loop runs over a copy, so RemoveItem can change the parent's children without
        // upsetting the iteration.
        const std::vector<SourceListItem::Ptr> children = phase.parent->Children;
        for (const SourceListItem::Ptr &child : children) {
            // In a round with tag 6, a folder seen again carries 6, while one deleted since the
            // last round still carries 5 and goes.
            if (child->Tag.toLongLong() == phase.tag)
                continue;
            phase.list->removeOne(child->Name);
            mSourceList->RemoveItem(child);
            removed = true;
        }
    }
    if (phase.cues) {
        mCuesListing = false;
        mZoneList.clear();
        mPresetsListing = true;
        // Requested from here, the two listings never overlap within a round, and a failed cue
        // listing still leads on to the presets.
        if (!GetDirectoryListingFromPath(kPresets, this, mPresetsTag))
            mPresetsListing = false;
    } else {
        mPresetsListing = false;
    }
    // A round that finds the same folders as before leaves the rows alone.
    if (removed || mListingMadeItems)
        mSourceList->Rebuild();
    mListingMadeItems = false;
    // A reference, so clearing it clears the request itself. A name not found among the cues is
    // kept for the preset phase.
    QString &wanted = mPages.selectStackAfterRefresh;
    if (!wanted.isEmpty()) {
        for (const SourceListItem::Ptr &child : std::vector<SourceListItem::Ptr>(phase.parent->Children)) {
            if (child->Name.compare(wanted, Qt::CaseInsensitive) == 0) {
                mSourceList->SelectRow(mSourceList->RowNumberOfItem(child));
                wanted.clear();
            }
        }
    }
    // After the presets there is no further place to look, so an unmatched name is dropped rather
    // than left to select something in a later round.
    if (!phase.cues) {
        wanted.clear();
        emit CueStacksListed();
    }
}

// A new folder leads to a full refresh, whereas a move within one root only renames the row it
// concerns.
void EditorWindow::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &)
{
    if (mClosed)
        return;
    if (kind == MVWebDAVListener::FolderCreated) {
        RefreshCueStacks();
        return;
    }
    if (kind != MVWebDAVListener::Moved)
        return;
    // A move arrives as "cues/A/,cues/B/". Without a comma the destination is empty, fails the
    // prefix test below, and nothing is renamed.
    const QStringList ends = path.split(QLatin1Char(','));
    const QString source = ends.value(0);
    const QString destination = ends.value(1);
    for (const auto &[prefix, parent] : { std::pair { kCues, mCuesItem }, std::pair { kPresets, mPresetsItem } }) {
        if (!parent || !source.startsWith(prefix, Qt::CaseInsensitive)
            || !destination.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (const SourceListItem::Ptr child = parent->ChildWithName(FolderName(source, prefix))) {
            // A rename leaves the number of children as it was, so the size test in ListedChild
            // would not notice it.
            mListedChildrenTag = -1;
            child->Name = FolderName(destination, prefix);
            // Taken out and appended again, the same item moves to the sorted place of its new
            // name.
            mSourceList->RemoveItem(child);
            mSourceList->AppendItemSorted(child, parent);
            mSourceList->Rebuild();
        }
        return;
    }
}

void EditorWindow::FILE_ReceiveObjectData(const QVariant &, const QVariant &)
{
}

void EditorWindow::HandleCueStackPathDeleted(const QString &path)
{
    for (const auto &[prefix, parent, list, section] :
         { std::tuple { kCues, mCuesItem, &mStackList, "Cues/" },
           std::tuple { kPresets, mPresetsItem, &mZoneList, "Presets/" } }) {
        if (!path.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString name = FolderName(path, prefix);
        list->removeOne(name);
        if (const SourceListItem::Ptr child = parent ? parent->ChildWithName(name) : nullptr) {
            // A removal followed by an addition would bring the count back to the same value, so
            // the lookup is marked stale explicitly.
            mListedChildrenTag = -1;
            if (child == mSelectedSourceListItem)
                mSelectedSourceListItem = nullptr;
            mSourceList->RemoveItem(child);
            mSourceList->Rebuild();
        }
        // The stack's panel goes with it: kept, it would list the gone folder
        // and a stack made later under the name would get it.
        const QString key = QLatin1String(section) + name;
        // Keys look like "Cues/Intro"; ignoring case, the path "CUES/intro/" finds that panel too.
        for (auto it = mPanelCache.begin(); it != mPanelCache.end(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) != 0)
                continue;
            // Copied out before the erase, which ends the iterator's validity; the break below
            // keeps the loop from using it again.
            const QPointer<MVEditorPanel> panel = it.value();
            mPanelCache.erase(it);
            // A panel on display is replaced by an empty view before it is closed. The QPointer is
            // tested again afterwards in case that already destroyed it.
            if (panel && panel == currentPanel())
                mEditorPanel->ShowPanel(nullptr, QVariant());
            if (panel)
                panel->Close();
            UpdateModified();
            break;
        }
        break;
    }
    // Sent for any path, even when it matched neither root or had no row.
    SendDravish(QStringLiteral("LOAD STACKS"));
}

bool EditorWindow::IsCueStackSelected() const
{
    const SourceListItem::Ptr selected = mSourceList->SelectedItem();
    if (!selected)
        return false;
    // A parent that is gone locks to null. The null test comes first because a null parent would
    // equal a root item that is itself null.
    const SourceListItem::Ptr parent = selected->Parent.lock();
    return parent && (parent == mCuesItem || parent == mPresetsItem);
}
