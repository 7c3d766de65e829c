// The rows of a rule: header word, item menu or fixed subject, the item's
// block of parts (RuleVocabulary) and the row buttons. A row that cannot be
// built ends with "*ERROR*".
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "rules/view/MVRuleView.h"
#include "rules/view/RuleNameSource.h"
#include "rules/view/RuleVocabulary.h"

namespace {

// Turns one phrase at a time into a run of parts appended to the view: header word, subject or
// item menu, the item's own block, then the buttons that fit its row. The block comes from the
// RuleVocabulary table, apart from a few codes whose parts depend on the phrase type or on
// cueIdiom. Building isn't read-only, since AddHoldTime can lengthen or shorten the phrase's
// parameters. Failures inside a row are thrown and caught in AddPartsForPhrase, so the other rows
// are still built.
const QString kError = QStringLiteral("*ERROR*");
const QString kUnreadableRule = QStringLiteral("unreadable rule, kept as stored");
const QString kUnreadablePhrase = QStringLiteral("unreadable phrase, kept as stored");
constexpr qint64 kErrorStyle = MVRulePart::Bold | MVRulePart::Red;

// The menu of names with the stored name appended under a separator when
// the show lacks it.
QString NamesMenu(const QStringList &names, const QString &current, bool &missing)
{
    QString text = names.join(u'\n');
    // No stored name means nothing can be missing, so the plain list is returned and the flag
    // stays as the caller set it.
    if (current.isEmpty())
        return text;
    // Names differing only in case count as the same. With A and B in the show and C stored, the
    // menu becomes A, B, a separator and C.
    if (!names.contains(current, Qt::CaseInsensitive)) {
        // An empty list gives no empty first item: the menu is "-" and the name.
        text += (names.isEmpty() ? QStringLiteral("-\n") : QStringLiteral("\n-\n")) + current;
        // The flag is only ever raised here, so callers must start it at false.
        missing = true;
    }
    return text;
}

} // namespace

// rowIndex is 0 for the opening row, positive for conditions and negative for actions; the buttons
// hand it back to PressRowButton, which reads it the same way.
void MVRuleView::AddPartsForPhrase(const MVRulePhrasePtr &phrase, qint64 rowIndex, const MVRule *rule)
{
    // Parts added before a failure stay in place, so a broken row shows its beginning followed by
    // the error mark.
    try {
        if (!phrase)
            throw RuntimeException(QStringLiteral("Nil object: no phrase"));
        if (phrase->isOpaque()) {
            // Kept as stored, written back unchanged; it can only be removed.
            AddPart(MVRulePart::MakeStaticText(this, kError, kErrorStyle, true));
            AddPart(MVRulePart::MakeStaticText(
                this, rowIndex == 0 ? kUnreadableRule : kUnreadablePhrase, MVRulePart::Italic, false));
            if (rowIndex != 0)
                AddPart(MVRulePart::MakeRowButton(this, rowIndex, MVRulePart::Remove, QString()));
            return;
        }
        AddPart(MVRulePart::MakeStaticText(this, RuleVocabulary::HeaderWord(phrase->type), MVRulePart::Bold, true));
        const double code = MVRulePhrase::NumericValue(phrase->Param(0));
        // Items with a fixed subject show it as plain text; the others get a menu through which
        // parameter 0 can be changed.
        QString subject = StaticObjectName(qint64(code));
        if (!subject.isEmpty()) {
            if (phrase->type == MVRulePhrase::Set)
                subject += QStringLiteral("'s");
            AddPart(MVRulePart::MakeStaticText(this, subject, MVRulePart::Bold | MVRulePart::Underline, false));
        } else {
            double opening = 0;
            // The items offered to a condition depend on the code that opens the rule, so a
            // condition can't be built without its WHENEVER phrase.
            if (phrase->type == MVRulePhrase::And || phrase->type == MVRulePhrase::Or) {
                if (!rule || !rule->whenever)
                    throw RuntimeException(QStringLiteral("Nil object: no rule"));
                opening = MVRulePhrase::NumericValue(rule->whenever->Param(0));
            }
            AddPart(MVRulePart::MakeMenu(this, phrase, 0, RuleVocabulary::ItemMenu(phrase->type, opening), 0));
        }
        // Must run before the buttons are added, because parts appear in the order they are
        // appended.
        AddItemBlock(phrase);
        if (phrase->type == MVRulePhrase::Set || phrase->type == MVRulePhrase::To)
            return;
        // The code travels as the button's text and returns as the text argument of
        // PressRowButton, where the More menu is built from it.
        if (phrase->type == MVRulePhrase::Then)
            AddPart(MVRulePart::MakeRowButton(this, rowIndex, MVRulePart::More, phrase->param[0]));
        // A readable action gets a Remove button only while the rule has at least two, so the only
        // action can't be taken away through it.
        if (rowIndex >= 1 || (rowIndex <= -1 && mRule && mRule->actions.size() >= 2))
            AddPart(MVRulePart::MakeRowButton(this, rowIndex, MVRulePart::Remove, QString()));
        if (rowIndex >= 0)
            AddPart(MVRulePart::MakeRowButton(this, rowIndex, MVRulePart::AddAnd, QString()));
        // Row 0 has no OR button, as its new phrase would become the first condition, which must
        // not be an OR.
        if (rowIndex >= 1)
            AddPart(MVRulePart::MakeRowButton(this, rowIndex, MVRulePart::AddOr, QString()));
        if (rowIndex < 0)
            AddPart(MVRulePart::MakeRowButton(this, rowIndex, MVRulePart::AddThen, QString()));
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("AddPartsForPhrase: ") + QString::fromUtf8(error.what()));
        AddPart(MVRulePart::MakeStaticText(this, kError, kErrorStyle, false));
    }
}

