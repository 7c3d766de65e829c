// The show's configuration: storing it, the three listener lists, and the
// warning flags with the sidebar's badges.
#include "editor/window/EditorWindow.h"

#include "common/SystemHooks.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "device/controller/Morvantis.h"
#include "show/config/MVShowConfig.h"
#include "show/config/ShowConfig.h"

namespace {

// Takes out at most one entry per call, and the Add methods do not look for an earlier one: a
// listener added twice is called twice a round and needs two removals. An unknown listener leaves
// the list as it is.
template<typename T> void RemoveFirst(QList<WeakRef<T>> &list, const T *listener)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).refersTo(listener)) {
            list.removeAt(i);
            return;
        }
    }
}

} // namespace

ShowConfig *EditorWindow::showConfig() const
{
    // Null without a configuration object and also while that object holds no tree, so callers
    // test the result before using it.
    return mConfig ? mConfig->config.get() : nullptr;
}

// Configuration observers go first: the warning flags are worked out afterwards and so count
// whatever those observers changed in the tree.
void EditorWindow::ConfigLoadedHandler()
{
    ConfigChangedObserversNotify();
    WarningsChangedObserversNotify();
}

// Takes the text into the window's own configuration and tells both lists; nothing is sent to the
// device here, which is StoreConfig's part.
void EditorWindow::UpdateShowConfig(const QByteArray &text)
{
    if (!mConfig)
        return;
    mConfig->UpdateConfigData(text);
    ConfigChangedObserversNotify();
    WarningsChangedObserversNotify();
}

void EditorWindow::StoreConfig()
{
    ShowConfig *tree = showConfig();
    if (!tree)
        return;
    const QString show = StringExtensions::PathLeaf(mShowPath);
    if (tree->isIncomplete()) {
        // Writing a tree the parser gave up on would drop what it did not read.
        SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution,
                                         QStringLiteral("The configuration of “%1” was not stored.").arg(show),
                                         QStringLiteral("Its “show.cfg” could not be read completely, so storing "
                                                        "it would lose what was not read."),
                                         {}, -1 },
                                       this, {});
        return;
    }
    // The text is taken once, so the file stored and the configuration the window reads back at
    // the end are the same, whatever happens to the tree while the store waits in the queue.
    const QByteArray text = tree->StringValue(0);
    // Shared by the two queued items, which may run after this method has returned: the store's
    // answer sets it, the item behind it reads it.
    auto failed = std::make_shared<bool>(false);
    AsyncAdd(AsyncItem::StoreFile(QStringLiteral("show.cfg"), text, QVariant(),
                                  [this, failed, show](const QString &, qint64 status, const QVariant &) {
                                      // Zero means stored. With any other status, say 5, the
                                      // message shows that code and the flag keeps LOAD CONFIG
                                      // from being sent.
                                      if (status == 0)
                                          return;
                                      *failed = true;
                                      SystemHooks::ShowWindowMessage(
                                          { SystemHooks::MessageIcon::Caution,
                                            QStringLiteral("The configuration of “%1” could not be stored.").arg(show),
                                            QStringLiteral("The device answered with code %1 and keeps its "
                                                           "earlier configuration.")
                                                .arg(status),
                                            {}, -1 },
                                          this, {});
                                  }),
             false);
    // The device reloads only a file that was stored.
    AsyncAdd(AsyncItem::Callback(WhileAlive(this,
                                            [failed](EditorWindow *window, const QVariant &) {
                                                if (!*failed)
                                                    window->SendDravish(QStringLiteral("LOAD CONFIG"));
                                            }),
                                 QVariant()),
             false);
    UpdateShowConfig(text);
}

// ---- Listeners: each Add tells the newcomer at once; a notification reads
// the list's length again before every call, so a listener may change it.

void EditorWindow::ConfigChangedObserverAdd(ConfigChangedObserver *observer)
{
    if (!observer)
        return;
    // Without a tree the observer is still added and gets its first call from a later
    // notification.
    if (showConfig())
        observer->ConfigChanged(showConfig());
    mConfigChangedObservers.append(observer);
}

void EditorWindow::ConfigChangedObserverRemove(ConfigChangedObserver *observer)
{
    RemoveFirst(mConfigChangedObservers, observer);
}

void EditorWindow::ConfigChangedObserversNotify()
{
    ShowConfig *tree = showConfig();
    if (!tree)
        return;
    // Each entry is copied out of the list before the call, so a listener that removes itself does
    // not take away the reference in use. Entries that test false are passed over, not removed.
    for (qsizetype i = 0; i < mConfigChangedObservers.size(); ++i)
        if (const WeakRef<ConfigChangedObserver> observer = mConfigChangedObservers.at(i))
            observer->ConfigChanged(tree);
}

