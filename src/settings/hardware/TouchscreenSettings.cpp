// The touchscreen page's data: the seventeen "lcd" members of show.cfg read
// into kept values, shown, compared and written; access strings ("*" closed,
// empty open, else the PIN); the lock-screen picture's load, store and delete
// through the window's file queue; the live brightness.
#include "settings/hardware/TouchscreenEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "pickers/touchscreen/MVHeaderButton.h"
#include "pickers/touchscreen/MVHomeImageWell.h"
#include "settings/SettingsPage.h"
#include "settings/hardware/HardwareLevels.h"
#include "show/async/AsyncItem.h"
#include "show/config/ShowConfig.h"

#include <QPainter>
#include <QTimer>

namespace {

const QString kBacklightKey = QStringLiteral("lcd,backlight");
const char *const kTimeKeys[3] = { "lcd,returnTime", "lcd,dimTime", "lcd,sleepTime" };
const qint64 kTimeDefaults[3] = { 45, 0, 0 };
const char *const kAccessKeys[TouchscreenEditorPanel::kAccessRows] = {
    "lcd,lockScreenPIN", "lcd,buttonsScreenPIN", "lcd,buttonsPIN", "lcd,macrosPIN",
    "lcd,showsPIN",      "lcd,utilitiesPIN",     "lcd,settingsPIN",
};
// How a refusal names each row.
const char *const kAccessNames[TouchscreenEditorPanel::kAccessRows] = {
    "Lock Screen", "Buttons Screen", "Main Menu: Buttons", "Main Menu: Macros",
    "Main Menu: Shows", "Main Menu: Utilities", "Main Menu: Settings",
};
const char *const kHeaderKeys[4] = { "lcd,headerTL", "lcd,headerTR", "lcd,headerBL", "lcd,headerBR" };
const quint32 kHeaderDefaults[4] = { 1, 1026, 512, 32768 };

qint64 ShownPercent(qint64 level)
{
    return MorvantisUIHelpers::Pin(HardwareLevels::PercentFromLevel(level), 0, 100);
}

} // namespace

TouchscreenEditorPanel::TouchscreenEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
{
    CreateControls();
    BindHandlers();
}

TouchscreenEditorPanel::~TouchscreenEditorPanel() = default;

