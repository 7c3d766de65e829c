// The definition panel's form: its bands, the collapsible number and keycap
// rows, the zone menu's rows and the panel's height.
#include "editors/definitions/TriggerPropertiesPanel.h"

#include "common/values/Colors.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/EditorHost.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/RuleRowList.h"
#include "editors/definitions/DefinitionRecords.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/keycaps/MVKeycapButton.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TriggerResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace PropertyForm;

namespace {

constexpr int kNameOpenWidth = 175;

// Starts a row with the shared indent and gap. The row has no parent yet, so the caller must add
// it to a layout, which then owns it.
QHBoxLayout *FormRow(QLabel *label)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kIndent, 0, 0, 0);
    row->setSpacing(kFieldGap);
    row->addWidget(label);
    return row;
}

} // namespace

// Creates the controls, lays them out, then links the tab order and the signals; the later parts
// use the pointers set in the first. mNames is handed to the function view and the rule list here,
// so it must be set before the call. Run it once, since a widget accepts only one layout.
void TriggerPropertiesPanel::BuildForm()
{
    setFocusPolicy(Qt::NoFocus);
    mTitleLabel = PanelLabels::Bold(QStringLiteral("Button"), this);
    // The headings stand 20 high, as the rows do: the form's places count on it.
    mTitleLabel->setMinimumHeight(20);

    // The number row collapses for kinds or hosts that keep their numbers.
    mNumberGroup = new CollapseGroup(this);
    // The field, its label and its help region are children of the group, not of the panel, so the
    // whole row is hidden and shown with it. The keycap row below is built the same way.
    mNumberField = PropertyForm::NumberField(mNumberGroup);
    mNumberField->setFixedWidth(72);
    QLabel *numberLabel = Caption(QStringLiteral("Number:"), mNumberField, mNumberGroup);
    mNumberHelp = HelpFor(numberLabel, QStringLiteral("button-number"), mNumberGroup);

    mNameField = new SuperTextField(this);
    QLabel *nameLabel = Caption(QStringLiteral("Name:"), mNameField, this);
    mNameHelp = HelpFor(nameLabel, QStringLiteral("button-name"), this);
    mNote = new CollapsibleNote(this);
    mNote->setRecordWord(QStringLiteral("Button"));
    mNote->setCompanion(mNameField, kNameOpenWidth);

    mZoneMenu = new SuperPopupMenu(this);
    mZoneMenu->setFixedWidth(175);
    QLabel *zoneLabel = Caption(QStringLiteral("Zone:"), mZoneMenu, this);
    mZoneHelp = HelpFor(zoneLabel, QStringLiteral("button-zone"), this);

    mIndicatorColors = IndicatorButton(TriggerResource::kUnsetColor, this);
    QLabel *indicatorLabel = Caption(QStringLiteral("Indicators:"), mIndicatorColors, this);
    mIndicatorHelp = HelpFor(indicatorLabel, QStringLiteral("button-indicator"), this);

    mKeycapGroup = new CollapseGroup(this);
    mKeycapButton = new MVKeycapButton(mKeycapGroup);
    mKeycapButton->setFixedSize(120, 62);
    QLabel *keycapLabel = Caption(QStringLiteral("Soft Keycap:"), mKeycapButton, mKeycapGroup);
    mKeycapHelp = HelpFor(keycapLabel, QStringLiteral("button-keycap"), mKeycapGroup);

    mActionLabel = PanelLabels::Bold(QStringLiteral("Function"), this);
    mActionHelp = HelpFor(mActionLabel, QStringLiteral("button-function"), this);
    mTestButton = new SuperPushButton(QStringLiteral("Test"), this);
    // Pressing Test leaves the focus where it was, so the field being edited does not lose it.
    mTestButton->setFocusPolicy(Qt::NoFocus);
    // In a dialog an auto-default button can be triggered by Enter; this one must be pressed on
    // purpose.
    mTestButton->setAutoDefault(false);
    mActionView = new MVRuleView(this);
    mActionView->setObjectName(QStringLiteral("ActionView"));
    mActionView->cueIdiom = false;
    mActionView->editorWindow = mNames;
    mActionView->setAccessibleName(QStringLiteral("Function"));

    mRulesLabel = PanelLabels::Bold(QStringLiteral("Additional Rules"), this);
    mRulesLabel->setMinimumHeight(20);
    mRulesHelp = HelpFor(mRulesLabel, QStringLiteral("button-rules"), this);
    mRuleRows = new RuleRowList(this);
    mRuleRows->setContentsMargins(kIndent - 8, 0, 0, 0);
    mRuleRows->setNameSource(mNames);
    mRuleRows->setRecordWord(QStringLiteral("Button Definition"));
    mRuleRows->noRulesLabel()->setText(QStringLiteral("No additional rules are defined."));
    // With no definition the form keeps its empty list, "Add Rule" disabled.
    mRuleRows->setEmptyWhenCleared(true);
    // Scripts tested from a rule row go through the panel's own TestScript, the same route the
    // function view is given further down.
    mRuleRows->handlers.TestScript = [this](const QString &script) { return TestScript(script); };
    mRuleRows->handlers.AddAfter = [this](int position, SuperSpriteButton *button) {
        RuleAddButton_Action(position, button);
    };
    mAddMenu = new QMenu(this);
    // Both actions read mAddPosition when they are triggered, not when the menu is built, so the
    // position has to be stored before the menu opens.
    mAddMenu->addAction(QStringLiteral("Add Whenever…"), this, [this] { AddRule(mAddPosition); });
    mAddMenu->addAction(QStringLiteral("Add Set…"), this, [this] { AddState(mAddPosition); });

    // ---- layout
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 12);
    main->setSpacing(0);
    main->addWidget(mTitleLabel);

    auto *numberBand = new QVBoxLayout(mNumberGroup);
    // The 12 above the number row belongs to the group and disappears with it. The 10 added below
    // the group is permanent, so the name row then lies 10 under the title.
    numberBand->setContentsMargins(0, 12, 0, 0);
    auto *numberRow = FormRow(numberLabel);
    numberRow->addWidget(mNumberField);
    numberRow->addStretch(1);
    numberBand->addLayout(numberRow);
    auto *nameRow = FormRow(nameLabel);
    nameRow->addWidget(mNameField, 1);
    auto *topRows = new QVBoxLayout;
    topRows->setSpacing(0);
    topRows->addWidget(mNumberGroup);
    topRows->addSpacing(10);
    topRows->addLayout(nameRow);
    // The note keeps its place at the top right whatever the number row does.
    auto *top = new QHBoxLayout;
    top->setSpacing(kFieldGap);
    // The left column takes the spare width; the note column keeps the width its content asks for.
    top->addLayout(topRows, 1);
    auto *noteColumn = new QVBoxLayout;
    // The same 12 as in the number band, so the note starts level with the number row. The stretch
    // below it holds it at the top.
    noteColumn->setContentsMargins(0, 12, 0, 0);
    noteColumn->addWidget(mNote);
    noteColumn->addStretch(1);
    top->addLayout(noteColumn);
    main->addLayout(top);
    main->addSpacing(10);

    auto *zoneRow = FormRow(zoneLabel);
    zoneRow->addWidget(mZoneMenu);
    zoneRow->addStretch(1);
    main->addLayout(zoneRow);
    main->addSpacing(10);
    auto *indicatorRow = FormRow(indicatorLabel);
    indicatorRow->addWidget(mIndicatorColors, 1);
    main->addLayout(indicatorRow);
    main->addSpacing(10);

    // 66 high with the keycap: the function row lies 10 under the
    // indicators without it and right under the band with it.
    auto *keycapBand = new QVBoxLayout(mKeycapGroup);
    // 2 above, 62 for the button and 2 below make the 66. The gaps sit inside the group, so a
    // collapsed keycap row leaves none behind.
    keycapBand->setContentsMargins(0, 2, 0, 2);
    auto *keycapRow = new QHBoxLayout;
    keycapRow->setContentsMargins(kIndent, 0, 0, 0);
    keycapRow->setSpacing(kFieldGap);
    keycapRow->addWidget(keycapLabel, 0, Qt::AlignTop);
    keycapRow->addWidget(mKeycapButton);
    keycapRow->addStretch(1);
    keycapBand->addLayout(keycapRow);
    main->addWidget(mKeycapGroup);

    auto *functionHead = new QHBoxLayout;
    functionHead->addWidget(mActionLabel);
    functionHead->addStretch(1);
    functionHead->addWidget(mTestButton);
    main->addLayout(functionHead);
    main->addSpacing(10);
    auto *functionRow = new QHBoxLayout;
    functionRow->setContentsMargins(kIndent, 0, kIndent, 0);
    functionRow->addWidget(mActionView, 1);
    main->addLayout(functionRow);
    main->addSpacing(12);

    auto *rules = new QVBoxLayout;
    rules->setSpacing(0);
    rules->addWidget(mRulesLabel);
    rules->addSpacing(12);
    rules->addWidget(mRuleRows);
    main->addLayout(rules);
    // Spare height gathers at the bottom instead of spreading the bands apart.
    main->addStretch(1);

    // The designed tab order: the fields from the top, the note last.
    QWidget *const order[] = { mNumberField, mNameField, mZoneMenu, mActionView, mRuleRows->addFirstButton(),
                               mNote->field() };
    // Starts at 1 so that each control is linked behind the one before it: six entries make five
    // links.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- handlers: user-only signals, so showing a record reports nothing
    connect(mNumberField, &SuperTextField::TextChanged, this, &TriggerPropertiesPanel::NumberField_TextChanged);
    connect(mNameField, &SuperTextField::TextChanged, this, &TriggerPropertiesPanel::NameField_TextChanged);
    connect(mZoneMenu, &SuperPopupMenu::UserChanged, this, &TriggerPropertiesPanel::ZoneMenu_UserChanged);
    connect(mIndicatorColors, &ColorPropertyButton::UserChanged, this,
            &TriggerPropertiesPanel::IndicatorColors_UserChanged);
    connect(mKeycapButton, &MVKeycapButton::UserChanged, this, &TriggerPropertiesPanel::KeycapButton_UserChanged);
    connect(mActionView, &MVRuleView::UserChanged, this, &TriggerPropertiesPanel::ActionView_UserChanged);
    mActionView->handlers.TestScript = [this](const QString &script) { return TestScript(script); };
    connect(mRuleRows, &RuleRowList::UserChanged, this, &TriggerPropertiesPanel::RuleRows_UserChanged);
    // The rule list changes height as rows come, go or grow. The panel passes this on only when
    // UpdateHeight returns true.
    connect(mRuleRows, &RuleRowList::SizeChanged, this, [this] {
        if (UpdateHeight())
            emit SizeChanged();
    });
    // The note control can report text while no definition is held; such text is dropped.
    // Otherwise the record is written first, so whoever hears of the change reads the new note.
    connect(mNote, &CollapsibleNote::NoteChanged, this, [this](const QString &text) {
        if (!mTrigger)
            return;
        mTrigger->note = text;
        RaiseDataChanged(true);
    });
    connect(mNote, &CollapsibleNote::NoteRemoved, this, [this] {
        if (!mTrigger)
            return;
        // Removal stores a null string, which tests as empty just like a note whose text was
        // deleted.
        mTrigger->note = QString();
        RaiseDataChanged(true);
    });
    connect(mNote, &CollapsibleNote::RequestApply, this, &TriggerPropertiesPanel::RequestApply);
    // Press and release are wired separately instead of using clicked, so the two halves of a test
    // can be sent at different moments.
    connect(mTestButton, &QPushButton::pressed, this, &TriggerPropertiesPanel::TestButton_MouseDown);
    connect(mTestButton, &QPushButton::released, this, &TriggerPropertiesPanel::TestButton_MouseUp);
    mReleaseTimer = new QTimer(this);
    // Each start gives one call of SendRelease after the interval; a further try needs the timer
    // to be started again. Nothing starts it here.
    mReleaseTimer->setSingleShot(true);
    mReleaseTimer->setInterval(kReleaseRetryMs);
    connect(mReleaseTimer, &QTimer::timeout, this, &TriggerPropertiesPanel::SendRelease);
}

