/*
 * Lists the patched fixtures of a show by channel, fixture or type, lets the user edit them in
 * place and stores the result on the device. Opening loads a working patch, and once reading ends
 * a snapshot of it is kept for comparing and reverting. Edits go to the working patch;
 * CheckTouched then compares its text with the snapshot or the newest queued store, and BuildList
 * makes the rows anew. DoApply queues the text for storing, and DoRevert makes a new working patch
 * from the snapshot. A build interlock keeps cell actions and further rebuilds out while rows are
 * replaced.
 */
#include "editors/patch/DMXFixtureEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/TabBarKeys.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "common/colors/ColorExtensions.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "editors/fixtures/FixtureErrorWindow.h"
#include "editors/fixtures/FixtureLibraryHooks.h"
#include "show/async/AsyncItem.h"
#include "show/config/MVPatchConfig.h"
#include "show/config/MVShowConfig.h"
#include "show/config/ShowConfig.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureErrorList.h"
#include "show/gdtf/FixtureLibrary.h"
#include "show/resources/FixtureResource.h"
#include "show/resources/FixtureResourceManager.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace PatchList;

namespace {

constexpr int kProfilesPollMs = 50;
constexpr int kEditCellLaterMs = 1;
constexpr int kSelectLaterMs = 2;
constexpr qint64 kLowestNumber = 1;
constexpr qint64 kHighestNumber = 16383;

// The leading number of a text, truncated; none when it does not start with one.
std::optional<qint64> LeadingNumber(const QString &text)
{
    // A text that is a number as a whole is read first, so 12.9 gives 12 and 1e3 gives 1000.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value))
        return qint64(std::trunc(value));
    // Otherwise the digits at the front count, with a minus sign taken only in first place: 12abc
    // gives 12, while an empty text or a lone minus sign gives none.
    qsizetype end = 0;
    const QString trimmed = text.trimmed();
    while (end < trimmed.size() && (trimmed.at(end).isDigit() || (end == 0 && trimmed.at(end) == QLatin1Char('-'))))
        ++end;
    const qint64 number = trimmed.left(end).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The parent owns the timer. It fires once for each start, so ProfilesDidLoad has to start its
// timer again to go on polling.
QTimer *OneShot(QObject *parent, int ms)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}

} // namespace

