/*
 * Edits what the LCD shows in its four corners and how bright it is, sending each user change to
 * the device at once. CopyToFields loads the stored values as originals, CopyFromFields stores the
 * current ones and makes them the new originals, and DoRevert sends the device the originals of
 * whatever differs. The backlight is held as a level of 0 to 255 and turned into a percentage only
 * for showing. The sample display shows placeholder texts until the first FPIN message, and the
 * device's own texts from then on.
 */
#include "settings/hardware/LCDDisplayEditorPanel.h"

#include "common/DebugExtensions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/FrontPanelInfo_MV2.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editor/panels/PanelLabels.h"
#include "settings/SettingsPage.h"
#include "settings/hardware/HardwareLevels.h"
#include "show/config/ShowConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// One row of the corner menus. The code is what is stored and sent to the device; a null sample is
// shown as "?", an empty one as nothing.
struct Field
{
    qint64 code; // kSeparator for a separator row
    const char *label;
    const char *sample;
};

// Distinct from the -1 of a missing key. Listed and SampleText leave it out, so a stored -2 is
// treated as an unknown code and not as a separator.
constexpr qint64 kSeparator = -2;
// The sample's column: the page's left edge to it, and from it to the right edge.
constexpr int kSampleLeft = 36;
// Both numbers follow the layout set up in the constructor: 36 is the left margin 12 plus column
// 0's width 10 plus the spacing 14, and 23 is the right margin.
constexpr int kSampleRight = 23;

// The order here is the order in the menus and may change freely; the codes may not, since they
// are stored and sent.
const Field kFields[] = {
    { 0, "None", "" },
    { kSeparator, "-", nullptr },
    { 1, "Device Name", "Morvantis 2" },
    { 10, "User String", nullptr },
    { 16, "Show Name", "Show Name" },
    { 15, "Show Directory", "Show Directory" },
    { 11, "IP Address", "IP: xx.xx.xx.xx" },
    { 12, "Timecode", "TC: xx:xx:xx.x" },
    { 13, "IO Status", "IO Status" },
    { 14, "CPU Load", "CPU Load" },
    { kSeparator, "-", nullptr },
    { 2, "Long Date + 12-Hour Time", "MMM DD, YYYY HH:MM:SS PM" },
    { 3, "Short Date + 12-Hour Time", "MM/DD/YY HH:MM:SS PM" },
    { 4, "Long Date + 24-Hour Time", "MMM DD, YYYY HH:MM:SS" },
    { 5, "Short Date + 24-Hour Time", "MM/DD/YY HH:MM:SS" },
    { 6, "Long Date Only", "MMM DD, YYYY" },
    { 7, "Short Date Only", "MM/DD/YY" },
    { 8, "12-Hour Time Only", "HH:MM:SS PM" },
    { 9, "24-Hour Time Only", "HH:MM:SS" },
};

// The three tables share one index, 0 to 3. The device and the handlers count corners from 1, so
// index 0 is corner 1.
const char *const kCornerKeys[4] = { "lcd,top-left", "lcd,top-right", "lcd,bottom-left", "lcd,bottom-right" };
const char *const kCornerCaptions[4] = { "Top Left:", "Top Right:", "Bottom Left:", "Bottom Right:" };
const char *const kCornerNames[4] = { "PopupMenuTL", "PopupMenuTR", "PopupMenuBL", "PopupMenuBR" };
const QString kBacklightKey = QStringLiteral("lcd,backlight");

bool Listed(qint64 code)
{
    for (const Field &field : kFields)
        if (field.code == code && code != kSeparator)
            return true;
    return false;
}

qint64 ShownPercent(qint64 level)
{
    // Level 128 gives 50. A stored level out of range, such as 300, works out at 117 and is shown
    // as 100, while the stored number stays as it is.
    return MorvantisUIHelpers::Pin(HardwareLevels::PercentFromLevel(level), 0, 100);
}

} // namespace