// Appends the parts that follow the item. Codes 111, 112, 116 and 113 are settled here and never
// reach the table; a code without a table entry adds nothing and isn't an error.
void MVRuleView::AddItemBlock(const MVRulePhrasePtr &phrase)
{
    using RuleVocabulary::Piece;
    const double code = phrase->code();
    const bool whenever = phrase->type == MVRulePhrase::Whenever;
    const bool set = phrase->type == MVRulePhrase::Set;
    // The events of the object the rule belongs to hang on the phrase type.
    if (code == 111 || code == 112 || code == 116) {
        // The same code offers a press or contact menu with a hold time under WHENEVER, an
        // indicator menu under SET, and no further parts in other phrases.
        if (whenever) {
            AddPart(MVRulePart::MakeMenu(
                this, phrase, 1, QString::fromLatin1(code == 112 ? RuleVocabulary::kContactMenu : RuleVocabulary::kPressMenu), 0));
            AddHoldTime(phrase, 1, QStringLiteral("3"));
        } else if (set) {
            AddPart(MVRulePart::MakeMenu(this, phrase, 1, QString::fromLatin1(RuleVocabulary::kIndicatorMenu), 0));
        }
        return;
    }
    if (code == 113) {
        AddPart(MVRulePart::MakeMenu(
            this, phrase, 1, QString::fromLatin1(cueIdiom ? RuleVocabulary::kCueMenu : RuleVocabulary::kPresetMenu), 0));
        return;
    }
    const RuleVocabulary::Item *item = RuleVocabulary::Block(code);
    if (!item)
        return;
    for (const Piece &piece : item->pieces) {
        // A piece can depend on a parameter: "*" there marks it as not given, and the piece is
        // left out. With parameters 910, 1, * a piece whose when is 2 is skipped; a negative when
        // means the piece is always shown.
        if (piece.when >= 0 && phrase->Param(piece.when) == u"*")
            continue;
        switch (piece.kind) {
        case Piece::Word:
            AddPart(MVRulePart::MakeStaticText(this, piece.text, 0, false));
            break;
        case Piece::Field:
            AddPart(MVRulePart::MakeTextField(this, phrase, piece.param));
            break;
        case Piece::Menu:
            AddPart(MVRulePart::MakeMenu(this, phrase, piece.param, piece.text, 0));
            break;
        case Piece::Script:
            AddScriptButton(phrase, piece.param);
            break;
        case Piece::Stacks:
        case Piece::Zones: {
            // Declared per piece, so one missing name doesn't tint the next menu.
            bool missing = false;
            const QString &current = phrase->Param(piece.param);
            const QString menu = piece.kind == Piece::Stacks ? BuildStacksMenu(current, missing)
                                                             : BuildZonesMenu(current, missing);
            AddPart(MVRulePart::MakeMenu(this, phrase, piece.param, menu,
                                         qint64(MVRulePart::NamesMenu) | (missing ? qint64(MVRulePart::WarningTint) : 0)));
            break;
        }
        }
    }
    if (item->hold.choice >= 0)
        AddHoldTime(phrase, item->hold.choice, QString::fromLatin1(item->hold.defaultTime));
}

// Keeps the time parameter in step with the choice before it: a choice of 2 needs a time right
// after it, any other must have none. With choice 1 and default "3", the list 111, 2 grows to 111,
// 2, 3.
void MVRuleView::AddHoldTime(const MVRulePhrasePtr &phrase, qint64 choice, const QString &defaultTime)
{
    QStringList &param = phrase->param;
    if (MVRulePhrase::NumericValue(phrase->Param(choice)) == 2) {
        AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("for"), 0, false));
        // Only an absent time gets the default; one already stored, even an empty one, is left
        // alone.
        if (param.size() - 1 < choice + 1) {
            while (param.size() - 1 < choice + 1)
                param.append(QString());
            param[choice + 1] = defaultTime;
        }
        AddPart(MVRulePart::MakeTextField(this, phrase, choice + 1));
        AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("seconds"), 0, false));
    } else if (param.size() - 1 > choice) {
        // Cuts everything after the choice, so 111, 1, 3 becomes 111, 1 and a stale time isn't
        // stored with the rule.
        param = param.mid(0, choice + 1);
    }
}

// Without a name source this throws, and a rule row being built then ends with the error mark
// instead of offering an empty menu.
QString MVRuleView::BuildStacksMenu(const QString &current, bool &missing) const
{
    if (!editorWindow)
        throw RuntimeException(QStringLiteral("Nil object: no editor window"));
    return NamesMenu(editorWindow->stackList(), current, missing);
}

QString MVRuleView::BuildZonesMenu(const QString &current, bool &added) const
{
    if (!editorWindow)
        throw RuntimeException(QStringLiteral("Nil object: no editor window"));
    return NamesMenu(editorWindow->zoneList(), current, added);
}