// Builds the controls and their connections; the patch itself is not read until Opening. The tabs
// are added and the first one is chosen before currentChanged is connected, so setting them up
// does not run BuildList.
DMXFixtureEditorPanel::DMXFixtureEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Fixture Patch"), this))
    , mFixtureErrorButton(new SuperPushButton(QStringLiteral("Fixture Errors"), this))
    , mLabel1(new QLabel(QStringLiteral("View by:"), this))
    , mViewControl(new QTabBar(this))
    , mHeadingStrip(new QWidget(this))
    , mLabelFixture(new HeadingLabel(mHeadingStrip))
    , mLabelChannel(new HeadingLabel(mHeadingStrip))
    , mLabelName(new HeadingLabel(mHeadingStrip))
    , mLabelDescription(new HeadingLabel(mHeadingStrip))
    , mFixtureList(new SuperListBox(this))
    , mLoadingPlacard(new RoundedPlacard(mFixtureList))
    , mLoadingLabel(new QLabel(QStringLiteral("Loading"), mLoadingPlacard))
    , mLoadingSpinner(new StatusWheel(mLoadingPlacard))
    , mReadFailureLabel(new QLabel(this))
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), this,
                                        QStringLiteral("Add Fixtures")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"), QStringLiteral("DeleteButton"), this,
                                           QStringLiteral("Delete Fixtures")))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"), QStringLiteral("SettingsButton"),
                                             this, QStringLiteral("Patch Settings")))
    , mListCaption(new ListControlFillerBar(this))
    , mPainter(this)
    , mProfilesDidLoadTimer(OneShot(this, kProfilesPollMs))
    , mEditCellLaterTimer(OneShot(this, kEditCellLaterMs))
    , mSelectLaterTimer(OneShot(this, kSelectLaterMs))
{
    setObjectName(QStringLiteral("DMXFixtureEditorPanel"));
    resize(408, 402);

    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("dmx-fixtures"));
    mTitleHelpRegion->setHelpIcon(true);
    mTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    mFixtureErrorButton->setObjectName(QStringLiteral("FixtureErrorButton"));
    mFixtureErrorButton->setIcon(QIcon(Pictures::Get(QStringLiteral("Bullet_Warning"), this)));
    mFixtureErrorButton->hide();
    mLabel1->setObjectName(QStringLiteral("Label1"));
    mViewControl->setObjectName(QStringLiteral("ViewControl"));
    mViewControl->setDrawBase(false);
    mViewControl->setExpanding(false);
    for (const char *segment : { "Channel", "Fixture", "Type" })
        mViewControl->addTab(QString::fromLatin1(segment));
    TabBarKeys::Install(mViewControl, this);
    mViewControl->setCurrentIndex(0);
    mLabel1->setBuddy(mViewControl);

    const struct
    {
        HeadingLabel *label;
        const char *name;
        const char *caption;
        qint64 alignment;
        int width;
    } headings[] = {
        { mLabelFixture, "Label_Fixture", "Fixture\\nNumber", 0, 42 },
        { mLabelChannel, "Label_Channel", "Start\\nChannel", 0, 60 },
        { mLabelName, "Label_Name", "Name", 1, 34 },
        { mLabelDescription, "Label_Description", "Fixture Profile", 1, 80 },
    };
    for (const auto &heading : headings) {
        heading.label->setObjectName(QString::fromLatin1(heading.name));
        heading.label->setLabel(QString::fromLatin1(heading.caption));
        heading.label->alignment = heading.alignment;
        const QFontMetrics metrics(HeadingLabel::Font(font()));
        // The captions hold a backslash and an n as two characters, not a line break, so they are
        // split at that pair. The widest line plus 4 replaces the given width where that is too
        // small: if "Channel" measures 70, its heading becomes 74 wide instead of 60.
        int width = heading.width;
        for (const QString &line : QString::fromLatin1(heading.caption).split(QStringLiteral("\\n")))
            width = std::max(width, metrics.horizontalAdvance(line) + 4);
        heading.label->setGeometry(0, 0, width, 27);
    }
    mHeadingStrip->setFixedHeight(27);

    mFixtureList->setObjectName(QStringLiteral("FixtureList"));
    mFixtureList->setAccessibleName(QStringLiteral("Patched fixtures"));
    mFixtureList->setColumnCount(4);
    mFixtureList->setHeaderHidden(true);
    mFixtureList->setMultipleSelection(true);
    mFixtureList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mFixtureList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mFixtureList->setSortedColumn(0);
    mFixtureList->setSortOrder(Qt::AscendingOrder);
    mPainter.Attach(mFixtureList);

    mLoadingPlacard->setObjectName(QStringLiteral("LoadingPlacard"));
    mLoadingPlacard->setFixedSize(172, 88);
    mLoadingLabel->setGeometry(0, 9, 172, 20);
    mLoadingLabel->setAlignment(Qt::AlignCenter);
    QFont bold = mLoadingLabel->font();
    bold.setBold(true);
    mLoadingLabel->setFont(bold);
    mLoadingSpinner->setGeometry(70, 37, 32, 32);
    mLoadingPlacard->hide();

    mReadFailureLabel->setObjectName(QStringLiteral("ReadFailureLabel"));
    mReadFailureLabel->setWordWrap(true);
    mReadFailureLabel->hide();
    mSettingsButton->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 0);
    layout->setSpacing(6);
    layout->addLayout(ListPanelFrame::TitleRow(mTitleHelpRegion, mTitleLabel, { mFixtureErrorButton }));
    auto *viewRow = new QHBoxLayout;
    viewRow->setContentsMargins(24, 0, 0, 0);
    viewRow->addWidget(mLabel1);
    viewRow->addWidget(mViewControl);
    viewRow->addStretch(1);
    layout->addLayout(viewRow);
    layout->addWidget(mReadFailureLabel);
    layout->addWidget(mHeadingStrip);
    layout->addWidget(mFixtureList, 1);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    bar->addWidget(mNewButton);
    bar->addWidget(mDeleteButton);
    bar->addWidget(mSettingsButton);
    bar->addWidget(mListCaption, 1);
    layout->addLayout(bar);

    SuperListBox::Handlers &handlers = mFixtureList->handlers;
    handlers.MouseDown = [this](int x, int y) { return FixtureList_MouseDown(x, y); };
    handlers.CellClick = [this](int row, int column, int, int) { return FixtureList_CellClick(row, column); };
    handlers.KeyDown = [this](const QString &key) { return FixtureList_KeyDown(key); };
    handlers.CellKeyDown = [this](int, int, const QString &key) { return ListboxCellKeyDownHandler(key); };
    connect(mFixtureList, &SuperListBox::DoublePressed, this, &DMXFixtureEditorPanel::FixtureList_DoublePressed);
    connect(mFixtureList, &SuperListBox::CellAction, this, &DMXFixtureEditorPanel::FixtureList_CellAction);
    // The index is -1 when the click misses the tabs, and a click on the current tab changes
    // nothing. Rebuilding is left to currentChanged, so a tab chosen by a click and one chosen in
    // code take the same path.
    connect(mViewControl, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index != mViewControl->currentIndex())
            mViewControl->setCurrentIndex(index);
    });
    connect(mViewControl, &QTabBar::currentChanged, this, [this] { BuildList(); });
    // The values -1, -1 and 0 leave the fixture number, the start channel and the profile open;
    // FixtureList_DoublePressed passes one of them filled in.
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] { DoAddFixture(-1, -1, 0); });
    connect(mDeleteButton, &SuperSpriteButton::Action, this, &DMXFixtureEditorPanel::DoDeleteSelectedFixtures);
    connect(mFixtureErrorButton, &QPushButton::clicked, this, &DMXFixtureEditorPanel::FixtureErrorButton_Pressed);
    connect(mProfilesDidLoadTimer, &QTimer::timeout, this, &DMXFixtureEditorPanel::ProfilesDidLoad);
    connect(mEditCellLaterTimer, &QTimer::timeout, this, &DMXFixtureEditorPanel::ListboxEditCellLater);
    connect(mSelectLaterTimer, &QTimer::timeout, this, &DMXFixtureEditorPanel::ListboxSelectFixtureIndexLater);
    UpdateControls();
}

// The subscription names this object, so it has to be withdrawn before the object is gone, and
// only if it was made. A running loader is asked to stop but not waited for.
DMXFixtureEditorPanel::~DMXFixtureEditorPanel()
{
    if (FixtureResourceManager *manager = mFixtureManager(); manager && mSubscribed)
        manager->Unsubscribe(ResourceManager::ResourceListDelegate::Of(this, &DMXFixtureEditorPanel::FixtureListDelegate));
    if (EditorHost *window = editorWindow()) {
        if (QThread *loader = window->fixtureLoader(); loader && loader->isRunning())
            loader->requestInterruption();
    }
}

HeadingLabel *DMXFixtureEditorPanel::HeadingFor(int column) const
{
    switch (column) {
    case 0: return mLabelFixture;
    case 1: return mLabelChannel;
    case 2: return mLabelName;
    case 3: return mLabelDescription;
    default: return nullptr;
    }
}

FixtureResourceManager *DMXFixtureEditorPanel::mFixtureManager() const
{
    EditorHost *window = editorWindow();
    return window ? window->fixtures() : nullptr;
}