LCDDisplayEditorPanel::LCDDisplayEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("LCD Display Settings"), this))
    , mLCDSampleLabel(new QLabel(QStringLiteral("Sample Display:"), this))
    , mLCDSample(new LCDView(this))
    , mBrightnessLabel(new QLabel(QStringLiteral("Display Brightness:"), this))
    , mBrightnessSlider(new SuperSlider(Qt::Horizontal, this))
    , mBrightnessField(new SuperTextField(this))
{
    setObjectName(QStringLiteral("LCDDisplayEditorPanel"));
    resize(561, 403);
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Setting_LCD"));
    mLCDSample->setObjectName(QStringLiteral("LCDSample"));
    mLCDSample->setSize(2);
    mLCDSample->setBacklight(255);
    FitSample(width());
    mLCDSampleLabel->setBuddy(mLCDSample);
    for (int i = 0; i < 4; ++i) {
        mCornerLabels[size_t(i)] = new QLabel(QString::fromLatin1(kCornerCaptions[i]), this);
        auto *menu = new SuperPopupMenu(this);
        menu->setObjectName(QString::fromLatin1(kCornerNames[i]));
        // A missing key (-1) shows no choice rather than the separator row.
        menu->specialSeparatorID = SuperPopupMenu::kUndefinedTag;
        menu->setItemList(FieldItemList());
        menu->BuildMenu(menu->itemList());
        // The four share the page's width; a narrow page cuts the labels short, never the menus.
        menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        menu->setMinimumContentsLength(14);
        mCornerLabels[size_t(i)]->setBuddy(menu);
        mCorners[size_t(i)] = menu;
        // Captured by value, so each menu reports its own corner; capturing the loop variable by
        // reference would leave it dangling.
        const int corner = i + 1;
        connect(menu, &SuperPopupMenu::UserChanged, this, [this, corner] { Corner_UserChanged(corner); });
    }
    mBrightnessSlider->setObjectName(QStringLiteral("BrightnessSlider"));
    mBrightnessSlider->setRange(0, 100);
    mBrightnessSlider->setSingleStep(1);
    mBrightnessSlider->setPageStep(20);
    // With tracking on, valueChanged comes while the slider is being dragged, so the device's
    // brightness follows the hand.
    mBrightnessSlider->setTracking(true);
    mBrightnessSlider->setValue(0);
    mBrightnessLabel->setBuddy(mBrightnessSlider);
    mBrightnessField->setObjectName(QStringLiteral("BrightnessField"));
    mBrightnessField->setFixedWidth(48);
    mBrightnessField->setAccessibleName(QStringLiteral("Display brightness in percent"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, kSampleRight, 12);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(4);
    layout->addLayout(ListPanelFrame::TitleRow(mIconCanvas, mTitleLabel), 0, 0, 1, 3);
    layout->setColumnMinimumWidth(0, 10);
    layout->setRowMinimumHeight(1, 12);
    layout->addWidget(mLCDSampleLabel, 2, 1, 1, 2);
    layout->addWidget(mLCDSample, 3, 1, 1, 2, Qt::AlignLeft);
    layout->setRowMinimumHeight(4, 16);
    for (int i = 0; i < 4; ++i) {
        // Each pair of corners takes three rows: labels in 5, menus in 6 and a gap in 7, then 8, 9
        // and 10.
        const int row = 5 + (i / 2) * 3;
        layout->addWidget(mCornerLabels[size_t(i)], row, 1 + i % 2);
        layout->addWidget(mCorners[size_t(i)], row + 1, 1 + i % 2);
        if (i % 2 == 0)
            layout->setRowMinimumHeight(row + 2, 12);
    }
    // The loop has already given row 10 a gap of 12; this later call replaces it, so it has to
    // stay after the loop.
    layout->setRowMinimumHeight(10, 24);
    auto *brightness = new QHBoxLayout;
    brightness->setSpacing(12);
    brightness->addWidget(mBrightnessLabel);
    brightness->addWidget(mBrightnessSlider, 1);
    brightness->addWidget(mBrightnessField);
    layout->addLayout(brightness, 11, 1, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    // The empty last row takes the spare height, which keeps the controls together at the top.
    layout->setRowStretch(12, 1);

    // Connected last, so that setting the slider's range and value above does not reach
    // SetBrightness and the device.
    connect(mBrightnessSlider, &QSlider::valueChanged, this, &LCDDisplayEditorPanel::BrightnessSlider_ValueChanged);
    connect(mBrightnessField, &SuperTextField::TextChanged, this,
            &LCDDisplayEditorPanel::BrightnessField_TextChanged);
}

void LCDDisplayEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    FitSample(width());
}

void LCDDisplayEditorPanel::FitSample(int pageWidth)
{
    // At the page's initial width of 561 this leaves 502 for the sample.
    mLCDSample->FitTo(pageWidth - kSampleLeft - kSampleRight);
}

LCDDisplayEditorPanel::~LCDDisplayEditorPanel()
{
    // The device holds a pointer to this page while it is registered, so it is taken back here if
    // deactivation has not already done so.
    ActivatePanel(false);
}

QString LCDDisplayEditorPanel::FieldItemList(qint64 extraCode)
{
    QStringList lines;
    for (const Field &field : kFields)
        lines << (field.code == kSeparator ? QStringLiteral("-")
                                           : QStringLiteral("%1|%2").arg(field.code).arg(QLatin1String(field.label)));
    // A stored code that is not in the table gets a row of its own, so it can be selected and
    // written back: 42 adds a separator and "Unknown (42)". A missing key adds nothing.
    if (extraCode != kNoField && !Listed(extraCode))
        lines << QStringLiteral("-") << QStringLiteral("%1|Unknown (%1)").arg(extraCode);
    // The menu's rows are separated by a carriage return, character 13.
    return lines.join(QChar(13));
}

QString LCDDisplayEditorPanel::SampleText(qint64 code)
{
    for (const Field &field : kFields)
        if (field.code == code && code != kSeparator)
            return field.sample ? QString::fromLatin1(field.sample) : QStringLiteral("?");
    return QStringLiteral("?");
}

MVConfigEditorPanel *LCDDisplayEditorPanel::container() const
{
    // Null when the page has no parent or the parent is of another kind, so callers test the
    // result.
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

void LCDDisplayEditorPanel::PanelDidBecomeActive()
{
    ActivatePanel(true);
}

void LCDDisplayEditorPanel::PanelWillBecomeInactive()
{
    ActivatePanel(false);
}

void LCDDisplayEditorPanel::ActivatePanel(bool active)
{
    Morvantis *device = morvantis();
    // Without a device the flag is left alone, so a later activation can still register. Equal
    // states return early, which keeps adds and removes paired.
    if (!device || active == mRegistered)
        return;
    mRegistered = active;
    if (active)
        device->WebSocketObserverAdd(this, window(), { WebSocketMessages::FPIN });
    else
        device->WebSocketObserverRemove(this, { WebSocketMessages::FPIN });
}

void LCDDisplayEditorPanel::CopyToFields(const QVariant &, bool)
{
    MVConfigEditorPanel *host = container();
    ShowConfig *tree = host ? host->config() : nullptr;
    // Without a config the controls and originals stay as they were.
    if (!tree)
        return;
    for (int i = 0; i < 4; ++i) {
        const qint64 code = tree->GetIntValue(QString::fromLatin1(kCornerKeys[i]), kNoField);
        mOriginal[size_t(i)] = code;
        SuperPopupMenu *menu = mCorners[size_t(i)];
        // The list is rebuilt for each load, since the extra row depends on the code just read,
        // and it must be complete before setItemIndex selects in it.
        menu->setItemList(FieldItemList(code));
        menu->BuildMenu(menu->itemList());
        menu->setItemIndex(code);
        UpdateLCDField(i + 1, menu->itemIndex());
    }
    mOriginalBacklight = tree->GetIntValue(kBacklightKey, kDefaultBacklight);
    // Set before ShowBrightness, which takes the sample's backlight from this member and not from
    // the percentage passed to it.
    mBacklight = mOriginalBacklight;
    ShowBrightness(ShownPercent(mBacklight));
    CheckTouched();
}

void LCDDisplayEditorPanel::CopyFromFields(const QVariant &)
{
    MVConfigEditorPanel *host = container();
    ShowConfig *tree = host ? host->config() : nullptr;
    DebugExtensions::Assert(tree != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    if (!tree)
        return;
    for (int i = 0; i < 4; ++i) {
        // The stored choices become the originals, so after an apply CheckTouched finds no
        // difference and DoRevert has nothing to send.
        mOriginal[size_t(i)] = mCorners[size_t(i)]->itemIndex();
        tree->SetIntValue(QString::fromLatin1(kCornerKeys[i]), mOriginal[size_t(i)]);
    }
    mOriginalBacklight = mBacklight;
    // The level itself is written, not one worked back from the percentage, so rounding cannot
    // shift an untouched value.
    tree->SetIntValue(kBacklightKey, mBacklight);
}

// Nothing is left to do: the device got each change when it was made, and CopyFromFields does the
// storing.
void LCDDisplayEditorPanel::DoApply() { }

void LCDDisplayEditorPanel::DoRevert()
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    // What to send is found by comparing the controls with the originals, so this has to run
    // before CopyToFields refills them; afterwards nothing would differ. The controls themselves
    // are not changed here.
    for (int i = 0; i < 4; ++i)
        if (mCorners[size_t(i)]->itemIndex() != mOriginal[size_t(i)])
            device->RequestSetLCDField(i + 1, mOriginal[size_t(i)], nullptr, 0);
    if (mBacklight != mOriginalBacklight)
        HardwareLevels::SendBacklight(morvantis(), mOriginalBacklight);
}

void LCDDisplayEditorPanel::Corner_UserChanged(int corner)
{
    const qint64 code = CornerMenu(corner)->itemIndex();
    // Without a device the choice is still shown in the sample and counted as a change.
    if (Morvantis *device = morvantis())
        device->RequestSetLCDField(corner, code, nullptr, 0);
    UpdateLCDField(corner, code);
    CheckTouched();
}

void LCDDisplayEditorPanel::SetBrightness(qint64 percent)
{
    const qint64 shown = MorvantisUIHelpers::Pin(percent, 0, 100);
    // Going back to the original percentage restores the exact original level. An original of 100
    // shows as 39; choosing 39 again gives 100, where plain conversion would give 99 and leave the
    // page marked as changed.
    mBacklight = HardwareLevels::LevelForChoice(shown, mOriginalBacklight);
    // The percentage as chosen: its level may read back one lower.
    ShowBrightness(shown);
    HardwareLevels::SendBacklight(morvantis(), mBacklight);
    CheckTouched();
}

void LCDDisplayEditorPanel::ShowBrightness(qint64 shown)
{
    HardwareLevels::ShowPercent(mBrightnessSlider, mBrightnessField, shown);
    // The kept level may be out of range as read, so it is pinned for the sample alone.
    mLCDSample->setBacklight(int(MorvantisUIHelpers::Pin(mBacklight, 0, 255)));
}

void LCDDisplayEditorPanel::UpdateLCDField(int corner, qint64 code)
{
    // Once the device reports its own display, a placeholder would overwrite real text, so the
    // sample waits for the next message instead.
    if (mLive)
        return;
    const QString text = code == 0 ? QString() : SampleText(code);
    switch (corner) {
    case 1: mLCDSample->setTextTL(text); break;
    case 2: mLCDSample->setTextTR(text); break;
    case 3: mLCDSample->setTextBL(text); break;
    case 4: mLCDSample->setTextBR(text); break;
    default: break;
    }
}

void LCDDisplayEditorPanel::CheckTouched()
{
    MVConfigEditorPanel *host = container();
    if (!host)
        return;
    // Worked out afresh from all five values, so undoing the last difference by hand clears the
    // mark again.
    bool touched = mBacklight != mOriginalBacklight;
    for (int i = 0; i < 4; ++i)
        touched = touched || mCorners[size_t(i)]->itemIndex() != mOriginal[size_t(i)];
    SettingsPage::SetContainerTouched(host, touched);
}

void LCDDisplayEditorPanel::BrightnessSlider_ValueChanged(int value)
{
    SetBrightness(value);
}

void LCDDisplayEditorPanel::BrightnessField_TextChanged()
{
    // A value outside 0 to 100 is pinned by SetBrightness, which also writes the result back: 150
    // turns into 100 in the field.
    SetBrightness(TextFieldFilter::ReadValue(mBrightnessField->mText(), false));
}

void LCDDisplayEditorPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    // A message that still comes in after closing ends the registration and is otherwise ignored.
    if (closed()) {
        ActivatePanel(false);
        return;
    }
    if (identifier != WebSocketMessages::FPIN || !data)
        return;
    FrontPanelInfo_MV2 info;
    info.SetStringValue(false, *data);
    // The switch to live happens on the first message and is not undone here; from then on
    // UpdateLCDField leaves the sample alone.
    if (!mLive) {
        mLive = true;
        mLCDSampleLabel->setText(QStringLiteral("Live Display:"));
    }
    // Replaces what the sample shows with the device's report, including placeholders set before
    // it arrived.
    mLCDSample->setText(info.lcdCodes());
}
