// A band of a form that collapses: its controls live in the group, the group
// sits in the form's layout, so hiding it closes the gap and showing it opens
// it again. HeightChanged carries the signed change, for owners that grow or
// shrink what encloses the form.
#pragma once

#include <QWidget>

class CollapseGroup : public QWidget
{
    Q_OBJECT

public:
    explicit CollapseGroup(QWidget *parent = nullptr);

    void Collapse(bool collapse);
    bool isCollapsed() const { return mCollapsed; }
    // The band's height; while expanded the form below moves by the change.
    void SetHeight(int height);
    int bandHeight() const;
    // Writing the visibility collapses (false) or expands (true) the band.
    void setVisible(bool visible) override;

signals:
    void HeightChanged(qint64 change);

private:
    bool mCollapsed = false;
    int mHeight = -1;
};

// Keeps controls centred in their window or panel: equal stretch either side.
class QHBoxLayout;
class CenteredControlHelper
{
public:
    // The row of centred controls goes into layout (a row of the form).
    explicit CenteredControlHelper(QHBoxLayout *layout);
    // none is ignored; a control added twice stays once.
    void Add(QWidget *control);
    // Places the row again (a resize of the window does it already).
    void MoveAll(QWidget *window);

private:
    QHBoxLayout *mLayout;
};
