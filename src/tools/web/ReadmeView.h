// A plug-in's readme page: the page given as text, and only that. The readme
// comes from a plug-in package, so the page runs no script, every request it
// would make but a data: address is refused, and every navigation is refused;
// a clicked http or https link goes to the system's browser instead.
#pragma once

#include "controls/web/SuperHTMLViewer.h"

class ReadmeView : public SuperHTMLViewer
{
    Q_OBJECT

public:
    explicit ReadmeView(QWidget *parent = nullptr);

    void ShowHTML(const QString &html) override;
};
