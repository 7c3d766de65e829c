/*
 * Builds nine colour swatches from one static table and keeps them in step with the config and the
 * controller. A user edit runs from the swatch through Indicator_UserChanged, which sends the
 * colour if it is new and then compares the whole set with the loaded one. Each index has three
 * colours: the one in the swatch, the last one handled in mLastColor, and the one to revert to in
 * mOriginalColor. CopyToFields makes all three equal, CopyFromFields writes the swatches to the
 * config, and DoApply moves the revert point to them. The table order is the index used
 * throughout, so the arrays, the grid places and kOffIndex depend on it.
 */
#include "settings/general/StationEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/text/StringConversions.h"
#include "common/values/Colors.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "settings/SettingsPage.h"
#include "settings/general/GeneralForm.h"
#include "show/config/ShowConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Compares the packed 32-bit values instead of using QColor's own equality, which also looks at
// the colour spec and the wider components. Two colours that go to the controller as the same
// number therefore count as unchanged.
bool Same(const QColor &a, const QColor &b)
{
    return Colors::ColorToUInt32(a) == Colors::ColorToUInt32(b);
}

// Column and row of each index in the grid: the states on the left, the user
// colours on the right, Recorded alone in the last row.
constexpr std::array<std::pair<int, int>, StationEditorPanel::kIndicatorCount> kPlaces = {
    { { 1, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 } }
};
// Keyboard order, row by row.
constexpr std::array<int, StationEditorPanel::kIndicatorCount> kTabOrder = { 4, 0, 5, 1, 6, 2, 7, 3, 8 };

// Builds the text a screen reader gets for a swatch, since the colour and its flashing are
// otherwise only painted.
QString Spoken(const QColor &color)
{
    const quint8 pattern = FlashPatterns::PatternOf(color);
    if (pattern == FlashPatterns::kDefaultByte)
        return QStringLiteral("No colour");
    // The pattern is cleared before formatting so that the text holds the colour alone; the
    // pattern is then spoken in words, or as "steady" when it is 0.
    const QString rgb = StringConversions::ColorToString(FlashPatterns::WithPattern(color, 0));
    return pattern == 0 ? QStringLiteral("Colour %1, steady").arg(rgb)
                        : QStringLiteral("Colour %1, flashing %2").arg(rgb, FlashPatterns::Label(pattern));
}

} // namespace

// The position in this table is the index taken by color(), SetColor() and Send(). Off has to stay
// at position 5, because kOffIndex picks it as the source of the dark phase. Moving an entry also
// means changing kPlaces and kTabOrder.
const std::array<StationEditorPanel::Indicator, StationEditorPanel::kIndicatorCount> &StationEditorPanel::Indicators()
{
    static const std::array<Indicator, kIndicatorCount> table = { {
        { "User 1", "station,user1", "user1", "00FF00" },
        { "User 2", "station,user2", "user2", "FF0000" },
        { "User 3", "station,user3", "user3", "00FFFF01" },
        { "User 4", "station,user4", "user4", "FF00FF03" },
        { "On", "station,onColor", "on", "FFFFFF" },
        { "Off", "station,offColor", "off", "00003F" },
        { "Mixed", "station,mixedColor", "mixed", "FFFF00" },
        { "Locked", "station,lockedColor", "locked", "3F0000" },
        { "Recorded", "station,recordedColor", "recorded", "FF000002" },
    } };
    return table;
}

