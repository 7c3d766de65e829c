/*
 * Shows one page record in a form and writes the user's edits straight into that shared record, so
 * there is no separate commit step. CopyToFields takes the record and PopulateUIWithData fills the
 * controls from it; each edit handler changes the record and then raises DataChanged, after which
 * the host may have the same record shown again. Whatever must survive that redraw has to be in
 * the record or in mPINEnableOverride, the state of the PIN controls that the record cannot hold.
 * Until a record is taken, the edit handlers do nothing.
 */
#include "editors/stations/PagePropertiesPanel.h"

#include "common/DebugExtensions.h"
#include "device/controller/Morvantis.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/panels/PanelLabels.h"
#include "editors/PropertyForm.h"
#include "editors/RuleRowList.h"
#include "editors/WindowRuleNames.h"
#include "editors/definitions/DefinitionRecords.h"
#include "show/records/PageResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>

using namespace PropertyForm;

namespace {

// Both limits serve twice: as the number field's pins and as the test that turns a pending number
// red.
constexpr qint64 kLowestPage = 1;
constexpr qint64 kHighestPage = 999;

} // namespace

// Members are initialised in the order of their declaration, so mEditorWindow has to stay declared
// ahead of mNames, which is built from it.
PagePropertiesPanel::PagePropertiesPanel(Morvantis *morvantis, QObject *editorWindow, MVPageMenu *pageMenu,
                                         const QString &stationZone, QWidget *parent)
    : QWidget(parent)
    , mMorvantis(morvantis)
    , mEditorWindow(editorWindow)
    , mPageMenu(pageMenu)
    , mStationZone(stationZone)
    , mNames(std::make_shared<WindowRuleNames>(mEditorWindow))
{
    resize(400, 317);
    BuildForm();
}

PagePropertiesPanel::~PagePropertiesPanel() = default;

QString PagePropertiesPanel::NewRuleText()
{
    // Char 31 stands between the 115 and the 0, and two of char 29 come before the "T:" part,
    // which is left empty. BuildForm and AddRule both use this text, so a rule starts the same
    // whichever way it is added.
    return QStringLiteral("W:115") + QChar(31) + u'0' + QChar(29) + QChar(29) + QStringLiteral("T:");
}

void PagePropertiesPanel::BuildForm()
{
    setFocusPolicy(Qt::NoFocus);
    mTitleLabel = PanelLabels::Bold(QStringLiteral("Page"), this);

    mNumberField = PropertyForm::NumberField(this);
    mNumberField->pinDuringEntry = true;
    mNumberField->pinMin = kLowestPage;
    mNumberField->pinMax = kHighestPage;
    mNumberField->selectAllOnFocus = true;
    mNumberField->setFixedWidth(48);
    QLabel *numberLabel = Caption(QStringLiteral("Number:"), mNumberField, this);
    mNameField = new SuperTextField(this);
    QLabel *nameLabel = Caption(QStringLiteral("Name:"), mNameField, this);
    mZoneMenu = new SuperPopupMenu(this);
    mZoneMenu->setFixedWidth(220);
    QLabel *zoneLabel = Caption(QStringLiteral("Zone:"), mZoneMenu, this);
    mHelp << HelpFor(numberLabel, QStringLiteral("page-number"), this)
          << HelpFor(nameLabel, QStringLiteral("page-name"), this)
          << HelpFor(zoneLabel, QStringLiteral("page-zone"), this);

    mSecurityLabel = PanelLabels::Bold(QStringLiteral("Security"), this);
    mPINCheckBox = new SuperCheckbox(QStringLiteral("Require PIN to View Page"), this);
    mPINField = new SuperTextField(this);
    mPINField->allowNumbersOnly = true;
    // The length limit comes from the record type, so a change of the PIN's size there reaches the
    // field too.
    mPINField->setMaxLength(int(PageResource::kPinSize));
    mPINField->setEchoMode(QLineEdit::Password);
    mPINField->setFixedWidth(76);
    mPINField->setAccessibleName(QStringLiteral("PIN"));

    mRulesLabel = PanelLabels::Bold(QStringLiteral("Rules"), this);
    mRuleRows = new RuleRowList(this);
    mRuleRows->setContentsMargins(kIndent - 8, 0, 0, 0);
    mRuleRows->setRecordWord(QStringLiteral("Page"));
    mRuleRows->setNewRule(NewRuleText());
    mRuleRows->setNameSource(mNames);
    // Goes through the virtual TestScript when called, so a subclass's override or a handler set
    // after construction is still honoured.
    mRuleRows->handlers.TestScript = [this](const QString &script) { return TestScript(script); };

    // ---- layout
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 12);
    main->setSpacing(0);
    main->addWidget(mTitleLabel);
    main->addSpacing(12);
    auto *numberRow = Row(numberLabel);
    numberRow->addWidget(mNumberField);
    numberRow->addStretch(1);
    main->addLayout(numberRow);
    main->addSpacing(10);
    auto *nameRow = Row(nameLabel);
    nameRow->addWidget(mNameField, 1);
    main->addLayout(nameRow);
    main->addSpacing(10);
    auto *zoneRow = Row(zoneLabel);
    zoneRow->addWidget(mZoneMenu);
    zoneRow->addStretch(1);
    main->addLayout(zoneRow);
    main->addSpacing(14);
    main->addWidget(mSecurityLabel);
    main->addSpacing(12);
    auto *pinRow = Row(nullptr);
    pinRow->addWidget(mPINCheckBox);
    pinRow->addWidget(mPINField);
    pinRow->addStretch(1);
    main->addLayout(pinRow);
    main->addSpacing(14);
    main->addWidget(mRulesLabel);
    main->addSpacing(12);
    main->addWidget(mRuleRows);
    main->addStretch(1);

    QWidget *const order[] = { mNumberField, mNameField, mZoneMenu, mPINCheckBox, mPINField,
                               mRuleRows->addFirstButton() };
    // Starts at 1 because each step links a control to the one before it: six controls, five
    // links.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- handlers: user-only signals, so showing a page reports nothing
    connect(mNameField, &SuperTextField::TextChanged, this, &PagePropertiesPanel::NameField_TextChanged);
    connect(mNumberField, &SuperTextField::TextChanged, this, &PagePropertiesPanel::NumberField_TextChanged);
    connect(mPINField, &SuperTextField::TextChanged, this, &PagePropertiesPanel::PINField_TextChanged);
    connect(mPINCheckBox, &SuperCheckbox::UserChanged, this, &PagePropertiesPanel::PINCheckBox_UserChanged);
    connect(mZoneMenu, &SuperPopupMenu::UserChanged, this, &PagePropertiesPanel::ZoneMenu_UserChanged);
    connect(mRuleRows, &RuleRowList::UserChanged, this, &PagePropertiesPanel::RuleRows_UserChanged);
    // Passed on only when the fit reports a change, unlike PopulateUIWithData, which emits
    // SizeChanged each time it shows a page.
    connect(mRuleRows, &RuleRowList::SizeChanged, this, [this] {
        if (UpdateHeight())
            emit SizeChanged();
    });
}

