// The 16 by 16 mark beside a password field: "Validate_Good" for an accepted
// entry, "Validate_Bad" for a rejected one, or nothing. It draws the picture
// of the current appearance at paint time, takes no focus, and tells
// assistive readers its verdict as its description.
#pragma once

#include <QWidget>

class ValidationMark : public QWidget
{
    Q_OBJECT

public:
    explicit ValidationMark(const QString &accessibleName, QWidget *parent = nullptr);

    // A picture name, or the empty text for none.
    void setPicture(const QString &name);
    QString picture() const { return mPicture; }

    QSize sizeHint() const override { return { 16, 16 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mPicture;
};
