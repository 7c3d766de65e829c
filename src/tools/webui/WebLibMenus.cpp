/*
 * Turns a page's JSON into a QMenu, shows it and reports the choice. BuildMenu and BuildEntry call
 * each other for nested submenus, and BuildEntry keeps each item's name and tag as properties that
 * ResultText reads after the choice. Popup blocks until the menu closes. DisplayPopupMenu runs the
 * whole sequence and replies through the bridge; a description of the wrong shape throws and is
 * caught there.
 */
#include "tools/webui/WebLibMenus.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Polygons.h"
#include "tools/webui/WebLibBridge.h"
#include "tools/webui/WebLibDispatch.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QJsonObject>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace WebLibMenus {

namespace {

// Property names shared by BuildEntry, which writes them, and ResultText, which reads them.
const char *const kTag = "webLibTag";
const char *const kName = "webLibName";

const QStringList &StillPictures()
{
    static const QStringList names { QStringLiteral("Menu_Input"), QStringLiteral("Menu_Output"),
                                     QStringLiteral("Menu_Live"), QStringLiteral("Menu_Defaults") };
    return names;
}

QAction *BuildEntry(const QJsonObject &entry, QMenu *root, QWidget *parent);

QMenu *BuildMenu(const QJsonArray &entries, QWidget *parent)
{
    auto *root = new QMenu(QStringLiteral("Menu"), parent);
    for (const QJsonValue &value : entries) {
        if (!value.isObject())
            throw RuntimeException(QStringLiteral("A menu entry is not an object"));
        root->addAction(BuildEntry(value.toObject(), root, parent));
    }
    return root;
}

QAction *BuildEntry(const QJsonObject &entry, QMenu *root, QWidget *parent)
{
    const QString name = WebLibJSON::Text(entry.value(QLatin1String("name")));
    QAction *action = nullptr;
    // The key's presence decides, not its value: "submenu": null throws, while an empty array
    // makes an empty submenu.
    if (entry.contains(QLatin1String("submenu"))) {
        const QJsonValue submenu = entry.value(QLatin1String("submenu"));
        if (!submenu.isArray())
            throw RuntimeException(QStringLiteral("A submenu is not an array"));
        QMenu *menu = BuildMenu(submenu.toArray(), parent);
        // Passing the window flags keeps the submenu a popup; setParent without them would clear
        // the flags and embed it in root. With root as its parent it is deleted along with root.
        menu->setParent(root, menu->windowFlags());
        menu->setTitle(name);
        // The settings below then apply to the submenu's own item, so "enabled": false closes off
        // the whole submenu.
        action = menu->menuAction();
    } else {
        // A separator keeps no text: styles draw a separator's text as a heading.
        const bool separator = name == QLatin1String("-");
        action = new QAction(separator ? QString() : name, root);
        action->setSeparator(separator);
    }
    const bool checked = WebLibJSON::Boolean(entry.value(QLatin1String("checked")), false);
    // Only a checked item is made checkable, so "checked": false is the same as leaving it out.
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setEnabled(WebLibJSON::Boolean(entry.value(QLatin1String("enabled")), true));
    const QString shortcut = WebLibJSON::Text(entry.value(QLatin1String("shortcut")));
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    // Stored apart from the item's text, which is empty for a separator and may become the colour
    // below.
    action->setProperty(kName, name);
    // Kept as the page gave it; read as text only when chosen.
    action->setProperty(kTag, entry.value(QLatin1String("tag")).toVariant());
    const QString color = WebLibJSON::Text(entry.value(QLatin1String("color")));
    if (!color.isEmpty()) {
        const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
        action->setIcon(QIcon(Swatch(color, ratio)));
        // A swatch alone names nothing: the colour's text is its name (menu
        // items are named by their text); the result still reports the name.
        if (name.isEmpty() && !action->isSeparator())
            action->setText(color);
    }
    // Read after the colour, so a known picture replaces the swatch and an unknown one leaves it.
    const QString icon = KnownIcon(WebLibJSON::Text(entry.value(QLatin1String("icon"))));
    if (!icon.isEmpty())
        action->setIcon(QIcon(Pictures::Get(icon, parent)));
    return action;
}

} // namespace