QLabel *TriggerPropertiesPanel::NoRulesLabel() const
{
    return mRuleRows->noRulesLabel();
}

SuperSpriteButton *TriggerPropertiesPanel::NoteButton() const
{
    return mNote->button();
}

SuperTextArea *TriggerPropertiesPanel::NoteField() const
{
    return mNote->field();
}

QList<HelpRegionControl *> TriggerPropertiesPanel::HelpRegions() const
{
    // The order is fixed: SetHelpURIs pairs these regions with its topics by position.
    return { mNumberHelp, mNameHelp, mZoneHelp, mIndicatorHelp, mKeycapHelp, mActionHelp, mRulesHelp };
}

// Points the seven help regions at the pages for the kind of definition shown. BuildForm sets the
// "button-" pages, which stay in place until this is called.
void TriggerPropertiesPanel::SetHelpURIs(qint64 kind)
{
    static const char *const prefixes[] = { "button-", "contact-", "control-" };
    // kind indexes the prefixes, so anything outside 0 to 2 is turned away before the lookup and
    // the present pages remain.
    if (kind < 0 || kind > 2)
        return;
    // Must match HelpRegions in order and length. Kind 1 with index 2 gives "contact-zone"; a
    // region added there needs its topic at the same place here.
    static const char *const topics[] = { "number", "name", "zone", "indicator", "keycap", "function", "rules" };
    const QList<HelpRegionControl *> regions = HelpRegions();
    for (int i = 0; i < regions.size(); ++i)
        regions[i]->setUri(QLatin1String(prefixes[kind]) + QLatin1String(topics[i]));
}

