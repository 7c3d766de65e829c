// A multi-line text area with a silent setter that puts the remembered
// selection back, line ends normalised to LF when it opens, and the Edit
// menu's Clear, Copy, Cut and Paste offered to its owner first. Text written
// while its window is under its question or has closed (a reader's dictation
// on the bus: no key reaches it then) is put back unheard (InertWindows).
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class SuperTextArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SuperTextArea(QWidget *parent = nullptr);

    QString mText() const { return toPlainText(); }
    // Writes only when the text differs (letter case significant), then puts
    // back the selection last recorded; raises nothing.
    void setMText(const QString &text);
    // setMText for an area that switches between texts, each named by key:
    // the lines of the last few keys' texts are kept, so showing one of them
    // again (unchanged) costs no rebuilding of its lines.
    void setMText(const QString &text, quintptr key);

    // The desktop's automatic substitutions and checks, in the order dash
    // substitution, data detection, link detection, quote substitution,
    // spelling correction, text replacement, continuous spell checking and
    // grammar checking. Qt's text edit has none of them: the setter stores all
    // eight for the platforms that have them.
    bool allowAutomaticTextSubstitution() const { return mAllowAutomaticTextSubstitution; }
    void setAllowAutomaticTextSubstitution(bool allow);
    const std::array<bool, 8> &substitutionSwitches() const { return mSwitches; }

    QString EOL() const { return QStringLiteral("\n"); }

    // Menu commands; false leaves the command to the standard text editing.
    bool MenuEditClear();
    bool MenuEditCopy();
    bool MenuEditCut();
    bool MenuEditPaste();
    std::function<bool()> EditClear, EditCopy, EditCut, EditPaste;
    // Asked before each key with its character (SuperTextField::KeyCharacter:
    // 3 for Enter, 13 for Return); true swallows the key.
    std::function<bool(QChar key)> KeyDown;

    int lastSelStart() const { return mLastSelStart; }
    int lastSelLength() const { return mLastSelLength; }

signals:
    void Opening();
    void SelectionChanged();
    void TextChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Area_SelectionChanged();
    void Area_TextChanged();
    void RecordSelection();
    void RestoreSelection(int end);

    bool mAllowAutomaticTextSubstitution = true;
    std::array<bool, 8> mSwitches { true, true, true, true, true, true, true, true };
    int mDisableTextChange = 0;
    int mDisableSelChange = 0;
    int mLastSelStart = 0;
    int mLastSelLength = 0;
    bool mOpened = false;
    // The text last set or taken: what a refused change goes back to.
    QString mAccepted;
    // Most recently shown first.
    std::vector<std::pair<quintptr, QPointer<QTextDocument>>> mKept;
};
