// One word or control of a rule sentence: a fixed word, a popup menu or an
// inline text field on one parameter of a phrase, a script button, a row
// button or a gap. Parts are made by the factories below, drawn and measured
// by the view's paint, and hand every edit to their view (ChangeData).
#pragma once

#include "rules/model/MVRulePhrase.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStaticText>
#include <QString>
#include <functional>
#include <memory>

class MVRuleView;
class QMenu;
class QPainter;

class MVRulePart : public std::enable_shared_from_this<MVRulePart>
{
public:
    enum PartType : qint64 { StaticText = 0, Menu = 1, TextField = 2, RowButton = 3, Spacer = 4, ScriptButton = 5 };
    enum ButtonType : qint64 { Remove = 0, AddAnd = 1, AddOr = 2, AddThen = 3, More = 4 };
    // Style bits of a static text and of a menu.
    enum : qint64 { Bold = 1, Italic = 2, Underline = 4, Red = 8 };
    enum : qint64 { NamesMenu = 1, WarningTint = 2 };

    static constexpr int kRowHeight = 20;

    explicit MVRulePart(MVRuleView *view);
    ~MVRulePart();

    using Ptr = std::shared_ptr<MVRulePart>;
    // Factories; those on a parameter throw RuntimeException when the phrase
    // has no parameter at that index.
    static Ptr MakeStaticText(MVRuleView *view, const QString &text, qint64 variation, bool newLine);
    // menu: owned by the part from now on.
    static Ptr MakeMenu(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index, QMenu *menu, qint64 variation);
    static Ptr MakeMenu(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index, const QString &menuText,
                        qint64 variation);
    static Ptr MakeTextField(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index);
    static Ptr MakeRowButton(MVRuleView *view, qint64 index, ButtonType kind, const QString &text);
    static Ptr MakeSpacer(MVRuleView *view, qint64 width);
    static Ptr MakeScriptButton(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index);

    // The drawing font in the styles the parts use (bold 1, italic 2), made once per paint.
    struct Fonts
    {
        explicit Fonts(const QFont &base);
        QFont base;
        QList<QFont> fonts;
        QList<QFontMetricsF> metrics;
        // The width of a text in a style: the rows repeat their words.
        qreal Width(int style, const QString &text) const;
        // Draws text with its baseline at (x, baseline), laid out once per text and style.
        void DrawText(QPainter &g, int style, const QPointF &at, const QString &text) const;

    private:
        mutable QHash<QString, qreal> mWidths[4];
        mutable QHash<QString, QStaticText> mTexts[4];
    };

    // Drawing and hover (stores x, y, width and height).
    void Draw(QPainter &g, qint64 x, qint64 y);
    void Draw(QPainter &g, const Fonts &fonts, qint64 x, qint64 y);
    // Only the place and the size, for a part outside the painted area.
    void Measure(const Fonts &fonts, qint64 x, qint64 y);
    bool TestHover(qint64 x, qint64 y, bool show);
    // The words the part shows, as drawn (empty for row buttons and spacers).
    QString ShownText() const;

    // Input.
    QMenu *BuildMenu(const QString &current);
    void HandleCopy();
    void HandlePaste();
    void KeyDown(const QString &key);
    bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    void MouseUp(qint64 x, qint64 y);
    QString StringForMenuItemID(qint64 id) const;
    bool IsMenuItemEnabled(qint64 id) const;
    bool Contains(qint64 x, qint64 y) const;

    // Raised by a script button released after an Option-click.
    std::function<bool(const QString &script)> TestScript;

    qint64 type = StaticText;
    MVRulePhrasePtr phrase;
    qint64 phraseIndex = 0;
    QString value;
    QString text;
    QPointer<QMenu> menu;
    qint64 variation = 0;
    qint64 index = 0;
    bool newLine = false;
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool visible = true;
    bool enabled = true;
    bool highlighted = false;
    bool hoverButtonsVisible = false;
    bool isTextField = false;
    bool selectAllText = false;

    bool hovered() const { return mHover; }
    static QString PictureName(qint64 buttonType);

private:
    // A part on parameter index of phrase, holding its text.
    static Ptr OnParameter(MVRuleView *view, PartType type, const MVRulePhrasePtr &phrase, qint64 index);
    void Refresh() const;
    QString MenuLabel(double *hue) const;
    QString ScriptLabel(const QFontMetricsF &metrics) const;
    void DrawPill(QPainter &g, const Fonts &fonts, const QString &label, double hue);
    int Style() const;

    MVRuleView *mParentView = nullptr;
    bool mHover = false;
    bool mAltKeyWasPressed = false;
    // A menu's label, looked up once.
    mutable bool mLabelKnown = false;
    mutable bool mLabelEnabled = true;
    mutable QString mLabel;
};