QStringList TouchscreenEditorPanel::SettingKeys()
{
    QStringList keys { kBacklightKey, QStringLiteral("lcd,homeScreen") };
    for (const char *key : kTimeKeys)
        keys << QString::fromLatin1(key);
    keys << QStringLiteral("lcd,lockScreenType");
    for (const char *key : kAccessKeys)
        keys << QString::fromLatin1(key);
    for (const char *key : kHeaderKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

QImage TouchscreenEditorPanel::DefaultLockImage()
{
    static const QImage picture = [] {
        QImage image(MVHomeImageWell::kWidth, MVHomeImageWell::kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Pictures::Draw(&painter, QRectF(image.rect()), QStringLiteral("Home_Default"));
        return image;
    }();
    return picture;
}

MVConfigEditorPanel *TouchscreenEditorPanel::container() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

void TouchscreenEditorPanel::Opening()
{
    mEditorWindow = EditorHostObject(editorWindow());
    QTimer::singleShot(1, this, &TouchscreenEditorPanel::StartUserImageLoad);
}

void TouchscreenEditorPanel::PanelDidBecomeActive()
{
    ActivatePanel(true);
}

void TouchscreenEditorPanel::PanelWillBecomeInactive()
{
    ActivatePanel(false);
}

// The page listens to no device message.
void TouchscreenEditorPanel::ActivatePanel(bool) { }

void TouchscreenEditorPanel::WebSocketMessage(quint32, const std::optional<QByteArray> &)
{
    if (closed())
        ActivatePanel(false);
}

void TouchscreenEditorPanel::FILE_ReceiveACK(const QString &, qint64, const QVariant &) { }
void TouchscreenEditorPanel::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool,
                                                       const QVariant &)
{ }
void TouchscreenEditorPanel::FILE_ReceiveError(qint64, const QString &, const QVariant &) { }
void TouchscreenEditorPanel::FILE_ReceiveObjectData(const QVariant &, const QVariant &) { }

// ---- Access strings

QString TouchscreenEditorPanel::PermUIGet(int row) const
{
    const Access &access = mAccess[size_t(row)];
    if (!access.enable->selected())
        return kClosed;
    if (!access.pin->selected())
        return QString();
    return access.field->mText();
}

void TouchscreenEditorPanel::PermUISet(const QString &value, int row)
{
    const Access &access = mAccess[size_t(row)];
    const bool open = value != kClosed;
    const bool guarded = open && !value.isEmpty();
    access.enable->setSelected(open);
    access.pin->setSelected(guarded);
    access.pin->setEnabled(open);
    access.field->setMText(guarded ? value : QString());
    access.field->setEnabled(guarded);
}

// ---- Reading, showing and comparing

void TouchscreenEditorPanel::CopyToFields(const QVariant &, bool)
{
    MVConfigEditorPanel *host = container();
    ShowConfig *tree = host ? host->config() : nullptr;
    if (!tree)
        return;
    mOriginalBacklight = tree->GetIntValue(kBacklightKey, 255);
    mBacklight = mOriginalBacklight;
    mOriginal.homeScreen = tree->GetIntValue(QStringLiteral("lcd,homeScreen"), 0);
    for (int i = 0; i < 3; ++i)
        mOriginal.times[size_t(i)] = tree->GetIntValue(QString::fromLatin1(kTimeKeys[i]), kTimeDefaults[i]);
    mOriginal.lockScreenType = tree->GetIntValue(QStringLiteral("lcd,lockScreenType"), 0);
    for (int i = 0; i < kAccessRows; ++i)
        mOriginal.access[size_t(i)] = tree->GetStringValue(QString::fromLatin1(kAccessKeys[i]), QString());
    for (int i = 0; i < 4; ++i)
        mOriginal.headers[size_t(i)]
            = quint32(tree->GetIntValue(QString::fromLatin1(kHeaderKeys[i]), kHeaderDefaults[i]));
    PopulateUI();
}

void TouchscreenEditorPanel::PopulateUI()
{
    ShowBrightness(ShownPercent(mBacklight));
    mHomeMenu->setItemIndex(mOriginal.homeScreen);
    for (int i = 0; i < 3; ++i) {
        const qint64 seconds = mOriginal.times[size_t(i)];
        mTimeoutBoxes[size_t(i)]->setSelected(seconds > 0);
        mTimeoutFields[size_t(i)]->setMText(seconds > 0 ? QString::number(seconds) : QString());
        mTimeoutFields[size_t(i)]->setEnabled(seconds > 0);
    }
    mLockTypeMenu->setItemIndex(mOriginal.lockScreenType);
    SetLockImageShown(mOriginal.lockScreenType >= 0);
    if (mOriginal.lockScreenType == 0)
        ShowDefaultImage();
    for (int i = 0; i < kAccessRows; ++i)
        PermUISet(mOriginal.access[size_t(i)], i);
    for (int i = 0; i < 4; ++i)
        mHeaderButtons[size_t(i)]->setHeaderMask(mOriginal.headers[size_t(i)]);
    CheckTouched();
}

void TouchscreenEditorPanel::ShowDefaultImage()
{
    mLockImageWell->setP(DefaultLockImage());
    mWellShowsDefault = true;
}

QByteArray TouchscreenEditorPanel::UserPicture() const
{
    return mWellShowsDefault ? QByteArray() : mLockImageWell->rawData();
}

TouchscreenEditorPanel::Kept TouchscreenEditorPanel::ReadPage() const
{
    Kept page;
    page.homeScreen = mHomeMenu->itemIndex();
    for (int i = 0; i < 3; ++i)
        page.times[size_t(i)] = mTimeoutBoxes[size_t(i)]->selected()
                                    ? TextFieldFilter::ReadValue(mTimeoutFields[size_t(i)]->mText(), false)
                                    : 0;
    page.lockScreenType = mLockTypeMenu->itemIndex();
    for (int i = 0; i < kAccessRows; ++i)
        page.access[size_t(i)] = PermUIGet(i);
    for (int i = 0; i < 4; ++i)
        page.headers[size_t(i)] = mHeaderButtons[size_t(i)]->headerMask();
    return page;
}

void TouchscreenEditorPanel::CheckTouched()
{
    MVConfigEditorPanel *host = container();
    if (!host)
        return;
    bool touched = !(ReadPage() == mOriginal) || mBacklight != mOriginalBacklight;
    if (!touched && mLockTypeMenu->itemIndex() == 1) {
        const QByteArray picture = UserPicture();
        touched = picture.isNull() ? !mOriginalSplashImage.isNull() : picture != mOriginalSplashImage;
    }
    SettingsPage::SetContainerTouched(host, touched);
}

void TouchscreenEditorPanel::SetBrightness(qint64 percent)
{
    const qint64 shown = MorvantisUIHelpers::Pin(percent, 0, 100);
    mBacklight = HardwareLevels::LevelForChoice(shown, mOriginalBacklight);
    // The percentage as chosen: its level may read back one lower.
    ShowBrightness(shown);
    HardwareLevels::SendBacklight(morvantis(), mBacklight);
    CheckTouched();
}

void TouchscreenEditorPanel::ShowBrightness(qint64 shown)
{
    HardwareLevels::ShowPercent(mBrightnessSlider, mBrightnessField, shown);
}

// ---- Writing, applying and reverting

void TouchscreenEditorPanel::CopyFromFields(const QVariant &)
{
    MVConfigEditorPanel *host = container();
    ShowConfig *tree = host ? host->config() : nullptr;
    DebugExtensions::Assert(tree != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    if (!tree)
        return;
    mOriginal = ReadPage();
    mOriginalBacklight = mBacklight;
    tree->SetIntValue(kBacklightKey, mBacklight);
    tree->SetIntValue(QStringLiteral("lcd,homeScreen"), mOriginal.homeScreen);
    for (int i = 0; i < 3; ++i)
        tree->SetIntValue(QString::fromLatin1(kTimeKeys[i]), mOriginal.times[size_t(i)]);
    tree->SetIntValue(QStringLiteral("lcd,lockScreenType"), mOriginal.lockScreenType);
    for (int i = 0; i < kAccessRows; ++i)
        tree->SetStringValue(QString::fromLatin1(kAccessKeys[i]), mOriginal.access[size_t(i)], false);
    for (int i = 0; i < 4; ++i)
        tree->SetIntValue(QString::fromLatin1(kHeaderKeys[i]), qint64(mOriginal.headers[size_t(i)]));
}

bool TouchscreenEditorPanel::ReadyToApply()
{
    for (int i = 0; i < kAccessRows; ++i) {
        const Access &access = mAccess[size_t(i)];
        if (!access.enable->selected() || !access.pin->selected() || !access.field->mText().isEmpty())
            continue;
        // Stored as it stands, the row would be open to everyone.
        SystemHooks::ShowWindowMessage(
            { SystemHooks::MessageIcon::Caution,
              QStringLiteral("“%1” requires a PIN, but no PIN was entered.").arg(QLatin1String(kAccessNames[i])),
              QStringLiteral("Enter a PIN of up to %1 digits, or clear “%2”. Nothing was applied.")
                  .arg(kPINLength)
                  .arg(access.pin->text()),
              {}, -1 },
            window(), {});
        access.field->setFocus();
        return false;
    }
    return true;
}

void TouchscreenEditorPanel::DoApply()
{
    mOriginal = ReadPage();
    mOriginalBacklight = mBacklight;
    mSetAsideImage = {};
    EditorHost *window = EditorHostOf(mEditorWindow);
    MVConfigEditorPanel *host = container();
    if (!window || !host)
        return;
    const QByteArray picture = UserPicture();
    if (mOriginal.lockScreenType == 1) {
        // Without a picture of the user's the device keeps the file it has.
        if (picture.isNull())
            return;
        mOriginalSplashImage = picture;
        auto gate = host->AddApplyPrerequisite(kPictureFile);
        window->AsyncAdd(AsyncItem::StoreFile(kPictureFile, picture, QVariant(),
                                              [gate](const QString &, qint64 status, const QVariant &) {
                                                  gate->done = true;
                                                  gate->status = status;
                                              }),
                         false);
        return;
    }
    if (!picture.isNull())
        mOriginalSplashImage = picture;
    auto gate = host->AddApplyPrerequisite(kPictureFile);
    window->AsyncAdd(AsyncItem::DeleteFile(kPictureFile, QVariant(),
                                           [gate](const QString &, qint64 status, const QVariant &) {
                                               gate->done = true;
                                               // No picture to delete is what a delete is for.
                                               gate->status = status == 404 ? 0 : status;
                                           }),
                     false);
}

void TouchscreenEditorPanel::DoRevert()
{
    mSetAsideImage = {};
    if (mBacklight != mOriginalBacklight)
        HardwareLevels::SendBacklight(morvantis(), mOriginalBacklight);
    mBacklight = mOriginalBacklight;
    PopulateUI();
}

// ---- The picture

void TouchscreenEditorPanel::StartUserImageLoad()
{
    EditorHost *window = EditorHostOf(mEditorWindow);
    if (!window)
        return;
    QPointer<TouchscreenEditorPanel> self(this);
    window->AsyncAdd(AsyncItem::LoadFile(
                         kPictureFile,
                         [self](const QString &path, const QByteArray &data, const QVariant &userData, qint64 status) {
                             if (self)
                                 self->LoadUserImageCallback(path, data, userData, status);
                         },
                         QVariant()),
                     false);
}

void TouchscreenEditorPanel::LoadUserImageCallback(const QString &, const QByteArray &data, const QVariant &,
                                                   qint64 status)
{
    if (status == 404) {
        if (mLockTypeMenu->itemIndex() == 1)
            mLockTypeMenu->setItemIndex(0);
        return;
    }
    if (status != 0) {
        DebugExtensions::Log(QStringLiteral("Error %1 when trying to load user-image").arg(status));
        return;
    }
    mOriginalSplashImage = QByteArray(data.constData(), data.size());
    if (mLockTypeMenu->itemIndex() == 1) {
        mLockImageWell->setRawData(QByteArray(data.constData(), data.size()));
        mWellShowsDefault = false;
    }
}
