// A timers list over the show "Gala", live at the device double and offline,
// with the owner's part played by TimerOwner: the list's events, the lazy
// loading chain and its answers. ListingHost records the user data of every
// listing, so a test can hand the list entries of a running listing itself.
#pragma once

#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "async/ShowFixture.h"
#include "TestSupport.h"
#include "editor/lists/MVResourceListBox.h"
#include "show/records/TimerResource.h"

#include <QSignalSpy>

class ListingHost : public TestEditorHost
{
public:
    using TestEditorHost::TestEditorHost;
    bool GetDirectoryListingFromPath(const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData) override
    {
        listings << path;
        lastListing = userData;
        return TestEditorHost::GetDirectoryListingFromPath(path, listener, userData);
    }
    QStringList listings;
    QVariant lastListing;
};

// The owner panel of a timers list: accepts ".timer" files and answers each load.
class TimerOwner : public QObject, public MVWebDAVListener
{
public:
    explicit TimerOwner(MVResourceListBox *list)
        : list(list)
    {
        list->setColumnCount(2);
        list->path = QStringLiteral("timers/");
        list->className = QStringLiteral("TimerResource");
        list->resourceName = QStringLiteral("Timer");
        auto &h = list->resourceHandlers;
        h.ValidateFilePath = [](const QString &path) { return path.endsWith(".timer", Qt::CaseInsensitive); };
        h.MakeNewResource = [](qint64 id, qint64) { return std::make_shared<TimerResource>(id); };
        h.GetCellText = [](const ResourcePtr &res, int column) {
            auto *timer = dynamic_cast<TimerResource *>(res.get());
            return column == 0 ? QString::number(res->resID) : timer->name.text();
        };
        h.IsResourceUnsaved = [this](const ResourcePtr &res) { return unsaved.contains(res); };
        QObject::connect(list, &MVResourceListBox::DirectoryUpdated, this, [this] {
            ++directoryUpdates;
            if (beforeChain)
                beforeChain();
            if (!holdChain)
                this->list->RequestNextDirtyRow(this);
        });
    }
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { }
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) override { }
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &) override
    {
        failed << path;
        const int row = list->RowWithResource(loadingRes());
        if (row >= 0)
            list->RowLoadFailed(list->rowData(row)->res, code);
        list->RequestNextDirtyRow(this);
    }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &) override
    {
        const auto record = object.value<MVWebDAVRecordPtr>();
        for (int row = 0; row < list->RowCount(); ++row) {
            const ResourcePtr res = list->rowData(row)->res;
            if (res.get() == record.get()) {
                loaded << res->resID;
                list->RowLoaded(res);
            }
        }
        list->RequestNextDirtyRow(this);
    }
    // The record the chain asked for last: the first dirty row.
    ResourcePtr loadingRes() const
    {
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->rowData(row)->dirty && list->rowData(row)->res)
                return list->rowData(row)->res;
        return nullptr;
    }

    MVResourceListBox *list;
    QList<ResourcePtr> unsaved;
    QList<qint64> loaded;
    QStringList failed;
    int directoryUpdates = 0;
    // The rows stay unloaded after a listing.
    bool holdChain = false;
    std::function<void()> beforeChain;
};

class ResourceListTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(show.start(GetParam(), options()));
        list = new MVResourceListBox(&form);
        list->resize(400, 300);
        owner = std::make_unique<TimerOwner>(list);
        list->setMorvantis(&show.controller);
        list->setEditorWindow(show.host.get());
        loading = std::make_unique<QSignalSpy>(list, &MVResourceListBox::Loading);
        form.resize(400, 300);
        form.show();
    }
    void TearDown() override { EXPECT_TRUE(show.host->waitForIdle()); }
    virtual DeviceDoubleOptions options() const { return {}; }

    bool writeTimer(qint64 id, const QString &name, const QString &file = {})
    {
        TimerResource timer(id);
        timer.name = name;
        return show.write(file.isEmpty() ? QStringLiteral("timers/%1.timer").arg(id) : file, timer.StringValue());
    }
    // Refreshes and waits until the listing and its loading chain are done.
    bool refresh(qint64 select = -1)
    {
        const int updates = owner->directoryUpdates;
        list->RefreshListing(select);
        return TestSupport::waitFor([&] { return owner->directoryUpdates > updates && chainDone(); });
    }
    // Every row is loaded, failed or held back by its owner.
    bool chainDone() const
    {
        if (owner->holdChain)
            return !loading->isEmpty() && !loading->last().value(0).toBool();
        for (int row = 0; row < list->RowCount(); ++row) {
            const MVResourceListRowDataRef data = list->rowData(row);
            if (data->dirty && data->res && !owner->unsaved.contains(data->res))
                return false;
        }
        return true;
    }
    // "number:cell 1" of every row, top to bottom.
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list->RowCount(); ++row)
            texts << list->CellText(row, 0) + ':' + list->CellText(row, 1);
        return texts;
    }

    QWidget form;
    ShowFixtureOf<ListingHost> show;
    RecordingHooks hooks;
    MVResourceListBox *list = nullptr;
    std::unique_ptr<TimerOwner> owner;
    std::unique_ptr<QSignalSpy> loading;
};