// Without a window or a show config, a default layout stands in, so callers need no check of their
// own.
UniverseLayout DMXFixtureEditorPanel::universeLayout() const
{
    EditorHost *window = editorWindow();
    ShowConfig *config = window ? window->showConfig() : nullptr;
    return config ? UniverseLayout(MVShowConfig::UniverseChannels(*config)) : UniverseLayout();
}

QStringList DMXFixtureEditorPanel::universeNames() const
{
    EditorHost *window = editorWindow();
    ShowConfig *config = window ? window->showConfig() : nullptr;
    return config ? MVShowConfig::UniverseNames(*config) : QStringList();
}

std::optional<PatchedFixture> DMXFixtureEditorPanel::fixtureAt(qint64 index) const
{
    return mPatch ? mPatch->PatchedFixtureAt(index) : std::nullopt;
}

// None means that there is no such profile. A profile without JSON gives an empty object instead,
// so callers can tell the two cases apart.
std::optional<QJsonObject> DMXFixtureEditorPanel::profileJSON(quint32 uuid) const
{
    FixtureResourceManager *manager = mFixtureManager();
    const std::shared_ptr<FixtureResource> profile = manager ? manager->FixtureWithUUID(uuid) : nullptr;
    if (!profile)
        return std::nullopt;
    return profile->json.value_or(QJsonObject());
}

bool DMXFixtureEditorPanel::outdated(quint32 uuid) const
{
    FixtureResourceManager *manager = mFixtureManager();
    const std::shared_ptr<FixtureResource> profile = manager ? manager->FixtureWithUUID(uuid) : nullptr;
    return profile && const_cast<DMXFixtureEditorPanel *>(this)->IsFixtureOutdated(*profile);
}

// Entries that give no fixture are left out, so a position in the result need not be the fixture's
// patch index. Without a patch the result is empty.
std::vector<PatchedFixture> DMXFixtureEditorPanel::Fixtures() const
{
    std::vector<PatchedFixture> fixtures;
    if (!mPatch)
        return fixtures;
    const qint64 count = mPatch->PatchedFixtureCount();
    fixtures.reserve(size_t(std::max<qint64>(count, 0)));
    for (qint64 i = 0; i < count; ++i) {
        if (const std::optional<PatchedFixture> fixture = mPatch->PatchedFixtureAt(i))
            fixtures.push_back(*fixture);
    }
    return fixtures;
}

// The copy is made through the config's text, so later edits of the patch cannot reach it. It has
// no device and no path and serves only as a snapshot; a null patch gives an empty one.
std::unique_ptr<MVPatchConfig> DMXFixtureEditorPanel::CopyOf(MVPatchConfig *patch) const
{
    auto copy = std::make_unique<MVPatchConfig>(nullptr, QString());
    if (patch)
        copy->config->AddDataToConfig(patch->config->StringValue(0));
    return copy;
}

// Makes a patch owned by this panel but leaves it to the caller to put it in mPatch. The signals
// act only while the patch is mPatch, so late news from one that DoRevert has replaced is dropped.
MVPatchConfig *DMXFixtureEditorPanel::NewWorkingPatch()
{
    EditorHost *window = editorWindow();
    Morvantis *device = window ? window->morvantis() : morvantis();
    // The device outlives the page's patch, so the patch holds it without owning it.
    auto *patch = new MVPatchConfig(std::shared_ptr<Morvantis>(std::shared_ptr<Morvantis>(), device),
                                    window ? window->showPath() : QString());
    patch->setParent(this);
    connect(patch, &MVPatchConfig::ConfigLoaded, this, [this, patch] {
        if (patch == mPatch)
            PatchLoaded();
    });
    // Once reading counts as ended, a further error is ignored, so a patch already loaded does not
    // turn read-only.
    connect(patch, &MVPatchConfig::ConfigError, this, [this, patch](MVPatchConfig *, qint64 code) {
        if (patch == mPatch && !mPatchLoaded)
            PatchReadFailed(code);
    });
    return patch;
}

QWidget *DMXFixtureEditorPanel::dialogParent()
{
    return window();
}

void DMXFixtureEditorPanel::TellUser(const QString &text, const QString &explanation)
{
    EditorHost *host = editorWindow();
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution, text, explanation, {}, -1 },
                                   host ? EditorHostObject(host) : static_cast<QObject *>(window()), {});
}

// A failed read sets mPatchLoaded too, so that flag alone does not allow adding or deleting;
// mReadOnly has to be tested with it.
void DMXFixtureEditorPanel::UpdateControls()
{
    const bool editable = mPatchLoaded && !mReadOnly;
    mNewButton->setEnabled(editable);
    mDeleteButton->setEnabled(editable);
}

// ---- Life cycle

void DMXFixtureEditorPanel::CopyToFields(const QVariant &, bool) { }

// Starts the profile loader unless it is already running, and polls it by timer while the patch is
// loaded separately. Either may end first.
void DMXFixtureEditorPanel::Opening()
{
    EditorHost *window = editorWindow();
    if (QThread *loader = window ? window->fixtureLoader() : nullptr; loader && !loader->isRunning())
        loader->start();
    mProfilesDidLoadTimer->start();
    // mPatch is set before LoadConfig because the signal handlers ignore a patch that is not
    // mPatch; a load that reports at once would otherwise go unnoticed.
    mPatch = NewWorkingPatch();
    mPatch->LoadConfig();
    LayoutColumns();
}

// The flag keeps the delegate from being subscribed twice when the page becomes active again.
// Without a manager the flag stays down, so the next activation tries again.
void DMXFixtureEditorPanel::PanelDidBecomeActive()
{
    if (mSubscribed)
        return;
    if (FixtureResourceManager *manager = mFixtureManager()) {
        mSubscribed = true;
        manager->Subscribe(ResourceManager::ResourceListDelegate::Of(this, &DMXFixtureEditorPanel::FixtureListDelegate));
    }
}

