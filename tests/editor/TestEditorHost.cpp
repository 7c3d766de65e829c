/*
 * Implements the host that panels talk to in tests. File requests and Dravish text go on to the
 * real Morvantis object, while uploads, progress titles and selections are only written to lists
 * the tests read. Configuration, warnings and delegate messages are passed to observers held by
 * weak reference, so one that has been destroyed is skipped.
 */
#include "TestEditorHost.h"

#include "device/controller/Morvantis.h"

TestEditorHost::TestEditorHost(Morvantis *controller, const QString &basePath)
    : ShowTestHost(controller, basePath)
    , mDevice(controller)
    , mShowPath(basePath)
{ }

TestEditorHost::~TestEditorHost() = default;

bool TestEditorHost::RequestCopyFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                                     const QVariant &userData)
{
    // While disconnected is set the call returns false and the device is not asked. The same holds
    // for moves.
    return !disconnected && mDevice->RequestCopyFile(mShowPath, source, destination, listener, userData);
}

bool TestEditorHost::RequestMoveFile(const QString &source, const QString &destination, MVWebDAVListener *listener,
                                     const QVariant &userData, bool doNotReplace)
{
    return !disconnected
        && mDevice->RequestMoveFile(mShowPath, source, destination, listener, userData, doNotReplace);
}

void TestEditorHost::AsyncOpenProgressModal(const QString &title, QWidget *)
{
    progressTitles << title;
}

void TestEditorHost::AsyncUpload(const QString &localPath, const QString &remotePath,
                                 AsyncItem::CallbackDelegate done)
{
    uploads << localPath + QStringLiteral(" -> ") + remotePath;
    // Nothing is transferred. The callback goes onto the queue instead of being called here, so
    // the caller has returned from AsyncUpload before it is run from there. Without a callback
    // nothing is queued.
    if (done)
        AsyncAdd(AsyncItem::Callback(std::move(done), QVariant()), false);
}

bool TestEditorHost::isRealDevice() const
{
    return mDevice->isRealDevice;
}

void TestEditorHost::UpdateShowConfig(const QByteArray &text)
{
    updatedConfigs << text;
    // Starts from an empty configuration, so no key of the old text survives. The old object is
    // destroyed here, and pointers taken earlier from showConfig() end with it.
    mConfig = std::make_unique<ShowConfig>();
    mConfig->AddDataToConfig(text);
    // Walks a copy of the list, because an observer may add or remove itself while it is being
    // told.
    for (const WeakRef<ConfigChangedObserver> &observer : QList(mConfigObservers))
        if (observer)
            observer->ConfigChanged(mConfig.get());
    WarningsChangedObserversNotify();
}

void TestEditorHost::ConfigChangedObserverAdd(ConfigChangedObserver *observer)
{
    // An observer that arrives late gets the current configuration at once. Before the first
    // UpdateShowConfig there is none, and it is only added to the list.
    if (mConfig)
        observer->ConfigChanged(mConfig.get());
    mConfigObservers.append(observer);
}

void TestEditorHost::ConfigChangedObserverRemove(ConfigChangedObserver *observer)
{
    // Removes every entry for this observer, so one call also undoes a double registration.
    mConfigObservers.removeIf([observer](const auto &held) { return held.refersTo(observer); });
}

void TestEditorHost::WarningsChangedObserverAdd(WarningsChangedObserver *observer)
{
    // Unlike the configuration, the flags always have a value, so a new observer is told even when
    // they are 0.
    observer->WarningsChanged(warningFlags);
    mWarningsObservers.append(observer);
}

void TestEditorHost::WarningsChangedObserverRemove(WarningsChangedObserver *observer)
{
    mWarningsObservers.removeIf([observer](const auto &held) { return held.refersTo(observer); });
}

void TestEditorHost::WarningsChangedObserversNotify()
{
    for (const WeakRef<WarningsChangedObserver> &observer : QList(mWarningsObservers))
        if (observer)
            observer->WarningsChanged(warningFlags);
}

void TestEditorHost::DelegateAdd(SuperDelegate *delegate)
{
    mDelegates.append(delegate);
}

void TestEditorHost::DelegateRemove(SuperDelegate *delegate)
{
    mDelegates.removeIf([delegate](const auto &held) { return held.refersTo(delegate); });
}

void TestEditorHost::DelegatesNotify(const QVariant &sender, const QString &name, const QVariant &value)
{
    for (const WeakRef<SuperDelegate> &delegate : QList(mDelegates))
        if (delegate)
            delegate->Notify(sender, name, value);
}

void TestEditorHost::SelectItemByName(const QString &name, const QString &parentName)
{
    selectedItems << parentName + QLatin1Char('/') + name;
}

void TestEditorHost::NavigateTo(const QString &path)
{
    // For "/DMX/Fixture Patch" the parts are "", "DMX" and "Fixture Patch", since the leading
    // slash leaves an empty first part. That sets section 0, item 2.
    const QStringList fields = path.split(QLatin1Char('/'));
    if (fields.size() >= 3 && fields[1].compare(QStringLiteral("DMX"), Qt::CaseInsensitive) == 0) {
        const QString page = fields[2];
        mPages.lastDMXSection = 0;
        if (page.compare(QStringLiteral("Resources"), Qt::CaseInsensitive) == 0)
            mPages.lastDMXItem = 0;
        else if (page.compare(QStringLiteral("Universe Patch"), Qt::CaseInsensitive) == 0)
            mPages.lastDMXItem = 1;
        else if (page.compare(QStringLiteral("Fixture Patch"), Qt::CaseInsensitive) == 0)
            mPages.lastDMXItem = 2;
        else {
            // Any other third part lands here, on the first item of section 1. Paths with fewer
            // than three parts, or outside DMX, leave the page memory as it was.
            mPages.lastDMXSection = 1;
            mPages.lastDMXItem = 0;
        }
    }
    navigations << path;
}

bool TestEditorHost::SendDravish(const QString &text)
{
    return mDevice->SendDravish(text, nullptr, QVariant(), -1);
}