// ---- the resource-view operations

void PagePropertiesPanel::ClearFields()
{
    // mPage is kept, so a later CopyToFields with refresh true fills and enables the name again.
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
}

void PagePropertiesPanel::CopyFromFields(const QVariant &)
{
    // Edits are in the record already.
}

void PagePropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    // A refresh shows the record already held and ignores data. The PIN override survives it,
    // which keeps a freshly ticked box ticked when the host answers DataChanged by showing the
    // record again.
    if (!refresh) {
        // Taken into a local first: a record of another kind throws here, before the panel has
        // changed.
        auto page = DefinitionRecords::Take<PageResource>(data, "page");
        mPage = page;
        mPINEnableOverride = false;
        mRuleRows->TakeRecord();
    }
    PopulateUIWithData(mPage);
}

void PagePropertiesPanel::FocusPanel()
{
    mNameField->setFocus(Qt::OtherFocusReason);
}

// ---- showing a page

void PagePropertiesPanel::PopulateUIWithData(const std::shared_ptr<PageResource> &page)
{
    // Without a page the controls keep what they show, and SizeChanged is not emitted.
    if (!page)
        return;
    mTitleLabel->setText(QStringLiteral("Page %1").arg(page->resID));
    PropertyForm::ShowNumber(mNumberField, *page);
    // -1 means that no new number is pending. The title keeps showing resID, the page's present
    // number, until the record itself is renumbered.
    if (page->newResID == -1) {
        mNumberField->setValueTextColor(QColor());
    } else {
        const qint64 number = page->newResID;
        // With a page 7 in the menu, a pending 7 is red, and so is 1000 for its range. If the menu
        // is gone, only the range is tested.
        const bool taken = mPageMenu && mPageMenu->RowWithID(number) >= 0;
        // Red: Apply refuses it.
        mNumberField->setValueTextColor(taken || number < kLowestPage || number > kHighestPage ? QColor(255, 0, 0)
                                                                                            : QColor());
    }
    mNameField->setEnabled(true);
    mNameField->setMText(page->name);
    RebuildZoneMenu();
    // An empty PIN alone would switch the controls off; the override keeps them on between ticking
    // the box and typing the first digit.
    const bool pinOn = !page->pin.isEmpty() || mPINEnableOverride;
    mPINCheckBox->setSelected(pinOn);
    mPINField->setEnabled(pinOn);
    mPINField->setMText(pinOn ? page->pin.text() : QString());
    mPINField->StoreTextChanges();
    mRuleRows->ShowRules(page->rules);
    UpdateHeight();
    emit SizeChanged();
}