void DMXFixtureEditorPanel::PanelWillBecomeInactive()
{
    // Leaving the page applies pending changes. A patch that was not read whole is exempt, since
    // storing it could drop what was not read.
    if (parentPanel && parentPanel->touched() && !mReadOnly)
        parentPanel->ApplyChanges();
    mProfilesDidLoadTimer->stop();
    mEditCellLaterTimer->stop();
    if (EditorHost *window = editorWindow()) {
        if (QThread *loader = window->fixtureLoader(); loader && loader->isRunning())
            loader->requestInterruption();
    }
}

void DMXFixtureEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    LayoutColumns();
    // The placard is placed by hand and not by a layout, so one that is showing has to be centred
    // again for the new list size.
    if (mLoadingPlacard->isVisible())
        ShowPlacard(true);
}

// Rows are built here only if the profiles are already listed; if not, FixtureListDelegate builds
// them when the listing ends. The snapshot is taken in the same call that allows edits, since
// CheckTouched and DoRevert do nothing without it.
void DMXFixtureEditorPanel::PatchLoaded()
{
    mPatchLoaded = true;
    FixtureResourceManager *manager = mFixtureManager();
    if (!manager || manager->IsValid())
        BuildList();
    mPatchOrig = CopyOf(mPatch);
    UpdateControls();
}

void DMXFixtureEditorPanel::PatchReadFailed(qint64 code)
{
    // What is on the device is unknown: the page shows what it could read and changes nothing.
    mPatchLoaded = true;
    // Loaded means here that reading has ended, not that it succeeded. This second flag is what
    // blocks edits, Apply and Revert.
    mReadOnly = true;
    mReadFailureLabel->setText(code == MVPatchConfig::kParseFailed
                                   ? QStringLiteral("The fixture patch could not be read to its end. It is shown "
                                                    "as far as it could be read and cannot be changed.")
                                   : QStringLiteral("The fixture patch could not be read (code %1). It cannot be "
                                                    "changed until it can be read.")
                                         .arg(code));
    mReadFailureLabel->show();
    FixtureResourceManager *manager = mFixtureManager();
    if (!manager || manager->IsValid())
        BuildList();
    mPatchOrig = CopyOf(mPatch);
    UpdateControls();
}

// A loading code puts up the placard. The next code of another kind builds the list and takes the
// placard down. If no placard was showing and no rows were built yet, the build is put off until
// control is back in the event loop.
void DMXFixtureEditorPanel::FixtureListDelegate(qint64 code, const ResourceManager::ResourceList *)
{
    if (code == ResourceManager::kLoading) {
        ShowPlacard(true);
        return;
    }
    FixtureResourceManager *manager = mFixtureManager();
    if (mLoadingPlacard->isVisible()) {
        BuildList();
        ShowPlacard(false);
    } else if (!mRowsBuilt && manager) {
        // A listing that was running as the page subscribed may be ending: the list
        // counts as complete only once its last notification is out.
        QTimer::singleShot(0, this, [this] {
            // The state is looked up again when the deferred call runs: the rows may have been
            // built meanwhile, or the patch may still be loading, in which case PatchLoaded builds
            // them.
            FixtureResourceManager *listed = mFixtureManager();
            if (!mRowsBuilt && mPatchLoaded && listed && listed->IsValid())
                BuildList();
        });
    }
}

// Showing the placard also sets its colours and position anew, which is why resizeEvent can call
// this for one already visible. In a list of 384 by 300, the placard of 172 by 88 lands at 106,
// 106.
void DMXFixtureEditorPanel::ShowPlacard(bool shown)
{
    if (!shown) {
        mLoadingPlacard->hide();
        return;
    }
    mLoadingPlacard->tint = ColorExtensions::UIColor(29);
    QPalette palette = mLoadingLabel->palette();
    palette.setColor(QPalette::WindowText, ColorExtensions::UIColor(22));
    mLoadingLabel->setPalette(palette);
    const QRect area = mFixtureList->rect();
    mLoadingPlacard->move(int(area.width() / 2.0 - mLoadingPlacard->width() / 2.0),
                          int(area.height() / 2.0 - mLoadingPlacard->height() / 2.0));
    mLoadingPlacard->show();
    mLoadingPlacard->raise();
}

// Looks again every 50 ms while the loader runs and checks for error lines only after it has
// ended, as a running loader may still add some. Without a loader the check is made straight away.
void DMXFixtureEditorPanel::ProfilesDidLoad()
{
    EditorHost *window = editorWindow();
    QThread *loader = window ? window->fixtureLoader() : nullptr;
    if (loader && loader->isRunning()) {
        mProfilesDidLoadTimer->start();
        return;
    }
    if (!FixtureErrorList::Lines().isEmpty())
        mFixtureErrorButton->show();
}

void DMXFixtureEditorPanel::FixtureErrorButton_Pressed()
{
    // open returns at once, and the window deletes itself when it is closed, so no pointer to it
    // is kept.
    auto *errors = new FixtureErrorWindow(dialogParent());
    errors->setAttribute(Qt::WA_DeleteOnClose);
    errors->open();
}

// ---- Apply and Revert

void DMXFixtureEditorPanel::CheckTouched()
{
    // Until the patch has been read there is no snapshot, and so nothing to compare with.
    if (!parentPanel || !mPatch || !mPatchOrig)
        return;
    // Exactly: a case-only edit of a name is an edit. A store on its way is what the file will hold.
    const QByteArray reference
        = mStores && !mStores->texts.empty() ? mStores->texts.back() : mPatchOrig->config->StringValue(0);
    // Whole texts are compared, so an edit that the user takes back by hand clears the mark as
    // soon as the text is the same again.
    parentPanel->setTouched(mPatch->config->StringValue(0) != reference);
}

