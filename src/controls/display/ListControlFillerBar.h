// The framed strip under a resource list: a caption at the left and one at the
// right, which assistive tools read as its text.
#pragma once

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

protected:
    void paintEvent(QPaintEvent *event) override;
private:
    QString mText;
    QString mAltText;
};
