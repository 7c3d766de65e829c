// What a part does with the pointer, the keys and the clipboard, and how a
// menu part's popup is built from its menu text.
#include "common/text/StringExtensions.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "rules/view/MVRulePart.h"
#include "rules/view/MVRuleView.h"
#include "show/libconfig/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QTimer>

namespace {

struct MenuLine
{
    qint64 id = 0;
    QString label;
    bool separator = false;
};

QList<MenuLine> ParseMenuText(const QString &text)
{
    QList<MenuLine> lines;
    const QStringList rows = text.split(u'\n');
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString &row = rows[i];
        MenuLine line;
        line.id = i;
        const qsizetype bar = row.indexOf(u'|');
        if (bar < 0) {
            line.label = row;
            line.separator = row == u"-";
            if (line.separator)
                line.id = -1;
        } else {
            line.label = row.mid(bar + 1);
            const QString head = row.left(bar);
            if (bar > 0 && StringExtensions::IsANumber(head))
                line.id = NumberText::LeadingInteger(head.toUtf8());
        }
        lines.append(line);
    }
    return lines;
}

// "id|label" lines; a line without a usable id takes its position. The
// few menu texts of the vocabulary are read by every row that shows one:
// each is parsed once.
const QList<MenuLine> &ReadMenuText(const QString &text)
{
    static QHash<QString, QList<MenuLine>> parsed;
    auto found = parsed.constFind(text);
    if (found != parsed.constEnd())
        return found.value();
    // Texts of names change with the show: the cache stays small.
    if (parsed.size() > 256)
        parsed.clear();
    return parsed.insert(text, ParseMenuText(text)).value();
}

qint64 IntegerOf(const QString &value)
{
    return qint64(MVRulePhrase::NumericValue(value));
}

} // namespace

bool MVRulePart::Contains(qint64 atX, qint64 atY) const
{
    return atX >= x && atX <= x + width && atY >= y && atY <= y + height;
}

QMenu *MVRulePart::BuildMenu(const QString &current)
{
    if (menu) {
        const double wanted = MVRulePhrase::NumericValue(current);
        for (QAction *action : menu->actions()) {
            action->setCheckable(true);
            action->setChecked(double(action->data().toLongLong()) == wanted);
        }
        return menu;
    }
    auto *root = new QMenu(QStringLiteral("Menu"), mParentView);
    if (variation & NamesMenu) {
        for (const QString &line : text.split(u'\n')) {
            QAction *action = root->addAction(line);
            action->setCheckable(true);
            action->setChecked(line.compare(current, Qt::CaseInsensitive) == 0);
        }
        return root;
    }
    const qint64 wanted = IntegerOf(current);
    for (const MenuLine &line : ReadMenuText(text)) {
        if (line.separator) {
            root->addSeparator();
            continue;
        }
        QAction *action = root->addAction(line.label);
        action->setData(line.id);
        action->setCheckable(true);
        action->setChecked(line.id == wanted);
    }
    return root;
}

QString MVRulePart::StringForMenuItemID(qint64 id) const
{
    if (menu) {
        for (QAction *action : menu->actions()) {
            if (action->data().toLongLong() == id && !action->isSeparator())
                return action->text();
        }
        return QStringLiteral("?");
    }
    for (const MenuLine &line : ReadMenuText(text)) {
        if (line.id == id)
            return line.label;
    }
    return QString();
}

bool MVRulePart::IsMenuItemEnabled(qint64 id) const
{
    if (!menu)
        return true;
    for (QAction *action : menu->actions()) {
        if (action->data().toLongLong() == id && !action->isSeparator())
            return action->isEnabled();
    }
    return false;
}