bool TriggerPropertiesPanel::UpdateHeight()
{
    // The result tells the caller whether to raise SizeChanged.
    return PropertyForm::FitHeight(this);
}

// Needs a definition in mTrigger, whose zone is read here. The rows also depend on mPageZone,
// pageID and the host's zone list, so the menu has to be rebuilt when one of them changes.
void TriggerPropertiesPanel::RebuildZoneMenu()
{
    QStringList lines;
    // "-" means the page has no zone, so there is nothing to inherit and the row with tag 0 is
    // left out.
    const bool inherits = mPageZone != QLatin1String("-");
    if (inherits) {
        // Names the zone that would be inherited and where it comes from: "Lobby" on page 5 gives
        // "0|Lobby  (→Page)", an empty zone with a negative pageID "0|None  (→Station)". Both
        // texts go in through one arg call, so a "%2" inside a zone name is not replaced.
        lines << QStringLiteral("0|%1  (→%2)")
                     .arg(mPageZone.isEmpty() ? QStringLiteral("None") : mPageZone,
                          pageID < 0 ? QStringLiteral("Station") : QStringLiteral("Page"));
        lines << QStringLiteral("-");
    }
    // 254 is kNoZone written out; the two must stay equal for a record whose zone is "-" to select
    // this row.
    lines << QStringLiteral("254|None");
    EditorHost *host = EditorHostOf(mEditorWindow);
    // Without a host the list is empty, so a named zone ends up in the unknown row and is still
    // visible.
    const QStringList zones = host ? host->zoneList() : QStringList();
    const qint64 selected = DefinitionRecords::AppendZoneRows(lines, zones, mTrigger->zone, true);
    mZoneMenu->setItemList(lines.join(QChar(13)));
    mZoneMenu->BuildMenu(mZoneMenu->itemList());
    // An empty zone yields tag 0, but under a page without a zone no row carries it. The selection
    // is cleared instead of pointing at a missing row.
    if (selected == kInheritZone && !inherits)
        mZoneMenu->ClearSelection();
    else
        mZoneMenu->setItemIndex(selected);
}
