/*
 * Builds the header panel of one module and lets the user add endpoints to it. The constructor
 * creates the controls on a placard, nests their layouts, then reads the module's values once into
 * the labels and the picture. The two buttons differ only in the direction they pass to
 * AddEndpoint, which changes the node and then has the values pushed out. The node is held weakly,
 * so the button handlers test it first, while the constructor needs a live node.
 */
#include "navigator/inspectors/node/ports/NodeEndpointPortContainer.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/MorvantisDeviceExtensions.h"
#include "device/node/Node.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/PortsControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *PlainLabel(const QString &text, const QString &name, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    // Its text is what a reader reads; the name describes it.
    label->setAccessibleDescription(name);
    if (bold) {
        // font() gives a copy, so the change counts only once it is set back on the label.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// node must not be null and moduleIndex must name an existing module, since the constructor looks
// the module up directly. The delegate parameter has no name because it is not used.
NodeEndpointPortContainer::NodeEndpointPortContainer(ValueDelegate *, Node *node, qint64 moduleIndex,
                                                     const QColor &tint, bool hasArrow, QWidget *parent)
    : QWidget(parent)
    , node(node)
    , moduleIndex(moduleIndex)
    , mMainPlacard(new RoundedPlacard(this))
{
    setAccessibleName(QStringLiteral("Module header"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);

    mModuleIcon = new QLabel(mMainPlacard);
    mModuleIcon->setAccessibleName(QStringLiteral("Module picture"));
    mModuleIcon->setFixedSize(64, 64);
    // The pixmap is stretched to the 64 by 64 label, whatever size it comes in.
    mModuleIcon->setScaledContents(true);
    mModuleNameLabel = PlainLabel(QString(), QStringLiteral("Module name"), mMainPlacard, true);
    mModuleTypeLabel = PlainLabel(QString(), QStringLiteral("Module type"), mMainPlacard);
    mModuleLetterLabel = PlainLabel(QString(), QStringLiteral("Module letter"), mMainPlacard, true);
    // Starts from the label's own font, which PlainLabel has already made bold, so the large
    // letter stays bold.
    QFont letterFont = mModuleLetterLabel->font();
    letterFont.setPointSize(36);
    mModuleLetterLabel->setFont(letterFont);
    mModuleLetterLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mModuleLetterLabel->setFixedSize(64, 48);
    mModuleFunctionLabel = PlainLabel(QString(), QStringLiteral("Module function"), mMainPlacard);
    mModuleLetterLabel1 = PortsControls::Caption(QStringLiteral("Module"), mMainPlacard);
    mModuleLetterLabel1->setAlignment(Qt::AlignHCenter);
    mModuleLetterLabel1->setFixedWidth(64);
    mAddInputButton = new SuperPushButton(QStringLiteral("Add Source"), mMainPlacard);
    mAddOutputButton = new SuperPushButton(QStringLiteral("Add Destination"), mMainPlacard);
    for (SuperPushButton *button : { mAddInputButton, mAddOutputButton }) {
        button->setMinimumWidth(124);
        // Inside a dialog a push button is auto-default unless told otherwise, and Enter pressed
        // in a field could then add an endpoint.
        button->setAutoDefault(false);
    }
    setTabOrder(mAddInputButton, mAddOutputButton);

    auto *letter = new QVBoxLayout;
    letter->setContentsMargins(0, 3, 0, 0);
    letter->setSpacing(0);
    letter->addWidget(mModuleLetterLabel1);
    letter->addWidget(mModuleLetterLabel);
    letter->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 4, 0, 0);
    texts->setSpacing(0);
    // A long name or type label is cut, not made to widen the pane.
    for (QLabel *label : { mModuleNameLabel, mModuleTypeLabel, mModuleFunctionLabel })
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(mModuleNameLabel);
    texts->addWidget(mModuleTypeLabel);
    texts->addWidget(mModuleFunctionLabel);
    texts->addStretch(1);
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(mAddInputButton);
    buttons->addStretch(1);
    buttons->addWidget(mAddOutputButton);
    auto *row = new QHBoxLayout(mMainPlacard);
    // The bottom 32 points are the arrow's band.
    row->setContentsMargins(60, 12, 8, 44);
    // Of the placard's 128 points the margins of 12 and 44 leave 72 for this row.
    row->setSpacing(8);
    row->addLayout(letter);
    row->addWidget(mModuleIcon, 0, Qt::AlignTop);
    row->addSpacing(18);
    row->addLayout(texts, 1);
    row->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 0, 12, 0);
    outer->addWidget(mMainPlacard);

    mMainPlacard->tint = tint;
    mMainPlacard->hasArrow = hasArrow;
    mMainPlacard->hasArrowPlaceholder = true;

    NodeModule &module = *node->modules.at(std::size_t(moduleIndex));
    // Index 0 gives A, 1 gives B and so on.
    mModuleLetterLabel->setText(QString(QChar(char16_t(u'A' + moduleIndex))));
    const qint64 type = Variant::ToInt64(module.type->userValue());
    const QString icon = MorvantisDeviceExtensions::GetPortTypeIcon(type);
    // The label pointer and the icon name are captured by copy, because the callback can run again
    // after the constructor's locals are gone.
    Pictures::Bind(mModuleIcon, [label = mModuleIcon, icon] { label->setPixmap(Pictures::Get(icon, label)); });
    mModuleNameLabel->setText(Variant::ToString(module.name->userValue()));
    mModuleTypeLabel->setText(MorvantisDeviceExtensions::GetPortTypeLabel(type));
    mModuleFunctionLabel->setText(
        MorvantisDeviceExtensions::GetPortFunctionLabel(Variant::ToInt64(module.fn->userValue())));

    connect(mAddInputButton, &SuperPushButton::Pressed, this, &NodeEndpointPortContainer::AddInputButton_Pressed);
    connect(mAddOutputButton, &SuperPushButton::Pressed, this, &NodeEndpointPortContainer::AddOutputButton_Pressed);
}

void NodeEndpointPortContainer::AddInputButton_Pressed()
{
    AddEndpoint(NodeEndpoint::DirectionInput);
}

void NodeEndpointPortContainer::AddOutputButton_Pressed()
{
    AddEndpoint(NodeEndpoint::DirectionOutput);
}

void NodeEndpointPortContainer::AddEndpoint(qint64 direction)
{
    // The weak pointer is null once the node is destroyed, and a press that comes after that does
    // nothing.
    if (!node)
        return;
    // The delivered fn makes the pane rebuild its panels on a later turn, this one included.
    node->DoCreateEndpointForModule(moduleIndex, direction);
    // Comes after the creation, so that the push already sees the new endpoint.
    ValueController::UpdateAllValues(node.data(), false, 0);
}
