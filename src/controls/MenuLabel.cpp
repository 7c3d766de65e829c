/*
 * Ties a combo box to the QLabel whose buddy it is. The hidden label that Name makes is remembered
 * by a LabelKeeper child of the menu, and OwnLabel finds it again by that child's object name.
 * ByCaption removes both before a visible caption takes over, and Of looks for the menu's own
 * label before it searches the siblings.
 */
#include "controls/MenuLabel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

const char kKeeper[] = "ovMenuLabelKeeper";

// Keeps a menu's own label among its siblings, where readers look for it.
class LabelKeeper : public QObject
{
public:
    LabelKeeper(QComboBox *menu, QLabel *label)
        : QObject(menu)
        , mLabel(label)
    {
        setObjectName(QLatin1String(kKeeper));
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ParentChange comes once the new parent is set, so Place reads the new one. The label may
        // already be gone with the old parent, which the QPointer shows as null.
        if (event->type() == QEvent::ParentChange && mLabel)
            Place(static_cast<QComboBox *>(watched), mLabel);
        return false;
    }

    // Without a parent yet the label waits inside the menu (a label of no
    // parent would be a window of its own).
    static void Place(QComboBox *menu, QLabel *label)
    {
        QWidget *parent = menu->parentWidget() ? menu->parentWidget() : menu;
        if (label->parentWidget() != parent)
            label->setParent(parent);
        // An explicit hide, after setParent, keeps the label from appearing when its parent is
        // shown.
        label->hide();
    }

    QLabel *label() const { return mLabel; }

private:
    QPointer<QLabel> mLabel;
};

QLabel *OwnLabel(const QComboBox *menu)
{
    // The cast rests on the object name alone, so no other direct child of the menu may carry it.
    auto *keeper = static_cast<LabelKeeper *>(
        menu->findChild<QObject *>(QLatin1String(kKeeper), Qt::FindDirectChildrenOnly));
    return keeper ? keeper->label() : nullptr;
}

} // namespace

namespace MenuLabel {

void ByCaption(QLabel *caption, QComboBox *menu)
{
    if (QLabel *own = OwnLabel(menu)) {
        // The keeper does not own the label, so each is deleted by itself; the label's pointer was
        // taken before its keeper goes.
        delete menu->findChild<QObject *>(QLatin1String(kKeeper), Qt::FindDirectChildrenOnly);
        delete own;
    }
    caption->setBuddy(menu);
}

void ByCaptionIfSame(QLabel *caption, QComboBox *menu)
{
    QString words = caption->text();
    // One trailing colon is dropped: "Region:" matches a menu named "Region".
    if (words.endsWith(QLatin1Char(':')))
        words.chop(1);
    if (words == menu->accessibleName())
        ByCaption(caption, menu);
}

QLabel *Name(QComboBox *menu, const QString &name)
{
    menu->setAccessibleName(name);
    if (QLabel *label = OwnLabel(menu)) {
        label->setText(name);
        return label;
    }
    auto *label = new QLabel(name);
    label->setObjectName(menu->objectName() + QStringLiteral("Label"));
    LabelKeeper::Place(menu, label);
    label->setBuddy(menu);
    // Gone with the menu, wherever it sits.
    QObject::connect(menu, &QObject::destroyed, label, &QObject::deleteLater);
    new LabelKeeper(menu, label);
    return label;
}

QLabel *Of(const QComboBox *menu)
{
    if (QLabel *label = OwnLabel(menu))
        return label;
    if (const QWidget *parent = menu->parentWidget()) {
        for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == menu)
                return label;
    }
    return nullptr;
}

} // namespace MenuLabel