// Ignores case and returns the table's spelling: "flash_3" gives "Flash_3". "Flash_16" and
// "Flash_03" match nothing and give the empty text.
QString KnownIcon(const QString &name)
{
    if (name.isEmpty())
        return QString();
    for (const QString &still : StillPictures())
        if (name.compare(still, Qt::CaseInsensitive) == 0)
            return still;
    for (int pattern = 0; pattern <= 15; ++pattern) {
        const QString flash = QStringLiteral("Flash_%1").arg(pattern);
        if (name.compare(flash, Qt::CaseInsensitive) == 0)
            return flash;
    }
    return QString();
}

QPixmap Swatch(const QString &color, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // At a ratio of 2 this is 32 × 32 pixels. The ratio is set before the painter starts, so that
    // drawing is measured in points.
    QPixmap swatch(QSize(16, 16) * ratio);
    swatch.setDevicePixelRatio(ratio);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    // Halves the shape's units, so 32 of them span the 16 points.
    painter.scale(0.5, 0.5);
    const QPainterPath diamond = Polygons::PlaybackDiamond();
    painter.fillPath(diamond, ColorExtensions::WebColor(color));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPath(diamond);
    return swatch;
}

QMenu *BuildMenuFromJSON(const QJsonValue &description, QWidget *parent)
{
    if (!description.isArray())
        throw RuntimeException(QStringLiteral("A menu description is not an array"));
    return BuildMenu(description.toArray(), parent);
}

// A tag of 0 or false reads as "0" or "false" and is reported; a missing, null or empty tag falls
// back to the name.
QString ResultText(const QAction *action)
{
    if (!action)
        return QString();
    const QString tag = WebLibJSON::Text(QJsonValue::fromVariant(action->property(kTag)));
    return tag.isEmpty() ? action->property(kName).toString() : tag;
}

QAction *Popup(QMenu *menu, qint64 x, qint64 y)
{
    // Items of submenus too, however they are chosen.
    QPointer<QAction> chosen;
    const auto record = [&chosen](QAction *action) { chosen = action; };
    QList<QMenu *> menus { menu };
    // The list grows while it is walked, so that submenus at every depth are connected; the index
    // stays valid where an iterator would not.
    for (int i = 0; i < menus.size(); ++i) {
        QObject::connect(menus.at(i), &QMenu::triggered, menus.at(i), record);
        for (QAction *action : menus.at(i)->actions())
            if (QMenu *submenu = action->menu())
                menus << submenu;
    }
    // Only both at -1 mean the mouse: x -1 with y 5 is taken as a screen point.
    const QPoint at = x == -1 && y == -1 ? QCursor::pos() : QPoint(int(x), int(y));
    menu->exec(at);
    return chosen;
}

QString DisplayPopupMenu(WebLibBridge &bridge, qint64 x, qint64 y, const QJsonValue &description)
{
    QString result;
    // Kept apart from the result, because an item with neither name nor tag gives an empty text
    // and is still a selection.
    bool chosen = false;
    try {
        std::unique_ptr<QMenu> menu(BuildMenuFromJSON(description, bridge.view()));
        if (QAction *action = Popup(menu.get(), x, y)) {
            // Read while the menu exists; the action is deleted with it at the end of the try
            // block.
            result = ResultText(action);
            chosen = true;
        }
    } catch (const std::exception &) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.DisplayPopupMenu"));
        return QString();
    }
    if (chosen) {
        // A tag given as an object goes back to the page as an object, while the caller gets its
        // text.
        bridge.Reply(QStringLiteral("handleContextMenuSelection"), { WebLibJSON::TextOrObject(result) });
        return result;
    }
    bridge.Reply(QStringLiteral("handleContextMenuCancelled"));
    return QString();
}

} // namespace WebLibMenus