// Queues the patch text and returns before it is stored; the completion handler brings the
// snapshot up to date later. Nothing is queued for a patch that is still loading, that failed to
// read, or whose text does not read back whole.
void DMXFixtureEditorPanel::DoApply()
{
    if (!mPatch || !mPatchLoaded || mReadOnly)
        return;
    // Only the newest queued text counts as being on its way. With A and then B waiting, applying
    // B again does nothing, but applying A queues it once more, so that the file ends up with A.
    const QByteArray text = mPatch->config->StringValue(0);
    if (mStores && !mStores->texts.empty() && mStores->texts.back() == text)
        return; // on its way already
    EditorHost *window = editorWindow();
    if (!window)
        return;
    // Writing a tree that does not read back whole would drop what it did not read.
    LibConfig::Config check;
    if (!check.AddDataToConfig(text) || check.isIncomplete()) {
        DebugExtensions::Log(QStringLiteral("DoApply: %1 was not stored, it does not read back whole")
                                 .arg(MVPatchConfig::kPatchPath));
        return;
    }
    if (!mStores)
        mStores = std::make_shared<Stores>();
    mStores->texts.push_back(text);
    // The window's queue stores it, as every file of the show, so the stores land in
    // the order they were asked for and one queued as the page closes still ends.
    const std::shared_ptr<Stores> held = mStores;
    // The handler can run after the page is closed. It therefore shares the queue of texts and
    // reaches the panel and the window through guarded pointers, which read as null once their
    // object is gone.
    const QPointer<DMXFixtureEditorPanel> self(this);
    const QPointer<QObject> windowObject = EditorHostObject(window);
    window->AsyncAdd(
        AsyncItem::StoreFile(
            MVPatchConfig::kPatchPath, text, QVariant(),
            [held, self, windowObject](const QString &, qint64 status, const QVariant &) {
                if (held->texts.empty())
                    return;
                // Stores end in the order they were queued, so the front text is the one just
                // answered. It is taken off before the status is looked at; a failed text left
                // there would pair the next answer with the wrong text.
                const QByteArray stored = held->texts.front();
                held->texts.pop_front();
                if (status != 0) {
                    SystemHooks::ShowWindowMessage(
                        { SystemHooks::MessageIcon::Caution, QStringLiteral("“patch.cfg” could not be stored."),
                          QStringLiteral("The device answered with code %1. Your changes are kept; Apply tries again.")
                              .arg(status),
                          {}, -1 },
                        windowObject, {});
                    // The page was marked untouched when the store was queued, so a failure has to
                    // mark it again for Apply to have something to do.
                    if (self && self->parentPanel)
                        self->parentPanel->setTouched(true);
                    return;
                }
                // The device is told to load the stored patch even if the page has been closed by
                // now; only the steps after this need the panel.
                if (EditorHost *host = EditorHostOf(windowObject)) {
                    if (Morvantis *device = host->morvantis())
                        device->SendDravish(QStringLiteral("LOAD PATCH"), nullptr, QVariant(), -1);
                }
                if (!self)
                    return;
                // The snapshot becomes the text that was stored, not the present working patch,
                // which may have been edited since. It has to be replaced first: CheckTouched
                // compares with it, and DoRemoveUnusedProfiles reads from it which profiles are in
                // use.
                self->mPatchOrig = std::make_unique<MVPatchConfig>(nullptr, QString());
                self->mPatchOrig->config->AddDataToConfig(stored);
                self->CheckTouched();
                self->DoRemoveUnusedProfiles();
            }),
        false);
    // The section applies its own file next: untouched, it leaves show.cfg as it is.
    if (parentPanel)
        parentPanel->setTouched(false);
}

// Makes a new working patch from the snapshot's text. mPatch is switched before the old patch is
// released, so late signals of the old one no longer match, and deleteLater lets any code still
// running in it finish.
void DMXFixtureEditorPanel::DoRevert()
{
    if (!mPatchOrig || mReadOnly)
        return;
    MVPatchConfig *previous = mPatch;
    mPatch = NewWorkingPatch();
    mPatch->config->AddDataToConfig(mPatchOrig->config->StringValue(0));
    if (previous)
        previous->deleteLater();
    // With no edit on record, BuildList does not reopen a cell that was being edited before the
    // revert.
    mEditingFixtureIndex = -1;
    if (parentPanel)
        parentPanel->setTouched(false);
    BuildList();
}

// ---- The list

void DMXFixtureEditorPanel::LayoutColumns()
{
    const int width = mFixtureList->width();
    const double available = width - 16 - 60;
    mFixtureColumnWidth = 60;
    // A heading wider than its column would run into the next one, their
    // underlines joined: in a narrow list the channel column keeps its centred
    // heading clear of the fixture heading before it and of the name heading
    // that starts 6 after it, and the name column keeps its heading.
    constexpr int kHeadingGap = 2;
    const int fixtureRight = int(std::trunc(60 / 2.0 - mLabelFixture->width() / 2.0)) + mLabelFixture->width();
    const int channelHeading = mLabelChannel->width();
    // Both limits follow from centring the heading in its column. In a list 384 wide with headings
    // of 42 and 60, the 15 percent share is 46, the fixture heading asks for 46 and the name
    // heading for 52, so the column gets 52. The channel heading then spans 56 to 116, after the
    // fixture heading's end at 51 and before the name heading's start at 118.
    const qint64 clearOfFixture = 2 * (fixtureRight + kHeadingGap - 60) + channelHeading;
    const qint64 clearOfName = channelHeading + 2 * kHeadingGap - 12;
    mChannelColumnWidth = std::max({ qint64(std::trunc(available * 0.15)), clearOfFixture, clearOfName });
    mNameColumnWidth = std::max(qint64(std::trunc(available * 0.3)), qint64(mLabelName->width() + kHeadingGap));
    mDescriptionColumnWidth = qint64(std::trunc(available * 0.55));
    // The strip lies at the list's left edge.
    mLabelFixture->move(int(std::trunc(60 / 2.0 - mLabelFixture->width() / 2.0)), 0);
    mLabelChannel->move(int(std::trunc(60 + mChannelColumnWidth / 2.0 - mLabelChannel->width() / 2.0)), 0);
    mLabelName->move(int(60 + mChannelColumnWidth + 6), 0);
    mLabelDescription->move(int(60 + mChannelColumnWidth + mNameColumnWidth + 6), 0);
    // The last column is given as a star and not by its computed width, so it takes what the
    // others leave, even where the channel or name column was widened for its heading.
    mFixtureList->setColumnWidths(
        QStringLiteral("%1,%2,%3,*").arg(mFixtureColumnWidth).arg(mChannelColumnWidth).arg(mNameColumnWidth));
}