StationEditorPanel::StationEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mSectionHelpRegion(new HelpRegionControl(this))
{
    setObjectName(QStringLiteral("StationEditorPanel"));
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(12, 8, 12, 12);
    form->setSpacing(10);
    form->addWidget(GeneralForm::Heading(QStringLiteral("Default Indicator Colors:"), mSectionHelpRegion,
                                         QStringLiteral("general-indicators"), true, this));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(GeneralForm::kIndent, 0, 0, 0);
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(10);
    for (int i = 0; i < kIndicatorCount; ++i) {
        auto *swatch = new ColorPropertyButton(this);
        const QString caption = QString::fromLatin1(Indicators()[size_t(i)].caption);
        swatch->setObjectName(QStringLiteral("Indicator%1").arg(i));
        // The swatches do not run timers of their own; TimerAction steps them together, so their
        // flashing stays in phase.
        swatch->setUseInternalTimer(false);
        swatch->allowsDefault = false;
        swatch->disableFlash = i == kOffIndex;
        // The starting dark colour equals the table's default for Off: hex 3F is 63.
        // UpdateOffColors replaces it once a different Off colour is loaded or chosen.
        swatch->offColor = QColor(0, 0, 63);
        swatch->propertyIndices = { 0 };
        swatch->propertyNames << caption;
        // This first entry must exist before SetColor runs, because SetColor assigns to
        // propertyColors[0] and does not append.
        swatch->propertyColors << FlashPatterns::DefaultColor();
        // The lamp, its gap and the caption: a long caption in a large font widens the swatch.
        swatch->setFixedSize(qMax(90, swatch->fontMetrics().horizontalAdvance(caption) + 40), 20);
        // A painted swatch: readers take its name from its caption, its colour from here.
        swatch->setAccessibleDescription(Spoken(FlashPatterns::DefaultColor()));
        // kPlaces holds column then row, while addWidget takes row then column, hence the swapped
        // order. Index 0, "User 1", is { 1, 0 } and lands in row 0, column 1.
        grid->addWidget(swatch, kPlaces[size_t(i)].second, kPlaces[size_t(i)].first);
        mIndicators[size_t(i)] = swatch;
        // The index is captured by value, so each swatch reports its own position after the loop
        // has ended.
        connect(swatch, &ColorPropertyButton::UserChanged, this, [this, i] { Indicator_UserChanged(i); });
    }
    // Each call links one swatch to the one before it, so the loop starts at 1 and makes eight
    // links for nine swatches: 4 to 0 (On to User 1), 0 to 5 (User 1 to Off), and so on to 8,
    // Recorded.
    for (int k = 1; k < kIndicatorCount; ++k)
        setTabOrder(mIndicators[size_t(kTabOrder[size_t(k - 1)])], mIndicators[size_t(kTabOrder[size_t(k)])]);
    // Column 2 holds no swatch; it takes the spare width and keeps the two real columns at the
    // left.
    grid->setColumnStretch(2, 1);
    form->addLayout(grid);
    form->addStretch(1);
    resize(500, sizeHint().height());
}

// The clock's callback captures this panel, so the registration must end here when the panel is
// destroyed while still active.
StationEditorPanel::~StationEditorPanel()
{
    StopFlashing();
}

// The index is not checked and must lie in 0 to kIndicatorCount - 1.
QColor StationEditorPanel::color(int index) const
{
    return mIndicators[size_t(index)]->propertyColors.value(0);
}

// Changes the swatch and its spoken description, but neither mLastColor nor the controller.
// Callers update those themselves, which lets CopyToFields load colours without sending them.
void StationEditorPanel::SetColor(int index, const QColor &color)
{
    ColorPropertyButton *swatch = mIndicators[size_t(index)];
    swatch->propertyColors[0] = color;
    swatch->setAccessibleDescription(Spoken(color));
    swatch->update();
}

void StationEditorPanel::PanelDidBecomeActive()
{
    // One clock steps all nine swatches in the same tick.
    mFlashing = true;
    BlinkClock::instance().Listen(this, [this](int) { TimerAction(); });
}

void StationEditorPanel::PanelWillBecomeInactive()
{
    StopFlashing();
}

// The flag makes a second call harmless, as when the panel becomes inactive first and is destroyed
// later.
void StationEditorPanel::StopFlashing()
{
    if (!mFlashing)
        return;
    mFlashing = false;
    BlinkClock::instance().Unlisten(this);
}

void StationEditorPanel::TimerAction()
{
    for (ColorPropertyButton *swatch : mIndicators)
        swatch->IndicatorUpdateAction();
}