// Reads the zone from mPage, so a record must have been taken before this runs.
void PagePropertiesPanel::RebuildZoneMenu()
{
    QStringList lines;
    // The number ahead of the bar is the row's tag, which ZoneMenu_UserChanged reads back through
    // itemIndex().
    lines << QStringLiteral("0|%1  (→Station)").arg(mStationZone.isEmpty() ? QStringLiteral("None") : mStationZone);
    EditorHost *host = EditorHostOf(mEditorWindow);
    const QStringList zones = host ? host->zoneList() : QStringList();
    if (!zones.isEmpty())
        lines << QStringLiteral("-") << QStringLiteral("254|None") << QStringLiteral("-");
    // "-" with no zones in the show: no "None" row, so nothing is selected.
    const qint64 selected = DefinitionRecords::AppendZoneRows(lines, zones, mPage->zone, false);
    mZoneMenu->setItemList(lines.join(QChar(13)));
    mZoneMenu->BuildMenu(mZoneMenu->itemList());
    // Set last, since it picks one of the rows just built.
    mZoneMenu->setItemIndex(selected);
}

bool PagePropertiesPanel::UpdateHeight()
{
    return PropertyForm::FitHeight(this);
}

// ---- the edits

void PagePropertiesPanel::RaiseDataChanged(bool refresh)
{
    emit DataChanged(mPage, refresh);
}

bool PagePropertiesPanel::TestScript(const QString &script)
{
    // The handler is tested first because calling an empty std::function throws.
    return handlers.TestScript && handlers.TestScript(script);
}

void PagePropertiesPanel::NameField_TextChanged()
{
    if (!mPage)
        return;
    mPage->name = mNameField->text();
    RaiseDataChanged(true);
}

void PagePropertiesPanel::NumberField_TextChanged()
{
    if (!mPage)
        return;
    // The text as shown, not clamped: Apply judges it.
    PropertyForm::SetPendingNumber(*mPage, PropertyForm::TakeNumber(mNumberField));
    RaiseDataChanged(true);
}

void PagePropertiesPanel::ZoneMenu_UserChanged()
{
    if (!mPage)
        return;
    const qint64 tag = mZoneMenu->itemIndex();
    // The record stores a zone as text: empty follows the station, "-" stands for no zone, and any
    // other zone is stored by the name in its row, not by its tag.
    if (tag == kStationZone)
        mPage->zone = QString();
    else if (tag == kNoZone)
        mPage->zone = QStringLiteral("-");
    else if (tag != kUnknownZone) // the unknown zone's row keeps the stored name
        mPage->zone = mZoneMenu->currentText();
    DebugExtensions::Log(QStringLiteral("item = %1, zone = %2").arg(tag).arg(mPage->zone.text()));
    RaiseDataChanged(true);
}

void PagePropertiesPanel::PINCheckBox_UserChanged()
{
    if (!mPage)
        return;
    if (mPINCheckBox->selected()) {
        // The page has no PIN until digits are typed.
        mPINField->setEnabled(true);
        // Comes after enabling, as a disabled widget cannot take the focus.
        mPINField->setFocus(Qt::OtherFocusReason);
        mPINEnableOverride = true;
    } else {
        // Unticking erases the PIN at once, so ticking again starts from an empty one.
        mPage->pin = QString();
        mPINField->setMText(QString());
        mPINField->setEnabled(false);
        mPINEnableOverride = false;
    }
    RaiseDataChanged(true);
}

void PagePropertiesPanel::PINField_TextChanged()
{
    if (!mPage)
        return;
    const QString text = mPINField->text();
    mPage->pin = text;
    mPINCheckBox->setSelected(!text.isEmpty());
    // Erased: the controls stay on for a new entry.
    if (text.isEmpty())
        mPINEnableOverride = true;
    // The override has to be set by now. With the PIN "7" erased, a refresh works out pinOn as
    // false or true, so the box is ticked and the field stays enabled.
    RaiseDataChanged(true);
}

// ---- the rules

void PagePropertiesPanel::AddRule(qint64 position)
{
    if (!mPage)
        return;
    // Position 0 inserts before the first rule, while DeleteRule counts that same rule as row 1.
    // Neither writes the record; RuleRows_UserChanged does that.
    mRuleRows->InsertRule(int(position), NewRuleText());
}

void PagePropertiesPanel::DeleteRule(qint64 row)
{
    if (!mPage)
        return;
    mRuleRows->DeleteRule(int(row));
}

void PagePropertiesPanel::RuleRows_UserChanged(bool refresh)
{
    if (!mPage)
        return;
    // The whole list is replaced, so the record follows the rows in content and order. The refresh
    // flag is handed on as the row list gave it, so a value being typed does not ask for a redraw.
    mPage->rules = mRuleRows->rules();
    RaiseDataChanged(refresh);
}
