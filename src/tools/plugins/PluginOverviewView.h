// The overview tab: one plug-in as a drawn page: its icon, name and brief;
// version, date and type; author, e-mail and web site (the last two links);
// and the description wrapped over the width. Wide from 476 pixels on (the
// second block beside the first), narrow below (under it). The page's height
// follows its content. Only http, https and mailto addresses open.
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <QRectF>
#include <QUrl>
#include <memory>

class PluginResource;

class PluginOverviewView : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit PluginOverviewView(QWidget *parent = nullptr);

    void ShowPlugin(const std::shared_ptr<PluginResource> &plugin);
    QRectF emailRect() const { return mEmailRect; }
    QRectF webRect() const { return mWebRect; }
    QWidget *emailArea() const { return mEmailArea; }
    QWidget *webArea() const { return mWebArea; }
    int contentHeight() const { return mLastHeight; }

    // The address a click opens, or none: mailto for the e-mail value, the
    // web value with "http://" before it when it names no scheme.
    static QUrl MailUrl(const QString &email);
    static QUrl WebUrl(const QString &web);

    // Developer mode shows the edit button, which asks for the meta editor.
    void setDeveloperMode(bool on);
    QWidget *EditButton() const { return mEditButton; }

signals:
    void SizeChanged();
    void BeginEdit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // One pass: painting with a painter, measuring without.
    int DoPaint(QPainter *g);
    void CalcLayout();

    // Painted links have no widget of their own: these stand over them for
    // assistive readers, letting every mouse event through.
    void PlaceLinkAreas();

    std::shared_ptr<PluginResource> mPlugin;
    QWidget *mEditButton;
    QWidget *mEmailArea;
    QWidget *mWebArea;
    QRectF mEmailRect;
    QRectF mWebRect;
    int mLastHeight = 0;
};