bool MVRulePart::MouseDown(qint64 atX, qint64 atY)
{
    if (!Contains(atX, atY))
        return false;
    switch (type) {
    case StaticText:
        return true;
    case Menu: {
        QMenu *popup = BuildMenu(value.isEmpty() ? QStringLiteral("-999") : value);
        highlighted = true;
        Refresh();
        // The choice arrives later, after a relayout may have replaced this
        // part: it applies to the phrase and parameter the menu was opened
        // for, and only while the view still shows that phrase.
        const std::weak_ptr<MVRulePart> self = weak_from_this();
        QPointer<MVRuleView> view = mParentView;
        const MVRulePhrasePtr edited = phrase;
        const qint64 editedIndex = phraseIndex;
        const QString shown = value;
        const bool names = variation & NamesMenu;
        const bool ready = popup == menu;
        const auto chosen = QObject::connect(popup, &QMenu::triggered, popup, [=](QAction *action) {
            if (!view || !view->ShowsPhrase(edited.get()))
                return;
            const QString choice = names ? action->text() : QString::number(action->data().toLongLong());
            if (choice.compare(shown, Qt::CaseInsensitive) != 0)
                view->ChangeData(edited, editedIndex, choice, true);
        });
        auto hidden = std::make_shared<QMetaObject::Connection>();
        *hidden = QObject::connect(popup, &QMenu::aboutToHide, popup, [=] {
            if (const Ptr part = self.lock())
                part->highlighted = false;
            if (view)
                view->update();
            // The choice is delivered after the menu hides: a menu made for
            // this press goes on the next turn, a ready one stops listening then.
            if (!ready) {
                popup->deleteLater();
                return;
            }
            QTimer::singleShot(0, popup, [chosen, hidden] {
                QObject::disconnect(chosen);
                QObject::disconnect(*hidden);
            });
        });
        popup->popup(mParentView->mapToGlobal(QPoint(int(atX), int(atY))));
        return true;
    }
    case TextField:
        highlighted = true;
        mParentView->setFocusPart(shared_from_this());
        selectAllText = true;
        return true;
    case RowButton:
    case ScriptButton:
        if (type == ScriptButton)
            mAltKeyWasPressed = ModifierKeyDetector::OptionKeyDown();
        highlighted = true;
        Refresh();
        mParentView->trackPart = shared_from_this();
        return true;
    default:
        return false;
    }
}

void MVRulePart::MouseDrag(qint64 atX, qint64 atY)
{
    const bool inside = Contains(atX, atY);
    if (inside != highlighted) {
        highlighted = inside;
        Refresh();
    }
}

void MVRulePart::MouseUp(qint64, qint64)
{
    // The view may lay itself out inside the calls below: hold on to this part.
    const Ptr self = shared_from_this();
    MVRuleView *view = mParentView;
    if (highlighted) {
        if (type == RowButton) {
            view->PressRowButton(value, variation, index);
        } else if (type == ScriptButton) {
            if (mAltKeyWasPressed) {
                if (TestScript)
                    TestScript(value);
            } else {
                view->OpenScriptEditor(this);
            }
        }
    }
    highlighted = false;
    view->update();
    view->trackPart.reset();
}

void MVRulePart::KeyDown(const QString &key)
{
    if (key.isEmpty())
        return;
    const char16_t code = key[0].unicode();
    if (code == 13 || code == 3) {
        mParentView->setFocusPart(nullptr);
        return;
    }
    if (code == 1 || code == 4 || code == 11 || code == 12 || code == 27 || (code >= 28 && code <= 31) || code == 127)
        return;
    QString changed = value;
    // Copy and Paste with the Control key come as the Edit menu's commands.
    if (selectAllText) {
        changed = code == 8 ? QString() : key;
        selectAllText = false;
    } else if (code == 8) {
        changed.chop(1);
    } else {
        changed += key;
    }
    // A case-only retype is an edit of its own.
    if (changed != value) {
        value = changed;
        mParentView->ChangeData(phrase, phraseIndex, changed, false);
    }
}

void MVRulePart::HandleCopy()
{
    if (type == TextField && highlighted)
        QGuiApplication::clipboard()->setText(value);
}

void MVRulePart::HandlePaste()
{
    if (type != TextField || !highlighted)
        return;
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted != value) {
        value = pasted;
        mParentView->ChangeData(phrase, phraseIndex, pasted, false);
    }
}