// Each row tells what it stands for by its data: a fixture row holds its patch index, a special
// row a SpecialRow. None means that the row is out of range, has no data or is special.
std::optional<qint64> DMXFixtureEditorPanel::PatchIndexOfRow(int row) const
{
    if (row < 0 || row >= mFixtureList->RowCount())
        return std::nullopt;
    const QVariant tag = mFixtureList->RowData(row);
    if (!tag.isValid() || tag.userType() == qMetaTypeId<SpecialRow>())
        return std::nullopt;
    return tag.toLongLong();
}

std::optional<SpecialRow> DMXFixtureEditorPanel::SpecialRowOf(int row) const
{
    if (row < 0 || row >= mFixtureList->RowCount())
        return std::nullopt;
    const QVariant tag = mFixtureList->RowData(row);
    if (tag.userType() != qMetaTypeId<SpecialRow>())
        return std::nullopt;
    return tag.value<SpecialRow>();
}

// Special rows have no index and so match nothing, not even -1. The first match counts, and -1
// tells that there is none.
qint64 DMXFixtureEditorPanel::FindRowByFixtureIndex(qint64 index) const
{
    for (int row = 0; row < mFixtureList->RowCount(); ++row) {
        if (PatchIndexOfRow(row) == index)
            return row;
    }
    return -1;
}

// Replaces all rows with ones made from the working patch. The interlock is raised meanwhile, so a
// cell action set off by the change is not taken for a user's edit and BuildList does not run
// inside itself.
void DMXFixtureEditorPanel::BuildList()
{
    if (mBuildInterlock > 0)
        return;
    ++mBuildInterlock;
    // Scroll position and selection have to be read before the rows are deleted. The selected row
    // is remembered by its fixture number, as its place may change; a row without a number gives
    // 0. The value stays -1 if nothing is selected or if a certain fixture is already due to be
    // selected.
    const int scroll = mFixtureList->scrollPosition();
    qint64 remembered = -1;
    const int selected = mFixtureList->selectedRow();
    if (selected >= 0 && mBuildListSelectFixtureIndex < 0)
        remembered = LeadingNumber(mFixtureList->CellText(selected, 0)).value_or(0);
    mFixtureList->DeleteAllRows();

    // A tab bar without a current tab reports -1, which the clamp turns into the first view.
    const View view = View(std::clamp(mViewControl->currentIndex(), 0, 2));
    const Rows rows = Build(view, Fixtures(), ProfileTable(mFixtureManager()), universeLayout(), remembered);
    for (const Row &row : rows.rows) {
        // The profile column's own text is never drawn: it carries what the row shows, for assistive readers.
        QString spoken;
        if (!row.special) {
            if (const std::optional<PatchedFixture> fixture = fixtureAt(row.patchIndex))
                spoken = mPainter.ProfileText(*fixture);
        } else if (row.special->line == 0) {
            spoken = mPainter.ItemTexts(*row.special).join(QString()).trimmed();
        }
        const int added = mFixtureList->AddRow(QStringList { row.cells[0], row.cells[1], row.cells[2], spoken });
        // PatchIndexOfRow and SpecialRowOf rely on this data; a row added without it would count
        // as neither kind.
        mFixtureList->setRowData(added, row.special ? QVariant::fromValue(*row.special) : QVariant(row.patchIndex));
    }
    mRowsBuilt = true;

    // An edit was open when the rows were replaced. It is opened again from a timer, in the column
    // last used, and the interlock stays raised until then, so cell actions on the way are
    // ignored.
    if (rows.foundRow >= 0 && mEditingFixtureIndex >= 0) {
        mEditLaterIndex = mEditingFixtureIndex;
        mEditLaterColumn = mLastColumn;
        mEditCellLaterTimer->start();
        mFixtureList->setScrollPosition(scroll);
        return; // the reopened edit lowers the interlock
    }
    // The request is used up here, so the next rebuild goes back to remembering the selected row.
    if (mBuildListSelectFixtureIndex >= 0) {
        mSelectLaterIndex = mBuildListSelectFixtureIndex;
        mSelectLaterTimer->start();
        mBuildListSelectFixtureIndex = -1;
    }
    mFixtureList->setScrollPosition(scroll);
    --mBuildInterlock;
}

// A press forgets the last cell and any edit, and FixtureList_CellClick then records the cell if
// one was hit. A double press on empty space therefore finds mLastRow at -1 and does nothing.
bool DMXFixtureEditorPanel::FixtureList_MouseDown(int, int)
{
    mEditingFixtureIndex = -1;
    mLastRow = -1;
    mLastColumn = -1;
    return false;
}

bool DMXFixtureEditorPanel::FixtureList_CellClick(int row, int column)
{
    mLastRow = row;
    mLastColumn = column;
    return false;
}

