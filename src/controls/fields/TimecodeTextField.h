// A field for a timecode HH:MM:SS:FF that always keeps its four fields:
// digits overwrite (or shift in at the end), Backspace writes zeros, a colon
// jumps to the next field. Keys, Edit Paste, Ctrl+V, the context menu's Paste
// and a middle click all go through the same typing rules; drops are refused.
#pragma once

#include "controls/fields/TimecodeTyping.h"

#include <QLineEdit>

class TimecodeTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TimecodeTextField(QWidget *parent = nullptr);

    quint32 timecode() const { return mTimecode; }
    // Shows the value, keeping the selection; raises nothing.
    void setTimecode(quint32 timecode);

    // One typed character through the typing rules (the alert when refused).
    void InsertKey(QChar key);
    // The Edit menu's Paste: the clipboard's text through the paste rule.
    bool MenuEditPaste();
    // Any pasted text through the paste rule.
    void PasteText(const QString &text, bool hasText = true);

signals:
    void UserChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TimecodeTyping::State State() const;
    void Show(const TimecodeTyping::State &state);
    void Finish(const QString &before);

    quint32 mTimecode = 0;
};