void StationEditorPanel::CopyToFields(const QVariant &, bool)
{
    ShowConfig *tree = SettingsPage::Config(this);
    if (!tree)
        return;
    for (int i = 0; i < kIndicatorCount; ++i) {
        const Indicator &entry = Indicators()[size_t(i)];
        // The table's default text goes along as the fallback for a key with no stored value.
        mOriginalColor[size_t(i)] = StringConversions::StringToColor(
            tree->GetStringValue(QString::fromLatin1(entry.key), QString::fromLatin1(entry.defaultText)));
    }
    for (int i = 0; i < kIndicatorCount; ++i) {
        SetColor(i, mOriginalColor[size_t(i)]);
        // With the last colour equal to the original, the first edit is measured against the
        // loaded state, and choosing the same colour again sends nothing.
        mLastColor[size_t(i)] = mOriginalColor[size_t(i)];
    }
    // This has to follow the loop, because it reads the Off colour back from its swatch.
    UpdateOffColors();
}

// Writes all nine keys, changed or not. The revert point stays where it is until DoApply.
void StationEditorPanel::CopyFromFields(const QVariant &)
{
    ShowConfig *tree = SettingsPage::Config(this);
    DebugExtensions::Assert(tree != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    if (!tree)
        return;
    for (int i = 0; i < kIndicatorCount; ++i)
        tree->SetStringValue(QString::fromLatin1(Indicators()[size_t(i)].key),
                             StringConversions::ColorToString(color(i)), false);
}

void StationEditorPanel::Indicator_UserChanged(int index)
{
    const QColor now = color(index);
    mIndicators[size_t(index)]->setAccessibleDescription(Spoken(now));
    // A change signal that leaves the packed colour as it was sends no request.
    if (!Same(now, mLastColor[size_t(index)])) {
        mLastColor[size_t(index)] = now;
        Send(index, now);
    }
    // All nine states are compared, not just the edited one. If User 1 is changed and then set
    // back while User 2 still differs, the container stays touched; it clears when the last
    // difference is gone.
    bool differs = false;
    for (int i = 0; i < kIndicatorCount && !differs; ++i)
        differs = !Same(mLastColor[size_t(i)], mOriginalColor[size_t(i)]);
    SettingsPage::SetContainerTouched(this, differs);
    UpdateOffColors();
}

void StationEditorPanel::UpdateOffColors()
{
    // The dark phase of a flashing swatch is the Off colour, without its pattern byte.
    const QColor off = FlashPatterns::WithPattern(color(kOffIndex), 0);
    // Checking one swatch is enough, since the constructor and this method give all nine the same
    // offColor.
    if (Same(off, mIndicators[0]->offColor))
        return;
    for (ColorPropertyButton *swatch : mIndicators)
        swatch->offColor = off;
}

void StationEditorPanel::Send(int index, const QColor &color)
{
    // A preview that cannot start leaves the edit in the panel only.
    if (Morvantis *device = morvantis())
        device->RequestSetStationColor(-1, -1, QString::fromLatin1(Indicators()[size_t(index)].liveName),
                                       Colors::ColorToUInt32(color), nullptr, 0);
}

// Makes the shown colours the new revert point, so a later DoRevert returns to them and not to the
// colours first loaded.
void StationEditorPanel::DoApply()
{
    for (int i = 0; i < kIndicatorCount; ++i) {
        mOriginalColor[size_t(i)] = color(i);
        mLastColor[size_t(i)] = mOriginalColor[size_t(i)];
    }
}

void StationEditorPanel::DoRevert()
{
    for (int i = 0; i < kIndicatorCount; ++i) {
        // States without a difference are skipped, so reverting one edited colour costs one
        // request and not nine.
        if (Same(mLastColor[size_t(i)], mOriginalColor[size_t(i)]))
            continue;
        SetColor(i, mOriginalColor[size_t(i)]);
        mLastColor[size_t(i)] = mOriginalColor[size_t(i)];
        Send(i, mOriginalColor[size_t(i)]);
    }
}
