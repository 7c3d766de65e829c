// The "Fixture Patch" page of the DMX section: the show's fixture patch
// ("fixtures/patch.cfg") listed by channel, fixture number or fixture type,
// edited in place in a working copy, and stored on the section's Apply, after
// which the device reloads its patch ("LOAD PATCH") and the profiles no
// fixture uses any more are deleted. Adding fixtures writes a missing profile
// into the show at once; an outdated profile is brought up to date from the
// fixture library on a double click.
//
// Safe forms: a patch that could not be read is shown read-only with the
// failure; the stored copy, the untouched state, the reload and the profile
// deletions follow a store only once it has succeeded; a failed profile write
// is told and keeps the page touched.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/patch/PatchList.h"
#include "editors/patch/PatchListPainter.h"
#include "show/resources/ResourceManager.h"

#include <QPointer>
#include <deque>
#include <memory>
#include <optional>

class FixtureResource;
class FixtureResourceManager;
class HeadingLabel;
class HelpRegionControl;
class ListControlFillerBar;
class MVPatchConfig;
class QLabel;
class QPushButton;
class QTabBar;
class QThread;
class QTimer;
class RoundedPlacard;
class StatusWheel;
class SuperListBox;
class SuperSpriteButton;
struct DMXMode;

class DMXFixtureEditorPanel : public MVEditorPanel,
                              public ApplyRevertDelegate,
                              private PatchListPainter::Source
{
    Q_OBJECT

public:
    explicit DMXFixtureEditorPanel(QWidget *parent = nullptr);
    ~DMXFixtureEditorPanel() override;

    // ---- Controls
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *Label1() const { return mLabel1; }
    QTabBar *ViewControl() const { return mViewControl; }
    SuperListBox *FixtureList() const { return mFixtureList; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    QPushButton *FixtureErrorButton() const { return mFixtureErrorButton; }
    RoundedPlacard *LoadingPlacard() const { return mLoadingPlacard; }
    // The failure of the patch's read, when it could not be read.
    QLabel *ReadFailureLabel() const { return mReadFailureLabel; }
    HeadingLabel *HeadingFor(int column) const;

    // ---- State
    MVPatchConfig *patch() const { return mPatch; }
    MVPatchConfig *storedCopy() const { return mPatchOrig.get(); }
    // The patch could not be read: nothing may change or be stored.
    bool readOnly() const { return mReadOnly; }
    qint64 buildInterlock() const { return mBuildInterlock; }
    // The universes as the show configuration has them now.
    PatchList::UniverseLayout universeLayout() const override;

    // ---- Apply and Revert
    void CopyToFields(const QVariant &data, bool flag) override;
    void DoApply() override;
    void DoRevert() override;
    void CheckTouched();

    // ---- The list
    void BuildList();
    void LayoutColumns();
    qint64 FindRowByFixtureIndex(qint64 index) const;
    // The patch index in a patched fixture row's tag.
    std::optional<qint64> PatchIndexOfRow(int row) const;
    std::optional<PatchList::SpecialRow> SpecialRowOf(int row) const;
    void ListboxEditFixtureCell(qint64 index, qint64 column);
    bool ValidateCell(int row, int column) const;
    void DoDeleteSelectedFixtures();
    void DoRemoveUnusedProfiles();

    // ---- Adding fixtures
    qint64 GetNextPatchedFixture();
    qint64 GetNextPatchedChannel();
    bool DoChannelsFitInUniverse(qint64 channel, qint64 channelCount) const;
    void DoAddFixture(qint64 fixtureNumber, qint64 startChannel, quint32 uuid);
    // The add-fixture window's AddFixture.
    void AddFixture(const DMXMode &mode, qint64 firstFixture, qint64 startChannel, qint64 count, qint64 step);

    // ---- Profiles
    bool IsFixtureOutdated(const FixtureResource &profile);
    void DisplayFixtureUpdateDialog(const std::shared_ptr<FixtureResource> &profile);
    void UpdateFixtureProfile(const std::shared_ptr<FixtureResource> &profile);

protected:
    void Opening() override;
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // ---- PatchListPainter::Source
    QStringList universeNames() const override;
    std::optional<PatchedFixture> fixtureAt(qint64 index) const override;
    std::optional<QJsonObject> profileJSON(quint32 uuid) const override;
    bool outdated(quint32 uuid) const override;

    FixtureResourceManager *mFixtureManager() const;
    std::vector<PatchedFixture> Fixtures() const;
    std::unique_ptr<MVPatchConfig> CopyOf(MVPatchConfig *patch) const;
    MVPatchConfig *NewWorkingPatch();
    QWidget *dialogParent();
    void TellUser(const QString &text, const QString &explanation);
    void UpdateControls();

    // Handlers.
    void PatchLoaded();
    void PatchReadFailed(qint64 code);
    void FixtureListDelegate(qint64 code, const ResourceManager::ResourceList *resources);
    void ProfilesDidLoad();
    bool FixtureList_MouseDown(int x, int y);
    bool FixtureList_CellClick(int row, int column);
    void FixtureList_DoublePressed();
    void FixtureList_CellAction(int row, int column);
    bool FixtureList_KeyDown(const QString &key);
    bool ListboxCellKeyDownHandler(const QString &key);
    void ListboxEditCellLater();
    void ListboxSelectFixtureIndexLater();
    void FixtureErrorButton_Pressed();
    void ShowPlacard(bool shown);
    // A profile stored for the patch; failures are told.
    void StoreProfile(const std::shared_ptr<FixtureResource> &profile, std::function<void(qint64)> then);

    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    QPushButton *mFixtureErrorButton = nullptr;
    QLabel *mLabel1 = nullptr;
    QTabBar *mViewControl = nullptr;
    QWidget *mHeadingStrip = nullptr;
    HeadingLabel *mLabelFixture = nullptr;
    HeadingLabel *mLabelChannel = nullptr;
    HeadingLabel *mLabelName = nullptr;
    HeadingLabel *mLabelDescription = nullptr;
    SuperListBox *mFixtureList = nullptr;
    RoundedPlacard *mLoadingPlacard = nullptr;
    QLabel *mLoadingLabel = nullptr;
    StatusWheel *mLoadingSpinner = nullptr;
    QLabel *mReadFailureLabel = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    SuperSpriteButton *mSettingsButton = nullptr;
    ListControlFillerBar *mListCaption = nullptr;
    PatchListPainter mPainter;

    QTimer *mProfilesDidLoadTimer = nullptr;
    QTimer *mEditCellLaterTimer = nullptr;
    QTimer *mSelectLaterTimer = nullptr;

    qint64 mBuildInterlock = 0;
    qint64 mBuildListSelectFixtureIndex = -1;
    qint64 mChannelColumnWidth = 0;
    qint64 mDescriptionColumnWidth = 0;
    qint64 mEditingColumn = -1;
    qint64 mEditingFixtureIndex = -1;
    QString mEditingRevertText;
    qint64 mFixtureColumnWidth = 0;
    qint64 mLastColumn = -1;
    qint64 mLastRow = -1;
    qint64 mNameColumnWidth = 0;
    MVPatchConfig *mPatch = nullptr;
    std::unique_ptr<MVPatchConfig> mPatchOrig;

    // The deferred calls' values.
    qint64 mEditLaterIndex = -1;
    qint64 mEditLaterColumn = -1;
    qint64 mSelectLaterIndex = -1;

    bool mPatchLoaded = false;
    bool mReadOnly = false;
    bool mRowsBuilt = false;
    bool mSubscribed = false;
    // The stores on their way in the window's queue, oldest first.
    struct Stores
    {
        std::deque<QByteArray> texts;
    };
    std::shared_ptr<Stores> mStores;
    mutable PatchList::ModeIndex mModes;
};