void EditorWindow::WarningsChangedObserverAdd(WarningsChangedObserver *observer)
{
    if (!observer)
        return;
    // Always a first call, unlike for configuration observers: without a tree the flags are simply
    // 0.
    observer->WarningsChanged(GetWarningFlags());
    mWarningsChangedObservers.append(observer);
}

void EditorWindow::WarningsChangedObserverRemove(WarningsChangedObserver *observer)
{
    RemoveFirst(mWarningsChangedObservers, observer);
}

void EditorWindow::WarningsChangedObserversNotify()
{
    // Worked out once, so the whole round gets the same value.
    const quint32 flags = GetWarningFlags();
    for (qsizetype i = 0; i < mWarningsChangedObservers.size(); ++i)
        if (const WeakRef<WarningsChangedObserver> observer = mWarningsChangedObservers.at(i))
            observer->WarningsChanged(flags);
}

// Unlike the other two lists, this one makes no first call: a delegate hears only the
// notifications that follow.
void EditorWindow::DelegateAdd(SuperDelegate *delegate)
{
    if (delegate)
        mDelegates.append(delegate);
}

void EditorWindow::DelegateRemove(SuperDelegate *delegate)
{
    RemoveFirst(mDelegates, delegate);
}

void EditorWindow::DelegatesNotify(const QVariant &sender, const QString &name, const QVariant &value)
{
    for (qsizetype i = 0; i < mDelegates.size(); ++i)
        if (const WeakRef<SuperDelegate> delegate = mDelegates.at(i))
            delegate->Notify(sender, name, value);
}

// ---- Warnings

qint64 EditorWindow::GetTotalChannelsUsed(LibConfig::Config &tree)
{
    qint64 sum = 0;
    // A missing count reads as -1, so the loop does not run and the total is 0.
    const qint64 universes = tree.GetIntValue(QStringLiteral("dmx,universeCount"), -1);
    for (qint64 i = 0; i < universes; ++i) {
        const qint64 channels = tree.GetIntValue(QStringLiteral("dmx,universes,%1,channels").arg(i), -1);
        // Only a missing or negative count becomes 512; a written 0 stays 0. Universes with 100,
        // no count and 0 give 100 + 512 + 0 = 612.
        sum += channels < 0 ? 512 : channels;
    }
    return sum;
}

quint32 EditorWindow::GetWarningFlags() const
{
    ShowConfig *tree = showConfig();
    if (!tree)
        return 0;
    quint32 flags = 0;
    const qint64 model = tree->GetIntValue(QStringLiteral("preferredModel"), 0);
    // A total of 612 warns at a channelCount of 512 but not at 612. A missing channelCount reads
    // as -1 and warns even without universes, since the total is never below 0.
    if (tree->GetIntValue(QStringLiteral("dmx,channelCount"), -1) < GetTotalChannelsUsed(*tree))
        flags |= kChannelWarning;
    // The mask clears the second and fourth hex digits of the device's model: 0x1234 becomes
    // 0x1030. The preferred model is compared unmasked, so it has to be held in that reduced form
    // to match.
    if (mMorvantis->isRealDevice && model != (mMorvantis->model & 0xF0F0))
        flags |= kModelWarning;
    if (tree->PortWarnings(-1, QList<quint8>(mModuleMap.begin(), mModuleMap.end())) != 0)
        flags |= kPortWarning;
    return flags;
}

// Expects the complete set of flags, not just the changed ones: a clear bit takes its badge away.
// Flags of 16 mark the hardware item and clear the DMX item.
void EditorWindow::WarningsChanged(quint32 flags)
{
    const QPixmap badge = Pictures::Get(QStringLiteral("Bullet_Warning"), this);
    const struct
    {
        SourceListItem::Ptr item;
        bool warned;
    } marks[] = { { mDMXItem, (flags & kChannelWarning) != 0 },
                  { mHardwareItem, (flags & (kModelWarning | kPortWarning)) != 0 } };
    for (const auto &mark : marks) {
        // The sidebar's items do not exist before Opening, while warnings can already arrive.
        if (!mark.item)
            continue;
        const bool changed = mark.warned ? mark.item->BadgeAdd(badge, true) : mark.item->BadgeRemove(badge);
        // Repainting and fitting the sidebar are kept for a badge that really came or went, as the
        // same flags may be reported again and again.
        if (changed) {
            mSourceList->viewport()->update();
            FitSidebar();
        }
    }
}