// The row decides what happens. An empty slot, fixture number or type starts adding with that one
// value given. On a fixture row, columns 0 to 2 are edited in place, while column 3 offers an
// update if the profile is outdated.
void DMXFixtureEditorPanel::FixtureList_DoublePressed()
{
    if (mLastRow < 0 || !mPatchLoaded || mReadOnly)
        return;
    if (const std::optional<SpecialRow> special = SpecialRowOf(int(mLastRow))) {
        switch (special->kind) {
        case kEmptySlot:
            DoAddFixture(-1, LeadingNumber(mFixtureList->CellText(int(mLastRow), 1)).value_or(0), 0);
            break;
        case kEmptyFixture:
            DoAddFixture(LeadingNumber(mFixtureList->CellText(int(mLastRow), 0)).value_or(0), -1, 0);
            break;
        case kEmptyType: DoAddFixture(-1, -1, quint32(special->value)); break;
        default: break;
        }
        return;
    }
    const std::optional<qint64> index = PatchIndexOfRow(int(mLastRow));
    if (!index)
        return;
    if (mLastColumn >= 0 && mLastColumn <= 2) {
        ListboxEditFixtureCell(*index, mLastColumn);
    } else if (mLastColumn == 3) {
        const std::optional<PatchedFixture> fixture = fixtureAt(*index);
        FixtureResourceManager *manager = mFixtureManager();
        const std::shared_ptr<FixtureResource> profile
            = fixture && manager ? manager->FixtureWithUUID(fixture->uuid) : nullptr;
        if (profile && IsFixtureOutdated(*profile))
            DisplayFixtureUpdateDialog(profile);
    }
}

// Only the two number columns are checked; a name passes whatever it holds. The whole text must be
// a number, which is stricter than LeadingNumber: 12abc fails here. Fractions are cut first, so
// 0.9 counts as 0 and fails, while 1 and 16383 both pass.
bool DMXFixtureEditorPanel::ValidateCell(int row, int column) const
{
    if (column != 0 && column != 1)
        return true;
    const QString text = mFixtureList->CellText(row, column).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    const qint64 number = qint64(std::trunc(value));
    return number >= kLowestNumber && number <= kHighestNumber;
}

void DMXFixtureEditorPanel::ListboxEditFixtureCell(qint64 index, qint64 column)
{
    qint64 row = FindRowByFixtureIndex(index);
    if (row < 0)
        return;
    // Going to another fixture or column first checks the cell being left. If its number is not
    // valid, there is a beep, the text it had when its edit began comes back, and the edit does
    // not move on.
    if ((mEditingFixtureIndex != -1 && mEditingFixtureIndex != index) || mEditingColumn != column) {
        const qint64 previous = FindRowByFixtureIndex(mEditingFixtureIndex);
        if (previous >= 0 && mEditingColumn >= 0 && !ValidateCell(int(previous), int(mEditingColumn))) {
            SystemHooks::Beep();
            mFixtureList->setCellText(int(previous), int(mEditingColumn), mEditingRevertText);
            return;
        }
    }
    // These are set before EditCellBegin, because a rebuild during that call reads them to reopen
    // the edit, and it should do so at the new cell and not at the old one.
    mLastRow = row;
    mLastColumn = column;
    mEditingFixtureIndex = index;
    if (SpecialRowOf(int(row)))
        return;
    mFixtureList->setRowSelected(int(row), true);
    mFixtureList->EditCellBegin(int(row), int(column));
    // Beginning this edit can end the one before, and its cell action may rebuild the list. The
    // row is therefore looked up again before its text is kept for a later revert.
    row = FindRowByFixtureIndex(index);
    if (row < 0)
        return;
    mEditingFixtureIndex = PatchIndexOfRow(int(row)).value_or(index);
    mEditingColumn = column;
    mEditingRevertText = mFixtureList->CellText(int(row), int(column));
}

// Tab walks through columns 0 to 2 and then on to the next fixture row, Return keeps the column
// and changes the row, and Shift reverses both. The target is worked out from the last cell used
// and opened by ListboxEditFixtureCell.
bool DMXFixtureEditorPanel::ListboxCellKeyDownHandler(const QString &key)
{
    if (key.size() != 1)
        return false;
    const ushort code = key.at(0).unicode();
    const bool shift = mFixtureList->keyModifiers.testFlag(Qt::ShiftModifier);
    const int count = mFixtureList->RowCount();
    // Goes round the list and passes over rows without a patch index. With 5 rows, one step down
    // from row 4 gives (4 + 1 + 5) % 5 = 0, and one step up from row 0 gives 4; adding count keeps
    // the remainder from going negative. If no fixture row is found, the start is returned.
    const auto step = [&](qint64 from, int direction) -> qint64 {
        qint64 n = from;
        for (int turn = 0; turn < count; ++turn) {
            n = (n + direction + count) % count;
            if (PatchIndexOfRow(int(n)))
                return n;
        }
        return from;
    };
    const qint64 n = mLastRow;
    const qint64 c = mLastColumn;
    // Without a last cell there is nowhere to move from, yet Tab and Return still report true, as
    // they do after a move.
    if (count == 0 || n < 0)
        return code == 9 || code == 13;
    qint64 targetRow = -1, targetColumn = -1;
    // From column 2, Tab goes to column 0 of the next fixture row; from column 0, Shift and Tab go
    // to column 2 of the one before. Column 3 is left out.
    if (code == 9) {
        if (!shift) {
            targetRow = c + 1 > 2 ? step(n, 1) : n;
            targetColumn = c + 1 > 2 ? 0 : c + 1;
        } else {
            targetRow = c - 1 < 0 ? step(n, -1) : n;
            targetColumn = c - 1 < 0 ? 2 : c - 1;
        }
    } else if (code == 13) {
        if (c >= 0) {
            targetRow = step(n, shift ? -1 : 1);
            targetColumn = c;
        }
    } else if (code == 3) {
        // Code 3 ends editing without moving on. With no edit on record the next rebuild does not
        // reopen the cell, and it selects this fixture again instead.
        mEditingFixtureIndex = -1;
        const int selected = mFixtureList->selectedRow();
        if (const std::optional<qint64> index = PatchIndexOfRow(selected))
            mBuildListSelectFixtureIndex = *index;
        return false;
    } else {
        return false;
    }
    if (targetRow >= 0) {
        if (const std::optional<qint64> index = PatchIndexOfRow(int(targetRow)))
            ListboxEditFixtureCell(*index, targetColumn);
    }
    return true;
}

