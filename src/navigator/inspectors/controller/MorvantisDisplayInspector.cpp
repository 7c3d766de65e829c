/*
 * Mirrors a controller's front panel in widgets that are built once and then shown or hidden for
 * each controller bound. InitializeInspector moves the web socket subscription of mLive to the new
 * controller; the signals of mLive then run the Show methods, which copy its state into the views.
 * Function key events go the other way, as text commands to the controller. The first show event
 * starts the blink clock that steps the module LEDs, and Closing stops it and ends the
 * subscription.
 */
#include "navigator/inspectors/controller/MorvantisDisplayInspector.h"

#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/FrontPanelLiveStatus.h"
#include "controls/deviceviews/FunctionButtonPanel.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/deviceviews/TouchscreenView.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/Pictures.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/values/ValueController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Its placed controls end at x 508: with 8 beyond them in the placard and the
// placard's margin of 12.
constexpr int kPlacedWidth = 528;

// Adding and removing the observer share this list, so a removal names exactly the identifiers
// that were added.
const QList<quint32> &Subscriptions()
{
    static const QList<quint32> identifiers
        = { WebSocketMessages::STAT, WebSocketMessages::FPIN, WebSocketMessages::FBUF };
    return identifiers;
}

// Takes the colour as 0xRRGGBB and ignores the top byte, so 0x00FF8000 becomes (255, 128, 0) at
// full opacity whatever the upper bits hold.
QColor Opaque(quint32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// A section: a band of the pane's column holding its placard, laid out in the
// pane's design coordinates (the placard's top-left at placardY, x 12).
struct Section
{
    CollapseGroup *group;
    RoundedPlacard *placard;
    int placardY;

    // Moves the control into the placard, which owns it from then on, and turns pane coordinates
    // into placard coordinates. The touchscreen section starts at 8, so its placardY is 12, and a
    // control given at (28, 28) lands at (16, 16). No layout manages these controls, so they keep
    // this geometry when the pane is resized.
    template<typename Control> Control *add(Control *control, const char *name, int x, int y, int w, int h = 20) const
    {
        control->setParent(placard);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(x - 12, y - placardY, w, h);
        return control;
    }
};

// Appends a band to the column. The 4 added to top is the band's upper margin and the 12 that
// add() subtracts is its left one, so these three places must change together. A height of 0
// leaves the band's height to its layout.
Section AddSection(QVBoxLayout *column, const char *groupName, const char *placardName, int top, int height,
                   const QString &accessible)
{
    Section section { new CollapseGroup, new RoundedPlacard, top + 4 };
    section.group->setObjectName(QLatin1String(groupName));
    section.group->setAccessibleName(accessible);
    if (height > 0)
        section.group->SetHeight(height);
    section.placard->setObjectName(QLatin1String(placardName));
    section.placard->setAccessibleName(accessible);
    auto *band = new QVBoxLayout(section.group);
    band->setContentsMargins(12, 4, 12, 8);
    band->addWidget(section.placard);
    column->addWidget(section.group);
    return section;
}

QLabel *Label(const QString &text, bool bold = false)
{
    auto *label = new QLabel(text);
    if (bold) {
        // A changed copy has to be set again, as font() gives no way to alter the label's own
        // font.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

LEDIndicator *Indicator(const QString &accessible)
{
    auto *led = new LEDIndicator;
    led->setAccessibleName(accessible);
    return led;
}

} // namespace

MorvantisDisplayInspector::MorvantisDisplayInspector(QWidget *parent)
    : InspectorPane(parent)
    , mLive(new FrontPanelLiveStatus(this))
{
    setPaneClass(QStringLiteral("MorvantisDisplayInspector"));
    setAccessibleName(QStringLiteral("Display"));
    // Has to come before the connections, since it creates mFunctionButtons. The connections in
    // turn are in place before any controller is bound, so state reported during the first
    // subscription already reaches the views.
    BuildControls();
    connect(mLive, &FrontPanelLiveStatus::TilesChanged, this, &MorvantisDisplayInspector::ShowTiles);
    connect(mLive, &FrontPanelLiveStatus::ModuleLEDsChanged, this, &MorvantisDisplayInspector::ShowModuleLEDs);
    connect(mLive, &FrontPanelLiveStatus::KeysChanged, this, &MorvantisDisplayInspector::ShowKeys);
    connect(mLive, &FrontPanelLiveStatus::IndicatorsChanged, this, &MorvantisDisplayInspector::ShowIndicators);
    connect(mLive, &FrontPanelLiveStatus::ScreenChanged, this, &MorvantisDisplayInspector::ShowScreen);
    connect(mFunctionButtons, &FunctionButtonPanel::ButtonEvent, this,
            &MorvantisDisplayInspector::FunctionButtons_ButtonEvent);
}

MorvantisDisplayInspector::~MorvantisDisplayInspector()
{
    // The call is made here, while mLive still exists: as a child of the pane it is deleted later,
    // by the base destructor. Being virtual, Closing resolves to this class's version at this
    // point, not to an override in a derived class.
    Closing();
}

// Creates the bands for both cases, the front panel and the notice; InitializeInspector later
// decides which are visible.
void MorvantisDisplayInspector::BuildControls()
{
    resize(536, 660);
    // A narrower inspector scrolls across the placed controls.
    setMinimumSize(kPlacedWidth, 660);
    auto *column = new QVBoxLayout(this);
    // The top margin of 8 is where the first section starts. Each further section starts where the
    // one before ends: 8 + 172 = 180, + 128 = 308, + 104 = 412, + 176 = 588. A changed height
    // therefore shifts the tops, and the y values of the controls, in the sections below it. A
    // hidden band does not matter, as controls are placed relative to their own placard.
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);

    const Section screen = AddSection(column, "TouchscreenGroup", "TouchscreenPlacard", 8, 172,
                                      QStringLiteral("Touchscreen"));
    mTouchscreenGroup = screen.group;
    mTouchscreenDisplay = screen.add(new TouchscreenView, "TouchscreenDisplay", 28, 28, 480, 128);
    mTouchscreenDisplay->setAccessibleName(QStringLiteral("Touchscreen picture"));

    const Section keys = AddSection(column, "FunctionButtonGroup", "FrontPanelPlacard", 180, 128,
                                    QStringLiteral("Function Buttons"));
    mFunctionButtonGroup = keys.group;
    keys.add(Label(QStringLiteral("Function Buttons"), true), "FrontPanelLabel", 32, 196, 120);
    mFunctionButtons = keys.add(new FunctionButtonPanel, "FunctionButtons", 32, 228, 472, 48);
    mFunctionButtons->setAccessibleName(QStringLiteral("Function buttons"));
    // Holds until a controller is bound, when the count for its model replaces it.
    mFunctionButtons->setButtonCount(8);

    const Section indicators
        = AddSection(column, "IndicatorGroup", "IndicatorPlacard", 308, 104, QStringLiteral("Indicators"));
    mIndicatorGroup = indicators.group;
    indicators.add(Label(QStringLiteral("Indicators"), true), "IndicatorLabel", 32, 324, 200);
    // The pointers to pointers let one loop create the widgets and still store each in its own
    // member.
    struct Row
    {
        const char *led;
        const char *label;
        const char *text;
        int x;
        int labelWidth;
        LEDIndicator **ledField;
        QLabel **labelField;
    };
    // The Power and SD Card labels are not shown or hidden on their own, so their pointers end in
    // these locals; the placard owns the labels.
    QLabel *unused = nullptr;
    QLabel *unused2 = nullptr;
    const Row rows[] = {
        { "IndicatorPowerLED", "IndicatorPowerLabel", "Power", 32, 60, &mIndicatorPowerLED, &unused },
        { "IndicatorSDLED", "IndicatorSDLabel", "SD Card", 122, 76, &mIndicatorSDLED, &unused2 },
        { "IndicatorPortALED", "IndicatorPortALabel", "Port A", 228, 68, &mIndicatorPortALED, &mIndicatorPortALabel },
        { "IndicatorPortBLED", "IndicatorPortBLabel", "Port B", 326, 68, &mIndicatorPortBLED, &mIndicatorPortBLabel },
        { "IndicatorSerialLED", "IndicatorSerialLabel", "Serial", 424, 80, &mIndicatorSerialLED,
          &mIndicatorSerialLabel },
    };
    for (const Row &row : rows) {
        // The label starts 28 right of the LED, which is 20 wide, leaving a gap of 8. For Power
        // the LED covers 32 to 52 and the label 60 to 120, just before the next LED at 122.
        const QString text = QLatin1String(row.text);
        *row.ledField = indicators.add(Indicator(text + QStringLiteral(" indicator")), row.led, row.x, 356, 20, 20);
        *row.labelField = indicators.add(Label(text), row.label, row.x + 28, 356, row.labelWidth);
    }

    const Section modules = AddSection(column, "ModuleGroup", "ModulePlacard", 412, 176, QStringLiteral("Modules"));
    mModuleGroup = modules.group;
    modules.add(Label(QStringLiteral("Modules"), true), "ModuleLabel", 32, 428, 200);
    mModuleList = modules.add(new ModuleChooser, "ModuleList", 32, 460, 472, 104);
    mModuleList->setAccessibleName(QStringLiteral("Modules"));
    // A starting value; ShowTiles replaces it with the count the live status holds.
    mModuleList->moduleCount = 8;
    mModuleList->setSelectedIndex(-1);
    mModuleList->displayMode = true;
    mModuleList->buttonMode = false;

    // The notice is the page's only content: it is laid out, not placed, so its
    // sentence wraps to the pane's width (the pane then asks for no more) and
    // the band grows with it from the design's 66.
    const Section notice
        = AddSection(column, "Morvantis2Group", "Morvantis2Placard", 588, 0, QStringLiteral("Remote display"));
    mMorvantis2Group = notice.group;
    mMorvantis2Group->setMinimumHeight(66);
    auto *warning = new QLabel;
    warning->setObjectName(QStringLiteral("Morvantis2Warning"));
    warning->setFixedSize(16, 16);
    warning->setAccessibleName(QStringLiteral("Warning"));
    warning->setProperty("pictureName", QStringLiteral("Bullet_Warning"));
    Pictures::SetPixmap(warning, QStringLiteral("Bullet_Warning"));
    QLabel *sentence = Label(QStringLiteral("Remote display only available for Morvantis 3 models."));
    sentence->setObjectName(QStringLiteral("Morvantis2Label"));
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *line = new QHBoxLayout(notice.placard);
    // The design's places: the picture at (20, 20) and the text at (48, 17) in the placard.
    line->setContentsMargins(20, 17, 20, 17);
    line->setSpacing(12);
    // The extra column adds 3 to the top margin of 17, which puts the picture at y 20, and its
    // stretch keeps the picture beside the first line when the sentence wraps. Across, 20 + 16 +
    // 12 gives the text's x of 48.
    auto *mark = new QVBoxLayout;
    mark->setContentsMargins(0, 3, 0, 0);
    mark->addWidget(warning);
    mark->addStretch(1);
    line->addLayout(mark);
    line->addWidget(sentence, 1);
    // Takes up the spare height, so the visible bands stay together at the top when others are
    // hidden.
    column->addStretch(1);
}

// ---- Lifecycle

void MorvantisDisplayInspector::showEvent(QShowEvent *event)
{
    InspectorPane::showEvent(event);
    // A pane can be hidden and shown many times; the flag lets Opening run for the first show
    // only, so the clock gets one listener.
    if (!mOpened) {
        mOpened = true;
        Opening();
    }
}

// The listener holds a bare pointer to the pane, so Closing has to remove it before the pane is
// gone.
void MorvantisDisplayInspector::Opening()
{
    // The module LEDs step with every other LED on screen.
    BlinkClock::instance().Listen(this, [this](int) { mLive->LEDTimer(); });
}

// May be called more than once: the flag makes each later call, such as the destructor's, do
// nothing. It also runs for a pane that was never shown and so never began to listen.
void MorvantisDisplayInspector::Closing()
{
    if (mClosed)
        return;
    mClosed = true;
    BlinkClock::instance().Unlisten(this);
    Unsubscribe();
}

void MorvantisDisplayInspector::Unsubscribe()
{
    // The QPointer is null before the first binding and after the controller was destroyed; there
    // is nothing to leave then. The pointer itself is not cleared here, so InitializeInspector
    // assigns the next controller right after the call.
    if (mSubscribedMorvantis)
        mSubscribedMorvantis->WebSocketObserverRemove(mLive, Subscriptions());
}

void MorvantisDisplayInspector::InitializeInspector(Device *device)
{
    // A null device or one of another class ends the call here and leaves the previous binding as
    // it was.
    auto *controller = qobject_cast<Morvantis *>(device);
    if (!controller)
        return;
    mMorvantis = controller;
    // An Apply's refusal may come while this page shows: Apply and Cancel
    // follow the controller's pending edits here too.
    controller->setTouchedDelegate(this);
    // The delegate is set first, so that a state reported by this check arrives at this pane's
    // ValueTouched.
    controller->ValueCheckTouched();
    const bool third = DeviceExtensions::IsMorvantis3(controller);
    // Generation, minimum width and module count are set before the test for the same controller,
    // so they are refreshed on a repeated binding too.
    mLive->setThirdGeneration(third);
    // The front panel's controls stand at fixed places and need the design's
    // width; the notice alone wraps to any.
    setMinimumWidth(third ? kPlacedWidth : 0);
    // A new slot count marks the module map stale, so the next status rebuilds the tiles.
    mLive->setModuleCount(MorvantisDeviceExtensions::GetModuleCountFromID(controller->model));

    // The host binds again after every embedding. For the controller already bound, the picture,
    // the subscription and the visible bands stay, and only the values are refreshed; going on
    // would blank the picture and add the observer a second time.
    if (controller == mSubscribedMorvantis) {
        ValueController::UpdateAllValues(controller, false, 0);
        return;
    }
    // Removes the previous controller's picture, which would otherwise stay until the new one
    // sends its own.
    mTouchscreenDisplay->SetPNGData(QByteArray());
    // Has to run before the assignment below, because it reads mSubscribedMorvantis. In the other
    // order the removal would go to the new controller and mLive would go on receiving from the
    // old one.
    Unsubscribe();
    mSubscribedMorvantis = controller;

    // Such a controller gets the notice alone and no observer is added. It is still recorded as
    // mSubscribedMorvantis, so that binding it again takes the short path above.
    if (!third) {
        mTouchscreenGroup->setVisible(false);
        mFunctionButtonGroup->setVisible(false);
        mModuleGroup->setVisible(false);
        mIndicatorGroup->setVisible(false);
        mMorvantis2Group->setVisible(true);
        return;
    }

    // The device hands over its cached status and front-panel info during this call.
    controller->WebSocketObserverAdd(mLive, window(), Subscriptions());
    mTouchscreenDisplay->setMorvantis(controller);
    mMorvantis2Group->setVisible(false);
    mTouchscreenGroup->setVisible(true);
    const qint64 buttons = MorvantisDeviceExtensions::GetFunctionButtonCountFromID(controller->model);
    // A model without function buttons gives 0, which hides the whole band.
    mFunctionButtons->setButtonCount(int(buttons));
    mFunctionButtonGroup->setVisible(buttons > 0);
    mModuleGroup->setVisible(MorvantisDeviceExtensions::IsDeviceModuleBased(controller->model));
    mIndicatorGroup->setVisible(true);
    // Looks at bits 4 to 7 of the model only: 0x52 gives 0x50 and shows ports A and B, 0x71 gives
    // 0x70 and shows the serial indicator as well, and any other family keeps just Power and SD
    // Card. Each control is set either way, since the pane may have shown another model before.
    const qint64 family = controller->model & 0xF0;
    const bool ports = family == 0x50 || family == 0x70;
    const bool serial = family == 0x70;
    mIndicatorPortALED->setVisible(ports);
    mIndicatorPortALabel->setVisible(ports);
    mIndicatorPortBLED->setVisible(ports);
    mIndicatorPortBLabel->setVisible(ports);
    mIndicatorSerialLED->setVisible(serial);
    mIndicatorSerialLabel->setVisible(serial);
    ValueController::UpdateAllValues(controller, false, 0);
}

void MorvantisDisplayInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

// The views are fed by the signals of mLive and not by single values, so a changed value needs no
// work here.
void MorvantisDisplayInspector::ValueUpdated(ValueController *)
{ }

void MorvantisDisplayInspector::FunctionButtons_ButtonEvent(int index, bool pressed)
{
    // Null before the first binding and once the controller is destroyed; the event is dropped
    // then.
    if (!mMorvantis)
        return;
    // The index counts from 0 and the command from 1: pressing the first button sends "B1PRESS",
    // and releasing the eighth sends "B8RELEASE". Press and release are separate commands, so both
    // events have to reach this method.
    const QString command = QStringLiteral("B") + QString::number(index + 1)
        + (pressed ? QStringLiteral("PRESS") : QStringLiteral("RELEASE"));
    mMorvantis->SendDravish(command, nullptr, QVariant(), -1);
}

// ---- Rendering the live status

void MorvantisDisplayInspector::ShowTiles()
{
    const auto &types = mLive->moduleTypes();
    QList<quint8> &shown = mModuleList->moduleType;
    shown.resize(FrontPanelLiveStatus::kSlots);
    // The list has kSlots entries and the loop writes the first moduleCount() of them, so that
    // count must not exceed kSlots. Entries beyond it keep their earlier type, which is why the
    // count is handed over as well.
    for (int j = 0; j < mLive->moduleCount(); ++j)
        shown[j] = quint8(types[size_t(j)]);
    mModuleList->moduleCount = int(mLive->moduleCount());
    // The lines above write plain fields of the chooser, so the repaint has to be requested here.
    mModuleList->update();
}

void MorvantisDisplayInspector::ShowModuleLEDs()
{
    // Written in place: the tick allocates nothing once the list has its eight entries.
    QList<QColor> &colors = mModuleList->ledColors;
    if (colors.size() != FrontPanelLiveStatus::kSlots)
        colors.resize(FrontPanelLiveStatus::kSlots);
    const auto &live = mLive->moduleLEDColorsLive();
    // Covers every slot and not just the first moduleCount(), so a slot that comes into use later
    // holds no outdated colour.
    for (int i = 0; i < FrontPanelLiveStatus::kSlots; ++i)
        colors[i] = Opaque(live[size_t(i)]);
    mModuleList->update();
}

void MorvantisDisplayInspector::ShowKeys()
{
    const auto &keys = mLive->keys();
    // Runs over kKeys whatever button count the bound model has, so the panel is also given
    // colours for keys it may not show.
    for (int k = 0; k < FrontPanelLiveStatus::kKeys; ++k) {
        const FrontPanelLiveStatus::Key &key = keys[size_t(k)];
        mFunctionButtons->setOnColor(k, Opaque(key.onColor));
        mFunctionButtons->setFlash(k, key.flash);
        mFunctionButtons->setOffColor(k, Opaque(key.offColor));
    }
    mFunctionButtons->update();
}

void MorvantisDisplayInspector::ShowIndicators()
{
    // The port values are written even where the model hides those LEDs, so this method needs no
    // check of the model.
    mIndicatorPowerLED->SetFromPCBIndicatorValue(mLive->powerIndicator(), false);
    mIndicatorSDLED->SetFromPCBIndicatorValue(mLive->sdIndicator(), false);
    mIndicatorPortALED->SetFromPCBIndicatorValue(mLive->portAIndicator(), false);
    mIndicatorPortBLED->SetFromPCBIndicatorValue(mLive->portBIndicator(), false);
}

void MorvantisDisplayInspector::ShowScreen()
{
    // Uses the same setter that InitializeInspector calls with empty data to blank the view for a
    // new controller.
    mTouchscreenDisplay->SetPNGData(mLive->screenPNG());
}

Morvantis *MorvantisDisplayInspector::morvantis() const
{
    return mMorvantis;
}

// Names the controller last bound, also one that shows the notice and has no observer, and it is
// not reset by Closing. Null once that controller is destroyed.
Morvantis *MorvantisDisplayInspector::subscribedMorvantis() const
{
    return mSubscribedMorvantis;
}
