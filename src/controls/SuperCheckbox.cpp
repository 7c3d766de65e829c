#include "controls/SuperCheckbox.h"

#include "common/text/CaptionText.h"
#include "controls/CaptionLabel.h"
#include "controls/drawing/CheckBoxEdge.h"
#include "controls/drawing/InertWindows.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// What assistive tools see of a box: Qt's own check box, except that their
// Toggle and Press actions click it, so a user's toggle goes the way of a
// click (Qt's own Toggle sets the state as the program does, unheard).
class CheckboxAccessible : public QAccessibleWidget
{
public:
    explicit CheckboxAccessible(SuperCheckbox *box)
        : QAccessibleWidget(box, QAccessible::CheckBox)
    { }

    SuperCheckbox *box() const { return static_cast<SuperCheckbox *>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        // The caption as it reads now, without its mnemonic marks.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString caption = box()->text();
            if (caption.isEmpty())
                caption = box()->captionLabelName();
            // A form's label beside it (its buddy), as Qt reads one; a box
            // without any caption (a column of a table) is at least a box.
            if (caption.isEmpty()) {
                const QString buddy = CaptionText::AsRead(QAccessibleWidget::text(kind));
                return buddy.isEmpty() ? QStringLiteral("Check box") : buddy;
            }
            return CaptionText::WithoutMnemonic(caption);
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        // Qt holds a partially checked box as checked: readers hear it as mixed only.
        state.checked = box()->checkState() == Qt::Checked;
        state.checkStateMixed = box()->checkState() == Qt::PartiallyChecked;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled() || InertWindows::Inert(widget()))
            return;
        if (name == toggleAction() || name == pressAction())
            box()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *CheckboxInterface(const QString &key, QObject *object)
{
    if (key == QLatin1String("SuperCheckbox"))
        if (auto *box = qobject_cast<SuperCheckbox *>(object))
            return new CheckboxAccessible(box);
    return nullptr;
}

} // namespace

SuperCheckbox::SuperCheckbox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(CheckboxInterface);
        return true;
    }();
    Q_UNUSED(installed);
    connect(this, &QCheckBox::clicked, this, &SuperCheckbox::Box_Clicked);
}

void SuperCheckbox::setValueController(ValueController *controller)
{
    mValueController = controller;
}

void SuperCheckbox::setValueState(bool state)
{
    const QSignalBlocker blocker(this);
    setTristate(false);
    setCheckState(state ? Qt::Checked : Qt::Unchecked);
    mRecordedState = state;
}

void SuperCheckbox::setValueStateNotKnown()
{
    const QSignalBlocker blocker(this);
    setCheckState(Qt::PartiallyChecked);
    mRecordedState.reset();
}

void SuperCheckbox::nextCheckState()
{
    const bool notKnown = checkState() == Qt::PartiallyChecked;
    setTristate(false);
    setCheckState(notKnown || !isChecked() ? Qt::Checked : Qt::Unchecked);
}

void SuperCheckbox::setCaptionLabel(QLabel *label, const QString &suffix)
{
    mCaptionLabel = label;
    mCaptionSuffix = suffix;
}

QString SuperCheckbox::captionLabelName() const
{
    if (!mCaptionLabel || mCaptionLabel->text().isEmpty())
        return QString();
    return mCaptionLabel->text() + mCaptionSuffix;
}

void SuperCheckbox::Box_Clicked(bool checked)
{
    // From not known, either state is the user's choice.
    if (mRecordedState == checked)
        return;
    mRecordedState = checked;
    const QPointer<SuperCheckbox> self(this);
    if (const QPointer<ValueController> controller = mValueController) {
        controller->setUserValue(true, checked);
        if (controller)
            controller->UpdateValue();
    }
    if (self)
        emit UserChanged();
}

void SuperCheckbox::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool notKnown = option.state & QStyle::State_NoChange;
    // Not known: the style's empty box and a dash of the tick's colour (the
    // style's own half-tone square read 2.7:1 on the box).
    QStyleOptionButton drawn = option;
    if (notKnown)
        drawn.state = (drawn.state & ~QStyle::State_NoChange) | QStyle::State_Off;
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_CheckBox, drawn);
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    if (notKnown)
        CheckBoxEdge::DrawNoChoice(&painter, box, palette().color(QPalette::Text));
    if (!CheckBoxEdge::StyleKeepsEdge(option.state))
        CheckBoxEdge::Draw(&painter, box, palette().color(QPalette::Window));
}

void SuperCheckbox::setCaptionState(qint64 appearance)
{
    CaptionLabel::DescribeState(this, appearance);
}
