// The framed strip under a resource list: a caption at the left and one at the
// right, which assistive tools read as its text.
#pragma once

#include "controls/drawing/EdgeMemo.h"

#include <QWidget>

class ListControlFillerBar : public QWidget
{
    Q_OBJECT

public:
    explicit ListControlFillerBar(QWidget *parent = nullptr);
    QString Text() const { return mText; }
    void setText(const QString &text);
    QString altText() const { return mAltText; }
    void setAltText(const QString &text);
    // Both captions, as assistive tools read them.
    QString shownText() const;
    // The left caption as painted at the bar's width: whole where it fits,
    // else without its hint in parentheses ("No Cues" of "No Cues (Click "+"
    // to add a new Cue)"), else cut with "…". Readers hear it whole.
    QString drawnText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
private:
    QString mText;
    QString mAltText;
    EdgeMemo mEdge;
};