void DMXFixtureEditorPanel::FixtureList_CellAction(int row, int column)
{
    // While rows are being replaced or an edit is being reopened, a cell action does not come from
    // the user and must not reach the patch.
    if (mBuildInterlock > 0)
        return;
    if (!ValidateCell(row, column)) {
        // The edit is taken off the record before the rebuild, so BuildList shows the patch's own
        // value again and does not reopen the cell.
        mEditingFixtureIndex = -1;
        mEditingColumn = -1;
        SystemHooks::Beep();
        BuildList();
        return;
    }
    const std::optional<qint64> index = PatchIndexOfRow(row);
    if (!index || !mPatch || mReadOnly)
        return;
    std::optional<PatchedFixture> fixture = mPatch->PatchedFixtureAt(*index);
    if (!fixture)
        return;
    // Numbers are cut to whole ones, just as ValidateCell judged them, so 12.7 is kept as 12. A
    // name is kept as typed, spaces included.
    const QString text = mFixtureList->CellText(row, column);
    if (column == 0)
        fixture->fixtureNumber = LeadingNumber(text).value_or(0);
    else if (column == 1)
        fixture->startChannel = LeadingNumber(text).value_or(0);
    else if (column == 2)
        fixture->name = text;
    if (column <= 2)
        mPatch->SetPatchedFixture(*index, fixture);
    CheckTouched();
    // A changed number can move the fixture to another place in the list, so all rows are made
    // anew and not just this cell.
    BuildList();
}

void DMXFixtureEditorPanel::ListboxEditCellLater()
{
    // BuildList left the interlock raised for this call, so both paths have to lower it, or no
    // later rebuild or cell action would get through. The edit is opened first, while cell actions
    // are still ignored.
    if (closed()) {
        --mBuildInterlock;
        return;
    }
    ListboxEditFixtureCell(mEditLaterIndex, mEditLaterColumn);
    --mBuildInterlock;
}

void DMXFixtureEditorPanel::ListboxSelectFixtureIndexLater()
{
    // The row is looked up only now, as the list may have been rebuilt since the request. If the
    // fixture has no row any more, the selection stays as it is.
    const qint64 row = FindRowByFixtureIndex(mSelectLaterIndex);
    if (row >= 0)
        mFixtureList->setSelectedRow(int(row));
}

bool DMXFixtureEditorPanel::FixtureList_KeyDown(const QString &key)
{
    // Characters 8 and 127 are Backspace and Delete.
    if (key == QString(QChar(8)) || key == QString(QChar(127))) {
        DoDeleteSelectedFixtures();
        return true;
    }
    return false;
}

void DMXFixtureEditorPanel::DoDeleteSelectedFixtures()
{
    if (!mPatch || mReadOnly || !mPatchLoaded)
        return;
    QList<qint64> indexes;
    // Special rows can be part of the selection but stand for no patch entry, so they are passed
    // over.
    for (const int row : mFixtureList->SelectedRows()) {
        if (const std::optional<qint64> index = PatchIndexOfRow(row))
            indexes << *index;
    }
    // The highest index goes first, so taking out one entry cannot shift those still to be
    // removed: 2, 7 and 5 are removed as 7, 5, 2. Sorting also brings equal indexes together, and
    // each is then removed once.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (const qint64 index : std::as_const(indexes))
        mPatch->SetPatchedFixture(index, std::nullopt);
    BuildList();
    CheckTouched();
}

// Drops the profiles that neither the snapshot nor the working patch uses. DoApply calls this only
// after a store has succeeded, when the snapshot holds the stored text; any earlier, the stored
// patch could still need a profile removed here.
void DMXFixtureEditorPanel::DoRemoveUnusedProfiles()
{
    FixtureResourceManager *manager = mFixtureManager();
    if (!manager)
        return;
    QList<quint32> unused;
    // A profile's resource name is read as its uuid in hexadecimal, so 1F means 31. A resource
    // whose name does not parse is not collected and therefore stays.
    for (const ResourcePtr &resource : manager->List()) {
        bool ok = false;
        const quint32 uuid = resource->resName.toUInt(&ok, 16);
        if (ok)
            unused << uuid;
    }
    // A profile the working patch uses stays too: it may have been added since the store.
    QSet<quint32> used;
    for (MVPatchConfig *patch : { mPatchOrig.get(), mPatch }) {
        const qint64 count = patch ? patch->PatchedFixtureCount() : 0;
        for (qint64 i = 0; i < count; ++i) {
            if (const std::optional<PatchedFixture> fixture = patch->PatchedFixtureAt(i))
                used.insert(fixture->uuid);
        }
    }
    unused.removeIf([&used](quint32 uuid) { return used.contains(uuid); });
    // Removing starts only after the manager's list has been gone through, so the list does not
    // change under that loop. Each profile is looked up again, and one that is gone by now is
    // passed over.
    for (const quint32 uuid : std::as_const(unused)) {
        if (const std::shared_ptr<FixtureResource> profile = manager->FixtureWithUUID(uuid))
            manager->RemoveResource(profile);
    }
}
